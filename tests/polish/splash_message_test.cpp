// SPDX-License-Identifier: GPL-3.0-or-later
// A message raised while the splash is up shows above it instead of waiting unseen beneath.
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/shell/shell_fixture.h"

namespace {

namespace fs = std::filesystem;

class SplashMessage : public shelltest::ShellTest {};

TEST_F(SplashMessage, ABadDeckAtStartShowsItsMessageAboveTheSplash) {
    // Cards of our own, with the default deck's header spoilt.
    const std::string cards = folder.path("cards");
    ASSERT_EQ(unlink(cards.c_str()), 0);
    fs::create_directory(cards);
    for (const fs::directory_entry& e : fs::directory_iterator(std::string(TARVIK_PROGRAM_DIR) + "/cards"))
        if (e.is_regular_file()) fs::copy_file(e.path(), cards + "/" + e.path().filename().string());
    {
        std::fstream deck(cards + "/royal.crp", std::ios::in | std::ios::out | std::ios::binary);
        deck.write("XXXXXXXXXX", 10);
    }
    const std::string shot = folder.path("box.png");
    ASSERT_EQ(runProgram("shot " + shot + "\nok\nok\n"), 0);
    EXPECT_NE(log().find("message Invalid card file header!"), std::string::npos);
    int w = 0, h = 0, n = 0;
    unsigned char* p = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(p, nullptr);
    // The middle of the screen, where the splash stands, shows the box's white face, not the splash.
    const unsigned char* mid = p + 3 * (150 * w + 120);
    EXPECT_EQ(mid[0] + mid[1] + mid[2], 3 * 255);
    stbi_image_free(p);
}

}  // namespace
