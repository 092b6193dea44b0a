/*
 * Builds SoundRecipes from JSON and refuses values that are missing, of the wrong kind or out of
 * range. Load fetches the asset for FromJson, which hands the music to ReadMusic and each named
 * effect to EffectOf. Both wrap JSON objects in Fields, which carries the path for error messages,
 * and both build their tones on Voice. Fail never returns, so the code after a check relies on
 * what was checked. Notes turn into Hz and beats into seconds here, so the finished patches hold
 * neither.
 */
#include "game/sound/sound_recipes.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/core/resources.h"
#include "game/core/asset_reader.h"

namespace game {

namespace {

using nlohmann::json;

constexpr float kLongestEffect = 4;  // seconds: effects are short
constexpr float kLongestLoop = 60;

// The first few characters of a text a message quotes, however long the text is.
std::string Quote(const std::string& text) {
    return text.size() <= 24 ? "\"" + text + "\"" : "\"" + text.substr(0, 24) + "...\"";
}

// The fields of one object of the file, named in messages by their path from the root.
class Fields {
  public:
    // Keeps references to the reader and the JSON, so both must outlive this object; only the path
    // is its own copy.
    Fields(const AssetReader& file, const json& object, std::string path)
        : file_(file), object_(object), path_(std::move(path)) {
        if (!object_.is_object()) file_.Fail(path_, "expected an object");
    }

    std::string Name(std::string_view key) const {
        // The root has an empty path, so its fields are named without a leading dot:
        // "loudnessMargin", but "music.tempo" one level down.
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }
    bool Has(std::string_view key) const { return object_.contains(key); }
    const json& Member(std::string_view key) const {
        auto it = object_.find(key);
        if (it == object_.end()) file_.Fail(Name(key), "missing");
        return *it;
    }
    float Number(std::string_view key, float low, float high) const {
        return InRange(Member(key), Name(key), low, high);
    }
    float Number(std::string_view key, float low, float high, float fallback) const {
        // Only an absent key takes the fallback; one that is present, even as null, still goes
        // through the range check.
        return Has(key) ? Number(key, low, high) : fallback;
    }
    // Takes a full name instead of a key, so array items such as music.tracks[0].notes[3] can be
    // checked and named too.
    float InRange(const json& v, const std::string& name, float low, float high) const {
        return file_.FloatValue(v, name, {low, high});
    }
    std::string Text(std::string_view key) const {
        const json& v = Member(key);
        if (!v.is_string()) file_.Fail(Name(key), "expected a string");
        return v.get<std::string>();
    }
    const json& Array(std::string_view key) const {
        const json& v = Member(key);
        if (!v.is_array()) file_.Fail(Name(key), "expected an array");
        return v;
    }
    [[noreturn]] void Fail(const std::string& name, std::string_view what) const { file_.Fail(name, what); }
    const AssetReader& file() const { return file_; }

