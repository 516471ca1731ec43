// The desktop window names the game being played and carries the program's icon.
#include "desktop/desktop.h"
#include "engine/table.h"
#include "resources/resources.h"
#include "rules/rules.h"

namespace desktop {
namespace {

int captionGame = -2;  // the game the caption names; none yet
bool iconSet = false;

}  // namespace

void followGame() {
    if (!iconSet) {
        iconSet = true;
        if (const ResourceImage* icon = findResource(AppIconResource))
            platform::setWindowIcon(icon->png, icon->size);
    }
    if (table.game == captionGame) return;
    captionGame = table.game;
    if (table.game >= 0 && table.game < GameCount)
        platform::setWindowCaption(std::string(gameCatalogue[table.game].name) + " \u2014 Tarvik");
    else
        platform::setWindowCaption("Tarvik");
}

}  // namespace desktop
