/*
 * Reads a touch script into lists sorted by frame, and answers what a given frame sets. Parse
 * takes bounded lines from LineReader and hands them to Reader, which checks each against what
 * came before: the last frame, the fingers down, the header lines seen. The first mistake throws
 * an AssetError with the name and line number, so a script that is returned has passed every
 * check. The lookups by frame are binary searches and depend on the frame order that Reader
 * enforces.
 */
#include "engine/platform/touch_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "engine/core/asset_error.h"
#include "engine/core/charconv.h"
#include "engine/core/json_parse.h"
#include "engine/platform/screen.h"

namespace engine {

namespace {

// By TouchPhase's number, which a script may also give.
constexpr std::string_view kPhaseNames[] = {"began", "moved", "stationary", "ended", "canceled"};

// Takes a name in any letter case or the phase's number, so "Ended" and "3" both give Ended. phase
// is left untouched when the token matches neither.
bool ParsePhase(const std::string& token, TouchPhase& phase) {
    std::string lower = token;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "cancelled") lower = "canceled";
    for (size_t i = 0; i < std::size(kPhaseNames); ++i) {
        if (lower == kPhaseNames[i] || lower == std::to_string(i)) {
            phase = static_cast<TouchPhase>(i);
            return true;
        }
    }
    return false;
}

// Lines of a bounded length from a text of bounded size, one at a time: a stream with no line
// break (/dev/zero) is refused after one buffer, never read into memory whole.
class LineReader {
  public:
    // The extra character is for the NUL that getline appends, so a line of exactly kMaxLineLength
    // still fits.
    explicit LineReader(std::istream& in) : in_(in), buffer_(TouchScript::kMaxLineLength + 1) {}

    // False at the end. Throws the reason, without the file's name, past a limit.
    bool Next(std::string& text) {
        // The stream is already at its end when the last line had no line break; that line was
        // returned by the call before.
        if (in_.eof()) return false;
        in_.getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        const auto got = static_cast<size_t>(in_.gcount());
        if (in_.bad())
            throw std::runtime_error(
                fmt::format("cannot be read: {}", errno ? std::strerror(errno) : "a read failed"));
        // getline fails short of the end of the stream when the buffer fills before a line break
        // turns up.
        if (in_.fail() && !in_.eof())
            throw std::runtime_error(
                fmt::format("the line is longer than {} characters", TouchScript::kMaxLineLength));
        // After a final line break one more read finds nothing; that is the end of the text and
        // not an empty last line.
        if (got == 0 && in_.eof()) return false;
        bytes_ += got;
        if (bytes_ > TouchScript::kMaxFileSize)
            throw std::runtime_error(
                fmt::format("the text is larger than {} MB", TouchScript::kMaxFileSize >> 20));
        // gcount includes the line break, which getline does not store: "abc" and a break count 4
        // and give 3 characters, while a last line "abc" without one counts 3.
        const bool delimited = !in_.eof();
        text.assign(buffer_.data(), got - (delimited ? 1 : 0));
        return true;
    }

  private:
    std::istream& in_;
    std::vector<char> buffer_;
    uintmax_t bytes_ = 0;
};

// Splits at any run of white space. A carriage return counts as such, so files with Windows line
// ends give the same tokens.
std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream words(text);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    return tokens;
}

}  // namespace

// One line at a time, with what the lines before it established.
class TouchScript::Reader {
  public:
    // Keeps references to both arguments, so they must outlive the reader; Parse holds them for
    // the whole read.
    Reader(TouchScript& script, const std::string& name) : script_(script), name_(name) {}

    void Read(int number, std::string text) {
        number_ = number;
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
        // Store lines are taken out before comments are cut and words are split, because their
        // JSON strings may hold '#' and spaces.
        if (const size_t start = text.find_first_not_of(" \t");
            start != std::string::npos && text.compare(start, 6, "store ") == 0) {
            Store(text.substr(start + 6));
            return;
        }
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        const std::vector<std::string> tokens = Tokens(text);
        if (tokens.empty()) return;
        const std::string& first = tokens[0];
        if (first == "seed" || first == "scene" || first == "safe-area" || first == "end") {
            Directive(tokens);
            return;
        }
        long frame = 0;
        // A dt or key line has three fields and a screen line four. Both counts are let through
        // for all three words, so that FrameSetting can name the kind in its message when the
        // count is wrong; with any other count the line fails the finger check below.
        if (tokens.size() == 3 || tokens.size() == 4) {
            if (tokens[1] == "dt" || tokens[1] == "screen" || tokens[1] == "key") {
                frame = Frame(first);
                FrameSetting(frame, tokens);
                return;
            }
        }
        if (tokens.size() != 5)
            Fail(fmt::format("expected 'frame finger phase x y', got {} fields", tokens.size()));
        Finger(Frame(first), tokens);
    }

