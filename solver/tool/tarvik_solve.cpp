// SPDX-License-Identifier: GPL-3.0-or-later
// tarvik-solve: solves deals of one game in a row and writes, for each won deal, a host script that wins it.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render.h"
#include "graphics/deck.h"
#include "graphics/program_files.h"
#include "platform/platform.h"
#include "platform/version.h"
#include "rules/rules.h"
#include "solver/hidden.h"
#include "solver/solver.h"

namespace {

namespace fs = std::filesystem;

// Solves, or plays by hints, a range of deals of one game and reports them line by line with a
// summary at the end. main reads the options, loads the deck through a scratch folder, then takes
// the seeds in order: dealSeed puts a deal on the engine's shared table, and solve or followHints
// works on that table. Because table, play and the clock hook are shared state, the deck must be
// loaded before the first deal and the deals run strictly one after another. The scratch folder
// lasts as long as the run and is removed before main returns. A deal that is lost, unknown or
// stuck is a result, not an error, and leaves the exit code at 0.
constexpr const char* Usage =
    "usage: tarvik-solve --game N (--seed S | --seeds A-B) [--budget-ms M] [--nodes K] [--plan P]\n"
    "                    [--script-out DIR] [--json] [--follow-hints]\n"
    "  Solves deals of game N (0..44); a seed is minute x 60 + second of the clock (0..3599).\n"
    "  Prints one line a deal, GAME SEED won|lost|unknown moves=N nodes=K ms=T home=H plan=P\n"
    "  plan-nodes=Q (H: the most cards home in a position searched),\n"
    "  then a summary. The search tries its plans 0..3 in turn; --plan P runs plan P alone, which\n"
    "  wins a deal plan P won within plan-nodes Q again within --nodes Q.\n"
    "  --script-out DIR writes DIR/GAME-SEED.txt for each won deal: a host script that wins it when\n"
    "  run headless with the registry selecting GAME, Quick Help off and --clock giving SEED.\n"
    "  --follow-hints plays each deal by the hint alone (the hint given M ms, default 1000), as a player\n"
    "  pressing H and making the move would, at most 1200 moves: GAME SEED won|stuck|open moves=N, stuck\n"
    "  when the hint gives none (every move leads back, or none is left), open at the end of the moves,\n"
    "  loop if a hint led back to a position the deal had had; with --nodes K each hint's search\n"
    "  expands at most K positions, so that the walk is the same on any machine.\n"
    "  --help lists this, --version gives the release and its licence.\n"
    "  Exit codes: 0 done, 1 the cards or a script could not be read or written, 2 a bad command line.\n";

// game and firstSeed start at -1, which no option can set, so parse can tell after its loop that
// they were not given. Both seeds are inclusive; --seed sets them to the same value.
struct Options {
    int game = -1;
    int firstSeed = -1, lastSeed = -1;
    // Spent anew on each deal when solving, but on each single hint with --follow-hints.
    int budgetMs = 1000;
    long nodes = 50000000;
    bool nodesGiven = false;  // --nodes named: the hints of --follow-hints are held to it too
    int plan = -1;
    std::string scriptOut;
    bool json = false;
    bool followHints = false;
};

// Accepts the text only if strtol consumes all of it and the value lies in low..high, both
// included. "12x" fails because end stops at the x, and an empty text fails on its first
// character. out is written only on success.
bool number(const char* text, long low, long high, long& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it, so a value left by an earlier call
    // would reject a good number.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (!text[0] || *end || errno || v < low || v > high) return false;
    out = v;
    return true;
}

// Says what is wrong with the command line in one line; false.
bool bad(const std::string& what) {
    std::fprintf(stderr, "tarvik-solve: %s (see --help)\n", what.c_str());
    return false;
}

// Keeps a message to one line of bounded length: control characters become '?', and the loop stops
// at 41 characters, the opening quote and 40 of the text. A longer text ends in dots before the
// closing quote.
std::string quoted(const char* text) {
    std::string q = "'";
    for (const char* c = text; *c && q.size() < 41; ++c) q += static_cast<unsigned char>(*c) < 0x20 ? '?' : *c;
    return q + (std::strlen(text) > 40 ? "...'" : "'");
}

bool wrongNumber(const std::string& option, const char* value, long low, long high) {
    return bad(option + " needs a whole number " + std::to_string(low) + ".." + std::to_string(high) + ", not " +
               quoted(value));
}

// The folder is made when missing and must take a file: a folder that cannot would only show after the
// first won deal's search.
bool scriptFolderWritable(const std::string& folder) {
    // The overload with an error code does not throw. Its result is not looked at, since the
    // directory test below decides for a new and an existing folder alike.
    std::error_code e;
    fs::create_directories(folder, e);
    if (!fs::is_directory(folder, e)) return false;
    std::string probe = (fs::path(folder) / ".tarvik-solve-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    // mkstemp has replaced the X's inside probe itself, so probe names the real file for the
    // unlink below.
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// Reads the options left to right; one that is repeated takes its last value, while --seed and
// --seeds shut each other out in either order. On false the reason has already been printed, and
// main only has to return 2.
bool parse(int argc, char** argv, Options& o) {
    bool seed = false, seeds = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long v = 0;
        if (a == "--json") {
            o.json = true;
            continue;
        }
        if (a == "--follow-hints") {
            o.followHints = true;
            continue;
        }
        // Names are checked before a value is looked for, so a misspelt last option is called
        // unknown rather than short of a value. It also means the final else below can only be
        // --script-out; a new option must be added in both places.
        if (a != "--game" && a != "--seed" && a != "--seeds" && a != "--budget-ms" && a != "--nodes" &&
            a != "--plan" && a != "--script-out")
            return bad("unknown option " + quoted(argv[i]));
        if (i + 1 >= argc) return bad(a + " needs a value");
        const char* value = argv[++i];
        if (a == "--game") {
            if (!number(value, 0, GameCount - 1, v)) return wrongNumber(a, value, 0, GameCount - 1);
            o.game = static_cast<int>(v);
        } else if (a == "--seed") {
            if (seeds) return bad("--seed and --seeds exclude each other");
            if (!number(value, 0, 3599, v)) return wrongNumber(a, value, 0, 3599);
            o.firstSeed = o.lastSeed = static_cast<int>(v);
            seed = true;
        } else if (a == "--seeds") {
            if (seed) return bad("--seed and --seeds exclude each other");
            // Splits at the first dash: "10-20" gives lo 10 and hi 20. lo is then the lower limit
            // for hi, so "20-10" is refused, and "-5" is refused because its left part is empty.
            const char* dash = std::strchr(value, '-');
            long lo = 0, hi = 0;
            if (!dash || !number(std::string(value, dash).c_str(), 0, 3599, lo) || !number(dash + 1, lo, 3599, hi))
                return bad("--seeds needs A-B, 0 <= A <= B <= 3599, not " + quoted(value));
            o.firstSeed = static_cast<int>(lo);
            o.lastSeed = static_cast<int>(hi);
            seeds = true;
        } else if (a == "--budget-ms") {
            if (!number(value, 1, 3600000, v)) return wrongNumber(a, value, 1, 3600000);
            o.budgetMs = static_cast<int>(v);
        } else if (a == "--nodes") {
            if (!number(value, 1, 2000000000L, v)) return wrongNumber(a, value, 1, 2000000000L);
            o.nodes = v;
            o.nodesGiven = true;
        } else if (a == "--plan") {
            if (!number(value, 0, PlanCount - 1, v)) return wrongNumber(a, value, 0, PlanCount - 1);
            o.plan = static_cast<int>(v);
        } else {
            if (!value[0]) return bad("--script-out needs a folder");
            o.scriptOut = value;
        }
    }
    if (o.game < 0) return bad("--game N is needed");
    if (o.firstSeed < 0) return bad("--seed S or --seeds A-B is needed");
    // Comes last because the test may create the folder: a command line refused for another reason
    // leaves nothing on disk.
    if (!o.scriptOut.empty() && !scriptFolderWritable(o.scriptOut))
        return bad("--script-out " + quoted(o.scriptOut.c_str()) + " is not a folder a script can be written in");
    return true;
}

// The deck is read through a scratch file in the program folder: a folder of our own, linking the
// shipped cards, keeps runs side by side apart.
std::string scratchFolder;

bool loadProgramDeck() {
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    char pattern[] = "/tmp/tarvik-solve-XXXXXX";
    // mkdtemp writes the real name into pattern. scratchFolder is set only after it succeeds, so
    // an empty scratchFolder tells main there is nothing to remove.
    if (!mkdtemp(pattern)) return false;
    scratchFolder = pattern;
    std::error_code e;
    // Beside the program in a build; installed, the cards lie in the data folder (games/ -> share/tarvik/).
    const std::string installed = platform::installedDataFolder(exe.parent_path().string() + "/");
    const fs::path cards = installed.empty() ? exe.parent_path() / "cards" : fs::path(installed) / "cards";
    fs::create_directory_symlink(cards, fs::path(scratchFolder) / "cards", e);
    const std::string program = scratchFolder + "/tarvik";
    buildPathsFrom(program.c_str());
    setDeckLoaded(takeDeckGeometry);
    setDeckPath("royal.crp");
    return loadDeck(deckPath, true, 0) && loadFrames(4);
}

// Kept outside dealSeed because the clock hook captures nothing and reads the seed when it is
// called.
int theSeed = 0;

// Makes the deal repeatable by answering the engine's question for the time from the seed: 754
// becomes minute 12, second 34. The seed and the hook must be in place before newDeal.
void dealSeed(int game, int seed) {
    table.game = game;
    theSeed = seed;
    newDealHooks.systemTime = [](int* minute, int* second) {
        *minute = theSeed / 60;
        *second = theSeed % 60;
    };
    layOut(true, false);
    newDeal(false, false);
}

// Seed 754 of game 12 goes to 12-754.txt; a file of that name from an earlier run is overwritten.
bool writeScript(const Options& o, int seed, const Solution& s) {
    const fs::path path = fs::path(o.scriptOut) / (std::to_string(o.game) + "-" + std::to_string(seed) + ".txt");
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "# %s, seed %d (clock %02d:%02d): %d moves, found knowing the deal\n",
                 gameCatalogue[o.game].name, seed, seed / 60, seed % 60, s.moveCount);
    char text[128];
    for (int i = 0; i < s.moveCount; ++i)
        if (scriptLines(s.moves[i], 0, 0, text, sizeof text) > 0) std::fputs(text, f);
    // fclose writes out what is still buffered, so a failure there counts as a script not written.
    return std::fclose(f) == 0;
}

// The deal played by the hint alone, each hint kept from the positions before it.
int followHints(const Options& o, std::string& how) {
    HintHistory had;
    int moves = 0;
    how = "open";
    for (; moves < MaxSolution; ++moves) {
        // The position is recorded before the hint is chosen, so the check after the move also
        // catches a move that changes nothing.
        had.insert(positionHash());
        Hint h;
        // 0 stands for no --nodes given; it cannot clash with a user's value, as parse accepts
        // nothing below 1.
        if (!chooseHint(o.budgetMs, h, &had, o.nodesGiven ? o.nodes : 0)) {
            how = "stuck";
            break;
        }
        // Cleared before each move so that the test below sees a win made by this move, not one
        // left from an earlier deal.
        play.quietWon = play.quietOver = false;
        playMove(h.move, true);
        if (play.quietWon) {
            how = "won";
            // The break skips the loop's own increment, so the winning move is counted here: a win
            // on the first move reports 1. "stuck" needs no such step, as no move was made.
            ++moves;
            break;
        }
        if (had.count(positionHash())) {
            how = "loop";
            ++moves;
            break;
        }
    }
    return moves;
}

int followAll(const Options& o) {
    int counts[4] = {};  // won, stuck, open, loop
    for (int seed = o.firstSeed; seed <= o.lastSeed; ++seed) {
        dealSeed(o.game, seed);
        std::string how;
        const int moves = followHints(o, how);
        // The order must match the summary line below.
        counts[how == "won" ? 0 : how == "stuck" ? 1 : how == "open" ? 2 : 3]++;
        std::printf("%d %d %s moves=%d\n", o.game, seed, how.c_str(), moves);
        std::fflush(stdout);
    }
    std::printf("summary game=%d deals=%d won=%d stuck=%d open=%d loop=%d\n", o.game, o.lastSeed - o.firstSeed + 1,
                counts[0], counts[1], counts[2], counts[3]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    // Recognised only as the first argument, and answered before a scratch folder is made.
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        platform::printVersion("tarvik-solve");
        return 0;
    }
    if (!parse(argc, argv, o)) return 2;
    if (!loadProgramDeck()) {
        std::fprintf(stderr, "tarvik-solve: cannot read the program's cards\n");
        if (!scratchFolder.empty()) fs::remove_all(scratchFolder);
        return 1;
    }
    if (o.followHints) {
        const int code = followAll(o);
        fs::remove_all(scratchFolder);
        return code;
    }
    // Static because it holds room for 1200 moves, some 55 KB, which is better kept off the stack.
    static Solution s;
    Budget budget;
    budget.ms = o.budgetMs;
    budget.nodes = o.nodes;
    budget.plan = o.plan;
    // Indexed by Verdict, so the enum's order Won, Lost, Unknown is also the order the summary
    // prints.
    int counts[3] = {};
    bool failed = false;  // a script not written: the run did not do what was asked
    std::vector<int> times, lengths;
    for (int seed = o.firstSeed; seed <= o.lastSeed; ++seed) {
        dealSeed(o.game, seed);
        solve(budget, s);
        counts[static_cast<int>(s.verdict)]++;
        times.push_back(s.ms);
        if (s.verdict == Verdict::Won) lengths.push_back(s.moveCount);
        if (o.json)
            std::printf("{\"game\":%d,\"seed\":%d,\"verdict\":\"%s\",\"moves\":%d,\"nodes\":%ld,\"ms\":%d,"
                        "\"mostHome\":%d,\"core\":%s,\"knowsDeal\":%s,\"plan\":%d,\"planNodes\":%ld}\n",
                        o.game, seed, verdictName(s.verdict), s.moveCount, s.nodes, s.ms, s.mostHome,
                        s.onCore ? "true" : "false", s.knowsDeal ? "true" : "false", s.plan, s.planNodes);
        else
            std::printf("%d %d %s moves=%d nodes=%ld ms=%d home=%d plan=%d plan-nodes=%ld\n", o.game,
                        seed, verdictName(s.verdict), s.moveCount, s.nodes, s.ms, s.mostHome, s.plan, s.planNodes);
        // Shows each result as soon as it is found, even when the output goes to a pipe or a file.
        std::fflush(stdout);
        // A failed script does not stop the run: the remaining deals are still solved, and the
        // exit code becomes 1.
        if (s.verdict == Verdict::Won && !o.scriptOut.empty() && !writeScript(o, seed, s)) {
            std::fprintf(stderr, "tarvik-solve: cannot write a script in %s\n", o.scriptOut.c_str());
            failed = true;
        }
    }
    // Takes a copy, so sorting leaves the caller's list alone. An even count gives the upper of
    // the two middle values, 30 for 10, 20, 30, 40; no won deals give 0 for the moves.
    auto median = [](std::vector<int> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const int deals = o.lastSeed - o.firstSeed + 1;
    if (o.json)
        std::printf("{\"summary\":true,\"game\":%d,\"deals\":%d,\"won\":%d,\"lost\":%d,\"unknown\":%d,"
                    "\"medianMs\":%d,\"medianMoves\":%d}\n",
                    o.game, deals, counts[0], counts[1], counts[2], median(times), median(lengths));
    else
        std::printf("summary game=%d deals=%d won=%d lost=%d unknown=%d median-ms=%d median-moves=%d\n", o.game,
                    deals, counts[0], counts[1], counts[2], median(times), median(lengths));
    // remove_all deletes the cards link itself and does not follow it, so the shipped cards stay.
    fs::remove_all(scratchFolder);
    return failed ? 1 : 0;
}
