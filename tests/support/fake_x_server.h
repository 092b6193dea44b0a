#pragma once
// A socket where an X display's would be (the abstract name the X client library tries first,
// at a display number nothing else uses) that takes connections and never answers, as a hung
// server does; or, when asked, answers each one with a byte, as any live server does at once.

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace game::testing {

class FakeXServer {
  public:
    explicit FakeXServer(bool answers = false) {
        for (number_ = 4700; number_ < 4800; ++number_) {
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(number_);
            if (std::filesystem::exists(name)) continue;
            fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, name.data(), name.size());
            const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), size) == 0 && ::listen(fd_, 8) == 0)
                break;
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ < 0) throw std::runtime_error("no free display number for a fake X server");
        if (answers) answering_ = std::thread([this] { Answer(); });
    }
    ~FakeXServer() {
        stop_ = true;
        if (answering_.joinable()) answering_.join();
        for (int c : clients_) ::close(c);
        ::close(fd_);
    }
    FakeXServer(const FakeXServer&) = delete;
    FakeXServer& operator=(const FakeXServer&) = delete;

    std::string display() const { return ":" + std::to_string(number_); }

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

    int number_ = 0;
    int fd_ = -1;
    std::vector<int> clients_;
    std::atomic<bool> stop_ = false;
    std::thread answering_;
};

}  // namespace game::testing
