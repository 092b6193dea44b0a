// Tests: game/util/velmora_bytes.cpp
#include "game/util/velmora_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

using namespace VelmoraUtils;

// Turns small records into bytes and back, and pins down which foreign or damaged input is
// refused. The JSON macros below map each record to named members, ToByteArray and FromByteArray
// work through that mapping, and Hex supplies input written by another encoder. Input that does
// not fit the record must end in std::invalid_argument, whether the fault is in the encoding, the
// member names, the value types or their ranges.
struct Score {
    std::string nickname;
    int coins = 0;
    std::vector<float> times;
    bool operator==(const Score&) const = default;
};
// The macro uses the member names as keys, so renaming a member changes the byte format and breaks
// the tables below.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Score, nickname, coins, times)

struct Other {
    double speed = 0;
};
// Shares no member with Score, so that bytes of one record can be offered to the other.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Other, speed)

TEST(VelmoraBytes, RoundTrip) {
    const Score score{"Ana", 1250, {1.5f, 2.25f}};
    const std::vector<uint8_t> bytes = ToByteArray(score);
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(FromByteArray<Score>(bytes), score);
}

// Takes two digits per byte. The loop condition needs a full pair, so an odd last digit would be
// ignored.
std::vector<uint8_t> Hex(std::string_view hex) {
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

TEST(VelmoraBytes, NaNAndExtremeValuesRoundTrip) {
    // Not a number, negative zero, the largest finite float and the smallest positive one, next to
    // an empty string and the lowest int.
    const Score score{"", std::numeric_limits<int>::min(), {std::nanf(""), -0.0f, 3.4028235e38f, 1e-45f}};
    const Score back = FromByteArray<Score>(ToByteArray(score));
    // Members are compared one by one because a NaN is unequal to itself, which would make the
    // records differ even after a perfect round trip.
    EXPECT_EQ(back.coins, score.coins);
    ASSERT_EQ(back.times.size(), 4u);
    EXPECT_TRUE(std::isnan(back.times[0]));
    // Negative zero equals positive zero, so only the sign bit shows that it was preserved.
    EXPECT_TRUE(std::signbit(back.times[1]));
    EXPECT_EQ(back.times[2], score.times[2]);
    EXPECT_EQ(back.times[3], score.times[3]);
}

// Reference: bytes written by Python's cbor2 (Debian's python3-cbor2), which writes every float
// as a double, and which reads what ToByteArray writes back as the same map.
TEST(VelmoraBytes, ReadsOnlyWhatTheRecordHolds) {
    struct Case {
        const char* name;
        const char* hex;
        bool holds;
    } cases[] = {
        {"float64 times",
         "a3686e69636b6e616d6563416e6165636f696e731904e26574696d657382fb3ff8000000000000fb4002000000000000",
         true},
        {"self-described",
         "d9d9f7a3686e69636b6e616d6563416e6165636f696e731904e26574696d657382fb3ff8000000000000fb4002000000000"
         "000",
         true},
        {"coins 2.0", "a3686e69636b6e616d6563416e6165636f696e73fb40000000000000006574696d657380", true},
        {"time 0.1 rounds to a float",
         "a3686e69636b6e616d6563416e6165636f696e73016574696d657381fb3fb999999999999a", true},
        {"coins 2^40", "a3686e69636b6e616d6563416e6165636f696e731b00000100000000006574696d657380", false},
        {"coins -2^31-1", "a3686e69636b6e616d6563416e6165636f696e733a800000006574696d657380", false},
        {"coins 2^64-1", "a3686e69636b6e616d6563416e6165636f696e731bffffffffffffffff6574696d657380", false},
        {"coins 1.5", "a3686e69636b6e616d6563416e6165636f696e73fb3ff80000000000006574696d657380", false},
        {"coins true", "a3686e69636b6e616d6563416e6165636f696e73f56574696d657380", false},
        {"time 1e300", "a3686e69636b6e616d6563416e6165636f696e73016574696d657381fb7e37e43c8800759c", false},
        {"extra member", "a4686e69636b6e616d6563416e6165636f696e73016574696d657380656c6576656c03", false},
        {"missing member", "a2686e69636b6e616d6563416e6165636f696e7301", false},
        {"nickname as bytes", "a3686e69636b6e616d6543416e6165636f696e73016574696d657380", false},
        {"nickname not UTF-8", "a3686e69636b6e616d656341ff6165636f696e73016574696d657380", false},
        {"other tag", "c1a3686e69636b6e616d6563416e6165636f696e73016574696d657380", false},
    };
    for (const Case& c : cases) {
        if (c.holds) {
            EXPECT_NO_THROW(FromByteArray<Score>(Hex(c.hex))) << c.name;
        } else {
            // A bad value must raise an error and never be wrapped, truncated or defaulted: 2^40
            // does not fit an int, and 1.5 is not a whole number.
            EXPECT_THROW(FromByteArray<Score>(Hex(c.hex)), std::invalid_argument) << c.name;
        }
    }
    const Score read = FromByteArray<Score>(Hex(cases[0].hex));
    EXPECT_EQ(read, (Score{"Ana", 1250, {1.5f, 2.25f}}));
    // The double 0.1 has no exact float equivalent, yet it is accepted and rounded to the nearest
    // float. The case of 1e300 fails because it is beyond the float range.
    EXPECT_EQ(FromByteArray<Score>(Hex(cases[3].hex)).times, std::vector<float>{0.1f});
    // Fixes the exact output. A change to the written format would still pass a round trip, but
    // not this comparison.
    EXPECT_EQ(ToByteArray(read),
              Hex("a365636f696e731904e2686e69636b6e616d6563416e616574696d657382fa3fc00000fa40100000"));
}

TEST(VelmoraBytes, MalformedBytesAreErrors) {
    const std::vector<uint8_t> bytes = ToByteArray(Score{"Ana", 1250, {1.5f}});
    // Cuts to nothing, to one byte, to half and to all but the last byte; each is an incomplete
    // record.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
        const std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_THROW(FromByteArray<Score>(truncated), std::invalid_argument) << cut;
    }
    std::vector<uint8_t> trailing = bytes;
    // A complete record followed by one more byte is refused too: the reader must use up the whole
    // input.
    trailing.push_back(0x00);
    EXPECT_THROW(FromByteArray<Score>(trailing), std::invalid_argument);
    EXPECT_THROW(FromByteArray<Other>(bytes), std::invalid_argument);  // a different record

    // A million nested one-element arrays would exhaust the stack of a naive reader.
    const std::vector<uint8_t> deep(1'000'000, 0x81);
    // The nesting has to be turned down with the ordinary exception, before recursion can overflow
    // the stack.
    EXPECT_THROW(FromByteArray<Score>(deep), std::invalid_argument);
}

}  // namespace
}  // namespace game
