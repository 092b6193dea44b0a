// Tests: engine/physics/layer_mask.cpp
#include "engine/physics/layer_mask.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/physics/physics_manager.h"

namespace engine {
namespace {

// Checks the table of layer names and the matrix of layer pairs that collide. The name tests take
// LayerNames from a fresh Engine, add layers to the built-in ones and look them up in both
// directions; one rebuilds the Engine to show that neither names nor ignored pairs outlive it. The
// matrix test works on a bare object. Layers run from 0 to 31, bit n of a mask standing for layer
// n. Looking up an undefined name gives -1 and an unnamed layer an empty string, while numbers
// outside the range throw.
TEST(LayerNames, NamesAndMasksOfTheLayers) {
    Engine engine;
    auto& layers = engine.service<LayerNames>();
    layers.Define(6, "Floor");
    layers.Define(7, "Walls");
    struct Case {
        const char* name;
        int layer;
    };
    for (const Case& c : {Case{"Default", 0}, Case{"Ignore Raycast", 2}, Case{"Water", 4}, Case{"UI", 5},
                          Case{"Floor", 6}, Case{"Walls", 7}}) {
        EXPECT_EQ(layers.NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(layers.LayerToName(c.layer), c.name);
    }
    EXPECT_EQ(layers.NameToLayer("floor"), -1);  // exact names
    EXPECT_EQ(layers.NameToLayer(""), -1);
    EXPECT_EQ(layers.LayerToName(3), "");
    EXPECT_EQ(layers.LayerToName(8), "");
    EXPECT_THROW(layers.LayerToName(32), std::out_of_range);
    // Bits 6 and 7 give 64 + 128 = 192.
    EXPECT_EQ(layers.GetMask({"Floor", "Walls"}), (1u << 6) | (1u << 7));
    EXPECT_EQ(layers.GetMask({}), 0u);
    // One unknown name fails the whole call, so a misspelling cannot quietly yield a mask with a
    // layer short.
    EXPECT_THROW(layers.GetMask({"Floor", "Flor"}), std::invalid_argument);
}

TEST(LayerNames, DefineNamesFreeLayersOnly) {
    Engine engine;
    auto& layers = engine.service<LayerNames>();
    layers.Define(30, "Hazard");
    EXPECT_EQ(layers.NameToLayer("Hazard"), 30);
    layers.Define(30, "Hazard");                                       // the same again is fine
    EXPECT_THROW(layers.Define(31, "Hazard"), std::invalid_argument);  // already layer 30
    EXPECT_THROW(layers.Define(2, "Rays"), std::invalid_argument);     // built in
    EXPECT_THROW(layers.Define(31, ""), std::invalid_argument);
    EXPECT_THROW(layers.Define(32, "Past"), std::out_of_range);
}

TEST(LayerNames, ANewEngineStartsFromTheBuiltInLayersWithEveryPairColliding) {
    std::optional<Engine> engine(std::in_place);
    engine->service<LayerNames>().Define(12, "Feet");
    // Layer 6 has no name here; the matrix works on numbers alone.
    engine->service<PhysicsManager>().world().layerCollision().SetIgnore(12, 6, true);
    engine.reset();
    engine.emplace();
    EXPECT_EQ(engine->service<LayerNames>().NameToLayer("Feet"), -1);
    EXPECT_EQ(engine->service<LayerNames>().LayerToName(12), "");
    EXPECT_TRUE(engine->service<PhysicsManager>().world().layerCollision().Collide(12, 6));
}

TEST(LayerCollisionMatrix, IsSymmetricAndVersioned) {
    LayerCollisionMatrix m;
    const uint64_t before = m.version();
    m.SetIgnore(12, 13, true);
    EXPECT_TRUE(m.Ignored(13, 12));
    EXPECT_FALSE(m.Collide(12, 13));
    EXPECT_TRUE(m.Collide(12, 12));
    // The row for layer 12 has a bit set per layer it collides with, so only bit 13 is clear.
    EXPECT_EQ(m.maskOf(12), ~(1u << 13));
    EXPECT_GT(m.version(), before);
    const uint64_t ignored = m.version();
    m.SetIgnore(12, 13, true);  // no change, no new version
    EXPECT_EQ(m.version(), ignored);
    // Undone with the layers swapped, since both orders mean the same pair.
    m.SetIgnore(13, 12, false);
    EXPECT_TRUE(m.Collide(12, 13));
    EXPECT_THROW(m.SetIgnore(-1, 0, true), std::out_of_range);
    EXPECT_THROW(m.Ignored(0, 32), std::out_of_range);
}

}  // namespace
}  // namespace engine
