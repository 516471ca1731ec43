// The registry: REGEDIT4 text read leniently, written whole and atomically; the keys the program opens.
#include "platform/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {
namespace registry {
namespace {

const char Root[] = "HKEY_LOCAL_MACHINE\\";

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "aa,bb,cc" with exactly two digits a byte; spaces around bytes allowed. False on anything else.
bool parseHex(const std::string& text, std::vector<std::uint8_t>& out) {
    out.clear();
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skipSpace();
    if (i == text.size()) return true;
    for (;;) {
        skipSpace();
        if (i + 2 > text.size()) return false;
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        i += 2;
        skipSpace();
        if (i == text.size()) return true;
        if (text[i] != ',') return false;
        ++i;
    }
}

// A quoted name or string with \\ and \" escapes, starting at text[i] == '"'. i moves past it.
bool parseQuoted(const std::string& text, std::size_t& i, std::string& out) {
    if (i >= text.size() || text[i] != '"') return false;
    out.clear();
    for (++i; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\') {
            if (++i >= text.size()) return false;
            out.push_back(text[i]);
        } else if (c == '"') {
            ++i;
            return true;
        } else {
            out.push_back(c);
        }
    }
    return false;
}

// UTF-8 to UTF-16LE with a terminating zero; false on bad UTF-8.
bool utf8ToUtf16(const std::string& s, std::vector<std::uint8_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp;
        int extra;
        if (c < 0x80)
            cp = c, extra = 0;
        else if ((c & 0xE0) == 0xC0)
            cp = c & 0x1F, extra = 1;
        else if ((c & 0xF0) == 0xE0)
            cp = c & 0x0F, extra = 2;
        else if ((c & 0xF8) == 0xF0)
            cp = c & 0x07, extra = 3;
        else
            return false;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size()) return false;
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        i += extra + 1;
        auto put = [&](std::uint32_t u) {
            out.push_back(static_cast<std::uint8_t>(u & 0xFF));
            out.push_back(static_cast<std::uint8_t>(u >> 8));
        };
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            put(cp);
        }
    }
    out.push_back(0);
    out.push_back(0);
    return true;
}

std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// One value line "Name"=data into the key; false (value skipped) when it cannot be read.
bool parseValue(const std::string& line, Value& v) {
    std::size_t i = 0;
    if (!line.empty() && line[0] == '@') {  // the key's default (unnamed) value
        v.name.clear();
        i = 1;
    } else if (!parseQuoted(line, i, v.name)) {
        return false;
    }
    if (i >= line.size() || line[i] != '=') return false;
    std::string data = line.substr(i + 1);
    if (!data.empty() && data[0] == '"') {
        std::size_t j = 0;
        std::string text;
        if (!parseQuoted(data, j, text) || data.find_first_not_of(" \t", j) != std::string::npos)
            return false;
        v.type = RegType::Sz;
        return utf8ToUtf16(text, v.data);
    }
    if (data.compare(0, 4, "hex:") == 0) {
        v.type = RegType::Binary;
        return parseHex(data.substr(4), v.data);
    }
    if (data.compare(0, 7, "hex(1):") == 0) {
        v.type = RegType::Sz;
        return parseHex(data.substr(7), v.data);
    }
    if (data.compare(0, 7, "hex(3):") == 0) {
        v.type = RegType::Binary;
        return parseHex(data.substr(7), v.data);
    }
    return false;  // dword:, other hex(n) types: not the program's
}

}  // namespace

Key* Data::find(const std::string& path) {
    for (Key& k : keys)
        if (sameName(k.path, path)) return &k;
    return nullptr;
}

const Key* Data::find(const std::string& path) const {
    for (const Key& k : keys)
        if (sameName(k.path, path)) return &k;
    return nullptr;
}

Key& Data::open(const std::string& path) {
    if (Key* k = find(path)) return *k;
    keys.push_back(Key{path, {}});
    return keys.back();
}

const Value* findValue(const Key& key, const std::string& name) {
    for (const Value& v : key.values)
        if (sameName(v.name, name)) return &v;
    return nullptr;
}

void setValue(Key& key, const std::string& name, RegType type, const void* data, std::uint32_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (Value& v : key.values) {
        if (sameName(v.name, name)) {
            v.type = type;
            v.data.assign(bytes, bytes + size);
            return;
        }
    }
    key.values.push_back(Value{name, type, std::vector<std::uint8_t>(bytes, bytes + size)});
}

