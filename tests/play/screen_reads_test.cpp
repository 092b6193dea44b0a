// Tests: game/camera/camera_clearance.cpp, content/look/gate_labels.cpp, game/camera/main_camera.cpp, game/ui/panel_game.cpp
// What the screen shows while levels are played by the bots, checked every frame: the runner is
// in the picture from the moment a level is set up (behind the curtain) to its end, no pick-up is
// drawn closer to the camera than its clearance, and gates' labels never lie on one another.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_manager.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderable.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/camera/camera_clearance.h"
#include "game/camera/main_camera.h"
#include "game/core/layer_manager.h"
#include "game/core/menu_director.h"
#include "game/level/collectable.h"
#include "game/level/level_manager.h"
#include "game/runner/character.h"
#include "game/runner/follower_manager.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"
#include "game/ui/coin_counter.h"
#include "game/ui/office_men_counter.h"
#include "game/ui/panel_game.h"
#include "game/ui/panel_top_game.h"
#include "support/game_scene.h"

namespace game {
namespace {

// A box around where a label shows on the screen, in pixels; none when it is not in front.
struct ScreenBox {
    engine::Vec2 lo{INFINITY}, hi{-INFINITY};
    float height() const { return hi.y - lo.y; }
};

std::optional<ScreenBox> OnScreen(engine::TextMesh& label, const CameraLens& lens) {
    const engine::Bounds b = label.mesh().bounds();
    ScreenBox box;
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 corner =
            b.center + b.extents * engine::Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const engine::Vec3 p = lens.WorldToScreenPoint(label.transform().TransformPoint(corner));
        if (p.z <= 0.3f) return std::nullopt;
        box.lo = glm::min(box.lo, engine::Vec2(p));
        box.hi = glm::max(box.hi, engine::Vec2(p));
    }
    return box;
}

// Where a widget is on the screen, in pixels.
ScreenBox OnScreen(const engine::ui::RectTransform& rect) {
    ScreenBox box;
    for (const engine::Vec2& c : rect.worldCorners()) {
        box.lo = glm::min(box.lo, c);
        box.hi = glm::max(box.hi, c);
    }
    return box;
}

// Where a body is on the screen, from its collider's box; none when any of it is behind the eye.
std::optional<ScreenBox> OnScreen(const Character& body, const CameraLens& lens) {
    const engine::Bounds b = body.gameObject().GetComponent<engine::Collider>()->bounds();
    ScreenBox box;
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 p = lens.WorldToScreenPoint(
            b.center + b.extents * engine::Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
        if (p.z <= 0.3f) return std::nullopt;
        box.lo = glm::min(box.lo, engine::Vec2(p));
        box.hi = glm::max(box.hi, engine::Vec2(p));
    }
    return box;
}

bool Overlap(const ScreenBox& a, const ScreenBox& b) {
    const engine::Vec2 overlap = glm::min(a.hi, b.hi) - glm::max(a.lo, b.lo);
    return overlap.x > 0 && overlap.y > 0;
}

class ScreenReadsTest : public testing::GameSceneTest,
                        public ::testing::WithParamInterface<content::BotStyle> {
  protected:
    // Frames of uneven length, as a window gives them, until `levels` levels have ended;
    // `check` runs after every frame of a level, from its set-up on.
    void PlayLevels(int levels, const std::function<void()>& check) {
        content::Bot bot(GetParam());
        content::LevelTracker tracker;
        const float frameTimes[] = {1.0f / 144, 1.0f / 60, 1.0f / 24, 1.0f / 90};
        int ended = 0;
        for (long frame = 0; ended < levels && frame < 60L * 300 * levels; ++frame) {
            bot.Step();
            engine->RunFrame(frameTimes[frame % 4]);
            if (tracker.AfterFrame()) ++ended;
            if (GameDirector::instance && !director().levelEnded()) check();
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(ended, levels);
    }
    static const CameraLens& lens() { return *MainCamera::Instance()->mainCamera; }
    // Whether the body is seen in the tutorial caption's box while the caption shows.
    static bool InCaptionsBox(const Character& body) {
        const engine::ui::Text& caption = *MenuDirector::instance->panelGame->handCaption;
        if (!caption.gameObject().activeInHierarchy() || caption.text().empty()) return false;
        const auto seen = OnScreen(body, lens());
        return seen && Overlap(*seen, OnScreen(caption.rectTransform()));
    }
};

TEST_P(ScreenReadsTest, TheRunnerIsInThePictureOnEveryFrameOfALevel) {
    int frames = 0;
    PlayLevels(3, [&] {
        if (!runner().HasBody()) return;
        // In the flight a body handed on by the follower behind flies in from below the picture;
        // the runner's place, where the bodies burst, is what the camera keeps.
        const bool flying = runner().statePlayer == StatePlayer::EndGame;
        const engine::Vec3 at =
            flying ? runner().transform().position() : runner().model->transform().position();
        const engine::Vec3 p = lens().WorldToScreenPoint(at);
        ++frames;
        ASSERT_TRUE(p.z > 0.3f && p.x >= 0 && p.x <= lens().screenSize.x && p.y >= 0 &&
                    p.y <= lens().screenSize.y)
            << "state " << static_cast<int>(state()) << " walked " << runner().walkedDistance << " at ("
            << p.x << ", " << p.y << ", " << p.z << ")";
    });
    EXPECT_GT(frames, 1000);
}

TEST_P(ScreenReadsTest, NothingIsDrawnInsideTheCamerasClearance) {
    const CameraClearance& clearance = *MainCamera::Instance()->gameObject().GetComponent<CameraClearance>();
    struct Seen {
        engine::Ref<Collectable> pickUp;
        engine::Vec3 scale;
    };
    std::vector<Seen> seen;  // every pick-up of the level, with the size it was built with
    int nearPasses = 0, nearBodies = 0;
    PlayLevels(2, [&] {
        const auto& course = director().currentLevel().collectables;
        if (seen.empty() || !seen.front().pickUp) {
            seen.clear();
            for (const auto& c : course)
                if (c && !c->IsExit()) seen.push_back({c, c->model->transform().localScale()});
        }
        const engine::Vec3 eye = MainCamera::Instance()->transform().position();
        for (const Seen& s : seen) {
            if (!s.pickUp || !s.pickUp->model->activeInHierarchy()) continue;
            const engine::Bounds b = s.pickUp->gameObject().GetComponent<engine::Collider>()->bounds();
            const float d = glm::distance(glm::clamp(eye, b.min(), b.max()), eye);
            const engine::Vec3 scale = s.pickUp->model->transform().localScale();
            if (d < clearance.clearance) {
                ++nearPasses;
                ASSERT_EQ(scale, engine::Vec3(0)) << "a pick-up " << d << " units from the camera";
            } else if (d > clearance.clearance + clearance.fadeDepth) {
                ASSERT_EQ(scale, s.scale) << "a pick-up " << d << " units from the camera";
            }
        }
        for (const auto& f : SpawnedCharacters::Instance()->spawnedCharacters) {
            if (!f || !f->model || f->model == runner().model) continue;
            const engine::Bounds b = f->model->gameObject().GetComponent<engine::Collider>()->bounds();
            const float d = glm::distance(glm::clamp(eye, b.min(), b.max()), eye);
            int drawn = 0;
            for (const engine::Renderable* r :
                 f->model->gameObject().GetComponentsInChildren<engine::Renderable>())
                drawn += r->enabled() ? 1 : 0;
            if (d < clearance.clearance) {
                ++nearBodies;
                ASSERT_EQ(drawn, 0) << "a follower " << d << " units from the camera";
            } else if (d > clearance.clearance + 0.01f && !InCaptionsBox(*f->model)) {
                ASSERT_GT(drawn, 0) << "a follower " << d << " units from the camera";
            }
        }
    });
    if (GetParam() == content::BotStyle::idle) {
        EXPECT_GT(nearPasses, 0);  // it runs under the high coins
    } else {
        EXPECT_GT(nearBodies, 0);  // its line hurries under the camera to the cannon
    }
}

TEST_P(ScreenReadsTest, GateLabelsOfSimilarSizeNeverLieOnEachOther) {
    int compared = 0;
    PlayLevels(2, [&] {
        if (state() != GameState::Game || !MainCamera::Instance()->IsGameCamera()) return;
        std::vector<ScreenBox> labels;
        for (const auto& c : director().currentLevel().collectables)
            if (c && c->IsMultiplier() && c->model->activeInHierarchy())
                for (engine::TextMesh* t : c->model->GetComponentsInChildren<engine::TextMesh>())
                    if (auto box = OnScreen(*t, lens()); box && box->height() >= 20) labels.push_back(*box);
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j) {
                const ScreenBox &a = labels[i], &b = labels[j];
                // A near label passing in front of a far one, much smaller, is plain depth; gates one
                // behind another show labels of about one size.
                if (std::max(a.height(), b.height()) > 1.5f * std::min(a.height(), b.height())) continue;
                ++compared;
                const engine::Vec2 overlap = glm::min(a.hi, b.hi) - glm::max(a.lo, b.lo);
                ASSERT_FALSE(overlap.x > 2 && overlap.y > 2)
                    << "labels at (" << a.lo.x << ", " << a.lo.y << ") and (" << b.lo.x << ", " << b.lo.y
                    << "), walked " << runner().walkedDistance;
            }
    });
    EXPECT_GT(compared, 100);
}

TEST_P(ScreenReadsTest, GateLabelsStayOutOfTheTopBar) {
    const PanelGame& panel = *MenuDirector::instance->panelGame;
    const PanelTopGame& top = *MenuDirector::instance->panelTopGame;
    // The top bar's pieces: this run's coins, the balance, the level bar and the follower counter.
    const std::vector<const engine::ui::RectTransform*> bar = {
        engine::ui::FindRect(panel.gameObject().GetComponentInChildren<CoinCounter>(true)->gameObject()),
        top.textCoins->rectTransform().parent(), panel.scrollbarProgress->rectTransform().parent(),
        engine::ui::FindRect(panel.officeMenCounter->gameObject())};
    std::vector<ScreenBox> boxes;
    for (const auto* r : bar) {
        const auto corners = r->worldCorners();
        ScreenBox b;
        for (const engine::Vec2& c : corners) {
            b.lo = glm::min(b.lo, c);
            b.hi = glm::max(b.hi, c);
        }
        boxes.push_back(b);
    }
    int seen = 0;
    PlayLevels(2, [&] {
        if (state() != GameState::Game || !MainCamera::Instance()->IsGameCamera()) return;
        for (const auto& c : director().currentLevel().collectables) {
            if (!c || !c->IsMultiplier() || !c->model->activeInHierarchy()) continue;
            if (c->model->transform().localScale() == engine::Vec3(0)) continue;
            for (engine::TextMesh* t : c->model->GetComponentsInChildren<engine::TextMesh>()) {
                const auto label = OnScreen(*t, lens());
                // Far labels (under 24 pixels of 960) meet the sky under the bar, as the far course does.
                if (!label || label->height() < 24) continue;
                ++seen;
                for (const ScreenBox& b : boxes) {
                    const engine::Vec2 overlap = glm::min(label->hi, b.hi) - glm::max(label->lo, b.lo);
                    ASSERT_FALSE(overlap.x > 0 && overlap.y > 0)
                        << "a " << c->collectableValue << " label at (" << label->lo.x << ", " << label->lo.y
                        << ") " << label->height() << " high under the bar at (" << b.lo.x << ", " << b.lo.y
                        << ")";
                }
            }
        }
    });
    EXPECT_GT(seen, 100);
}

// While the tutorial's caption shows, nothing of the course stands in its box: followers and
// gate labels there are not drawn.
TEST_P(ScreenReadsTest, NothingStandsInTheTutorialCaptionsBox) {
    const engine::ui::Text& caption = *MenuDirector::instance->panelGame->handCaption;
    int checked = 0, cleared = 0;
    PlayLevels(2, [&] {
        if (!caption.gameObject().activeInHierarchy() || caption.text().empty()) return;
        const ScreenBox box = OnScreen(caption.rectTransform());
        ++checked;
        for (const auto& f : SpawnedCharacters::Instance()->spawnedCharacters) {
            if (!f || !f->model || f->model == runner().model || !InCaptionsBox(*f->model)) continue;
            bool drawn = false;
            for (const engine::Renderable* r :
                 f->model->gameObject().GetComponentsInChildren<engine::Renderable>())
                drawn = drawn || r->enabled();
            ++cleared;
            ASSERT_FALSE(drawn) << "a follower in the caption's box, walked " << runner().walkedDistance;
        }
        for (const auto& c : director().currentLevel().collectables) {
            if (!c || !c->IsMultiplier() || !c->model->activeInHierarchy()) continue;
            for (engine::TextMesh* t : c->model->GetComponentsInChildren<engine::TextMesh>()) {
                const auto label = OnScreen(*t, lens());
                if (!label || !Overlap(box, *label)) continue;
                ASSERT_FALSE(t->enabled()) << "a " << c->collectableValue << " label in the caption's box";
            }
        }
    });
    EXPECT_GT(checked, 100);
    EXPECT_GT(cleared, 0) << "no follower came near the caption: the test shows nothing";
}

// While 3, 2, 1 and "Go!" show, no gate's label is drawn in their box, where the two would lie on
// each other; the labels elsewhere in the picture stay.
TEST_P(ScreenReadsTest, NoLabelStandsInTheCountdownsBox) {
    const engine::ui::Text& countdown = *MenuDirector::instance->panelGame->text321;
    int hidden = 0, shown = 0;
    PlayLevels(1, [&] {
        if (!countdown.gameObject().activeInHierarchy() || countdown.text().empty()) return;
        const ScreenBox box = OnScreen(countdown.rectTransform());
        for (const auto& c : director().currentLevel().collectables) {
            if (!c || !c->IsMultiplier() || !c->model->activeInHierarchy()) continue;
            for (engine::TextMesh* t : c->model->GetComponentsInChildren<engine::TextMesh>()) {
                const auto label = OnScreen(*t, lens());
                if (!label) continue;
                if (!Overlap(box, *label)) {
                    shown += t->enabled() ? 1 : 0;
                    continue;
                }
                ++hidden;
                ASSERT_FALSE(t->enabled())
                    << "a " << c->collectableValue << " label under \"" << countdown.text() << "\"";
            }
        }
    });
    EXPECT_GT(hidden, 0) << "no label came under the countdown: the test shows nothing";
    EXPECT_GT(shown, 0) << "every label went, not only those under the countdown";
}

// The hop preview shows only in the game camera's view (not in the opening's close-up, where it
// would pass beside the lens), and never inside the camera's clearance.
TEST_P(ScreenReadsTest, TheHopPreviewShowsOnlyInTheGameView) {
    const CameraClearance& clearance = *MainCamera::Instance()->gameObject().GetComponent<CameraClearance>();
    const engine::LineRenderer& line =
        *runner().gameObject().GetComponentInChildren<engine::LineRenderer>(true);
    int shown = 0, hidden = 0;
    PlayLevels(1, [&] {
        if (state() != GameState::Game) return;
        if (!MainCamera::Instance()->IsGameCamera()) {
            ++hidden;
            ASSERT_FALSE(line.enabled()) << "the preview in the opening, walked " << runner().walkedDistance;
            return;
        }
        if (!line.enabled()) return;
        ++shown;
        const engine::Vec3 eye = MainCamera::Instance()->transform().position();
        for (const engine::Vec3& p : line.positions()) {
            const engine::Vec3 at(line.transform().localToWorldMatrix() * engine::Vec4(p, 1));
            ASSERT_GE(glm::distance(at, eye), clearance.clearance) << "walked " << runner().walkedDistance;
        }
    });
    EXPECT_GT(hidden, 10);
    EXPECT_GT(shown, 500);
}

TEST_P(ScreenReadsTest, TheCourseStaysInViewBehindTheResultCard) {
    PlayLevels(1, [] {});
    ASSERT_EQ(state(), GameState::GameOver);
    for (int i = 0; i < 90; ++i) engine->RunFrame(kDt);  // the card is up; nobody taps
    const engine::Transform& eye = MainCamera::Instance()->transform();
    engine::RaycastHit hit;
    EXPECT_TRUE(engine::Engine::current().service<engine::PhysicsManager>().Raycast(
        eye.position(), eye.forward(), hit, 60, LayerManager::Instance()->floorMask))
        << "the middle of the picture shows no floor, from " << eye.position().z << " along the course";
}

INSTANTIATE_TEST_SUITE_P(Bots, ScreenReadsTest,
                         ::testing::Values(content::BotStyle::good, content::BotStyle::idle),
                         [](const auto& info) {
                             return info.param == content::BotStyle::idle ? "idle" : "good";
                         });

}  // namespace
}  // namespace game
