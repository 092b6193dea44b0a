#pragma once
// The command line of ./play. Option names and meanings are a public interface (see README).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/bot.h"

namespace app {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<int> levels;
    bool autoplay = false;
    content::BotStyle botStyle = content::BotStyle::good;  // --autoplay=careless|idle|hold
    uint64_t seed = 0;
    std::optional<float> dt;
    std::string dataDir;
    std::string inputFile;
    std::string recordInput;  // --record-input FILE
    std::string screenshot;
    long screenshotFrame = 1;
    std::string recordDir;
    long recordEvery = 1;
    int width = 540;
    int height = 960;
    std::string trace;  // "hops"
    std::string scene = "0-Splash";
    std::string device;
    std::optional<std::vector<float>> safeArea;  // top, bottom, left, right in pixels
    bool verbose = false;
    std::string audioOut;                 // --audio-out FILE.wav
    std::optional<std::string> language;  // --language CODE, for this run only
};

// A bad option or value: the message names it; the app prints it and exits with code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Options ParseOptions(const std::vector<std::string>& args);

}  // namespace app
