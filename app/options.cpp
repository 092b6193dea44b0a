/*
 * Turns the command line into Options, throwing a UsageError at the first argument it cannot
 * accept. ParseOptions walks the arguments once: flags and --autoplay are handled in the loop, and
 * options that need a value go through a table of handlers, each of which checks its text with the
 * helpers above and stores the result. Handlers run in the order given, so when an option is
 * repeated the last value stays. Rules that tie several options together are not checked here.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/charconv.h"
#include "engine/platform/screen.h"
#include "game/ui/device_presets.h"

namespace app {

namespace {

template <typename T>
T Number(const std::string& option, const std::string& text) {
    // Text read only in part is refused too: "12x" stops at the x, so ptr is not end.
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::FromChars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) throw UsageError(option + ": '" + text + "' is not a valid number");
    return value;
}

template <typename T>
T Positive(const std::string& option, const std::string& text) {
    T value = Number<T>(option, text);
    // Written as a negated test because NaN compares false with everything, so "value <= 0" would
    // let it through. Infinity passes the first half and is stopped by isfinite.
    if (!(value > 0) || !std::isfinite(static_cast<double>(value)))
        throw UsageError(option + ": expected a positive number, got '" + text + "'");
    return value;
}

// A window or screen side: anything larger than a real display, or a picture the renderer could
// allocate, is a typo or an attack.
int ScreenSide(const std::string& option, const std::string& text) {
    constexpr int kMin = engine::Screen::kMinSurfaceSide, kMax = engine::Screen::kMaxSurfaceSide;
    // Read as a long and narrowed to int only after the range check, so the cast cannot change the
    // value.
    const long value = Number<long>(option, text);
    if (value < kMin || value > kMax)
        throw UsageError(option + ": must be from " + std::to_string(kMin) + " to " + std::to_string(kMax) +
                         " pixels, got '" + text + "'");
    return static_cast<int>(value);
}

// A fixed frame time: below a tenth of a millisecond a level would take hours of frames to end,
// and above a second the game's steps no longer look like play.
float FrameTime(const std::string& text) {
    constexpr float kMin = 0.0001f, kMax = 1.0f;
    const float value = Number<float>("--dt", text);
    // NaN fails both comparisons, so the negated form refuses it as well.
    if (!(value >= kMin && value <= kMax))
        throw UsageError("--dt: must be from 0.0001 to 1 seconds, got '" + text + "'");
    return value;
}

// A file or folder to read or write: an empty name would silently mean none, or the default.
std::string Path(const std::string& option, const std::string& text) {
    if (text.empty()) throw UsageError(option + ": expected a file or folder name, got ''");
    return text;
}

std::vector<float> SafeArea(const std::string& text) {
    std::vector<float> values;
    size_t start = 0;
    // The bound includes text.size() so that a trailing comma yields one more, empty part: for
    // "1,2,3," start reaches 6, the length, and Number refuses the empty text instead of it being
    // dropped.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const float v = Number<float>("--safe-area", part);
        // NaN is not below zero, so it is isfinite that turns it away.
        if (v < 0 || !std::isfinite(v))
            throw UsageError("--safe-area: insets must be zero or more, got '" + part + "'");
        values.push_back(v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // SetUpScreen and RecordingHeader read indexes 0 to 3 without looking at the size, so exactly
    // four values must leave here.
    if (values.size() != 4)
        throw UsageError("--safe-area: expected T,B,L,R (four pixel insets), got '" + text + "'");
    return values;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    using Handler = std::function<void(const std::string&)>;
    // The handlers capture o by reference and write straight into it, so the table must not
    // outlive this call.
    const std::map<std::string, Handler> withValue = {
        {"--frames", [&](const std::string& v) { o.frames = Positive<long>("--frames", v); }},
        {"--levels", [&](const std::string& v) { o.levels = Positive<int>("--levels", v); }},
        {"--seed", [&](const std::string& v) { o.seed = Number<uint64_t>("--seed", v); }},
        {"--dt", [&](const std::string& v) { o.dt = FrameTime(v); }},
        {"--data-dir", [&](const std::string& v) { o.dataDir = Path("--data-dir", v); }},
        {"--input", [&](const std::string& v) { o.inputFile = Path("--input", v); }},
        {"--screenshot", [&](const std::string& v) { o.screenshot = Path("--screenshot", v); }},
        {"--record-input", [&](const std::string& v) { o.recordInput = Path("--record-input", v); }},
        {"--screenshot-frame",
         [&](const std::string& v) { o.screenshotFrame = Positive<long>("--screenshot-frame", v); }},
        {"--record", [&](const std::string& v) { o.recordDir = Path("--record", v); }},
        {"--record-every",
         [&](const std::string& v) { o.recordEvery = Positive<long>("--record-every", v); }},
        {"--width", [&](const std::string& v) { o.width = ScreenSide("--width", v); }},
        {"--height", [&](const std::string& v) { o.height = ScreenSide("--height", v); }},
        {"--trace",
         [&](const std::string& v) {
             if (v != "hops") throw UsageError("--trace: unknown trace '" + v + "' (known: hops)");
             o.trace = v;
         }},
        {"--scene", [&](const std::string& v) { o.scene = v; }},
        {"--language", [&](const std::string& v) { o.language = v; }},
        {"--device",
         [&](const std::string& v) {
             try {
                 // Looked up only to check the name, and the preset is dropped. ChooseDevice looks
                 // it up again later, when the final height and --headless are known whatever
                 // order they were given in.
                 game::FindDevicePreset(v);
             } catch (const std::invalid_argument& e) {
                 throw UsageError(std::string("--device: ") + e.what());
             }
             o.device = v;
         }},
        {"--safe-area", [&](const std::string& v) { o.safeArea = SafeArea(v); }},
        {"--audio-out", [&](const std::string& v) { o.audioOut = Path("--audio-out", v); }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string inlineValue;
        bool hasInline = false;
        // Only the first "=" splits, so "--data-dir=a=b" gives the value "a=b". An argument
        // without the leading dashes is left whole.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            // Kept apart from the value itself, since "--seed=" does carry a value, an empty one,
            // and must not take the next argument instead.
            hasInline = true;
        }
        if (arg == "--headless" || arg == "--verbose") {
            if (hasInline) throw UsageError(arg + " takes no value");
            (arg == "--headless" ? o.headless : o.verbose) = true;
        } else if (arg == "--autoplay") {
            // The style can only come after "=". In "--autoplay idle" the second word is read as
            // an argument of its own and refused as unknown. Without a style, botStyle stays as it
            // was.
            o.autoplay = true;
            if (hasInline) {
                if (inlineValue == "careless")
                    o.botStyle = content::BotStyle::careless;
                else if (inlineValue == "idle")
                    o.botStyle = content::BotStyle::idle;
                else if (inlineValue == "hold")
                    o.botStyle = content::BotStyle::hold;
                else
                    throw UsageError("--autoplay: unknown style '" + inlineValue +
                                     "' (known: careless, idle, hold)");
            }
        } else if (auto it = withValue.find(arg); it != withValue.end()) {
            if (!hasInline) {
                if (i + 1 >= args.size()) throw UsageError(arg + ": missing value");
                // Moves i past the value, so the loop does not read it as an option.
                inlineValue = args[++i];
            }
            it->second(inlineValue);
        } else {
            // Quotes args[i] and not arg, which may have lost its "=value" part by now.
            throw UsageError("unknown option '" + args[i] + "'");
        }
    }
    return o;
}

}  // namespace app
