// ./play: reads the command line, picks the window or the headless platform and runs the loop.

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::UsageError& e) {
        fmt::print(stderr, "play: {}\n", e.what());
        return 2;
    }
    engine::Log::SetVerbose(options.verbose);
    engine::Random::Seed(options.seed);
    if (!options.headless) {
        fmt::print(stderr, "play: the window is not available in this build yet; use --headless\n");
        return 2;
    }
    try {
        engine::Engine engine;
        const float dt = options.dt.value_or(1.0f / 60.0f);
        const long frames = options.frames.value_or(600);
        engine.RunFrames(static_cast<int>(frames), dt);
        engine.Quit();
    } catch (const std::exception& e) {
        fmt::print(stderr, "play: {}\n", e.what());
        return 2;
    }
    return 0;
}