    // Call once after the last line. Frame checks the lines that follow an end line, and this
    // checks those before it: a line for frame 90 and then "end 60" fails here.
    void Finish() {
        const Session& s = script_.session_;
        if (s.end && *s.end < lastFrame_)
            Fail(fmt::format("the end frame {} comes before frame {}", *s.end, lastFrame_));
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw AssetError(fmt::format("{}:{}: {}", name_, number_, what));
    }

    // Parses a frame number and moves the script on to it. Frames may repeat, as several things
    // can happen in one, but may not go back: TouchInput::Update plays the lines in file order,
    // and the lookups search by frame.
    long Frame(const std::string& token) {
        long frame = 0;
        if (!ParseNumber(token, frame) || frame < 1)
            Fail(fmt::format("frame '{}' is not a number >= 1", token));
        if (frame < lastFrame_) Fail(fmt::format("frame {} comes after frame {}", frame, lastFrame_));
        if (script_.session_.end && frame > *script_.session_.end)
            Fail(fmt::format("frame {} comes after the end frame {}", frame, *script_.session_.end));
        // Being above 0 from now on, it also closes the header: later store lines and directives
        // other than end are refused.
        lastFrame_ = frame;
        return frame;
    }

    void Finger(long frame, const std::vector<std::string>& tokens) {
        int finger;
        TouchPhase phase;
        float x = 0, y = 0;
        if (!ParseNumber(tokens[1], finger) || finger < 0)
            Fail(fmt::format("finger '{}' is not a number >= 0", tokens[1]));
        if (!ParsePhase(tokens[2], phase))
            Fail(
                fmt::format("phase '{}' is not began, moved, stationary, ended, canceled or 0-4", tokens[2]));
        if (!ParseNumber(tokens[3], x) || !ParseNumber(tokens[4], y) || !std::isfinite(x) ||
            !std::isfinite(y))
            Fail(fmt::format("position '{} {}' is not two numbers", tokens[3], tokens[4]));
        // down_ follows each finger through the script, so a move, hold or lift always has a began
        // line before it. A finger may still be down when the script ends.
        const bool isDown = down_.count(finger) > 0;
        if (phase == TouchPhase::Began && isDown)
            Fail(fmt::format("finger {} begins while it is down", finger));
        if (phase != TouchPhase::Began && !isDown) Fail(fmt::format("finger {} is not down", finger));

        // Pressure and touch type are not part of a script and keep the defaults of FingerEvent, 1
        // and Direct. Down is already right for a began line; the other phases change it below.
        Line line{frame, {finger, FingerEvent::Action::Down, {x, y}}, false};
        switch (phase) {
            case TouchPhase::Began:
                down_.insert(finger);
                break;
            case TouchPhase::Moved:
                line.event.action = FingerEvent::Action::Move;
                break;
            case TouchPhase::Stationary:
                // The action stays Down on a hold line, so whoever plays the lines must test hold
                // first, as TouchInput::Update does. Posting the event would press the finger
                // again.
                line.hold = true;
                break;
            case TouchPhase::Ended:
                line.event.action = FingerEvent::Action::Up;
                down_.erase(finger);
                break;
            case TouchPhase::Canceled:
                line.event.action = FingerEvent::Action::Cancel;
                down_.erase(finger);
                break;
        }
        script_.lines_.push_back(line);
    }

