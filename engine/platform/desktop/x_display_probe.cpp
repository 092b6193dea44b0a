/*
 * Tests whether an X server responds in time by starting the protocol's opening exchange on a
 * throwaway socket. The display string is split into host and number, which choose between a Unix
 * socket and TCP; both routes end in Ask, which connects without blocking, sends the setup bytes
 * and waits for something to read. One deadline, fixed at the start, is shared by the poll waits,
 * and only a Silent result becomes a message.
 */
#include "engine/platform/desktop/x_display_probe.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Waits for `events` on `fd` until `deadline`; a signal only shortens the wait.
bool Ready(int fd, short events, Clock::time_point deadline) {
    // The time left is worked out afresh each round, so a wait cut short by EINTR resumes with the
    // remainder, not the full limit. Less than 1 ms left rounds down to 0 and counts as expired.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

class Socket {
  public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

// Nothing means no connection or a failed send, Silent a full queue or a passed deadline, Answered
// a wake-up while waiting to read, which includes the server closing the connection.
enum class Reach { Nothing, Silent, Answered };

// The X protocol's connection setup, little-endian, version 11.0, no authorisation: any server
// replies to it at once, if only to refuse it.
constexpr std::array<unsigned char, 12> kSetup = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};

Reach Ask(int family, const sockaddr* address, socklen_t size, Clock::time_point deadline, bool& accepted) {
    Socket s(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (s.fd() < 0) return Reach::Nothing;
    if (::connect(s.fd(), address, size) != 0) {
        // A listening socket whose queue is full takes no more: the server does not accept.
        if (errno == EAGAIN) return Reach::Silent;
        if (errno != EINPROGRESS) return Reach::Nothing;
        if (!Ready(s.fd(), POLLOUT, deadline)) return Reach::Silent;
        // Waking up only says that the attempt has ended: poll also returns for a refused
        // connection, and SO_ERROR tells the two apart.
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return Reach::Nothing;
    }
    // Stays true for the caller even if a later address fails, and picks the wording of the
    // message.
    accepted = true;
    if (::send(s.fd(), kSetup.data(), kSetup.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(kSetup.size()))
        return Reach::Nothing;
    if (!Ready(s.fd(), POLLIN, deadline)) return Reach::Silent;
    return Reach::Answered;
}

Reach AskUnix(const std::string& path, bool abstract, Clock::time_point deadline, bool& accepted) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;  // an abstract name starts with a NUL
    if (path.size() + offset >= sizeof address.sun_path) return Reach::Nothing;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // An abstract name needs the exact length, since each byte counted is part of the name; a file
    // path counts its closing NUL instead. For display 0 the path has 17 characters, so both forms
    // add 18 to the offset of sun_path.
    const auto size =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return Ask(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), size, deadline, accepted);
}

Reach AskTcp(const std::string& host, int port, Clock::time_point deadline, bool& accepted) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return Reach::Nothing;
    Reach best = Reach::Nothing;
    for (addrinfo* a = found; a && best != Reach::Answered; a = a->ai_next) {
        const Reach r = Ask(a->ai_family, a->ai_addr, a->ai_addrlen, deadline, accepted);
        // A refused address after a silent one must not hide the silence, so Nothing never
        // replaces an earlier result.
        if (r != Reach::Nothing) best = r;
    }
    ::freeaddrinfo(found);
    return best;
}

}  // namespace

std::optional<std::string> XDisplayUnanswered(std::string_view display, std::chrono::milliseconds limit) {
    // For "localhost:10.0" the host is "localhost", the number "10" and the port 6010.
    const size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string host(display.substr(0, colon));
    const std::string_view rest = display.substr(colon + 1);
    const std::string number(rest.substr(0, rest.find('.')));
    if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // "host::n" is DECnet, "/path:n" a launcher's socket: not for this probe.
    if (host.ends_with(':') || host.starts_with('/')) return std::nullopt;

    const Clock::time_point deadline = Clock::now() + limit;
    bool accepted = false;
    Reach reach = Reach::Nothing;
    if (host.empty() || host == "unix") {
        // As the X client library does: the abstract socket first, then the file.
        const std::string path = "/tmp/.X11-unix/X" + number;
        reach = AskUnix(path, true, deadline, accepted);
        if (reach == Reach::Nothing) reach = AskUnix(path, false, deadline, accepted);
    } else {
        reach = AskTcp(host, 6000 + std::stoi(number), deadline, accepted);
    }
    if (reach != Reach::Silent) return std::nullopt;
    return fmt::format("the X display '{}' {} in {:g} s", display,
                       accepted ? "took the connection and did not answer" : "did not take the connection",
                       std::chrono::duration<double>(limit).count());
}

}  // namespace engine
