#include "engine/physics/layer_mask.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

TEST(LayerMask, NamesAndMasksOfTheProjectLayers) {
    struct Case {
        const char* name;
        int layer;
    };
    for (const Case& c : {Case{"Default", 0}, Case{"Ignore Raycast", 2}, Case{"UI", 5}, Case{"Floor", 6},
                          Case{"Walls", 7}, Case{"BrokenFloor", 11}}) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("floor"), -1);  // exact names
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_THROW(LayerMask::LayerToName(32), std::out_of_range);
    EXPECT_EQ(LayerMask::GetMask({"Floor", "Walls"}), (1u << 6) | (1u << 7));
    EXPECT_EQ(LayerMask::GetMask({}), 0u);
    EXPECT_THROW(LayerMask::GetMask({"Floor", "Flor"}), std::invalid_argument);
}

TEST(LayerMask, DefineNamesFreeLayersOnly) {
    LayerMask::Define(30, "Hazard");
    EXPECT_EQ(LayerMask::NameToLayer("Hazard"), 30);
    LayerMask::Define(30, "Hazard");                                       // the same again is fine
    EXPECT_THROW(LayerMask::Define(31, "Hazard"), std::invalid_argument);  // already layer 30
    EXPECT_THROW(LayerMask::Define(2, "Rays"), std::invalid_argument);     // built in
    EXPECT_THROW(LayerMask::Define(31, ""), std::invalid_argument);
    EXPECT_THROW(LayerMask::Define(32, "Past"), std::out_of_range);
}

TEST(LayerCollision, MatrixIsSymmetricAndVersioned) {
    const uint64_t before = LayerCollision::version();
    LayerCollision::SetIgnore(12, 13, true);
    EXPECT_TRUE(LayerCollision::Ignored(13, 12));
    EXPECT_FALSE(LayerCollision::Collide(12, 13));
    EXPECT_TRUE(LayerCollision::Collide(12, 12));
    EXPECT_GT(LayerCollision::version(), before);
    LayerCollision::SetIgnore(13, 12, false);
    EXPECT_TRUE(LayerCollision::Collide(12, 13));
    EXPECT_THROW(LayerCollision::SetIgnore(-1, 0, true), std::out_of_range);
}

}  // namespace
}  // namespace engine
