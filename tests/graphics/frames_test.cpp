// The frame file: its checks, cell placement in both view modes, and the card-shape hit test.
#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "graphics/deck.h"
#include "graphics/program_files.h"

namespace {

using fixtures::Bytes;
using fixtures::FrameRecipe;

struct ViewModeGuard {
    std::uint8_t saved = viewMode;
    explicit ViewModeGuard(std::uint8_t m) { viewMode = m; }
    ~ViewModeGuard() { viewMode = saved; }
};

class Frames : public ::testing::Test {
  protected:
    std::string dir;
    void SetUp() override {
        dir = fixtures::useProgramFolder();
        fixtures::captureMessages();
        frameImage.free();
        framePitch = 0;
    }
    static FrameRecipe good(int pitch = 60, int w = 400, int h = 500) {
        FrameRecipe f;
        f.pitch = pitch;
        f.image = fixtures::pngOf(fixtures::makeFrameImage(pitch, fixtures::standardSizes, w, h));
        return f;
    }
    void write(const FrameRecipe& f) {
        fixtures::writeFile(dir + "cards/fr-31-46.frm", fixtures::frameBytes(f));
    }
};

TEST_F(Frames, LoadsTheImageAndPitch) {
    write(good());
    ASSERT_TRUE(loadFrames(4));
    EXPECT_EQ(framePitch, 60);
    EXPECT_EQ(frameImage.width, 400);
    EXPECT_EQ(frameImage.height, 500);
    EXPECT_TRUE(fixtures::messages().empty());
    // With pitch 60 the card mask of style 7 starts at (61, 421): inside black, the cut corner white.
    EXPECT_EQ(frameImage.pixelAt(61 + 10, 421 + 10), Black);
    EXPECT_EQ(frameImage.pixelAt(61, 421), White);
    EXPECT_EQ(frameImage.pixelAt(60, 420), rgb(255, 0, 255));
}

TEST_F(Frames, BadFramesAreRefusedAndTheImageKept) {
    write(good());
    ASSERT_TRUE(loadFrames(4));
    const std::uint8_t* kept = frameImage.pixels;
    struct Case {
        const char* what;
        FrameRecipe recipe;
        const char* message;
    };
    std::vector<Case> cases;
    FrameRecipe f = good();
    f.magic = std::string("BPFRAMEZ\0", 9);
    cases.push_back({"magic", f, "Invalid frame file header!"});
    f = good();
    f.version = std::string("1.0\0", 4);
    cases.push_back({"version 1.0", f, "Invalid frame file version!"});
    f = good();
    f.version = std::string("2.0X", 4);
    cases.push_back({"version without its zero", f, "Invalid frame file version!"});
    cases.push_back({"pitch smaller than a foundation cell", good(49, 400, 500), nullptr});
    cases.push_back({"image too narrow for column 5", good(60, 350, 500), nullptr});
    cases.push_back({"image too low for row 7", good(60, 400, 470), nullptr});
    f = good();
    f.pitch = -60;
    cases.push_back({"negative pitch", f, nullptr});
    f = good();
    f.image = Bytes(500, 9);
    cases.push_back({"block that is no image", f, nullptr});
    for (const Case& c : cases) {
        fixtures::messages().clear();
        write(c.recipe);
        EXPECT_FALSE(loadFrames(4)) << c.what;
        if (c.message)
            EXPECT_EQ(fixtures::messages(), std::vector<std::string>{c.message}) << c.what;
        else
            EXPECT_TRUE(fixtures::messages().empty()) << c.what;
        EXPECT_EQ(frameImage.pixels, kept) << c.what;
        EXPECT_EQ(framePitch, 60) << c.what;
    }
    fixtures::messages().clear();
    EXPECT_FALSE(loadFrames(3));  // missing file: false, no message
    EXPECT_FALSE(loadFrames(7));
    EXPECT_FALSE(loadFrames(-1));
    EXPECT_TRUE(fixtures::messages().empty());
    EXPECT_EQ(frameImage.pixels, kept);
}

TEST_F(Frames, CellsAreMirroredInTheFlippedView) {
    write(good());
    ASSERT_TRUE(loadFrames(4));
    cardDeck.geometry[7] = {46, 31, 0, 0, 0, 0, 0, 0};
    {
        ViewModeGuard g(0);
        Rect r = frameCell(7, FrameMask);
        EXPECT_EQ(r.left, 61);
        EXPECT_EQ(r.top, 421);
        Rect f = frameCell(7, FrameFoundation);
        EXPECT_EQ(f.left, 241);
        EXPECT_EQ(f.width, 50);
        EXPECT_EQ(f.height, 35);
    }
    ViewModeGuard g(1);
    Rect r = frameCell(7, FrameMask);
    EXPECT_EQ(r.left, 400 - 61 - 46);
    EXPECT_EQ(r.top, 500 - 421 - 31);
    EXPECT_EQ(r.logicalLeft, 61);
    EXPECT_EQ(r.logicalTop, 421);
}

TEST_F(Frames, CardMaskHitMissesOnlyTheCutCorners) {
    EXPECT_TRUE(cardMaskHit(7, 0, 0));  // no frame image: every point is card
    write(good());
    ASSERT_TRUE(loadFrames(4));
    cardDeck.geometry[7] = {46, 31, 0, 0, 0, 0, 0, 0};
    for (std::uint8_t mode : {0, 1}) {
        ViewModeGuard g(mode);
        if (mode == 1) frameImage.rotate(Half);
        EXPECT_FALSE(cardMaskHit(7, 0, 0)) << int(mode);
        EXPECT_FALSE(cardMaskHit(7, 45, 30));
        EXPECT_TRUE(cardMaskHit(7, 1, 1));
        EXPECT_TRUE(cardMaskHit(7, 20, 15));
        EXPECT_TRUE(cardMaskHit(7, 2, 0));
        if (mode == 1) frameImage.rotate(Half);
    }
}

}  // namespace