Data parse(const std::string& text) {
    Data data;
    // A file that does not end its last line was cut short: that line is not trusted.
    std::string body = text;
    std::size_t lastBreak = body.find_last_of('\n');
    body = lastBreak == std::string::npos ? std::string() : body.substr(0, lastBreak + 1);

    std::vector<std::string> lines;
    {
        std::string line;
        for (char c : body) {
            if (c == '\n') {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                lines.push_back(line);
                line.clear();
            } else {
                line.push_back(c);
            }
        }
    }
    Key* current = nullptr;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string line = lines[n];
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        line = line.substr(start);
        if (line.find('\0') != std::string::npos) {  // binary junk
            current = nullptr;
            continue;
        }
        if (line[0] == '[') {
            current = nullptr;
            std::size_t close = line.rfind(']');
            if (close == std::string::npos) continue;
            std::string path = line.substr(1, close - 1);
            if (path.size() <= sizeof Root - 1 || !sameName(path.substr(0, sizeof Root - 1), Root)) continue;
            current = &data.open(path.substr(sizeof Root - 1));
            continue;
        }
        if ((line[0] != '"' && line[0] != '@') || current == nullptr) continue;
        // Hex data continued on the next lines after a trailing backslash.
        while (!line.empty() && line.back() == '\\' && line.find("=hex") != std::string::npos &&
               n + 1 < lines.size()) {
            line.pop_back();
            std::string next = lines[++n];
            std::size_t s = next.find_first_not_of(" \t");
            line += s == std::string::npos ? std::string() : next.substr(s);
        }
        Value v;
        if (parseValue(line, v))
            setValue(*current, v.name, v.type, v.data.data(), static_cast<std::uint32_t>(v.data.size()));
    }
    return data;
}

std::string format(const Data& data) {
    static const char digits[] = "0123456789abcdef";
    std::string out = "REGEDIT4\n";
    for (const Key& k : data.keys) {
        out += "\n[";
        out += Root;
        out += k.path;
        out += "]\n";
        for (const Value& v : k.values) {
            out += v.name.empty() ? std::string("@") : quote(v.name);
            out += v.type == RegType::Sz ? "=hex(1):" : "=hex:";
            for (std::size_t i = 0; i < v.data.size(); ++i) {
                if (i) out.push_back(',');
                out.push_back(digits[v.data[i] >> 4]);
                out.push_back(digits[v.data[i] & 15]);
            }
            out.push_back('\n');
        }
    }
    return out;
}

}  // namespace registry

namespace {

std::string registryPath;
registry::Data loaded;  // the file as last read, with the changes of keys open for writing

std::string defaultRegistryPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && *config)
        base = config;
    else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.config";
    }
    return base + "/tarvik/registry.reg";
}

void loadFile() {
    std::ifstream in(registryFile(), std::ios::binary);
    if (!in) {
        loaded = registry::Data{};
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    loaded = registry::parse(text.str());
}

// mkdir -p of the file's folder.
bool makeFolders(const std::string& file) {
    std::size_t slash = file.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return true;
    std::string dir = file.substr(0, slash);
    for (std::size_t i = 1; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            std::string part = dir.substr(0, i);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void setRegistryFile(const std::string& path) {
    registryPath = path;
}

std::string registryFile() {
    return registryPath.empty() ? defaultRegistryPath() : registryPath;
}

RegistryKey::~RegistryKey() {
    close();
}

bool RegistryKey::openRead(const std::string& keyPath) {
    close();
    loadFile();
    loaded.open(keyPath);
    key_ = keyPath;
    open_ = true;
    write_ = false;
    return true;
}

bool RegistryKey::openWrite(const std::string& keyPath) {
    close();
    std::string file = registryFile();
    if (!makeFolders(file)) return false;
    // The temporary file is made now, so that a registry that cannot be written is known at opening.
    static int opened = 0;
    tempPath_ = file + ".tmp." + std::to_string(getpid()) + "." + std::to_string(++opened);
    tempFd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (tempFd_ < 0) return false;
    loadFile();
    loaded.open(keyPath);
    key_ = keyPath;
    open_ = true;
    write_ = true;
    return true;
}

bool RegistryKey::query(const std::string& name, RegType* type, void* data, std::uint32_t* size) const {
    if (!open_) return false;
    const registry::Key* key = loaded.find(key_);
    const registry::Value* v = key ? registry::findValue(*key, name) : nullptr;
    if (!v) return false;
    std::uint32_t have = static_cast<std::uint32_t>(v->data.size());
    if (type) *type = v->type;
    if (data) {
        if (!size || *size < have) {
            if (size) *size = have;
            return false;
        }
        if (have) std::memcpy(data, v->data.data(), have);
    }
    if (size) *size = have;
    return true;
}

bool RegistryKey::queryText(const std::string& name, std::string& text) const {
    RegType type = RegType::None;
    std::uint32_t size = 0;
    if (!query(name, &type, nullptr, &size) || type != RegType::Sz) return false;
    std::string bytes(size, '\0');
    if (!query(name, nullptr, bytes.data(), &size)) return false;
    text.clear();
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t u =
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (u == 0) break;
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            std::uint32_t low =
                static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (u < 0x80) {
            text.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (u >> 6)));
            text.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else if (u < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | (u >> 12)));
            text.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | (u >> 18)));
            text.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return true;
}

bool RegistryKey::set(const std::string& name, RegType type, const void* data, std::uint32_t size) {
    if (!open_ || !write_) return false;
    registry::setValue(loaded.open(key_), name, type, data, size);
    return true;
}

bool RegistryKey::close() {
    if (!open_) return true;
    open_ = false;
    if (!write_) return true;
    write_ = false;
    bool ok = writeAll(tempFd_, registry::format(loaded)) && ::fsync(tempFd_) == 0;
    ok = ::close(tempFd_) == 0 && ok;
    tempFd_ = -1;
    ok = ok && std::rename(tempPath_.c_str(), registryFile().c_str()) == 0;
    if (!ok) ::unlink(tempPath_.c_str());
    return ok;
}

}  // namespace platform