    // Handles a line that belongs to a frame but to no finger. Its frame has been checked by
    // Frame, and the caller lets in three or four tokens, so tokens[2] exists.
    void FrameSetting(long frame, const std::vector<std::string>& tokens) {
        const std::string& kind = tokens[1];
        if (kind == "dt" && tokens.size() == 3) {
            float seconds = 0;
            // Zero is allowed, for a frame in which no time passes; infinities and NaN are not.
            if (!ParseNumber(tokens[2], seconds) || !std::isfinite(seconds) || seconds < 0)
                Fail(fmt::format("time step '{}' is not a number of seconds >= 0", tokens[2]));
            script_.timeSteps_.push_back({frame, seconds});
        } else if (kind == "screen" && tokens.size() == 4) {
            int width = 0, height = 0;
            // Both limits are themselves allowed sizes.
            const auto side = [](int v) {
                return v >= Screen::kMinSurfaceSide && v <= Screen::kMaxSurfaceSide;
            };
            if (!ParseNumber(tokens[2], width) || !ParseNumber(tokens[3], height) || !side(width) ||
                !side(height))
                Fail(fmt::format("screen '{} {}' is not two sizes from {} to {} pixels", tokens[2], tokens[3],
                                 Screen::kMinSurfaceSide, Screen::kMaxSurfaceSide));
            script_.screens_.push_back({frame, width, height});
        } else if (kind == "key" && tokens.size() == 3) {
            const std::optional<Key> key = KeyFromName(tokens[2]);
            if (!key) Fail(fmt::format("key '{}' is not one of F1 to F12 or Escape", tokens[2]));
            script_.keys_.push_back({frame, *key});
        } else {
            Fail(fmt::format("expected 'frame {} ...', got {} fields", kind, tokens.size()));
        }
    }

    void Directive(const std::vector<std::string>& tokens) {
        const std::string& kind = tokens[0];
        // A directive may appear once, even if it repeats the same value. Store lines do not pass
        // through here and may be many.
        if (!directives_.insert(kind).second) Fail(fmt::format("a second '{}' line", kind));
        // The end line is exempt because a recorder knows the last frame only when it finishes.
        if (lastFrame_ > 0 && kind != "end") Fail(fmt::format("'{}' comes after the first frame line", kind));
        Session& s = script_.session_;
        // The count includes the directive's own name: safe-area and four insets make 5, the
        // others and one value make 2.
        const size_t want = kind == "safe-area" ? 5 : 2;
        if (tokens.size() != want)
            Fail(fmt::format("expected '{}' and {} values, got {}", kind, want - 1, tokens.size() - 1));
        if (kind == "seed") {
            uint64_t seed = 0;
            if (!ParseNumber(tokens[1], seed)) Fail(fmt::format("seed '{}' is not a number >= 0", tokens[1]));
            s.seed = seed;
        } else if (kind == "scene") {
            s.scene = tokens[1];
        } else if (kind == "end") {
            long frame = 0;
            if (!ParseNumber(tokens[1], frame) || frame < 1)
                Fail(fmt::format("end frame '{}' is not a number >= 1", tokens[1]));
            s.end = frame;
        } else {
            // The four insets are stored in the order written, and only once all of them have
            // passed.
            std::array<float, 4> insets{};
            for (size_t i = 0; i < 4; ++i)
                if (!ParseNumber(tokens[i + 1], insets[i]) || !std::isfinite(insets[i]) || insets[i] < 0)
                    Fail(fmt::format("safe-area inset '{}' is not a number of pixels >= 0", tokens[i + 1]));
            s.safeArea = insets;
        }
    }

