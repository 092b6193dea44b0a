// Tests: game/sound/sound_recipes.cpp
#include "game/sound/sound_recipes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/core/asset_error.h"
#include "engine/core/resources.h"

namespace game {
namespace {

using nlohmann::json;

// Checks how sound recipes turn note names into frequencies and a JSON document into tones. The
// first test calls NoteFrequency alone. The others load the shipped "sounds" document, change a
// copy in memory and pass it to SoundRecipes::FromJson, expecting either an AssetError that names
// the field or tones laid out in time. Since they edit the shipped document, they depend on the
// effects, tracks and instruments they index being there.
TEST(SoundRecipesTest, NotesNameTheirFrequencies) {
    const struct {
        const char* note;
        float hz;
    } notes[] = {{"A4", 440},       {"C4", 261.626f}, {"A0", 27.5f},    {"C#5", 554.365f},
                 {"Bb3", 233.082f}, {"E2", 82.407f},  {"G8", 6271.93f}, {"Cb4", 246.942f}};
    // The tolerance is relative, 0.044 Hz at A4, so low and high notes are held equally tightly.
    // Cb4 is the edge case: the flat carries it below C4 to the pitch of B3.
    for (const auto& n : notes) EXPECT_NEAR(NoteFrequency(n.note), n.hz, n.hz * 1e-4f) << n.note;
    for (const char* bad : {"", "A", "H4", "a4", "A9", "A#", "A-1", "C##4", "Ax4", "A44"})
        EXPECT_THROW(NoteFrequency(bad), std::invalid_argument) << bad;
}

TEST(SoundRecipesTest, MistakesAreRefusedNamingTheField) {
    const json shipped = engine::Resources::LoadJson("sounds");
    const struct {
        const char* what;
        std::function<void(json&)> spoil;
        const char* field;
    } cases[] = {
        {"a tone with a note and a frequency",
         [](json& d) { d["effects"]["Coin"]["tones"][0]["frequency"] = 440; }, "effects.Coin.tones[0].note"},
        {"an unknown waveform", [](json& d) { d["effects"]["Tap"]["tones"][0]["waveform"] = "organ"; },
         "effects.Tap.tones[0].waveform"},
        {"a bad note", [](json& d) { d["effects"]["Go"]["tones"][0]["note"] = "H5"; },
         "effects.Go.tones[0].note"},
        {"an effect that lasts too long",
         [](json& d) {
             // The tone now ends at 1 + 3.5 = 4.5, and the error is expected on the tone list as a
             // whole, not on one tone.
             d["effects"]["Hop"]["tones"][0]["start"] = 1;
             d["effects"]["Hop"]["tones"][0]["length"] = 3.5;
         },
         "effects.Hop.tones"},
        {"an effect of no length",
         [](json& d) {
             // The whole list is replaced so that no other tone lends the effect a length.
             d["effects"]["Hop"]["tones"] =
                 json::array({{{"waveform", "sine"}, {"frequency", 440}, {"length", 0}, {"release", 0}}});
         },
         "effects.Hop.tones"},
        {"a track for no instrument", [](json& d) { d["music"]["tracks"][0]["instrument"] = "tuba"; },
         "music.tracks[0].instrument"},
        {"a note past the loop", [](json& d) { d["music"]["tracks"][1]["notes"][0][0] = 99; },
         "music.tracks[1].notes[0]"},
        {"a note of two values",
         [](json& d) {
             // Beat and pitch without a length.
             d["music"]["tracks"][1]["notes"][0] = json::array({0, "C4"});
         },
         "music.tracks[1].notes[0]"},
        {"a loop of minutes",
         [](json& d) {
             // 200 beats at 60 a minute last 200 seconds.
             d["music"]["beats"] = 200;
             d["music"]["tempo"] = 60;
         },
         "music.beats"},
        {"a pitch of nothing", [](json& d) { d["hopPitch"]["high"] = 0; }, "hopPitch.high"},
    };
    for (const auto& c : cases) {
        // Each case spoils a fresh copy, so one mistake cannot hide behind another.
        json doc = shipped;
        c.spoil(doc);
        try {
            SoundRecipes::FromJson(doc, "sounds.json");
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::AssetError& e) {
            // The closing backtick makes the path match exactly, not as the start of a longer one.
            EXPECT_NE(std::string(e.what()).find(std::string("sounds.json: field `") + c.field + "`"),
                      std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

TEST(SoundRecipesTest, TheMusicIsLaidOnItsBeatGrid) {
    json doc = engine::Resources::LoadJson("sounds");
    // At 120 beats a minute a beat is half a second: 8 beats give 4 seconds, and the note at beat
    // 6.5 starts at 3.25.
    doc["music"]["tempo"] = 120;
    doc["music"]["beats"] = 8;
    // A note is beat, pitch, length in beats and an optional gain factor, which the first one
    // leaves out.
    doc["music"]["tracks"] = json::array(
        {{{"instrument", "bass"},
          {"notes", json::array({json::array({2, "A2", 1}), json::array({6.5, "E3", 0.5, 0.5})})}}});
    const SoundRecipes r = SoundRecipes::FromJson(doc, "sounds.json");
    EXPECT_FLOAT_EQ(r.musicSeconds, 4);
    ASSERT_EQ(r.music.tones.size(), 2u);
    const engine::Tone& second = r.music.tones[1];
    EXPECT_FLOAT_EQ(second.start, 3.25f);
    EXPECT_FLOAT_EQ(second.length, 0.25f);
    EXPECT_NEAR(second.frequency, 164.814f, 0.01f);
    EXPECT_FLOAT_EQ(second.gain, doc["music"]["instruments"]["bass"]["gain"].get<float>() * 0.5f);
}

}  // namespace
}  // namespace game
