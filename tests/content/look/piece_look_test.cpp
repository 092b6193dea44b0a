// Tests: content/look/piece_look.cpp, content/level_templates.cpp, content/look/effects_look.cpp
#include "content/look/piece_look.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <tuple>

#include "content/level_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "game/core/game_layers.h"
#include "game/level/collectable.h"
#include "game/level/color_palette.h"
#include "game/level/end_game_multiplier.h"
#include "game/runner/cannon_animator.h"

namespace content::look {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kDt = 1.0f / 60;

// An end piece with one of everything a piece can hold.
const char* kPiece = R"({
  "length": 40,
  "objects": [
    {"type": "floor", "position": [0, -0.5, 20], "size": [9, 1, 40]},
    {"type": "wall", "position": [-4.75, 6, 20], "size": [0.5, 12, 40]},
    {"type": "wall", "position": [4.75, 6, 20], "size": [0.5, 12, 40]},
    {"type": "coin", "position": [0, 0.5, 3], "snapToFloor": true},
    {"type": "coin", "position": [0, 1.6, 4]},
    {"type": "gate", "position": [0, 2, 6], "size": [8.5, 4, 0.6], "value": 2},
    {"type": "gate", "position": [0, 2, 9], "size": [8.5, 4, 0.6], "value": -3},
    {"type": "exit", "position": [0, 0, 12], "size": [8.5, 12, 1]},
    {"type": "stop", "position": [0, 0, 16], "size": [8.5, 12, 1]},
    {"type": "cannon", "position": [0, 0, 18]},
    {"type": "target", "position": [0, 2.5, 26], "size": [4, 5, 1], "value": 1.5, "color": [0.3, 0.7, 0.95]},
    {"type": "endWall", "position": [0, 6, 38], "size": [9, 12, 1]}
  ]
})";

// Each test gets its own engine and one instance of the piece above, already one frame old. The
// helpers search the tree under root, so a second instance made by a test does not show up in
// their results.
class PieceLookTest : public ::testing::Test {
  protected:
    // The order matters: the layers are defined before any piece object is made, and the template
    // is registered before Instantiate asks for it by name.
    PieceLookTest() {
        game::DefineGameLayers();
        piece = ParsePiece(nlohmann::json::parse(kPiece), "TestEnd", "TestEnd.json", PieceKind::End);
        RegisterPieceTemplate(piece);
        root = &engine::Instantiate("TestEnd");
        engine.RunFrame(kDt);
    }
    // Runs whole frames until the time is reached, so it rounds up: 0.08 seconds takes 5 frames,
    // about 0.083.
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += kDt) engine.RunFrame(kDt);
    }
    // The pointers are not owned and hold only while the tree keeps those objects; a burst that
    // has finished playing, for one, removes itself.
    template <typename T>
    std::vector<T*> All() {
        return root->GetComponentsInChildren<T>(true);
    }
    // Looks at direct children only and returns the first match, or null. Deeper parts need one
    // call per level, as with the cannon's pivot and barrel.
    GameObject* Find(GameObject& under, std::string_view name) {
        for (int i = 0; i < under.transform().childCount(); ++i)
            if (GameObject& c = under.transform().GetChild(i).gameObject(); c.name() == name) return &c;
        return nullptr;
    }
    // Counts from zero. The count goes down only at collectables of the wanted type, since the
    // type is tested first: with nth 1 the first coin lowers it to 0 and the second is returned.
    // It throws when there are too few, as a reference cannot be null.
    game::Collectable& Pick(game::Collectable::CollectableType type, int nth = 0) {
        for (game::Collectable* c : All<game::Collectable>())
            if (c->collectableType == type && nth-- == 0) return *c;
        throw std::logic_error("no such collectable");
    }

    // Members are built before the constructor's body runs, so the engine is ready when the body
    // makes the piece, and being declared first it is destroyed last.
    engine::Engine engine;
    PieceData piece;
    GameObject* root = nullptr;
};

