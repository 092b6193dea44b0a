// ./play: reads the command line and hands over to the runner (app/desktop/run.cpp; in a browser
// app/web/web_run.cpp).

#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
    try {
        return app::Run(app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const app::UsageError& e) {
        fmt::print(stderr, "play: {}\n", e.what());
        return 2;
    }
}
