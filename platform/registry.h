// The registry file: keys and typed values in Windows registry export text (REGEDIT4), read leniently.
#pragma once

// The file the platform keeps:
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Halvard Soft\Tarvik]
//   "ViewMode"=hex:00
//   "Deck"=hex(1):72,00,6f,00,...
// REG_BINARY is `hex:`, REG_SZ is `hex(1):` (the exact bytes, so a text stored without a terminating
// zero reads back exactly) or, on reading, a quoted string (taken as UTF-16LE with a terminating zero,
// as an import would). LF and CRLF line ends both read; long hex data may continue after a trailing
// '\'. `@=` is the key's default value (name ""). What cannot be read (a truncated last line, bad
// hex bytes, unknown types, other roots, binary junk) is skipped and the rest is taken.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::registry {

struct Value {
    std::string name;
    RegType type = RegType::None;
    std::vector<std::uint8_t> data;
};

struct Key {
    std::string path;  // below HKEY_LOCAL_MACHINE, '\\' separated
    std::vector<Value> values;
};

struct Data {
    std::vector<Key> keys;

    // Case-insensitive lookups, as the handheld's registry compares names.
    Key* find(const std::string& path);
    const Key* find(const std::string& path) const;
    Key& open(const std::string& path);  // creates when missing
};

const Value* findValue(const Key& key, const std::string& name);
void setValue(Key& key, const std::string& name, RegType type, const void* data, std::uint32_t size);

Data parse(const std::string& text);
std::string format(const Data& data);

}  // namespace platform::registry
