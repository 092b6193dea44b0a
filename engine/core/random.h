#pragma once
// The shared uniform random generator. One stream for the whole game, seeded by --seed, so a
// headless run with a fixed seed and frame time repeats exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    static void Seed(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static std::mt19937_64& Generator();
};

}  // namespace engine
