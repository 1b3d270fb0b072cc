// Numbers for seeded tests that replay everywhere. The standard fixes the sequence of its engines
// (std::mt19937, std::mt19937_64) for a seed, but not what its distributions make of it, which differs between
// standard libraries; these map an engine's numbers to ranges by arithmetic of their own.
#pragma once

#include <cstdint>
#include <random>

namespace seeded {

// An integer in lo..hi, both included. The small bias of the remainder does not matter to a test.
template <class Engine>
int Between(Engine& engine, int lo, int hi) {
    const std::uint64_t range = std::uint64_t(std::int64_t(hi) - std::int64_t(lo)) + 1;
    const std::uint64_t drawn = std::uint64_t(engine() - Engine::min());
    return int(std::int64_t(lo) + std::int64_t(drawn % range));
}

// True with probability p, from 32 bits of the engine's number.
template <class Engine>
bool Chance(Engine& engine, double p) {
    const std::uint64_t drawn = std::uint64_t(engine() - Engine::min()) & 0xFFFFFFFFu;
    return double(drawn) < p * 4294967296.0;
}

}  // namespace seeded