// The look adds renderers and effects only: every collider is one the piece's data asked for.
TEST_F(PieceLookTest, DressingAddsNoColliders) {
    // The piece lists 12 objects, so 11 colliders are expected.
    EXPECT_EQ(All<engine::Collider>().size(), piece.objects.size() - 1);  // all but the cannon
    // This shows that the piece really was dressed; without it the collider count would also pass
    // on a bare piece.
    EXPECT_GT(All<engine::MeshRenderer>().size(), piece.objects.size());
    // Pieces of the same name share their skyline.
    GameObject& again = engine::Instantiate("TestEnd");
    // Compares the mesh pointers, so two equal but separate skylines would fail.
    EXPECT_EQ(Find(*root, "Skyline")->GetComponent<engine::MeshRenderer>()->mesh,
              Find(again, "Skyline")->GetComponent<engine::MeshRenderer>()->mesh);
}

TEST_F(PieceLookTest, LabelsSayWhatGatesAndTargetsDo) {
    std::vector<std::string> texts;
    for (engine::TextMesh* t : All<engine::TextMesh>()) texts.push_back(t->text);
    // The labels come in the order of the objects in the data: the gates 2 and -3, then the target
    // 1.5. The minus is written as an en dash, not a hyphen.
    EXPECT_EQ(texts, (std::vector<std::string>{"+2", "\u20133", "x1.5"}));
    auto& target = *All<game::EndGameMultiplier>().at(0);
    EXPECT_EQ(target.text->GetComponent<engine::TextMesh>()->color, target.textColor);
    // The data gives three channels; alpha is filled in as 1.
    EXPECT_EQ(target.textColor, engine::Color(0.3f, 0.7f, 0.95f, 1));
}

// The relative luminance of an sRGB colour and the contrast ratio of two, as accessibility
// guidelines define them: 1 for the same colour, 21 for black on white.
double Luminance(const engine::Color& c) {
    // Undoes the sRGB curve so that the channels can be added as light: a channel of 0.5 counts as
    // about 0.21. Alpha plays no part.
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.x) + 0.7152 * channel(c.y) + 0.0722 * channel(c.z);
}
double Contrast(const engine::Color& a, const engine::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Taking the larger over the smaller makes the order of the arguments irrelevant. Black on
    // white gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(GateColours, StandAtLeastThreeToOneFromEveryPalettesFloor) {
    // Checks the formula itself first; if it were off, the palette results below would mean
    // nothing.
    ASSERT_NEAR(Contrast({0, 0, 0, 1}, {1, 1, 1, 1}), 21, 1e-9);
    for (const auto& palette : game::ColorPalette::LoadAll()) {
        SCOPED_TRACE(palette->name);
        // A gate can stand over either tone of the floor, so its colour has to pass against both.
        for (const engine::Color& floor : {palette->floorDark, palette->floorLight}) {
            EXPECT_GE(Contrast(kAddGateColor, floor), 3);
            EXPECT_GE(Contrast(kTakeGateColor, floor), 3);
        }
    }
}

// The taking gate's second cue: its frame is banded with white; the adding gate's is one colour.
TEST_F(PieceLookTest, TakingGatesAreBandedAndAddingGatesPlain) {
    for (game::Collectable* gate : All<game::Collectable>()) {
        if (gate->collectableType != game::Collectable::CollectableType::Multiplier) continue;
        // Tuples are used because the colour type has no ordering, which a set needs.
        std::set<std::tuple<float, float, float>> colours;
        const auto& mesh = *gate->model->GetComponent<engine::MeshRenderer>()->mesh;
        for (const engine::Vertex& v : mesh.vertices()) colours.insert({v.color.x, v.color.y, v.color.z});
        const engine::Color main = gate->collectableValue > 0 ? kAddGateColor : kTakeGateColor;
        // Looks for the exact floats, so the gate's colour must reach the vertices unchanged;
        // shading mixed into all of them would fail here.
        EXPECT_TRUE(colours.count({main.x, main.y, main.z})) << gate->collectableValue;
        const bool banded = colours.count({kTakeGateBand.x, kTakeGateBand.y, kTakeGateBand.z}) > 0;
        EXPECT_EQ(banded, gate->collectableValue < 0) << gate->collectableValue;
    }
}

