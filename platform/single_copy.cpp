// The single copy: a lock and a socket under the runtime folder; a second start asks the first to come
// forward.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/backend.h"
#include "platform/core.h"
#include "platform/platform.h"

namespace platform {
namespace {

int lockFd = -1;
int listenFd = -1;
std::string socketPath;

// One copy per class, title and registry file: runs on separate registries (tests side by side) are
// separate devices.
std::string copyName(const std::string& className, const std::string& title) {
    std::string key = className + '\n' + title + '\n' + registryFile();
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string("tarvik-") + hex;
}

std::string runtimeFolder() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir && *dir) return dir;
    std::string fallback = "/tmp/tarvik-" + std::to_string(getuid());
    mkdir(fallback.c_str(), 0700);
    return fallback;
}

sockaddr_un address(const std::string& path) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    return a;
}

void listenLoop(int fd) {
    for (;;) {
        int c = accept(fd, nullptr, nullptr);
        if (c < 0) {
            if (errno == EINTR) continue;
            return;  // the socket was shut at the end of the run
        }
        char buffer[16] = {};
        ssize_t n = read(c, buffer, sizeof buffer - 1);
        if (n > 0 && std::strncmp(buffer, "forward", 7) == 0) detail::noteForwardRequest();
        close(c);
    }
}

}  // namespace

bool claimSingleCopy(const std::string& className, const std::string& title) {
    if (lockFd >= 0) return true;
    std::string base = runtimeFolder() + "/" + copyName(className, title);
    int fd = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;  // no place for a lock: run, as a lone copy would
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s >= 0) {
            sockaddr_un a = address(base + ".sock");
            if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
                ssize_t written = write(s, "forward\n", 8);
                (void)written;
            }
            close(s);
        }
        return false;
    }
    lockFd = fd;
    socketPath = base + ".sock";
    unlink(socketPath.c_str());
    int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a = address(socketPath);
    if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(s, 4) == 0) {
        listenFd = s;
        std::thread(listenLoop, s).detach();
    } else if (s >= 0) {
        close(s);
    }
    return true;
}

namespace detail {

void releaseSingleCopy() {
    if (listenFd >= 0) {
        shutdown(listenFd, SHUT_RDWR);
        // The listening thread returns from accept; the descriptor is left to the end of the process
        // so that it cannot be reused under that thread.
        listenFd = -1;
        unlink(socketPath.c_str());
    }
    if (lockFd >= 0) {
        close(lockFd);
        lockFd = -1;
    }
}

}  // namespace detail
}  // namespace platform
