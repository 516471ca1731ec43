// SPDX-License-Identifier: GPL-3.0-or-later
// Parser of the host's script lines; every error names the file and line so a test can point at it.
#include "platform/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/platform.h"

namespace platform::script {
namespace {

// Splits a line into words, dropping a '#' comment.
std::vector<std::string> words(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// A plain decimal number, optionally negative; anything else (signs alone, hex, trailing letters,
// overflow) is refused.
bool number(const std::string& w, int& value) {
    if (w.empty()) return false;
    std::size_t i = (w[0] == '-') ? 1 : 0;
    if (i == w.size() || w.size() - i > 9) return false;
    for (std::size_t k = i; k < w.size(); ++k)
        if (w[k] < '0' || w[k] > '9') return false;
    value = std::atoi(w.c_str());
    return true;
}

// A word as an error message quotes it: cut at a few dozen characters (whole UTF-8 sequences), with
// control characters shown as '?', so that a huge or binary line still gives one short, clean line.
std::string echo(const std::string& w) {
    constexpr std::size_t Shown = 40;
    std::size_t cut = w.size() <= Shown ? w.size() : Shown;
    while (cut > 0 && cut < w.size() && (static_cast<unsigned char>(w[cut]) & 0xC0) == 0x80) --cut;
    std::string out = "'";
    for (std::size_t i = 0; i < cut; ++i) {
        const unsigned char ch = static_cast<unsigned char>(w[i]);
        out += ch < 0x20 || ch == 0x7F ? '?' : static_cast<char>(ch);
    }
    if (cut == w.size()) return out + "'";
    return out + "...' (" + std::to_string(w.size()) + " bytes)";
}

struct LineParser {
    const std::vector<std::string>& w;
    std::string& error;

    bool need(std::size_t count, const char* usage) {
        if (w.size() - 1 < count) return fail(std::string("missing argument: ") + usage);
        if (w.size() - 1 > count) return fail("unexpected " + echo(w[count + 1]) + ": " + usage);
        return true;
    }
    bool fail(const std::string& message) {
        error = message;
        return false;
    }
    bool num(std::size_t index, const char* what, int& value) {
        if (!number(w[index], value))
            return fail(std::string("not a number for ") + what + ": " + echo(w[index]));
        return true;
    }
    bool point(std::size_t index, int& x, int& y) {
        if (!num(index, "x", x) || !num(index + 1, "y", y)) return false;
        if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight)
            return fail("point " + std::to_string(x) + " " + std::to_string(y) +
                        " is outside the 240 x 320 screen");
        return true;
    }
};

bool parseLine(const std::vector<std::string>& w, Event& e, std::string& error) {
    LineParser p{w, error};
    const std::string& op = w[0];
    if (op == "down" || op == "move" || op == "up" || op == "tap" || op == "dtap") {
        e.op = op == "down"   ? Op::Down
               : op == "move" ? Op::Move
               : op == "up"   ? Op::Up
               : op == "tap"  ? Op::Tap
                              : Op::DoubleTap;
        return p.need(2, (op + " X Y").c_str()) && p.point(1, e.args[0], e.args[1]);
    }
    if (op == "drag") {
        e.op = Op::Drag;
        if (w.size() != 5 && w.size() != 6) return p.need(w.size() < 5 ? 4 : 5, "drag X1 Y1 X2 Y2 [N]");
        if (!p.point(1, e.args[0], e.args[1]) || !p.point(3, e.args[2], e.args[3])) return false;
        e.args[4] = 8;
        if (w.size() == 6) {
            if (!p.num(5, "N", e.args[4])) return false;
            if (e.args[4] < 1 || e.args[4] > 1000) return p.fail("drag needs 1 to 1000 moves");
        }
        return true;
    }
    if (op == "key") {
        if (w.size() < 2 || (w[1] != "down" && w[1] != "up"))
            return p.fail("key needs 'down' or 'up': key down CODE [ctrl] [shift] [alt] | key up CODE ...");
        e.op = w[1] == "down" ? Op::KeyDown : Op::KeyUp;
        if (w.size() < 3) return p.fail("missing argument: key " + w[1] + " CODE");
        if (!p.num(2, "CODE", e.args[0])) return false;
        if (e.args[0] < 1 || e.args[0] > 254) return p.fail("virtual-key code must be 1..254");
        // Modifiers, for the desktop keys: bit 0 ctrl, bit 1 shift, bit 2 alt.
        for (std::size_t i = 3; i < w.size(); ++i) {
            const int bit = w[i] == "ctrl" ? 1 : w[i] == "shift" ? 2 : w[i] == "alt" ? 4 : 0;
            if (!bit || (e.args[1] & bit))
                return p.fail("unexpected " + echo(w[i]) + ": key " + w[1] + " CODE [ctrl] [shift] [alt]");
            e.args[1] |= bit;
        }
        return true;
    }
    if (op == "hint" || op == "demo") {
        e.op = op == "hint" ? Op::Hint : Op::Demo;
        return p.need(0, op.c_str());
    }
    if (op == "command") {
        e.op = Op::Command;
        if (!p.need(1, "command N") || !p.num(1, "N", e.args[0])) return false;
        if (e.args[0] != 1 && (e.args[0] < 3 || e.args[0] > 17)) return p.fail("command must be 1 or 3..17");
        return true;
    }
    if (op == "wait") {
        e.op = Op::Wait;
        if (!p.need(1, "wait MS") || !p.num(1, "MS", e.args[0])) return false;
        if (e.args[0] < 0) return p.fail("wait needs 0 or more milliseconds");
        return true;
    }
    if (op == "clock") {
        e.op = Op::Clock;
        if (!p.need(1, "clock MM:SS")) return false;
        std::size_t colon = w[1].find(':');
        int mm = 0, ss = 0;
        if (colon == std::string::npos || colon == 0 || colon > 2 || w[1].size() - colon - 1 == 0 ||
            w[1].size() - colon - 1 > 2 || !number(w[1].substr(0, colon), mm) ||
            !number(w[1].substr(colon + 1), ss) || w[1][0] == '-' || w[1][colon + 1] == '-')
            return p.fail("clock needs MM:SS: " + echo(w[1]));
        if (mm > 59 || ss > 59) return p.fail("clock minute and second must be 0..59");
        e.args[0] = mm;
        e.args[1] = ss;
        return true;
    }
    if (op == "shot" || op == "state") {
        e.op = op == "shot" ? Op::Shot : Op::State;
        if (!p.need(1, (op + " FILE").c_str())) return false;
        e.file = w[1];
        return true;
    }
    if (op == "ok" || op == "cancel" || op == "quit" || op == "kill") {
        e.op = op == "ok" ? Op::Ok : op == "cancel" ? Op::Cancel : op == "quit" ? Op::Quit : Op::Kill;
        return p.need(0, op.c_str());
    }
    if (op == "wheel") {
        // wheel N [X Y]: N rows, positive toward the player, with the pointer at X, Y (default the middle).
        e.op = Op::Wheel;
        if (w.size() != 2 && w.size() != 4) return p.need(w.size() < 2 ? 1 : 3, "wheel N [X Y]");
        if (!p.num(1, "N", e.args[0])) return false;
        if (e.args[0] < -100 || e.args[0] > 100 || e.args[0] == 0) return p.fail("wheel needs -100..100 rows, not 0");
        e.args[1] = platform::ScreenWidth / 2;
        e.args[2] = platform::ScreenHeight / 2;
        return w.size() == 2 || p.point(2, e.args[1], e.args[2]);
    }
    if (op == "redo") {
        e.op = Op::Redo;
        return p.need(0, "redo");
    }
    if (op == "scale") {
        // scale K: K device pixels a screen pixel, 1..16 with up to three decimals; 0 the screen's own pixels.
        e.op = Op::Scale;
        if (!p.need(1, "scale K")) return false;
        const std::string& v = w[1];
        const std::size_t dot = v.find('.');
        const std::string whole = v.substr(0, dot), part = dot == std::string::npos ? "" : v.substr(dot + 1);
        int n = 0, f = 0;
        if (!number(whole, n) || whole[0] == '-' || part.size() > 3 || (dot != std::string::npos && part.empty()) ||
            (!part.empty() && (part[0] == '-' || !number(part, f))))
            return p.fail("scale needs 0 or a number 1..16: " + echo(v));
        for (std::size_t i = part.size(); i < 3; ++i) f *= 10;
        const int k = n * 1000 + f;
        if (n > 16 || (k != 0 && k < 1000) || k > 16000) return p.fail("scale needs 0 or a number 1..16");
        e.args[0] = k;
        return true;
    }
    if (op == "deal") {
        e.op = Op::Deal;
        if (!p.need(1, "deal N") || !p.num(1, "N", e.args[0])) return false;
        if (e.args[0] < 0 || e.args[0] > 3599) return p.fail("deal needs 0..3599");
        return true;
    }
    return p.fail("unknown word " + echo(op));
}

}  // namespace

bool parse(const std::string& text, const std::string& fileName, Script& out, std::string& error) {
    Script script;
    script.fileName = fileName;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        Event e;
        e.line = number;
        std::string message;
        if (!parseLine(w, e, message)) {
            error = fileName + ":" + std::to_string(number) + ": " + message;
            return false;
        }
        script.events.push_back(std::move(e));
    }
    out = std::move(script);
    return true;
}

bool load(const std::string& path, Script& out, std::string& error) {
    // A pipe is a fine script (--script <(...)); a folder or a read error is not an empty one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot read: " + std::strerror(errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = path + ": cannot read: a folder";
        return false;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = path + ": cannot read: " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return parse(text, path, out, error);
}

}  // namespace platform::script
