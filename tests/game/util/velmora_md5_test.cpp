#include "game/util/velmora_md5.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using namespace VelmoraUtils;

TEST(VelmoraMd5, KnownDigests) {
    EXPECT_EQ(Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Sum("caf\xC3\xA9"), "07117fe4a1ebd544965dc19573183da2");
    Md5 reused;
    EXPECT_EQ(GetMd5Hash(reused, "abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(GetMd5Hash(reused, ""), "d41d8cd98f00b204e9800998ecf8427e");  // no state carried over
}

}  // namespace
}  // namespace game
