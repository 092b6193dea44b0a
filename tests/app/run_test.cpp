// Tests: app/main.cpp, app/desktop/run.cpp, app/options.cpp, app/data_folder.cpp, app/destinations.cpp, app/stop_signals.cpp, app/session.cpp, engine/platform/desktop/window.cpp, engine/platform/desktop/x_display_probe.cpp, engine/audio/desktop/sdl_audio_backend.cpp, engine/platform/desktop/sqlite_key_value_storage.cpp, engine/platform/touch_recorder.cpp
// ./play run as players and scripts run it: what it says and the code it exits with when a disk,
// a second game, a display or a signal gets in the way, and a recorded session played back.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/key_value_store.h"
#include "support/game_process.h"
#include "support/silent_server.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Opens the store afresh and reads what is on disk; an empty string means nothing is stored under
// PLAYER.
std::string StoredProfile(const fs::path& dir) {
    return engine::KeyValueStore(dir).GetString("PLAYER", "");
}

// A wrong count ends only this helper, since gtest's ASSERT returns from the function it stands
// in; the calling test goes on with its other checks.
void ExpectWon(const std::vector<std::string>& lines, size_t levels) {
    ASSERT_EQ(lines.size(), levels);
    for (const std::string& line : lines) EXPECT_TRUE(Has(line, "result=won")) << line;
}

