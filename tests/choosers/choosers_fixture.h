// A headless platform in this process with a program folder of its own, for the splash and the dialogs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/host.h"
#include "platform/platform.h"

namespace choosers {

// A fresh temporary folder with the built program folder's data linked in: what a run writes
// ("stat.sta", "tempfile.tmp") lands here, so tests side by side never share it.
struct TempProgramFolder {
    std::string dir;
    TempProgramFolder() {
        char pattern[] = "/tmp/tarvik-choosers-XXXXXX";
        dir = mkdtemp(pattern);
        for (const char* sub : {"cards", "fonts", "wav", "help"}) {
            const std::string from = std::string(TARVIK_PROGRAM_DIR) + "/" + sub;
            if (access(from.c_str(), F_OK) == 0) {
                EXPECT_EQ(symlink(from.c_str(), (dir + "/" + sub).c_str()), 0);
            }
        }
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    ~TempProgramFolder() {
        const std::string cmd = "rm -rf '" + dir + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir;
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
};

inline platform::HostOptions headlessOptions(const TempProgramFolder& folder) {
    platform::HostOptions o;
    o.headless = true;
    o.logFile = folder.path("log.txt");
    o.registryFile = folder.path("registry.reg");
    o.programFolder = folder.dir;
    o.clockSeconds = 5 * 60 + 7;
    return o;
}

}  // namespace choosers
