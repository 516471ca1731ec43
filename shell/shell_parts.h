// The shell's call sites for the parts that come in their own time: the loading splash and the dialogs.
#pragma once

// Each part sets its entries when it is built; until then a call through an empty entry does
// nothing and the shell goes on as if the part had finished at once (a dialog as if cancelled).
struct ShellParts {
    // The loading splash: open with a text and the logo or not, progress 0..100, close, last percent.
    void (*splashOpen)(const char* text, bool withLogo);
    void (*splashProgress)(int percent);
    void (*splashClose)();
    int (*splashPercent)();
    // Modal dialogs owned by the main window; each returns 1 for OK. The deck dialog sets the deck
    // name (setDeckName) on OK; the background and back dialogs set settings on OK.
    int (*quickHelpDialog)();
    int (*aboutDialog)();
    int (*backgroundDialog)();
    int (*deckDialog)();
    int (*backDialog)();
    // The current game's action for the table's Deal button (Fans).
    void (*dealButtonAction)();
};
extern ShellParts shellParts;

// The calls themselves, safe while a part is missing.
void splashOpen(const char* text, bool withLogo);
void splashProgress(int percent);
void splashClose();
int splashPercent();
// A dialog's result; 2 (Cancel) while the dialog does not exist.
int runShellDialog(int (*dialog)());
