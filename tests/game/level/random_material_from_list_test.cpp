// Tests: game/level/random_material_from_list.cpp
#include "game/level/random_material_from_list.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace game {
namespace {

// Switches an object on and off 40 times and reads the material its renderer holds after each
// enabling. Each pick must come from the picker's list, and all three entries must turn up.
// Emptying the list and enabling once more must leave the renderer with no material.
TEST(RandomMaterialFromListTest, EveryEnablingPicksFromTheListAndAnEmptyListGivesNone) {
    engine::Engine engine;
    // A fixed seed makes the 40 draws the same on each run, so the count of three below cannot
    // fail by chance.
    engine::Random::Seed(3);
    engine::GameObject& prop = engine::GameObject::Create("Prop");
    auto& renderer = prop.AddComponent<engine::MeshRenderer>(
        engine::Mesh::Cube(), std::make_shared<engine::Material>(engine::BuiltinShader::Lit));
    // Switched off before the picker is added, so the list is filled before the first enabling.
    prop.SetActive(false);
    auto& picker = prop.AddComponent<RandomMaterialFromList>();
    for (int i = 0; i < 3; ++i)
        picker.materials.push_back(std::make_shared<engine::Material>(engine::BuiltinShader::Lit));

    std::set<engine::Material*> seen;
    for (int i = 0; i < 40; ++i) {
        prop.SetActive(true);
        engine::Material* picked = renderer.sharedMaterial().get();
        // Compared by pointer. The renderer's first material is not in the list, so an enabling
        // that changed nothing would fail here.
        EXPECT_NE(std::find_if(picker.materials.begin(), picker.materials.end(),
                               [&](const auto& m) { return m.get() == picked; }),
                  picker.materials.end());
        seen.insert(picked);
        prop.SetActive(false);
    }
    EXPECT_EQ(seen.size(), 3u);

    // The renderer still holds the last pick, so the null below shows that an empty list clears
    // it.
    picker.materials.clear();
    prop.SetActive(true);
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
}

}  // namespace
}  // namespace game
