// Writes the pictures of the side strip for each box count and of every menu panel, in both views.
#include "strip_menu_fixture.h"

namespace {

std::string pictureFolder() { return std::string(TARVIK_SOURCE_DIR) + "/docs/pictures/"; }

TEST_F(StripMenu, PicturesOfTheStripAndTheMenu) {
    for (int view : {0, 1}) {
        setUpView(view);
        const std::string v = "_view" + std::to_string(view) + ".png";
        struct Set {
            int stock, wasteFirst, wasteLast, redealLimit, foundationBase;
        };
        const Set sets[4] = {{-1, 2, 5, 0, -1}, {0, 1, 1, 0, -1}, {0, 1, 1, 0, 3}, {0, 1, 1, 3, 3}};
        for (int n = 0; n < 4; ++n) {
            setTable(sets[n].stock, 24, sets[n].wasteFirst, sets[n].wasteLast, sets[n].redealLimit, 1,
                     sets[n].foundationBase, "St Rank: 4");
            stripEnableAll(n != 0);  // the first picture shows the start-up look
            ASSERT_EQ(stripBoxCount(), n);
            EXPECT_TRUE(writeAsSeen(sideStrip.surface, view, 4, pictureFolder() + "strip_" + std::to_string(n) + "_boxes" + v));
        }
        setChecked(MenuSoundCommand, true);
        setChecked(MenuAutoplayCommand, true);
        setEnabled(MenuUndoCommand, false);
        const char* names[4] = {"bar", "game", "tools", "help"};
        for (int k = 0; k < 4; ++k) {
            menuClose();
            showAll();
            menuOpen(k);
            EXPECT_TRUE(writeAsSeen(screen, view, 4, pictureFolder() + "menu_" + names[k] + v));
        }
        menuClose();
    }
}

}  // namespace