    void Store(const std::string& text) {
        if (lastFrame_ > 0) Fail("'store' comes after the first frame line");
        nlohmann::json entry;
        try {
            // The parser's error is reported again through Fail, which adds the script's name and
            // line number.
            entry = ParseJson(text);
        } catch (const JsonError& e) {
            Fail(fmt::format("store: {}", e.what()));
        }
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string())
            Fail("store: expected a JSON array [key, value]");
        const nlohmann::json& value = entry[1];
        // The empty string is only a start value: each branch below replaces it or fails.
        KeyValueStore::Entry e{entry[0].get<std::string>(), std::string()};
        if (value.is_string()) {
            e.value = value.get<std::string>();
        } else if (value.is_number_integer()) {
            // The two JSON integer kinds are compared in their own types, so that a huge unsigned
            // number is not taken for a negative one. 2147483647 and -2147483648 pass, 2147483648
            // does not.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                  : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                        value.get<int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) Fail("store: an integer value does not fit in 32 bits");
            e.value = static_cast<int>(value.get<int64_t>());
        } else if (value.is_number_float() &&
                   std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            // The way a number is written decides its type: 1 is stored as an int and 1.0 as a
            // float. A number beyond the float range, such as 1e39, is refused instead of becoming
            // infinity.
            e.value = static_cast<float>(value.get<double>());
        } else if (value.is_null()) {
            // JSON has no NaN, so null stands for it, as the recorder writes it.
            e.value = std::numeric_limits<float>::quiet_NaN();
        } else {
            Fail("store: the value is not a string, a 32-bit integer or a float");
        }
        // Entries keep the order of the file, and a repeated key is added again and not merged.
        script_.session_.store.push_back(std::move(e));
    }

    TouchScript& script_;
    const std::string& name_;
    int number_ = 0;
    std::set<int> down_;
    std::set<std::string> directives_;
    // Stays 0 until the first frame line, which works as a mark because frames start at 1.
    long lastFrame_ = 0;
};

std::string_view TouchPhaseName(TouchPhase phase) {
    // The phase is used as an index without a range check, so it must be one of the five
    // enumerators and the table must keep their order.
    return kPhaseNames[static_cast<size_t>(phase)];
}

TouchScript TouchScript::Parse(std::istream& in, const std::string& name) {
    TouchScript script;
    Reader reader(script, name);
    LineReader lines(in);
    std::string text;
    for (int number = 1;; ++number) {
        try {
            if (!lines.Next(text)) break;
        } catch (const std::runtime_error& e) {
            throw AssetError(fmt::format("{}:{}: {}", name, number, e.what()));
        }
        // Stands outside the try block because its own errors already carry the name and line
        // number, which the handler would add a second time.
        reader.Read(number, text);
    }
    reader.Finish();
    return script;
}

TouchScript TouchScript::Load(const std::filesystem::path& file) {
    // A folder opens as an empty stream, which would play nothing without a word.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw AssetError(fmt::format("{}: cannot be read: it is a folder", file.string()));
    // Cleared so that a failure here or in reading is not explained by an error left over from
    // some earlier call.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AssetError(fmt::format("{}: cannot be read: {}", file.string(),
                                     errno ? std::strerror(errno) : "the file does not open"));
    return Parse(in, file.string());
}

// A time step holds until the next one. With steps at frames 1 and 10, frame 7 gets the first and
// frame 10 the second; if a frame sets it twice, the later line counts. Before the first step
// there is no answer.
std::optional<float> TouchScript::TimeStepAt(long frame) const {
    // Finds the first step after the frame, so the one just before it is the step in force.
    auto after = std::upper_bound(timeSteps_.begin(), timeSteps_.end(), frame,
                                  [](long f, const TimeStep& step) { return f < step.frame; });
    if (after == timeSteps_.begin()) return std::nullopt;
    return std::prev(after)->seconds;
}

// Gives a size only for the very frame that sets it, unlike TimeStepAt, so the caller must keep
// the size through the frames that return nothing.
std::optional<TouchScript::ScreenSize> TouchScript::ScreenAt(long frame) const {
    auto it = std::lower_bound(screens_.begin(), screens_.end(), frame,
                               [](const ScreenSize& s, long f) { return s.frame < f; });
    // A frame may set the size twice; the last one holds.
    std::optional<ScreenSize> found;
    for (; it != screens_.end() && it->frame == frame; ++it) found = *it;
    return found;
}

// Returns the keys pressed in this frame in file order, repeats included, or an empty list.
std::vector<Key> TouchScript::KeysAt(long frame) const {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), frame,
                               [](const KeyPress& k, long f) { return k.frame < f; });
    std::vector<Key> keys;
    for (; it != keys_.end() && it->frame == frame; ++it) keys.push_back(it->key);
    return keys;
}

bool TouchScript::recorded() const {
    const Session& s = session_;
    // Anything besides finger lines counts, so a script made only of touches gives false and a
    // single dt or seed line is enough for true.
    return s.seed || s.scene || s.safeArea || !s.store.empty() || s.end || !timeSteps_.empty() ||
           !screens_.empty() || !keys_.empty();
}

}  // namespace engine
