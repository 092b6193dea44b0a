#pragma once
// A local server that takes connections and never answers, as a hung or stopped one does; or,
// when asked, answers each one with a byte, as any live server does at once. FakeXServer puts
// one where an X display's socket would be (the abstract name the X client library tries first)
// at a display number nothing else uses.

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace game::testing {

class SilentServer {
  public:
    // `name`: a socket file's path, or an abstract socket's name after a leading '@'. Throws
    // when it cannot listen there.
    explicit SilentServer(const std::string& name, bool answers = false) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const bool abstract = name.starts_with('@');
        if (name.size() >= sizeof address.sun_path) throw std::runtime_error("socket name too long: " + name);
        std::memcpy(address.sun_path, name.data(), name.size());
        if (abstract) address.sun_path[0] = '\0';
        const auto size =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + (abstract ? 0 : 1));
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), size) != 0 || ::listen(fd_, 8) != 0) {
            ::close(fd_);
            throw std::runtime_error("cannot listen at " + name);
        }
        if (answers) answering_ = std::thread([this] { Answer(); });
    }
    ~SilentServer() {
        stop_ = true;
        if (answering_.joinable()) answering_.join();
        for (int c : clients_) ::close(c);
        ::close(fd_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    // Takes the next connection, answering nothing; false when none came within `deadline`.
    bool Accept(std::chrono::milliseconds deadline) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(deadline.count())) != 1) return false;
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client >= 0) clients_.push_back(client);
        return client >= 0;
    }

  private:
    void Answer() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) != 1) continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            const char byte = 0;
            (void)::write(client, &byte, 1);
            clients_.push_back(client);
        }
    }

    int fd_ = -1;
    std::vector<int> clients_;
    std::atomic<bool> stop_ = false;
    std::thread answering_;
};

class FakeXServer {
  public:
    explicit FakeXServer(bool answers = false) {
        for (number_ = 4700; number_ < 4800 && !server_; ++number_) {
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(number_);
            if (std::filesystem::exists(name)) continue;
            try {
                server_ = std::make_unique<SilentServer>("@" + name, answers);
                return;
            } catch (const std::runtime_error&) {  // in use: the next number
            }
        }
        throw std::runtime_error("no free display number for a fake X server");
    }
    std::string display() const { return ":" + std::to_string(number_); }
    SilentServer& server() { return *server_; }

  private:
    int number_ = 0;
    std::unique_ptr<SilentServer> server_;
};

}  // namespace game::testing
