#include "engine/core/random.h"

namespace engine {

namespace {
std::mt19937_64 generator{0x5eed};
}

void Random::Seed(uint64_t seed) {
    generator.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Rejection-free mapping is not needed here; modulo bias on 64 bits is negligible.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(generator() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // 24 random bits give every float in [0, 1] on a grid, both ends included.
    return static_cast<float>(generator() >> 40) / static_cast<float>((1u << 24) - 1);
}

std::mt19937_64& Random::Generator() {
    return generator;
}

}  // namespace engine
