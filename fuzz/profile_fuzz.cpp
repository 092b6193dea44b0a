// Tests: game/core/player_director.cpp
// The stored profile: the text under "PLAYER" in the key-value store, read by the holder as the
// game reads it. A record it cannot use leaves the fields as they were; any record it takes must
// leave a level the game can set up and a balance of no less than 0.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "fuzz/fuzz_support.h"
#include "game/core/player_director.h"

namespace {

struct Setup {
    std::filesystem::path dir;
    engine::Engine engine;
    engine::KeyValueStore* store = nullptr;
    game::PlayerDirector* director = nullptr;

    Setup() {
        char pattern[] = "/tmp/hopline-profile-fuzz-XXXXXX";
        dir = mkdtemp(pattern);
        store = &engine::Engine::current().service<engine::OpenStore>().Open(dir);
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});  // one error per bad record
        director = &engine::GameObject::Create("profile").AddComponent<game::PlayerDirector>();
    }
    ~Setup() {
        engine::Engine::current().service<engine::OpenStore>().Close();
        std::filesystem::remove_all(dir);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    setup.store->SetString(game::PlayerDirector::kKey, fuzz::Text(data, size));
    game::PlayerDirector& p = *setup.director;
    p.nickname = "You";
    p.coins = 0;
    p.level = 1;
    p.LoadPlayer();
    if (p.level < 1 || p.coins < 0) std::abort();
    return 0;
}
