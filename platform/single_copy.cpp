// The single copy: one running copy per program folder and per registry file, found through locks and
// sockets in the runtime folder; a second start asks the first to come forward and ends.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/backend.h"
#include "platform/core.h"
#include "platform/platform.h"

namespace platform {
namespace {

// What a copy holds for one of the things it may not share: the program folder (its scratch file and
// statistics) and the registry file.
struct Claim {
    std::string lock, socket;
    int lockFd = -1;
    int listenFd = -1;
};
constexpr int ClaimCount = 2;
Claim claims[ClaimCount];
int wake[2] = {-1, -1};
// The listening thread is detached: a library that ends the process with exit() (Xlib on a lost
// display) must not meet a joinable thread. It says when it is done, so that its descriptors are
// closed only after it stopped polling them.
bool listening = false;
std::atomic<bool> listenerDone{false};

constexpr const char Request[] = "forward\n";
constexpr const char Answer[] = "ok\n";

std::string hashed(const std::string& key) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string("tarvik-") + hex;
}

// The same folder or file reached by another spelling (a link, "..", a relative path) is the same one.
std::string canonical(const std::string& path) {
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer)) return buffer;
    std::size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + (slash == 0 ? 1 : 0));
    if (::realpath(folder.c_str(), buffer))
        return std::string(buffer) + "/" + (slash == std::string::npos ? path : path.substr(slash + 1));
    return path;
}

// The runtime folder, or "" when there is none we may trust (the fallback must be ours and private).
std::string runtimeFolder() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir && *dir) return dir;
    std::string fallback = "/tmp/tarvik-" + std::to_string(::getuid());
    ::mkdir(fallback.c_str(), 0700);
    struct stat st;
    if (::lstat(fallback.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        return "";
    return fallback;
}

bool socketAddress(const std::string& path, sockaddr_un& a) {
    a = sockaddr_un{};
    a.sun_family = AF_UNIX;
    if (path.size() >= sizeof a.sun_path) return false;
    std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
    return true;
}

enum class Lock { Taken, Held, NoPlace };

// Takes a lock file. A holder removes its lock file at exit while it still holds it, so a lock taken
// on a file that is no longer the one under that name is worthless and is taken again.
Lock takeLock(const std::string& path, int& fd) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return Lock::NoPlace;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            ::close(fd);
            fd = -1;
            if (error == EWOULDBLOCK) return Lock::Held;
            return Lock::NoPlace;
        }
        struct stat held, named;
        if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return Lock::Taken;
        ::close(fd);
        fd = -1;
    }
    return Lock::NoPlace;
}

void dropLock(Claim& c) {
    if (c.lockFd < 0) return;
    ::unlink(c.lock.c_str());
    ::close(c.lockFd);
    c.lockFd = -1;
}

// Asks the copy that holds a claim to come forward; waits a little for it to listen (it may have just
// taken its lock) and for its answer, so that when this returns the request has been taken.
void askForward(const std::string& socketPath) {
    sockaddr_un a;
    if (!socketAddress(socketPath, a)) return;
    for (int attempt = 0; attempt < 50; ++attempt) {
        int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) return;
        if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            timeval limit{2, 0};
            ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
            if (::send(s, Request, sizeof Request - 1, MSG_NOSIGNAL) ==
                static_cast<ssize_t>(sizeof Request - 1)) {
                char answer[8];
                ssize_t n = ::read(s, answer, sizeof answer);
                (void)n;
            }
            ::close(s);
            return;
        }
        ::close(s);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void answer(int listenFd) {
    int c = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;
    timeval limit{1, 0};
    ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    char buffer[sizeof Request] = {};
    std::size_t got = 0;
    while (got < sizeof Request - 1) {
        ssize_t n = ::read(c, buffer + got, sizeof Request - 1 - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got == sizeof Request - 1 && std::memcmp(buffer, Request, got) == 0) {
        detail::noteForwardRequest();
        ssize_t n = ::send(c, Answer, sizeof Answer - 1, MSG_NOSIGNAL);
        (void)n;
    }
    ::close(c);
}

void listenLoop() {
    pollfd fds[ClaimCount + 1];
    for (;;) {
        int count = 0;
        fds[count++] = pollfd{wake[0], POLLIN, 0};
        for (const Claim& c : claims)
            if (c.listenFd >= 0) fds[count++] = pollfd{c.listenFd, POLLIN, 0};
        if (::poll(fds, static_cast<nfds_t>(count), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents) break;  // the run ends
        for (int i = 1; i < count; ++i)
            if (fds[i].revents & POLLIN) answer(fds[i].fd);
    }
    listenerDone = true;
}

void listenOn(Claim& c) {
    sockaddr_un a;
    if (!socketAddress(c.socket, a)) return;
    ::unlink(c.socket.c_str());  // a dead copy's; we hold the lock that names it
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(s, 8) == 0)
        c.listenFd = s;
    else
        ::close(s);
}

}  // namespace

bool claimSingleCopy(const std::string& className, const std::string& title) {
    for (const Claim& c : claims)
        if (c.lockFd >= 0) return true;
    const std::string folder = runtimeFolder();
    if (folder.empty()) return true;  // no place for a lock: run, as a lone copy would
    const std::string keys[ClaimCount] = {"folder\n" + canonical(programFolder()),
                                          "registry\n" + canonical(registryFile())};
    for (int i = 0; i < ClaimCount; ++i) {
        const std::string base = folder + "/" + hashed(className + '\n' + title + '\n' + keys[i]);
        claims[i].lock = base + ".lock";
        claims[i].socket = base + ".sock";
    }
    for (int i = 0; i < ClaimCount; ++i) {
        Lock got = takeLock(claims[i].lock, claims[i].lockFd);
        if (got == Lock::Held) {
            for (Claim& c : claims) dropLock(c);
            askForward(claims[i].socket);
            return false;
        }
    }
    for (Claim& c : claims)
        if (c.lockFd >= 0) listenOn(c);
    if (::pipe2(wake, O_CLOEXEC) == 0) {
        listenerDone = false;
        try {
            std::thread(listenLoop).detach();
            listening = true;
        } catch (const std::system_error&) {  // no thread to be had: a second start then waits in vain
            listenerDone = true;
        }
    } else {
        wake[0] = wake[1] = -1;
    }
    return true;
}

namespace detail {

void releaseSingleCopy() {
    bool stopped = true;
    if (listening) {
        ssize_t n = ::write(wake[1], "x", 1);
        (void)n;
        for (int i = 0; i < 2000 && !listenerDone; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        listening = false;
        stopped = listenerDone;
    }
    // A thread still answering someone keeps its descriptors to the end of the process; the names go.
    for (Claim& c : claims) {
        if (c.listenFd >= 0) {
            ::unlink(c.socket.c_str());
            if (stopped) ::close(c.listenFd);
            c.listenFd = -1;
        }
        dropLock(c);
    }
    for (int& fd : wake) {
        if (fd >= 0 && stopped) ::close(fd);
        fd = -1;
    }
}

}  // namespace detail
}  // namespace platform
