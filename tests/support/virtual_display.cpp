/*
 * Runs an Xvfb server as a child process, learns its display number through a pipe, and points
 * xdotool at that display. The constructor returns only once a number has arrived, so the name is
 * ready for later calls. The destructor ends the server even after Stop().
 */
#include "support/virtual_display.h"

#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace game::testing {

VirtualDisplay::VirtualDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
    const std::string screen = fmt::format("{}x{}x24", width, height);
    const std::string displayFd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork for Xvfb");
    if (pid_ == 0) {
        close(fds[0]);
        // -displayfd: the server picks a free display and writes its number once it listens.
        execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        // Reached only if execlp fails; _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    // While the parent held a write end, a server that died early would cost the full 30-second
    // poll instead of ending the read at once.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 30'000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    }
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    kill(pid_, SIGCONT);  // a stopped server would not end
    kill(pid_, SIGTERM);
    // Reaps the child, so no zombie is left.
    waitpid(pid_, nullptr, 0);
}

int VirtualDisplay::Xdotool(const std::string& arguments) const {
    const int status = std::system(fmt::format("DISPLAY={} xdotool {}", name_, arguments).c_str());
    // -1 when a signal ended the shell, which then has no exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void VirtualDisplay::Stop() const {
    kill(pid_, SIGSTOP);
}

}  // namespace game::testing
