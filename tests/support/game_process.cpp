/*
 * Starts a program in a child process and collects its stdout, stderr and exit status. The
 * constructor builds the arguments and environment, forks and executes; stdout comes back through
 * a pipe, stderr goes to a temporary file. ReadLine and Wait both draw on the pipe through Fill,
 * which appends to one shared buffer, so Wait returns only the text ReadLine has not taken. Wait
 * also reaps the child, after which the destructor has only the pipe and the file to release.
 */
#include "support/game_process.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace game::testing {

namespace {

// A closing newline adds no empty line: "a\n\nb\n" gives "a", "" and "b", and empty text gives no
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<std::string> GameExit::errLines() const {
    return Lines(err);
}
std::vector<std::string> GameExit::outLines() const {
    return Lines(out);
}

GameProcess::GameProcess(const std::vector<std::string>& args, const GameOptions& options) {
    // mkstemp writes the chosen name over the X's, so this must be a writable array. A file,
    // unlike a pipe, cannot fill up and block the game while only stdout is being read.
    char pattern[] = "/tmp/hopline-stderr-XXXXXX";
    const int err = mkstemp(pattern);
    if (err < 0) throw std::runtime_error("cannot make a file for the game's stderr");
    errFile_ = pattern;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("cannot make a pipe for the game's stdout");
    const std::string binary = std::string(HOPLINE_BINARY_DIR) + "/hopline";
    std::vector<std::string> argv{binary};
    // After -c the shell takes the binary as $0 and the game's arguments as "$@", so they need no
    // quoting. With -e a failing set-up command ends the shell before the game starts, and exec
    // keeps the pid, so signals reach the game itself.
    if (!options.setUp.empty()) argv = {"/bin/sh", "-ec", options.setUp + "\nexec \"$0\" \"$@\"", binary};
    argv.insert(argv.end(), args.begin(), args.end());
    // Made before the fork: the child only calls what is safe between fork and exec.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // Under the sanitizers, the list of leaks the suppressions allowed would join the
        // game's own stderr.
        if (entry.starts_with("LSAN_OPTIONS=")) entry += ":print_suppressions=0";
        // Inherited variables that the options name are left out here, whether they are to be
        // replaced or unset; the loop below adds back those with a value.
        if (!options.env.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : options.env)
        if (value) env.push_back(name + "=" + *value);
    // These point into argv and env, which must not change from here until execve.
    std::vector<char*> rawArgs, rawEnv;
    for (std::string& a : argv) rawArgs.push_back(a.data());
    rawArgs.push_back(nullptr);
    for (std::string& e : env) rawEnv.push_back(e.data());
    rawEnv.push_back(nullptr);
    const bool dropOverride = options.filePermissionsHold && geteuid() == 0;
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    if (pid_ == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        close(err);
        // Dropped from the bounding set, the two capabilities are gone from the program we run.
        if (dropOverride && (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
                             prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0))
            _exit(125);
        // Private mounts, so that nothing the set-up mounts reaches the rest of the machine.
        if (!options.setUp.empty() &&
            (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0))
            _exit(126);
        execve(rawArgs[0], rawArgs.data(), rawEnv.data());
        // Reached only when execve fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of stdout.
    close(pipeFds[1]);
    close(err);
    out_ = pipeFds[0];
}

GameProcess::~GameProcess() {
    // Once Wait has reaped the child, its pid may belong to another process, so it must not be
    // signalled.
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
    unlink(errFile_.c_str());
}

// Reads what stdout has until `until`; false once it has ended.
bool GameProcess::Fill(std::chrono::steady_clock::time_point until) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{out_, POLLIN, 0};
    // A negative timeout would make poll wait forever, hence the floor of 0. A timeout returns
    // true, so callers check the clock themselves.
    if (poll(&p, 1, static_cast<int>(std::max<long>(0, left.count()))) <= 0) return true;
    char chunk[4096];
    const ssize_t got = read(out_, chunk, sizeof chunk);
    if (got <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(got));
    return true;
}

std::optional<std::string> GameProcess::ReadLine(std::chrono::seconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (auto end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        // A last line without a newline is not returned; it stays in the buffer for Wait.
        if (std::chrono::steady_clock::now() >= until || !Fill(until)) return std::nullopt;
    }
}

void GameProcess::Signal(int signal) const {
    kill(pid_, signal);
}

GameExit GameProcess::Wait(std::chrono::seconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    // Draining stdout keeps the game from blocking on a full pipe before it can exit.
    while (std::chrono::steady_clock::now() < until && Fill(until)) {
    }
    int status = 0;
    // Stdout can close before the process ends, so the exit is polled for separately, under the
    // same deadline.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= until) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ended_ = true;
    GameExit e;
    if (WIFEXITED(status)) e.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
    e.out = std::move(buffer_);
    std::ifstream err(errFile_);
    std::stringstream text;
    text << err.rdbuf();
    e.err = text.str();
    return e;
}

GameExit RunGame(const std::vector<std::string>& args, const GameOptions& options) {
    GameProcess game(args, options);
    return game.Wait();
}

}  // namespace game::testing
