#pragma once

// What the standard-library tests of long random runs share: a seed that can
// be replayed, and code units written so a failure can be read.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

inline std::string Hex(std::u16string_view s) {
    std::string out;
    for (char16_t u : s) {
        char unit[8];
        std::snprintf(unit, sizeof unit, "%04X ", unsigned(u));
        out += unit;
    }
    return out;
}

// MEROLIPA_SEED when it is set, else a new one; printed either way.
inline std::uint64_t Seed() {
    const char* given = std::getenv("MEROLIPA_SEED");
    const std::uint64_t seed = given ? std::strtoull(given, nullptr, 10) : std::random_device{}();
    std::printf("seed %llu (replay with MEROLIPA_SEED=%llu)\n", (unsigned long long)seed,
                (unsigned long long)seed);
    return seed;
}