// Taking a pick-up wakes the burst beside its body, which plays and then removes itself; a piece
// switched off and on again shows none.
TEST_F(PieceLookTest, TakingAPickUpPlaysItsBurstOnce) {
    // Switched off and on before anything is taken, so the checks below that a burst still sleeps
    // also cover a piece that was activated again.
    root->SetActive(false);
    root->SetActive(true);
    engine.RunFrame(kDt);
    for (auto type :
         {game::Collectable::CollectableType::Coin, game::Collectable::CollectableType::Multiplier}) {
        game::Collectable& c = Pick(type);
        GameObject* burst = Find(c.gameObject(), "Burst");
        ASSERT_NE(burst, nullptr);
        EXPECT_FALSE(burst->activeSelf());
        c.Collect();
        engine.RunFrame(kDt);
        // These are assertions because the lines after them use the burst and its system, and one
        // frame after the pick-up neither has had time to finish.
        ASSERT_TRUE(burst->activeSelf());
        auto* system = burst->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_GT(system->particleCount(), 0u);
    }
    Wait(1.5f);
    // The taken coin stays in the tree, so it is still the first one Pick finds; only its burst is
    // gone. The second coin was never touched and keeps its burst asleep.
    EXPECT_EQ(Find(Pick(game::Collectable::CollectableType::Coin).gameObject(), "Burst"), nullptr);
    EXPECT_FALSE(Find(Pick(game::Collectable::CollectableType::Coin, 1).gameObject(), "Burst")->activeSelf());

    auto& target = *All<game::EndGameMultiplier>().at(0);
    target.GrabMultiplier();
    engine.RunFrame(kDt);
    EXPECT_TRUE(Find(target.gameObject(), "Burst")->activeSelf());
}

// The barrel's pitch (its forward's height) and its slide along its own axis.
TEST_F(PieceLookTest, CannonTiltsUpOnLoadAndKicksOnEachShot) {
    // The animator sits on the piece's root, while the parts it moves are under the Cannon child.
    auto* cannon = root->GetComponent<game::CannonAnimator>();
    ASSERT_NE(cannon, nullptr);
    GameObject& pivot = *Find(*Find(*root, "Cannon"), "pivot");
    engine::Transform& barrel = Find(pivot, "barrel")->transform();
    // The height of a unit forward vector is the sine of the pitch: sin 15 is about 0.26 and sin
    // 30 is 0.5.
    const auto pitch = [&] { return pivot.transform().forward().y; };
    Wait(0.2f);
    EXPECT_NEAR(pitch(), 0.26f, 0.05f);  // about 15 degrees up
    cannon->DoLoad();
    Wait(0.5f);
    EXPECT_NEAR(pitch(), 0.5f, 0.05f);  // about 30
    // Loading also draws the barrel back by 0.3 along its own axis, and it stays there until a
    // shot.
    EXPECT_NEAR(barrel.localPosition().z, -0.3f, 0.06f);
    // The second shot follows about a quarter of a second after the first, so the kick has to
    // start anew each time and reach as far back as before.
    for (int shot = 0; shot < 2; ++shot) {
        cannon->DoShoot();
        Wait(0.08f);
        EXPECT_LT(barrel.localPosition().z, -0.7f) << shot;
        // A shot also lifts the barrel past its loaded pitch: 0.55 is about 33 degrees.
        EXPECT_GT(pitch(), 0.55f) << shot;
        Wait(0.15f);
    }
    Wait(0.8f);
    // After the last kick the barrel comes back to its loaded place.
    EXPECT_NEAR(barrel.localPosition().z, -0.3f, 0.06f);
}

}  // namespace
}  // namespace content::look