// Refused before anything runs where the start can tell; otherwise the run ends at the picture it
// cannot make. Either way one line naming the file and the cause, and exit 2.
TEST(CommandLine, OutputsThatCannotBeWrittenEndTheRunWithExitTwo) {
    TempDir dir;
    std::ofstream(dir.path() / "file") << "x";
    const std::string data = (dir.path() / "data").string();
    // Destinations that pass every check at the start and then fail as a full disk does.
    const fs::path full = dir.path() / "full.png", frames = dir.path() / "frames";
    const fs::path fullSound = dir.path() / "full.wav";
    fs::create_symlink("/dev/full", full);
    fs::create_symlink("/dev/full", fullSound);
    fs::create_directories(frames);
    fs::create_symlink("/dev/full", frames / "frame_000002.png");
    const std::string late = (dir.path() / "late.png").string();
    struct Case {
        std::string label;
        Args args;
        std::string mention;
        bool plays = false;
        Args bound = {"--frames", "5"};
    };
    const Case cases[] = {
        {"an empty data folder", {"--data-dir", ""}, "--data-dir"},
        {"an empty screenshot", {"--screenshot", ""}, "--screenshot"},
        {"an empty frame folder", {"--record", ""}, "--record"},
        {"an empty input", {"--input", ""}, "--input"},
        {"an empty recording", {"--record-input", ""}, "--record-input"},
        {"an empty sound file", {"--audio-out", ""}, "--audio-out"},
        {"sound into a missing folder",
         {"--audio-out", (dir.path() / "none/run.wav").string()},
         "--audio-out"},
        {"a screenshot into a missing folder",
         {"--screenshot", (dir.path() / "none/shot.png").string()},
         "does not exist"},
        {"a screenshot onto a folder", {"--screenshot", dir.path().string()}, "is a folder"},
        {"a recording into a missing folder",
         {"--record-input", (dir.path() / "none/rec.txt").string()},
         "--record-input"},
        {"frames under a plain file", {"--record", (dir.path() / "file/frames").string()}, "--record"},
        {"a screenshot frame past --frames",
         {"--screenshot", late, "--screenshot-frame", "6"},
         "'" + late + "'"},
        {"a first recorded frame past --frames",
         {"--record", frames.string(), "--record-every", "6"},
         "--record-every 6"},
        {"a screenshot on a full disk",
         {"--screenshot", full.string(), "--screenshot-frame", "3"},
         "'" + full.string() + "': No space left on device",
         true},
        {"a recorded frame on a full disk",
         {"--record", frames.string(), "--record-every", "2"},
         "'" + (frames / "frame_000002.png").string() + "': No space left on device",
         true},
        {"sound on a full disk",
         {"--audio-out", fullSound.string()},
         "--audio-out: " + fullSound.string() + ": writing the sound failed: No space left on device",
         true,
         {"--autoplay", "--levels", "1", "--dt", "0.1"}},
        {"a screenshot frame the levels end before",
         {"--screenshot", late, "--screenshot-frame", "100000", "--width", "72", "--height", "128"},
         "the run ended at frame",
         true,
         {"--autoplay", "--levels", "1", "--dt", "0.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(data);
        Args args{"--headless", "--data-dir", data};
        args.insert(args.end(), c.bound.begin(), c.bound.end());
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameExit e = RunGame(args);
        EXPECT_EQ(e.code, 2);
        ASSERT_EQ(e.errLines().size(), 1u) << e.err;
        EXPECT_TRUE(Has(e.err, c.mention)) << e.err;
        EXPECT_EQ(fs::exists(dir.path() / "data" / "prefs.sqlite3"), c.plays) << "played or not";
        if (!c.plays) {
            EXPECT_TRUE(e.out.empty()) << e.out;
        }
    }
    EXPECT_FALSE(fs::exists(late));
}

// An output that is one of the data folder's own files, under any name, would overwrite the
// profile: refused before anything plays, the store as it was.
TEST(CommandLine, AnOutputAimedAtTheDataFolderIsRefused) {
    TempDir dir;
    const fs::path data = dir.path() / "data", store = data / "prefs.sqlite3";
    const std::string profile = R"({"nickname":"Ana","coins":12,"level":2})";
    ASSERT_EQ(RunGame({"--headless", "--frames", "2", "--data-dir", data.string()}).code, 0);
    engine::KeyValueStore(data).SetString("PLAYER", profile);
    const fs::path linked = dir.path() / "linked", fresh = dir.path() / "fresh";
    fs::create_symlink(store, dir.path() / "to_store");
    fs::create_hard_link(store, dir.path() / "hard_store");
    fs::create_symlink(data / "prefs.sqlite3-shm", dir.path() / "to_shm");
    fs::create_symlink(data, linked);
    fs::create_directories(fresh);
    fs::create_directories(dir.path() / "frames");
    fs::create_hard_link(store, dir.path() / "frames/frame_000001.png");
    struct Case {
        std::string label;
        Args args;
        std::string kept;
        fs::path folder = {};  // the data folder, when not the usual one
    };
    const Case cases[] = {
        {"the store", {"--audio-out", store.string()}, "prefs.sqlite3"},
        {"a symbolic link to it", {"--record-input", (dir.path() / "to_store").string()}, "prefs.sqlite3"},
        {"a hard link to it", {"--screenshot", (dir.path() / "hard_store").string()}, "prefs.sqlite3"},
        {"its journal, not there yet",
         {"--audio-out", (data / "prefs.sqlite3-wal").string()},
         "prefs.sqlite3-wal"},
        {"a link to its shared memory, not there yet",
         {"--record-input", (dir.path() / "to_shm").string()},
         "prefs.sqlite3-shm"},
        {"the lock", {"--screenshot", (data / "hopline.lock").string()}, "hopline.lock"},
        {"the analytics", {"--audio-out", (data / "analytics.jsonl").string()}, "analytics.jsonl"},
        {"a frame linked to the store", {"--record", (dir.path() / "frames").string()}, "prefs.sqlite3"},
        {"the store through a linked data folder", {"--audio-out", store.string()}, "prefs.sqlite3", linked},
        {"the store of a folder that has none yet",
         {"--audio-out", (fresh / "prefs.sqlite3").string()},
         "prefs.sqlite3",
         fresh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path folder = c.folder.empty() ? data : c.folder;
        Args args{"--headless", "--autoplay", "--frames", "30", "--data-dir", folder.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameExit e = RunGame(args);
        EXPECT_EQ(e.code, 2);
        ASSERT_EQ(e.errLines().size(), 1u) << e.err;
        EXPECT_TRUE(Has(e.err, c.args[0] + ": '" + c.args[1]) &&
                    Has(e.err, "' is " + (folder / c.kept).string() + ", which the game keeps"))
            << e.err;
        EXPECT_TRUE(e.out.empty()) << e.out;
        EXPECT_EQ(StoredProfile(data), profile);
    }
    EXPECT_TRUE(fs::is_empty(fresh));
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite3-wal"));
}

// /dev/zero yields zero bytes without end and no line break. A reader that gathers a whole line
// first would keep growing, so the refusal has to come from a limit on line length.
TEST(CommandLine, AnInputWithoutLineBreaksIsRefusedNotPlayedAsNothing) {
    const GameExit e = RunGame({"--headless", "--frames", "5", "--input", "/dev/zero"});
    EXPECT_EQ(e.code, 2);
    ASSERT_EQ(e.errLines().size(), 1u) << e.err;
    EXPECT_TRUE(Has(e.err, "/dev/zero:1: the line is longer than")) << e.err;
}

TEST(CommandLine, AnInputThatCannotBeReadSaysWhy) {
    TempDir dir;
    const fs::path locked = dir.path() / "locked.txt";
    std::ofstream(locked) << "1 0 began 1 1\n";
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    const std::pair<fs::path, std::string> cases[] = {
        {dir.path() / "none.txt", ": cannot be read: No such file or directory"},
        {locked, ": cannot be read: Permission denied"},
        {dir.path(), ": cannot be read: it is a folder"},
        {"/proc/self/mem", ":1: cannot be read: Input/output error"},  // opens, then fails to read
    };
    GameOptions options;
    options.filePermissionsHold = true;
    for (const auto& [file, why] : cases) {
        SCOPED_TRACE(file);
        const GameExit e = RunGame({"--headless", "--frames", "5", "--input", file.string()}, options);
        EXPECT_EQ(e.code, 2);
        EXPECT_EQ(e.err, "play: " + file.string() + why + "\n");
    }
}

TEST(CommandLine, AnUnreadablePaletteFileStopsTheStartLikeAnyAsset) {
    TempDir dir;
    const fs::path assets = dir.path() / "assets";
    fs::create_directories(assets);
    // The other assets are links to the real ones, so a failed start can be put down to the
    // palettes alone.
    for (const auto& entry : fs::directory_iterator(HOPLINE_SOURCE_ASSETS))
        if (entry.path().filename() != "palettes.json")
            fs::create_symlink(entry.path(), assets / entry.path().filename());
    std::ofstream(assets / "palettes.json") << "{";
    GameOptions options;
    options.env["GAME_ASSETS"] = assets.string();
    const GameExit e = RunGame(
        {"--headless", "--autoplay", "--levels", "1", "--data-dir", (dir.path() / "data").string()}, options);
    EXPECT_EQ(e.code, 2);
    ASSERT_EQ(e.errLines().size(), 1u) << e.err;
    EXPECT_TRUE(Has(e.err, (assets / "palettes.json").string())) << e.err;
    EXPECT_TRUE(e.out.empty()) << e.out;
}

TEST(Profile, AReadOnlyStoreEndsEveryLevelSaysSoOnceAndExitsOne) {
    TempDir dir;
    const std::string start = R"({"nickname":"You","coins":0,"level":1})";
    engine::KeyValueStore(dir.path()).SetString("PLAYER", start);
    ASSERT_EQ(chmod((dir.path() / "prefs.sqlite3").c_str(), 0444), 0);

    GameOptions options;
    // Root may write to a file whatever its mode. Unless the mode binds the game, its save would
    // go through and the checks for an error and an unchanged profile would fail.
    options.filePermissionsHold = true;
    const GameExit e =
        RunGame({"--headless", "--autoplay", "--levels", "2", "--data-dir", dir.path().string()}, options);
    // Both levels were played to the end and only the saving failed, hence 1; the tests above
    // expect 2 from a run that was refused or cut short.
    EXPECT_EQ(e.code, 1);
    ExpectWon(e.outLines(), 2);
    const auto err = e.errLines();
    // Two levels finish, yet one line is about the store and one about the profile: the failure is
    // not reported again at each level.
    ASSERT_EQ(err.size(), 2u) << e.err;
    EXPECT_TRUE(Has(err[0], (dir.path() / "prefs.sqlite3").string()) && Has(err[0], "readonly")) << err[0];
    EXPECT_TRUE(Has(err[1], "PLAYER") && Has(err[1], "could not be stored")) << err[1];
    EXPECT_EQ(StoredProfile(dir.path()), start);
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A store of many pages: the profile at the front of the key order, the sound switch at its end
// and filler between, so that damage in the middle leaves both ends readable.
void StoreOfManyPages(const fs::path& dir) {
    engine::KeyValueStore store(dir);
    store.SetString("PLAYER", R"({"nickname":"Ana","coins":40,"level":7})");
    for (int i = 0; i < 300; ++i) store.SetString(fmt::format("pad.{:03}", i), std::string(200, 'p'));
    store.SetInt("sound", 0);
}

TEST(Profile, ADamagedStoreIsMovedAsideWholeAndTheGamePlaysOnWithWhatCouldBeRead) {
    constexpr size_t kPage = 4096;
    struct Case {
        std::string label;
        void (*damage)(const fs::path& file);
        std::string level;  // the level played: 7 when the profile could be read
        bool soundKept;
    };
    const Case cases[] = {
        {"the only page of a small store overwritten at its first byte",
         [](const fs::path& f) {
             // A store of one page of entries in place of the larger one.
             const fs::path dir = f.parent_path();
             fs::remove(f);
             {
                 engine::KeyValueStore store(dir);
                 store.SetString("PLAYER", R"({"nickname":"Ana","coins":40,"level":7})");
                 store.SetInt("sound", 0);
             }
             std::fstream(f, std::ios::in | std::ios::out | std::ios::binary).seekp(kPage).put('X');
         },
         "level=7", true},
        {"a page in the middle overwritten",
         [](const fs::path& f) {
             std::fstream(f, std::ios::in | std::ios::out | std::ios::binary).seekp(10 * kPage).put('X');
         },
         "level=7", true},
        {"the file cut in half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); },
         "level=7", false},
        {"garbage",
         [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(3 * kPage, '\x5a'); },
         "level=1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite3";
        StoreOfManyPages(dir.path());
        c.damage(file);
        const std::string damaged = Bytes(file);
        // An earlier damaged file is never overwritten.
        std::ofstream(dir.path() / "prefs.sqlite3.damaged") << "older";

        const Args args{"--headless", "--autoplay", "--levels", "1", "--data-dir", dir.path().string()};
        const GameExit e = RunGame(args);
        EXPECT_EQ(e.code, 0) << e.err;
        ASSERT_EQ(e.outLines().size(), 1u) << e.out;
        EXPECT_TRUE(Has(e.out, c.level)) << e.out;
        const fs::path aside = dir.path() / "prefs.sqlite3.damaged.2";
        ASSERT_EQ(e.errLines().size(), 1u) << e.err;
        EXPECT_TRUE(Has(e.err, "is damaged") && Has(e.err, aside.string())) << e.err;
        EXPECT_EQ(Has(e.err, "PLAYER"), c.level == "level=7") << e.err;
        EXPECT_EQ(Bytes(aside), damaged);
        EXPECT_EQ(Bytes(dir.path() / "prefs.sqlite3.damaged"), "older");
        EXPECT_EQ(engine::KeyValueStore(dir.path()).GetInt("sound", 1), c.soundKept ? 0 : 1);

        // The new store is whole: the next start says nothing and plays on from the level won.
        const GameExit next = RunGame(args);
        EXPECT_EQ(next.code, 0);
        EXPECT_EQ(next.err, "");
        EXPECT_TRUE(Has(next.out, c.level == "level=7" ? "level=8" : "level=2")) << next.out;
    }
}

// Where nothing can be written at the start, the game plays from what it reads there, keeps the
// changes in memory and ends as a run whose progress could not be stored.
TEST(Profile, AnUnwritablePlaceAtTheStartPlaysFromWhatItHoldsAndExitsOne) {
    struct Case {
        std::string label;
        bool stored;        // a profile at level 7 is there
        std::string setUp;  // $D is the data folder, $S a folder holding the stored profile
        std::string playingFrom;
    };
    const Case cases[] = {
        {"a read-only folder", true, "chmod 555 \"$D\"", "the 1 entry it holds"},
        {"an empty read-only folder", false, "chmod 555 \"$D\"", "defaults"},
        {"a read-only disk", true, "mount --bind \"$D\" \"$D\" && mount -o remount,bind,ro \"$D\"",
         "the 1 entry it holds"},
        {"a full disk", true,
         "mount -t tmpfs -o size=96k tmpfs \"$D\" && cp \"$S/prefs.sqlite3\" \"$D/\" && "
         "{ cat /dev/zero > \"$D/fill\" 2>/dev/null || true; }",
         "the 1 entry it holds"},
    };
    const std::string profile = R"({"nickname":"Ana","coins":40,"level":7})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const fs::path data = dir.path() / "data", stored = dir.path() / "stored";
        fs::create_directories(data);
        if (c.stored) {
            engine::KeyValueStore(stored).SetString("PLAYER", profile);
            fs::copy_file(stored / "prefs.sqlite3", data / "prefs.sqlite3");
        }
        GameOptions options;
        options.filePermissionsHold = true;
        options.env = {{"D", data.string()}, {"S", stored.string()}};
        options.setUp = c.setUp;
        const GameExit e =
            RunGame({"--headless", "--autoplay", "--levels", "2", "--data-dir", data.string()}, options);
        fs::permissions(data, fs::perms::owner_all);
        EXPECT_EQ(e.code, 1) << e.err;
        const auto out = e.outLines();
        ASSERT_EQ(out.size(), 2u) << e.out << e.err;
        EXPECT_TRUE(Has(out[0], c.stored ? "level=7" : "level=1") &&
                    Has(out[1], c.stored ? "level=8" : "level=2"))
            << e.out;
        const auto err = e.errLines();
        ASSERT_GE(err.size(), 2u) << e.err;
        EXPECT_TRUE(Has(err.front(), (data / "prefs.sqlite3").string()) && Has(err.front(), "cannot write") &&
                    Has(err.front(), "playing from " + c.playingFrom))
            << err.front();
        EXPECT_TRUE(Has(err.back(), "PLAYER") && Has(err.back(), "progress is lost")) << err.back();
        for (size_t i = 1; i + 1 < err.size(); ++i)
            EXPECT_TRUE(Has(err[i], "analytics: cannot write")) << "one line for the store: " << err[i];
        if (c.stored) {
            EXPECT_EQ(StoredProfile(data), profile);
        }
    }
}

TEST(DataFolder, ASecondGameOnAHeldFolderSaysSoAndAKilledGameLeavesItFree) {
    TempDir dir;
    const std::string data = dir.path().string();
    GameProcess first({"--headless", "--autoplay", "--frames", "1000000", "--data-dir", data});
    // The store is opened after the folder is held.
    for (int i = 0; i < 3000 && !fs::exists(dir.path() / "prefs.sqlite3"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait gives up after 3000 rounds of 10 ms, about 30 s; a game that never got going is
    // caught here, not blamed on the hold.
    ASSERT_TRUE(fs::exists(dir.path() / "prefs.sqlite3"));

    const GameExit second = RunGame({"--headless", "--frames", "5", "--data-dir", data});
    EXPECT_EQ(second.code, 2);
    ASSERT_EQ(second.errLines().size(), 1u) << second.err;
    EXPECT_TRUE(Has(second.err, data) && Has(second.err, "in use")) << second.err;

    // SIGKILL cannot be caught, so the game gets no chance to clean up: the hold has to be one
    // that ends with its process.
    first.Signal(SIGKILL);
    // Waiting also makes sure the process is gone before the third game starts, which could
    // otherwise still find the folder held.
    EXPECT_EQ(first.Wait().signal, SIGKILL);
    const GameExit third = RunGame({"--headless", "--frames", "5", "--data-dir", data});
    EXPECT_EQ(third.code, 0) << third.err;
}

GameOptions OnDisplay(const std::string& display, const fs::path& home) {
    GameOptions options;
    options.env = {{"DISPLAY", display},
                   {"WAYLAND_DISPLAY", std::nullopt},
                   {"SDL_VIDEODRIVER", std::nullopt},
                   {"XDG_DATA_HOME", home.string()}};
    return options;
}

// Nothing there, a server that takes the connection and never answers, and a stopped one: each
// plays the bot headless after at most the window's few seconds of waiting.
TEST(Display, AnUnreachableOrSilentDisplayPlaysTheBotOnAThrowAwayProfile) {
    FakeXServer silent;
    VirtualDisplay stopped(540, 960);
    stopped.Stop();
    const std::pair<std::string, std::string> cases[] = {
        {":9999", ""},
        {silent.display(),
         "the X display '" + silent.display() + "' took the connection and did not answer in 3 s"},
        {stopped.name(), "the X display '" + stopped.name() + "' took the connection and did not answer"},
    };
    for (const auto& [display, reason] : cases) {
        SCOPED_TRACE(display);
        TempDir home;
        const GameExit e = RunGame({"--levels", "2"}, OnDisplay(display, home.path()));
        EXPECT_EQ(e.code, 0) << e.err;
        ExpectWon(e.outLines(), 2);
        const auto err = e.errLines();
        ASSERT_EQ(err.size(), 1u) << e.err;
        const std::string& line = err[0];
        EXPECT_TRUE(Has(line, "2 levels with the bot")) << line;
        EXPECT_TRUE(Has(line, reason)) << line;
        const std::string marker = "throw-away profile in ";
        ASSERT_TRUE(Has(line, marker)) << line;
        EXPECT_FALSE(fs::exists(line.substr(line.find(marker) + marker.size()))) << "not thrown away";
        EXPECT_FALSE(fs::exists(home.path() / "hopline")) << "the player's folder was touched";
    }
}

// A signal while the start waits on a server that does not answer (the display, or the sound
// server, which keeps the device waiting for half a minute) ends the run then, the folder free.
TEST(Signals, WhileAServerIsSilentEndTheRunThen) {
    struct Case {
        std::string label;
        int signal, code;
        bool display;  // else the sound server
    };
    const Case cases[] = {
        {"display, SIGINT", SIGINT, 130, true},
        {"display, SIGTERM", SIGTERM, 143, true},
        {"sound server, SIGTERM", SIGTERM, 143, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir home, data;
        FakeXServer x;
        SilentServer sound((home.path() / "sound.socket").string());
        GameOptions options = OnDisplay(x.display(), home.path());
        if (!c.display)
            options.env = {{"SDL_VIDEODRIVER", "offscreen"},
                           {"SDL_AUDIODRIVER", "pulseaudio"},
                           {"PULSE_SERVER", "unix:" + (home.path() / "sound.socket").string()}};
        GameProcess game({"--levels", "2", "--data-dir", data.path().string()}, options);
        SilentServer& silent = c.display ? x.server() : sound;
        ASSERT_TRUE(silent.Accept(std::chrono::seconds(60)));
        game.Signal(c.signal);
        const GameExit e = game.Wait();
        EXPECT_EQ(e.code, c.code) << e.err;
        // Then, not once the wait is over and the game has gone on: the store was never opened.
        EXPECT_EQ(e.err, "");
        EXPECT_TRUE(e.out.empty()) << e.out;
        EXPECT_FALSE(fs::exists(data.path() / "prefs.sqlite3"));
        EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", data.path().string()}).code, 0);
    }
}

// SDL is made to try ALSA, which on a machine without a sound card prints a dozen lines of its
// own; where there is a card the sound opens and the game says so, once, when asked.
TEST(Sound, AWindowWithoutASoundCardLeavesTheTerminalQuiet) {
    TempDir dir;
    GameOptions options;
    options.env = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "alsa"}};
    const Args args{"--frames", "3", "--data-dir", dir.path().string()};
    const GameExit quiet = RunGame(args, options);
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.err, "");

    Args verbose = args;
    verbose.push_back("--verbose");
    const GameExit told = RunGame(verbose, options);
    EXPECT_EQ(told.code, 0) << told.err;
    int audioLines = 0;
    for (const std::string& line : told.errLines()) {
        // Each line must carry the game's own prefix, so one that ALSA prints straight to stderr
        // fails here.
        EXPECT_TRUE(Has(line, "debug: ")) << "not the game's own: " << line;
        audioLines += Has(line, "debug: audio: ");
    }
    EXPECT_EQ(audioLines, 1) << told.err;
}

TEST(Signals, StopTheRunAtAFrameEndAndRunTheQuitPath) {
    // By shell convention the exit code is 128 plus the signal's number: SIGINT is 2, giving 130,
    // and SIGTERM is 15, giving 143.
    const std::pair<int, int> cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const auto& [signal, code] : cases) {
        SCOPED_TRACE(signal);
        TempDir dir;
        GameProcess game(
            {"--headless", "--autoplay", "--frames", "1000000", "--data-dir", dir.path().string()});
        // The signal is sent only after the first level's line, so it lands in a run that is under
        // way and has progress to save.
        const auto level = game.ReadLine();
        ASSERT_TRUE(level && Has(*level, "result=won")) << level.value_or("no level line");
        game.Signal(signal);
        const GameExit e = game.Wait();
        EXPECT_EQ(e.code, code) << e.err;
        // Closed: the last connection folds the write-ahead log into the file and removes it.
        EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite3-wal"));
        // This opens the store, so it comes after the look for the log: a connection of the test's
        // own could change which files are there.
        EXPECT_TRUE(Has(StoredProfile(dir.path()), "\"level\":2"));
    }
}

// At 1/20 and 1/10 s a frame runs as two and three steps: a press the first step took and the
// frame's own time must be in the recording all the same.
TEST(Recording, AReplayPlaysTheSameFramesLevelsAndProfileAtAnyFrameRate) {
    for (const std::string dt : {"0.0166667", "0.05", "0.1"}) {
        SCOPED_TRACE(dt);
        TempDir dir;
        const fs::path recorded = dir.path() / "recorded", replayed = dir.path() / "replayed";
        const std::string file = (dir.path() / "session.txt").string();
        {
            engine::KeyValueStore store(recorded);
            store.SetString("PLAYER", R"({"nickname":"Ana","coins":12,"level":2})");
            store.SetFloat("speedDrag", 0.08f);
        }
        // A frame time and a seed the replay is not told of: the recording carries them.
        const GameExit record = RunGame({"--headless", "--autoplay", "--levels", "2", "--seed", "5", "--dt",
                                         dt, "--data-dir", recorded.string(), "--record-input", file});
        ASSERT_EQ(record.code, 0) << record.err;
        ExpectWon(record.outLines(), 2);

        const GameExit replay = RunGame({"--headless", "--input", file, "--data-dir", replayed.string()});
        EXPECT_EQ(replay.code, 0) << replay.err;
        EXPECT_EQ(replay.outLines(), record.outLines());
        EXPECT_EQ(StoredProfile(replayed), StoredProfile(recorded));
        EXPECT_TRUE(Has(StoredProfile(replayed), "\"nickname\":\"Ana\""));
    }
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A window at the machine's own pace, the mouse as the finger: the frame times are whatever they
// were, and holds of several lengths fall where they fall. Replayed headless, the same lines.
TEST(Recording, AWindowSessionPlayedWithTheMouseReplaysHeadlessToTheSameLines) {
    const VirtualDisplay display(600, 1000);
    TempDir dir;
    const fs::path played = dir.path() / "played", replayed = dir.path() / "replayed";
    const fs::path file = dir.path() / "session.txt";
    GameOptions options;
    options.env = {{"DISPLAY", display.name()},
                   {"WAYLAND_DISPLAY", std::nullopt},
                   {"SDL_VIDEODRIVER", std::nullopt},
                   {"SDL_AUDIODRIVER", "dummy"}};
    GameProcess game({"--scene", "1-Game", "--trace", "hops", "--frames", "900", "--seed", "7", "--data-dir",
                      played.string(), "--record-input", file.string()},
                     options);
    // PLAY in the menu, then once the runner is on its way: a long hold, a tap, a short hold,
    // another long one.
    EXPECT_EQ(
        display.Xdotool("search --sync --name '^Hopline$' mousemove --window %1 270 740 sleep 1 click 1 "
                        "mousemove --window %1 270 500 sleep 7 "
                        "mousedown 1 sleep 1.2 mouseup 1 sleep 0.5 click 1 sleep 0.6 "
                        "mousedown 1 sleep 0.3 mouseup 1 sleep 0.7 mousedown 1 sleep 1.5 mouseup 1"),
        0);
    const GameExit window = game.Wait();
    ASSERT_EQ(window.code, 0) << window.err;
    std::ifstream in(file);
    const std::string recording((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Count(recording, " 0 began "), 5u) << recording;
    EXPECT_EQ(Count(recording, " 0 ended "), 5u) << recording;
    EXPECT_GT(Count(recording, " dt "), 10u) << "not the window's own frame times";
    ASSERT_GT(window.outLines().size(), 5u) << window.out;

    const GameExit replay =
        RunGame({"--headless", "--input", file.string(), "--trace", "hops", "--data-dir", replayed.string()});
    EXPECT_EQ(replay.code, 0) << replay.err;
    EXPECT_EQ(replay.outLines(), window.outLines());
    EXPECT_EQ(StoredProfile(replayed), StoredProfile(played));
}

// The frame of the last stderr line holding `text`, from the "[frame N]" the log puts before it.
std::optional<long> FrameOf(const GameExit& e, const std::string& text) {
    std::optional<long> frame;
    for (const std::string& line : e.errLines())
        if (Has(line, text) && line.starts_with("[frame ")) frame = std::stol(line.substr(7));
    return frame;
}

// Unmapped, the window runs no frame until it is mapped again; Escape opens the pause card rather
// than quitting, so the game is still there for the signal that ends it.
TEST(Window, AHiddenWindowRunsNoFramesAndEscapeDoesNotQuit) {
    const VirtualDisplay display(600, 1000);
    TempDir dir;
    GameOptions options;
    options.env = {{"DISPLAY", display.name()},
                   {"WAYLAND_DISPLAY", std::nullopt},
                   {"SDL_VIDEODRIVER", std::nullopt},
                   {"SDL_AUDIODRIVER", "dummy"}};
    GameProcess game({"--verbose", "--data-dir", dir.path().string()}, options);
    EXPECT_EQ(display.Xdotool("search --sync --name '^Hopline$' sleep 1 windowunmap --sync %1 sleep 1.5 "
                              "windowmap --sync %1 sleep 0.5 windowfocus --sync %1 key Escape sleep 0.5"),
              0);
    game.Signal(SIGTERM);
    const GameExit e = game.Wait();
    EXPECT_EQ(e.code, 143) << "not running any more when the signal came";
    const auto hidden = FrameOf(e, "window hidden: paused"), shown = FrameOf(e, "window shown: resumed");
    ASSERT_TRUE(hidden && shown) << e.err.substr(0, 2000);
    EXPECT_EQ(*shown, *hidden) << "frames ran while the window was hidden";
    const auto card = FrameOf(e, "sound: Panel_In");  // the pause card coming in
    EXPECT_TRUE(card && *card > *shown) << e.err.substr(0, 2000);
}

}  // namespace
}  // namespace game::testing
