// The one static table block.
#include "engine/table.h"

Table table;
