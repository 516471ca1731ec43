// The About window and the program's logo picture.
#include "ui/about.h"

#include "graphics/surface.h"
#include "ui/dialog.h"
#include "ui/widgets.h"

namespace {

constexpr int LogoSize = 32;
constexpr int AboutLeft = 12, AboutTop = 30, AboutWidth = 216, AboutHeight = 260;

// The logo as the player sees it in landscape: a card back behind an ace of hearts. x runs to the
// player's right, y down.
Colour logoPixel(int x, int y) {
    auto inCard = [](int x, int y, int left, int top, int right, int bottom) {
        if (x < left || x > right || y < top || y > bottom) return 0;
        const bool corner = (x == left || x == right) && (y == top || y == bottom);
        if (corner) return 0;
        return x == left || x == right || y == top || y == bottom ? 1 : 2;  // 1 edge, 2 inside
    };
    // The ace in front.
    if (int c = inCard(x, y, 11, 4, 29, 30)) {
        if (c == 1) return Black;
        // A heart, (u^2 + v^2 - 1)^3 <= u^2 v^3, 6 pixels to the unit, in half pixels with v upward.
        const long long u = 2 * x + 1 - 40, v = 35 - 2 * y, s = 12;
        const long long a = u * u + v * v - s * s;
        if (a * a * a <= u * u * v * v * v * s) return Red;
        return White;
    }
    // The back behind, to the left and a little higher.
    if (int c = inCard(x, y, 2, 1, 20, 27)) {
        if (c == 1) return Black;
        if (x == 3 || x == 19 || y == 2 || y == 26) return White;
        return (x + y) % 4 == 0 ? rgb(96, 96, 255) : Blue;
    }
    return KeyColour;
}

struct AboutState {
    Dialog dialog;
    Button close;
    Surface logo;
    Rect logoPlace;
    Label name, version, notice, maker, web, mail, author, home, email;
};
AboutState about;

Label* const infoLabels[8] = {&about.version, &about.notice, &about.maker, &about.web,
                              &about.mail,    &about.author, &about.home,  &about.email};

void makeLabel(Label& label, Dialog& d, int x, int y, int w, int h, const char* text) {
    Rect place;
    place.rectPlace(x, y, w, h, AboutWidth, AboutHeight);
    labelCreate(label, -1, d.dc, place, text, 12, 400, White);
}

void start(Dialog& d) {
    dialogPlace(d, AboutLeft, AboutTop, AboutWidth, AboutHeight);
    dialogSetBackground(d, White);
    Rect place;
    place.rectPlace(175, 120, 23, 53, AboutWidth, AboutHeight);
    buttonCreate(about.close, OkButton, d.dc, place, "Close", ButtonStyle::Single, White);
    dialogAddButton(d, about.close);
    d.okCommandButton = OkButton;

    Surface image;
    loadLogo(image);
    about.logo.create(image.width, image.height);
    about.logo.fill(White);
    transparentImage(about.logo, 0, 0, image.width, image.height, image, 0, 0, image.width, image.height,
                     KeyColour);
    image.free();
    about.logoPlace.rectPlace(11, 216, LogoSize, LogoSize, AboutWidth, AboutHeight);

    place.rectPlaceCorners(16, 7, 42, 173, AboutWidth, AboutHeight);
    labelCreate(about.name, -1, d.dc, place, "Tarvik", 18, 700, White);
    labelSetTextColour(about.name, Blue);
    makeLabel(about.version, d, 46, 7, 18, 167, "Version 2.0");
    makeLabel(about.notice, d, 67, 7, 18, 167, "45 patience games. Freeware.");
    makeLabel(about.maker, d, 101, 7, 18, 167, "Halvard Soft");
    makeLabel(about.web, d, 121, 7, 18, 167, "www.halvardsoft.example");
    makeLabel(about.mail, d, 141, 7, 18, 167, "tarvik@halvardsoft.example");
    makeLabel(about.author, d, 101, 181, 18, 63, "Author");
    makeLabel(about.home, d, 121, 181, 18, 63, "Home");
    makeLabel(about.email, d, 141, 181, 18, 63, "Email");
}

void paint(Dialog& d) {
    buttonRender(about.close);
    labelRender(about.name, true, true);
    for (Label* label : infoLabels) labelRender(*label, true, true);
    if (!about.logo.empty())
        bitBlt(d.dc, about.logoPlace.left, about.logoPlace.top, LogoSize, LogoSize, &about.logo, 0, 0,
               Rop::SrcCopy);
}

// Close, like the Cancel command, only closes.
bool button(Dialog& d, int id) {
    if (id == OkButton) dialogEnd(d, ResultCancel);
    return true;
}

void end(Dialog&) {
    buttonFree(about.close);
    labelFree(about.name);
    for (Label* label : infoLabels) labelFree(*label);
    about.logo.free();
}

const DialogProcs aboutProcs{start, paint, nullptr, button, nullptr, nullptr, end};

}  // namespace

void loadLogo(Surface& surface) {
    surface.free();
    surface.create(LogoSize, LogoSize);
    // Stored turned for the landscape view: stored (x, y) is the player's (31 - y, x).
    for (int y = 0; y < LogoSize; ++y)
        for (int x = 0; x < LogoSize; ++x) surface.setPixel(x, y, logoPixel(LogoSize - 1 - y, x));
    if (viewMode == 1) surface.rotate(Half);
}

int aboutDialog() {
    openDialog(about.dialog, aboutProcs);
    return ResultCancel;
}
