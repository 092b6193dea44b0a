#pragma once
// The game's executable run as a player or a script runs it: its arguments, the environment with
// some variables changed, stdout read line by line as it comes, stderr kept. Every wait has a
// deadline, so a game that hangs fails its test instead of holding up the suite.

#include <sys/types.h>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

struct GameExit {
    int code = -1;    // the exit code, or -1 when a signal ended it
    int signal = 0;   // the signal that ended it
    std::string out;  // stdout not yet taken by ReadLine
    std::string err;
    std::vector<std::string> errLines() const;
    std::vector<std::string> outLines() const;
};

struct GameOptions {
    // Variables to set, or to unset when the value is nothing.
    std::map<std::string, std::optional<std::string>> env;
    // Run without the superuser's way past file permissions, so a read-only file is read-only
    // even when the tests run as root.
    bool filePermissionsHold = false;
    // Shell commands run just before the game, in a mount namespace of the game's own: a folder
    // made read-only or a small disk mounted there is gone with the game. Needs the superuser.
    std::string setUp;
};

class GameProcess {
  public:
    explicit GameProcess(const std::vector<std::string>& args, const GameOptions& options = {});
    ~GameProcess();  // kills the game if it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The next line of stdout, or nothing when it ends or the deadline passes first.
    std::optional<std::string> ReadLine(std::chrono::seconds deadline = std::chrono::seconds(60));
    void Signal(int signal) const;
    // Waits for the end (killing the game past the deadline, which then shows as SIGKILL).
    GameExit Wait(std::chrono::seconds deadline = std::chrono::seconds(120));
    pid_t pid() const { return pid_; }

  private:
    bool Fill(std::chrono::steady_clock::time_point until);
    pid_t pid_ = -1;
    int out_ = -1;
    std::string errFile_;
    std::string buffer_;
    bool ended_ = false;
};

// Runs to the end.
GameExit RunGame(const std::vector<std::string>& args, const GameOptions& options = {});

}  // namespace game::testing