  private:
    const AssetReader& file_;
    const json& object_;
    std::string path_;
};

engine::Waveform WaveformOf(const Fields& f) {
    static const std::map<std::string, engine::Waveform, std::less<>> kNames = {
        {"sine", engine::Waveform::Sine},
        {"triangle", engine::Waveform::Triangle},
        {"square", engine::Waveform::Square},
        {"saw", engine::Waveform::Saw},
        {"noise", engine::Waveform::Noise}};
    const std::string name = f.Text("waveform");
    auto it = kNames.find(name);
    if (it == kNames.end())
        f.Fail(f.Name("waveform"), Quote(name) + " is not one of sine, triangle, square, saw, noise");
    return it->second;
}

float NoteOf(const Fields& f, const json& v, const std::string& name) {
    if (!v.is_string()) f.Fail(name, "expected a note such as \"A4\"");
    try {
        return NoteFrequency(v.get<std::string>());
    } catch (const std::invalid_argument& e) {
        // NoteFrequency knows nothing of files or fields; its message is passed on here under the
        // name of the field.
        f.Fail(name, e.what());
    }
}

// A pitch given either as a note ("note") or in Hz ("frequency"), or as neither when optional.
std::optional<float> PitchOf(const Fields& f, const char* note, const char* hz, bool required) {
    // Refused first, since otherwise the note would win and the frequency be ignored without a
    // word.
    if (f.Has(note) && f.Has(hz)) f.Fail(f.Name(note), fmt::format("give a {} or a {}, not both", note, hz));
    if (f.Has(note)) return NoteOf(f, f.Member(note), f.Name(note));
    if (f.Has(hz)) return f.Number(hz, 1, 20000);
    if (required) f.Fail(f.Name(note), fmt::format("missing; give a {} or a {}", note, hz));
    return std::nullopt;
}

// What an instrument and a tone share: the waveform, its gain and duty, the envelope.
engine::Tone Voice(const Fields& f) {
    engine::Tone t;
    t.waveform = WaveformOf(f);
    // Each optional field passes its current value as the fallback, so the defaults are those of
    // engine::Tone and its envelope. Only the waveform must be given.
    t.gain = f.Number("gain", 0, 4, t.gain);
    t.duty = f.Number("duty", 0.01f, 0.99f, t.duty);
    engine::Envelope& e = t.envelope;
    e.attack = f.Number("attack", 0, 2, e.attack);
    e.decay = f.Number("decay", 0, 4, e.decay);
    e.sustain = f.Number("sustain", 0, 1, e.sustain);
    e.release = f.Number("release", 0, 4, e.release);
    return t;
}

engine::Tone ToneOf(const Fields& f) {
    engine::Tone t = Voice(f);
    t.start = f.Number("start", 0, kLongestEffect, 0);
    t.length = f.Number("length", 0, kLongestEffect);
    // With required set, PitchOf either returns a value or fails, so the optional is never empty
    // here.
    t.frequency = *PitchOf(f, "note", "frequency", true);
    // 0 stands for no end pitch and cannot clash with a given one: a frequency is at least 1 Hz,
    // and the lowest note, Cb0, is about 15 Hz.
    t.frequencyEnd = PitchOf(f, "noteEnd", "frequencyEnd", false).value_or(0.0f);
    return t;
}

SoundRecipes::Effect EffectOf(const AssetReader& in, const std::string& name, const json& value) {
    const Fields f(in, value, "effects." + name);
    SoundRecipes::Effect effect;
    effect.name = name;
    effect.volume = f.Number("volume", 0, 1);
    const json& tones = f.Array("tones");
    if (tones.empty()) f.Fail(f.Name("tones"), "an effect needs at least one tone");
    for (size_t i = 0; i < tones.size(); ++i)
        effect.patch.tones.push_back(ToneOf(Fields(in, tones[i], fmt::format("{}[{}]", f.Name("tones"), i))));
    // A single tone may have length 0, so it is the patch as a whole that is checked.
    if (!(effect.patch.length() > 0)) f.Fail(f.Name("tones"), "the effect lasts no time at all");
    // The ranges in ToneOf do not bound the whole: a tone may start at 3 s and run for 2 s, each
    // within its own limit.
    if (effect.patch.length() > kLongestEffect)
        f.Fail(f.Name("tones"), fmt::format("the effect lasts {:.2f} s; effects last at most {} s",
                                            effect.patch.length(), kLongestEffect));
    return effect;
}

// Tracks of [beat, note, beats] or [beat, note, beats, gain], played by named instruments.
void ReadMusic(const AssetReader& in, SoundRecipes& out) {
    const Fields m(in, in.Member("music"), "music");
    out.musicVolume = m.Number("volume", 0, 1);
    out.effectsLevelledAt = m.Number("effectsLevelledAt", 0.01f, 1);
    const float tempo = m.Number("tempo", 30, 300);
    const float beats = m.Number("beats", 1, 256);
    // Seconds per beat: tempo 120 gives 0.5, so 64 beats make a loop of 32 s. Values in range can
    // still be too long together: 256 beats at tempo 60 would last 256 s, hence the check below.
    const float beat = 60 / tempo;
    out.musicSeconds = beats * beat;
    if (out.musicSeconds > kLongestLoop)
        m.Fail(m.Name("beats"),
               fmt::format("the loop would last {:.1f} s; at most {} s", out.musicSeconds, kLongestLoop));

    // Built before the loop because its constructor refuses anything but an object; items() would
    // walk an array as well, with the indices as names.
    const Fields kit(in, m.Member("instruments"), "music.instruments");
    std::map<std::string, engine::Tone, std::less<>> instruments;
    for (const auto& [name, value] : m.Member("instruments").items())
        instruments[name] = Voice(Fields(in, value, kit.Name(name)));

    const json& tracks = m.Array("tracks");
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Fields track(in, tracks[i], fmt::format("music.tracks[{}]", i));
        const std::string player = track.Text("instrument");
        auto it = instruments.find(player);
        if (it == instruments.end())
            track.Fail(track.Name("instrument"), Quote(player) + " is not in music.instruments");
        const json& notes = track.Array("notes");
        for (size_t n = 0; n < notes.size(); ++n) {
            const std::string name = fmt::format("{}[{}]", track.Name("notes"), n);
            const json& note = notes[n];
            if (!note.is_array() || note.size() < 3 || note.size() > 4)
                track.Fail(name, "expected [beat, note, beats] or [beat, note, beats, gain]");
            // A copy, so the pitch, times and gain set below stay with this note and the
            // instrument is unchanged for the next one.
            engine::Tone t = it->second;
            // At tempo 120 a note on beat 6 starts at 3 s. Beat and length are each limited to the
            // loop's beats, but their sum is not, so a late note may run past musicSeconds.
            t.start = track.InRange(note[0], name, 0, beats) * beat;
            t.frequency = NoteOf(track, note[1], name);
            t.length = track.InRange(note[2], name, 0, beats) * beat;
            // Multiplies the instrument's gain instead of replacing it: 0.5 on an instrument at
            // 0.8 gives 0.4.
            if (note.size() == 4) t.gain *= track.InRange(note[3], name, 0, 4);
            out.music.tones.push_back(t);
        }
    }
    if (out.music.tones.empty()) m.Fail(m.Name("tracks"), "the music has no notes");
}

}  // namespace

