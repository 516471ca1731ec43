// Quick Help: the whole-screen page on the strip's buttons and on moving cards, with its "Show at Start" box.
#pragma once

// Opens Quick Help modally over the main window; returns 2. Closed by its button, it stores the
// check box's state in settings.showQuickHelpAtStart; the Cancel command leaves the setting alone.
int quickHelpDialog();
