// Throwaway: renders the game scene offscreen at chosen frames.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "content/headless_session.h"
#include "content/ui/button_taps.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"
#include "game/camera/camera_controller.h"
#include "game/camera/main_camera.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/runner/character.h"
#include "game/runner/follower_manager.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"

int main(int argc, char** argv) {
    std::set<long> frames;
    int w = 540, h = 960;
    bool hold = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--size") {
            w = std::atoi(argv[++i]);
            h = std::atoi(argv[++i]);
        } else if (a == "--hold")
            hold = true;
        else
            frames.insert(std::atol(argv[i]));
    }
    std::filesystem::path dir = "/tmp/shots/data";
    std::filesystem::remove_all(dir);
    long maxFrame = frames.empty() ? 0 : *frames.rbegin();
    {
        engine::Engine eng;
        engine::Engine::current().service<engine::OpenStore>().Open(dir);
        engine::Engine::current().service<engine::Analytics>().Open(dir);
        content::HeadlessSession session(eng);
        eng.service<engine::Renderer>().SetSurface(
            std::shared_ptr<engine::RenderSurface>(engine::CreateOffscreenSurface(w, h)));
        long frame = 0;
        content::ui::ButtonTapper taps;
        session.Play(
            50, 1.0f / 60.0f,
            [&] {
                ++frame;
                if (frames.count(frame)) {
                    char name[64];
                    std::snprintf(name, sizeof name, "/tmp/shots/f%05ld.png", frame);
                    engine::Engine::current().service<engine::Renderer>().RequestScreenshot(name);
                    auto* mc = game::MainCamera::Instance();
                    auto st =
                        game::GameManager::instance ? (int)game::GameManager::instance->gameState() : -1;
                    auto p = mc ? mc->transform().position() : engine::Vec3(0);
                    if (auto* d = game::GameDirector::instance.get();
                        d && !d->players.empty() && d->players[0] && d->players[0]->model) {
                        auto b = d->players[0]->model->transform().position();
                        std::printf("runner body %.1f %.1f %.1f walked %.1f\n", b.x, b.y, b.z,
                                    d->players[0]->walkedDistance);
                    }
                    if (auto* reg = game::SpawnedCharacters::Instance())
                        for (auto& f : reg->spawnedCharacters)
                            if (f && f->model) {
                                auto b = f->model->transform().position();
                                auto e = f->model->rotateTransform
                                             ? engine::EulerAngles(f->model->rotateTransform->localRotation())
                                             : engine::Vec3(0);
                                std::printf(
                                    "  follower %.1f %.1f %.1f scale %.2f state %d rot %.0f anim %s\n", b.x,
                                    b.y, b.z, f->transform().localScale().x, (int)f->statePlayer, e.x,
                                    f->model->playerAnimator->animator->currentStateName().c_str());
                            }
                    std::printf(
                        "frame %ld state %d cam %s pos %.1f %.1f %.1f\n", frame, st,
                        mc && mc->currentCamera ? mc->currentCamera->gameObject().name().c_str() : "-", p.x,
                        p.y, p.z);
                }
                if (frame > maxFrame) std::exit(0);
                if (std::getenv("TRACE")) {
                    for (auto* c : engine::FindObjectsOfType<game::CameraController>())
                        if (c->gameObject().name() == std::string(std::getenv("TRACE"))) {
                            auto q = c->transform().position();
                            auto* mc = game::MainCamera::Instance();
                            auto m = mc ? mc->transform().position() : engine::Vec3(0);
                            std::printf("%ld %s %.2f %.2f %.2f main %.2f %.2f %.2f %s\n", frame,
                                        c->gameObject().name().c_str(), q.x, q.y, q.z, m.x, m.y, m.z,
                                        mc && mc->currentCamera
                                            ? mc->currentCamera->gameObject().name().c_str()
                                            : "-");
                        }
                }
                taps.Step();
                auto* director = game::GameDirector::instance.get();
                if (!director || director->players.empty() || !director->players[0]) return;
                game::PlayerManager& runner = *director->players[0];
                auto state = game::GameManager::instance->gameState();
                if (runner.statePlayer == game::StatePlayer::Waiting && state == game::GameState::EndPhase &&
                    !runner.holding)
                    runner.DoPress();
                if (hold && state == game::GameState::Game) {
                    if (frame % 90 < 20) {
                        if (!runner.holding) runner.DoPress();
                    } else if (runner.holding)
                        runner.DoRelease();
                }
            },
            [](const content::LevelResult& r) { std::printf("%s\n", r.Line().c_str()); }, maxFrame + 5);
    }
}
