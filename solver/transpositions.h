// SPDX-License-Identifier: GPL-3.0-or-later
// The search's fixed table of position keys and the mixing its hashes are made with.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

inline std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A fixed table of position keys, four to a bucket; a full bucket gives up its oldest-placed key.
struct Transpositions {
    static constexpr int Bits = 21;  // 2 M keys, 16 MB
    std::unique_ptr<std::uint64_t[]> keys;
    std::uint64_t mask = 0;
    void clear() {
        if (!keys) {
            keys.reset(new std::uint64_t[std::size_t{1} << Bits]);
            mask = ((std::uint64_t{1} << Bits) - 1) & ~std::uint64_t{3};
        }
        std::memset(keys.get(), 0, sizeof(std::uint64_t) << Bits);
    }
    bool has(std::uint64_t h) const {
        const std::uint64_t* b = &keys[h & mask];
        return b[0] == h || b[1] == h || b[2] == h || b[3] == h;
    }
    void add(std::uint64_t h) {
        std::uint64_t* b = &keys[h & mask];
        for (int i = 0; i < 4; ++i)
            if (b[i] == 0 || b[i] == h) {
                b[i] = h;
                return;
            }
        b[(h >> 62) & 3] = h;
    }
};

// The same table for a search that starts often and finishes soon: instead of clearing 16 MB it
// empties only the buckets the last search filled, so that each search starts from an empty table
// and its verdict and count of positions do not hang on the searches before it; the memory is only
// touched where keys land.
struct FreshTranspositions {
    static constexpr int Bits = 21;
    struct Free {
        void operator()(std::uint64_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint64_t[], Free> keys;
    std::uint64_t mask = 0;
    std::vector<std::uint32_t> filled;  // the buckets given a first key since the last clear
    void clear() {
        if (!keys) {
            keys.reset(
                static_cast<std::uint64_t*>(std::calloc(std::size_t{1} << Bits, sizeof(std::uint64_t))));
            mask = ((std::uint64_t{1} << Bits) - 1) & ~std::uint64_t{3};
            filled.reserve(std::size_t{1} << (Bits - 5));
        }
        if (filled.size() >= (std::size_t{1} << (Bits - 5)))
            std::memset(keys.get(), 0, sizeof(std::uint64_t) << Bits);
        else
            for (std::uint32_t b : filled) std::memset(&keys[b], 0, 4 * sizeof(std::uint64_t));
        filled.clear();
    }
    static std::uint64_t key(std::uint64_t h) { return h == 0 ? 1 : h; }
    void prefetch(std::uint64_t h) const { __builtin_prefetch(&keys[h & mask]); }
    bool has(std::uint64_t h) const {
        const std::uint64_t k = key(h);
        const std::uint64_t* b = &keys[h & mask];
        return b[0] == k || b[1] == k || b[2] == k || b[3] == k;
    }
    void add(std::uint64_t h) {
        const std::uint64_t k = key(h);
        std::uint64_t* b = &keys[h & mask];
        if (b[0] == 0 && filled.size() < (std::size_t{1} << (Bits - 5)))
            filled.push_back(static_cast<std::uint32_t>(h & mask));
        else if (b[0] == 0)
            filled.resize(std::size_t{1} << (Bits - 5));  // past this many, clear() empties it all
        for (int i = 0; i < 4; ++i)
            if (b[i] == 0 || b[i] == k) {
                b[i] = k;
                return;
            }
        b[(h >> 62) & 3] = k;
    }
};
