// Wires the dialogs built in ui/ into the shell's entries and the platform's program message box.
#include <string>

#include "shell/shell_hooks.h"
#include "ui/about.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "ui/quick_help.h"

namespace {

int programBox(const std::string& text, int buttons, int icon) {
    return runMessageBox(text.c_str(), buttons, icon);
}

}  // namespace

void installDialogs() {
    if (!shellHooks.quickHelpDialog) shellHooks.quickHelpDialog = quickHelpDialog;
    if (!shellHooks.aboutDialog) shellHooks.aboutDialog = aboutDialog;
    platform::setProgramMessageBox(programBox);
}
