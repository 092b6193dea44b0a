// Tests: game/util/native/velmora_md5.cpp
#include "game/util/native/velmora_md5.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using namespace VelmoraUtils;

// Reference: Python's hashlib.md5(text.encode()).hexdigest() (upper-cased for the ad id).
TEST(VelmoraMd5, KnownDigests) {
    struct Case {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"caf\xC3\xA9", "07117fe4a1ebd544965dc19573183da2"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const Case& c : cases) EXPECT_EQ(Md5Sum(c.text), c.digest) << c.text;
    EXPECT_EQ(AdMobIdFromAndroidId("9774d56d682e549c"), "CF95DC53F383F9A836FD749F3EF439CD");
    EXPECT_EQ(GetAndroidAdMobID(), "");  // no Android id on this platform
    Md5 reused;
    EXPECT_EQ(GetMd5Hash(reused, "abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(GetMd5Hash(reused, ""), "d41d8cd98f00b204e9800998ecf8427e");  // no state carried over
}

}  // namespace
}  // namespace game
