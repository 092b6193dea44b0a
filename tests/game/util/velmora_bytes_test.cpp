#include "game/util/velmora_bytes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

using namespace VelmoraUtils;

struct Score {
    std::string nickname;
    int coins = 0;
    std::vector<float> times;
    bool operator==(const Score&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Score, nickname, coins, times)

struct Other {
    double speed = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Other, speed)

TEST(VelmoraBytes, RoundTrip) {
    const Score score{"Ana", 1250, {1.5f, 2.25f}};
    const std::vector<uint8_t> bytes = ToByteArray(score);
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(FromByteArray<Score>(bytes), score);
}

TEST(VelmoraBytes, MalformedBytesAreErrors) {
    const std::vector<uint8_t> bytes = ToByteArray(Score{"Ana", 1250, {1.5f}});
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
        const std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_THROW(FromByteArray<Score>(truncated), std::invalid_argument) << cut;
    }
    std::vector<uint8_t> trailing = bytes;
    trailing.push_back(0x00);
    EXPECT_THROW(FromByteArray<Score>(trailing), std::invalid_argument);
    EXPECT_THROW(FromByteArray<Other>(bytes), std::invalid_argument);  // a different record

    // A million nested one-element arrays would exhaust the stack of a naive reader.
    const std::vector<uint8_t> deep(1'000'000, 0x81);
    EXPECT_THROW(FromByteArray<Score>(deep), std::invalid_argument);
}

}  // namespace
}  // namespace game
