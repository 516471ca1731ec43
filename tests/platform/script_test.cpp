// SPDX-License-Identifier: GPL-3.0-or-later
// The script parser: every line form, and an error naming the file and line for each kind of bad line.
#include "platform/script.h"

#include <gtest/gtest.h>

using platform::script::Op;
using platform::script::Script;

namespace {

TEST(Script, ParsesEveryLineForm) {
    const char* text =
        "# a comment line\r\n"
        "tap 0 0   # trailing comment\r\n"
        "\n"
        "down 239 319\nmove 10 20\nup 10 20\ndtap 5 6\n"
        "drag 10 20 110 220\ndrag 1 2 3 4 1\n"
        "key down 38\nkey up 37\ncommand 1\ncommand 17\nok\ncancel\n"
        "wait 0\nwait 100\nclock 07:05\nclock 59:59\nshot out.png\nstate out.json\nquit\nkill\n";
    Script s;
    std::string error;
    ASSERT_TRUE(platform::script::parse(text, "s.txt", s, error)) << error;
    // Must stop the test on failure, because the checks below index up to 20.
    ASSERT_EQ(s.events.size(), 21u);
    EXPECT_EQ(s.events[0].op, Op::Tap);
    EXPECT_EQ(s.events[0].line, 2);
    EXPECT_EQ(s.events[1].op, Op::Down);
    EXPECT_EQ(s.events[1].args[0], 239);
    EXPECT_EQ(s.events[1].args[1], 319);
    EXPECT_EQ(s.events[4].op, Op::DoubleTap);
    EXPECT_EQ(s.events[5].op, Op::Drag);
    EXPECT_EQ(s.events[5].args[4], 8);  // default number of moves
    EXPECT_EQ(s.events[6].args[4], 1);
    EXPECT_EQ(s.events[7].op, Op::KeyDown);
    EXPECT_EQ(s.events[7].args[0], 38);
    EXPECT_EQ(s.events[8].op, Op::KeyUp);
    EXPECT_EQ(s.events[9].op, Op::Command);
    EXPECT_EQ(s.events[10].args[0], 17);
    EXPECT_EQ(s.events[13].op, Op::Wait);
    EXPECT_EQ(s.events[15].op, Op::Clock);
    // The clock is split into minutes and seconds, both read as decimal in spite of the leading
    // zero.
    EXPECT_EQ(s.events[15].args[0], 7);
    EXPECT_EQ(s.events[15].args[1], 5);
    // The path of a shot is kept in file instead of args.
    EXPECT_EQ(s.events[17].file, "out.png");
    EXPECT_EQ(s.events[18].op, Op::State);
    EXPECT_EQ(s.events[19].op, Op::Quit);
    EXPECT_EQ(s.events[20].op, Op::Kill);
}

TEST(Script, ScaleLinesInThousandths) {
    const struct {
        const char* line;
        int thousandths;
    } cases[] = {{"scale 0", 0}, {"scale 1", 1000}, {"scale 4.5", 4500}, {"scale 2.25", 2250}, {"scale 16", 16000},
                 {"scale 1.001", 1001}};
    for (const auto& c : cases) {
        Script s;
        std::string error;
        ASSERT_TRUE(platform::script::parse(c.line, "s.txt", s, error)) << c.line << ": " << error;
        ASSERT_EQ(s.events.size(), 1u);
        EXPECT_EQ(s.events[0].op, Op::Scale);
        EXPECT_EQ(s.events[0].args[0], c.thousandths) << c.line;
    }
}

// The modifiers are bits added up in args[1], beside the key code in args[0]: ctrl is 1, shift 2
// and alt 4, so "ctrl shift" gives 3. The last line has none and must give 0, which shows that
// nothing carries over from the line before.
TEST(Script, KeyLinesCarryTheDesktopModifiers) {
    Script s;
    std::string error;
    ASSERT_TRUE(platform::script::parse("key down 9 shift\nkey down 90 ctrl shift\nkey up 13 alt\nkey down 9\n",
                                        "s.txt", s, error))
        << error;
    ASSERT_EQ(s.events.size(), 4u);
    EXPECT_EQ(s.events[0].args[1], 2);
    EXPECT_EQ(s.events[1].args[1], 3);
    EXPECT_EQ(s.events[2].args[1], 4);
    EXPECT_EQ(s.events[3].args[1], 0);
}

TEST(Script, BadLinesNameFileAndLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"jump 1 2", "unknown word 'jump'"},
        {"Tap 1 2", "unknown word 'Tap'"},
        {"tap 1", "missing argument"},
        {"tap", "missing argument"},
        {"tap 1 2 3", "unexpected '3'"},
        {"tap x 2", "not a number for x: 'x'"},
        {"tap 1 0x10", "not a number"},
        {"tap 1.5 2", "not a number"},
        {"tap 240 0", "outside the 240 x 320 screen"},
        {"tap 0 320", "outside"},
        {"down -1 5", "outside"},
        {"drag 0 0 300 0", "outside"},
        {"drag 0 0 10 10 0", "1 to 1000 moves"},
        {"drag 0 0 10", "missing argument"},
        {"drag 0 0 10 10 4 4", "unexpected"},
        {"key 38", "'down' or 'up'"},
        {"key down", "missing argument"},
        {"key down up", "not a number"},
        {"key down 0", "1..254"},
        {"key down 9 meta", "unexpected 'meta'"},
        {"wheel", "missing argument"},
        {"wheel 0", "not 0"},
        {"wheel 101", "-100..100"},
        {"wheel 1 5", "missing argument"},
        {"wheel 1 5 400", "outside"},
        {"scale", "missing argument"},
        {"scale 0.5", "0 or a number 1..16"},
        {"scale 16.001", "0 or a number 1..16"},
        {"scale 17", "0 or a number 1..16"},
        {"scale 4.", "0 or a number 1..16"},
        {"scale -2", "0 or a number 1..16"},
        {"scale 2.-5", "0 or a number 1..16"},
        {"scale 4.5000", "0 or a number 1..16"},
        {"scale big", "0 or a number 1..16"},
        {"redo now", "unexpected"},
        {"key down 9 shift shift", "unexpected 'shift'"},
        {"command 2", "1 or 3..17"},
        {"command 18", "1 or 3..17"},
        {"command", "missing argument"},
        {"wait", "missing argument"},
        {"wait -5", "0 or more"},
        {"wait soon", "not a number"},
        {"clock 5", "MM:SS"},
        {"clock 60:00", "0..59"},
        {"clock 10:61", "0..59"},
        {"clock :5", "MM:SS"},
        {"clock 1:2:3", "MM:SS"},
        {"shot", "missing argument"},
        {"state a b", "unexpected"},
        {"ok now", "unexpected"},
        {"quit 1", "unexpected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Script s;
        s.fileName = "kept";
        std::string error;
        std::string text = std::string("tap 1 1\n# fine\n") + c.line + "\ntap 2 2\n";
        EXPECT_FALSE(platform::script::parse(text, "dir/bad.txt", s, error));
        EXPECT_EQ(error.rfind("dir/bad.txt:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(s.fileName, "kept");  // nothing of a bad script is taken
    }
}

// A bad word is quoted cut short, whole characters kept and control characters hidden, so that a
// huge or binary line gives one short line on standard error.
TEST(Script, BadWordsAreEchoedCutShort) {
    const std::string huge(10 * 1024 * 1024, 'x');
    const std::string forty(40, 'y');
    struct Case {
        std::string line;
        std::string message;
    };
    // Up to 40 bytes are shown, and the count in brackets is the length of the whole word in
    // bytes. With 39 letters before it, the two-byte character would be split at 40, so only 39
    // are shown of 42. Its literal ends before the "b" because a hex escape would swallow that
    // letter as another digit. Of the bell word only the two control bytes become '?'.
    const Case cases[] = {
        {huge, "unknown word '" + std::string(40, 'x') + "...' (10485760 bytes)"},
        {"tap " + huge + " 3", "not a number for x: '" + std::string(40, 'x') + "...' (10485760 bytes)"},
        {"tap 1 2 " + huge, "unexpected '" + std::string(40, 'x') + "...' (10485760 bytes): tap X Y"},
        {"key down 9 " + huge, "unexpected '" + std::string(40, 'x') + "...' (10485760 bytes): key down"},
        {"clock " + huge, "clock needs MM:SS: '" + std::string(40, 'x') + "...' (10485760 bytes)"},
        {forty, "unknown word '" + forty + "'"},                      // exactly the length shown: whole
        {forty + "z", "unknown word '" + forty + "...' (41 bytes)"},  // one more: cut
        // A two-byte character across the cut is left out whole.
        {std::string(39, 'a') + "\xC3\xA9" + "b",
         "unknown word '" + std::string(39, 'a') + "...' (42 bytes)"},
        {"bell\x07\x1B[2J", "unknown word 'bell??[2J'"},
    };
    for (const Case& c : cases) {
        // The trace shows the message and not the line, which can be ten megabytes long; the
        // failure text below is cut for the same reason.
        SCOPED_TRACE(c.message);
        Script s;
        std::string error;
        EXPECT_FALSE(platform::script::parse("tap 1 1\n" + c.line + "\n", "bad.txt", s, error));
        EXPECT_EQ(error.rfind("bad.txt:2: " + c.message, 0), 0u) << error.substr(0, 200);
        // Bounds the whole error, including the help text that may follow the quoted word.
        EXPECT_LT(error.size(), 200u);
    }
}

TEST(Script, UnreadableFileIsAnError) {
    Script s;
    std::string error;
    EXPECT_FALSE(platform::script::load("/nonexistent/script.txt", s, error));
    EXPECT_EQ(error, "/nonexistent/script.txt: cannot read: No such file or directory");
    EXPECT_FALSE(platform::script::load("/", s, error));
    EXPECT_EQ(error, "/: cannot read: a folder");
}

}  // namespace