float NoteFrequency(std::string_view note) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const auto bad = [&] {
        return std::invalid_argument(
            fmt::format("{} is not a note such as A4, C#5 or Bb3", Quote(std::string(note))));
    };
    // The size is tested first, so note[0] and note[1] exist in what follows, and note[2] whenever
    // there are three characters.
    if (note.size() < 2 || note.size() > 3 || note[0] < 'A' || note[0] > 'G') throw bad();
    int semitone = kSemitone[note[0] - 'A'];
    size_t at = 1;
    // Three characters are accepted only with an accidental in the middle, so "A44" is refused.
    if (note.size() == 3) {
        if (note[1] == '#')
            ++semitone;
        else if (note[1] == 'b')
            --semitone;
        else
            throw bad();
        at = 2;
    }
    // Also catches an accidental without an octave: in "A#" the character at index 1 is not a
    // digit.
    if (note[at] < '0' || note[at] > '8') throw bad();
    // Octaves begin at C. A4 is 12 * 5 + 9 = 69, which makes the exponent 0 and the result 440; C4
    // is 60, about 261.6 Hz. An accidental may cross the octave: Cb4 gives 59, the same as B3, and
    // B#3 gives 60, the same as C4.
    const int midi = 12 * (note[at] - '0' + 1) + semitone;
    return 440.0f * std::exp2((midi - 69) / 12.0f);
}

const SoundRecipes::Effect* SoundRecipes::Find(std::string_view name) const {
    // The pointer leads into effects, so it holds only as long as that vector is neither changed
    // nor destroyed.
    for (const Effect& e : effects)
        if (e.name == name) return &e;
    return nullptr;
}

SoundRecipes SoundRecipes::FromJson(const json& root, const std::string& file) {
    const AssetReader in(root, file);
    // Refuses a root that is not an object before any field is read.
    const Fields top(in, root, "");
    SoundRecipes r;
    r.loudnessMargin = top.Number("loudnessMargin", 0, 24);
    const Fields hop(in, in.Member("hopPitch"), "hopPitch");
    r.hopPitchLow = hop.Number("low", 0.25f, 4);
    r.hopPitchHigh = hop.Number("high", 0.25f, 4);
    // An empty array is accepted; PlayRevealRow then plays each row at 0 semitones.
    const json& steps = top.Array("revealSemitones");
    for (size_t i = 0; i < steps.size(); ++i)
        r.revealSemitones.push_back(top.InRange(steps[i], fmt::format("revealSemitones[{}]", i), -24, 24));
    ReadMusic(in, r);
    const json& effects = in.Member("effects");
    if (!effects.is_object()) in.Fail("effects", "expected an object of named effects");
    for (const auto& [name, value] : effects.items()) r.effects.push_back(EffectOf(in, name, value));
    return r;
}

SoundRecipes SoundRecipes::Load(std::string_view asset) {
    // The ".json" is added only to the name used in messages; LoadJson gets the bare asset name.
    return FromJson(engine::Resources::LoadJson(asset), fmt::format("{}.json", asset));
}

}  // namespace game
