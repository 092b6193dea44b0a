// Tests: game/util/native/velmora_http.cpp
#include "game/util/native/velmora_http.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace game {
namespace {

using namespace VelmoraUtils;
using namespace std::chrono_literals;

// A one-thread HTTP server on 127.0.0.1 with canned answers by path. Every wait polls with a
// short timeout and checks the stop flag, so the thread always ends with the fixture.
class LoopbackServer {
  public:
    // Port 0 lets the system choose a free port, which getsockname then reads back, so parallel
    // test runs do not collide. The socket is already listening when the constructor returns, so a
    // request made at once waits in the backlog until the thread accepts it.
    LoopbackServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("loopback server could not listen");
        }
        port_ = ntohs(address.sin_port);
        // Started last, because the thread uses the listener and the stop flag straight away.
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: the flag ends the loops, the join waits for the thread, and only then is
    // the listener closed, so the thread never polls a closed descriptor.
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    // The extra headers are placed directly before the blank line that ends the header block, so
    // each of them must bring its own line ending.
    static std::string Answer(int status, const std::string& body, const std::string& extra = "") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + extra + "\r\n" + body;
    }

    // Waits at most 20 ms, which bounds how long a stop can go unnoticed. A hang-up also counts as
    // readable; the following recv then reports it.
    bool Readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, 20) > 0;
    }

    void Serve() {
        while (!stop_) {
            if (!Readable(listener_)) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            // Connections are served one after another, so a held /slow request keeps later ones
            // waiting in the backlog.
            Handle(client);
            close(client);
        }
    }

    void Handle(int client) {
        std::string request;
        char buffer[1024];
        // A request can arrive in several pieces, so reading goes on until the blank line after
        // the headers, with a size cap.
        while (!stop_ && request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
            if (!Readable(client)) continue;
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // Skips the four characters of "GET " and takes everything up to the next space: "GET /ok
        // HTTP/1.1" gives "/ok".
        const std::string path = request.substr(4, request.find(' ', 4) - 4);
        std::string response;
        if (path == "/ok")
            response = Answer(200, "hello");
        else if (path == "/edge")
            response = Answer(299, "edge of success");
        else if (path == "/missing")
            response = Answer(404, "not here");
        else if (path == "/big")
            response = Answer(200, std::string(1000, 'x'));
        else if (path == "/to-file")
            response = Answer(302, "", "Location: file:///etc/passwd\r\n");
        else if (path == "/to-ok")
            response = Answer(301, "", "Location: /ok\r\n");
        else if (path == "/probe")
            response =
                Answer(200, "<!doctype html><html><head><title>Marker Page</title>" + std::string(500, ' '));
        else if (path == "/portal")
            response = Answer(200, std::string(60, ' ') + "<p>Sign in to use this network</p> Marker Page");
        else if (path == "/slow") {
            // Never answer: hold the connection until the client gives up or the test ends.
            while (!stop_) {
                // Bytes sent meanwhile are read and ignored; a result of 0 or less means the
                // client has closed or failed.
                if (Readable(client) && recv(client, buffer, sizeof buffer, 0) <= 0) return;
            }
            return;
        }
        // A client may hang up early, for example once it has enough of the body. The flag turns
        // that into a failed send; otherwise SIGPIPE would end the whole test process.
        send(client, response.data(), response.size(), MSG_NOSIGNAL);
    }

    int listener_ = -1;
    int port_ = 0;
    // Written by the thread that destroys the fixture and read by the server thread, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class VelmoraHttp : public ::testing::Test {
  protected:
    LoopbackServer server;
    HttpTimeouts quick{1000ms, 2000ms};
};

TEST_F(VelmoraHttp, SuccessAndStatusRange) {
    const HttpResult ok = GetUrl(server.Url("/ok"), 1024, quick);
    EXPECT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hello");

    // 299 is the last status of the success range.
    const HttpResult edge = GetUrl(server.Url("/edge"), 1024, quick);
    EXPECT_TRUE(edge.ok);
    EXPECT_EQ(edge.status, 299);

    const HttpResult missing = GetUrl(server.Url("/missing"), 1024, quick);
    EXPECT_FALSE(missing.ok);
    // The status is still reported when the request counts as failed, so callers can tell a 404
    // from no answer at all.
    EXPECT_EQ(missing.status, 404);
    // This form has no error channel; a failure is an empty string.
    EXPECT_EQ(GetHtmlFromUri(server.Url("/missing"), quick), "");

    // The redirect names only a path, which has to be resolved against the address of the first
    // request.
    const HttpResult redirected = GetUrl(server.Url("/to-ok"), 1024, quick);
    EXPECT_TRUE(redirected.ok);
    EXPECT_EQ(redirected.body, "hello");
}

// The URL and time-outs are taken by value, so they live in the coroutine frame across the wait.
// The result pointer is not owned and must outlive the routine.
engine::Task<> FetchInto(std::string url, HttpTimeouts timeouts, HttpResult* out) {
    HttpResult r = co_await GetUrlAsync(url, 1024, timeouts);
    *out = std::move(r);
}

TEST_F(VelmoraHttp, TheTaskFormNeverHoldsUpAFrame) {
    engine::Engine engine;
    HttpResult slow, ok;
    // The slow path answers only after the client's time-out: frames keep running meanwhile.
    engine::Routine pending = engine::Tasks::Run(FetchInto(server.Url("/slow"), {200ms, 300ms}, &slow));
    engine::Routine fetched = engine::Tasks::Run(FetchInto(server.Url("/ok"), quick, &ok));
    int frames = 0;
    // The frame cap keeps a request that never finishes from hanging the test.
    while ((!pending.done() || !fetched.done()) && frames < 600) {
        engine.RunFrame(1.0f / 60.0f);
        // Time-outs run in real time, not in the frame step passed to the engine. With this sleep
        // 600 frames take at least 3 s, well beyond the 300 ms limit of the slow request.
        std::this_thread::sleep_for(5ms);
        ++frames;
    }
    // If the request blocked the frame, everything would be finished after a single pass.
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.body, "hello");
    EXPECT_FALSE(slow.ok);
}

// Threads come and go in a test process (the GL driver's among them): count the worker by name.
int HttpWorkerThreads() {
    int count = 0;
    // Linux lists each thread of the process as a directory here, and its comm file holds the
    // thread's name.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        count += name == "http worker";
    }
    return count;
}

// The worker is the Engine's: its end stops a request under way instead of waiting out the
// request's time-out, and leaves no thread behind.
TEST_F(VelmoraHttp, TheWorkerStopsAndJoinsWhenItsEngineGoes) {
    // Declared outside the engine's block, because the routine holds a pointer to it and it is
    // read after the engine is gone.
    HttpResult held;
    const auto started = std::chrono::steady_clock::now();
    {
        engine::Engine engine;
        engine::Routine pending = engine::Tasks::Run(FetchInto(server.Url("/slow"), {60s, 60s}, &held));
        engine.RunFrames(5, 1.0f / 60.0f);
        EXPECT_EQ(HttpWorkerThreads(), 1);
        EXPECT_FALSE(pending.done());
    }
    // The request allows itself 60 s, so ending in under 30 s shows that it was interrupted and
    // not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
    EXPECT_EQ(HttpWorkerThreads(), 0);
    EXPECT_EQ(held.status, 0);  // the routine went with the Engine, before any answer
}

TEST_F(VelmoraHttp, BodyIsCutAtTheLimit) {
    const HttpResult big = GetUrl(server.Url("/big"), 100, quick);
    // Reaching the limit is not a failure: 100 of the 1000 bytes are kept and the result is still
    // a success.
    EXPECT_TRUE(big.ok) << big.error;
    EXPECT_EQ(big.body, std::string(100, 'x'));
    EXPECT_EQ(GetHtmlFromUri(server.Url("/big"), quick), std::string(kHtmlPeekBytes, 'x'));
}

TEST_F(VelmoraHttp, TimeOutIsAFailure) {
    const HttpResult slow = GetUrl(server.Url("/slow"), 100, {1000ms, 200ms});
    EXPECT_FALSE(slow.ok);
    // The server accepts the connection but sends nothing, so there is no status to report.
    EXPECT_EQ(slow.status, 0);
    EXPECT_FALSE(slow.error.empty());
}

TEST_F(VelmoraHttp, OnlyHttpSchemesAreFollowed) {
    const HttpResult file = GetUrl("file:///etc/passwd", 100, quick);
    EXPECT_FALSE(file.ok);
    EXPECT_TRUE(file.body.empty());
    // The server's answer points to a file URL, so the scheme rule has to hold for redirect
    // targets as well as for the first address.
    const HttpResult redirect = GetUrl(server.Url("/to-file"), 100, quick);
    EXPECT_FALSE(redirect.ok);
    EXPECT_TRUE(redirect.body.empty());
    EXPECT_FALSE(GetUrl("not a url", 100, quick).ok);
}

TEST_F(VelmoraHttp, CheckInternetNeedsTheMarkerInThePeek) {
    // On /probe the marker starts after 34 characters and ends at 45, inside the peek. On /portal
    // it starts only after 95, so a sign-in page that answers 200 is not taken for a working
    // connection.
    InternetProbe probe{server.Url("/probe"), "Marker Page", kHtmlPeekBytes, quick};
    EXPECT_TRUE(CheckInternet(probe));
    probe.url = server.Url("/portal");  // the marker sits beyond the first 80 bytes
    EXPECT_FALSE(CheckInternet(probe));
    probe.url = server.Url("/missing");
    EXPECT_FALSE(CheckInternet(probe));

    // The probe used by the call without arguments is shared state, so it is saved here and put
    // back for the tests that run later.
    const InternetProbe saved = GetInternetProbe();
    SetInternetProbe({server.Url("/probe"), "Marker Page", kHtmlPeekBytes, quick});
    EXPECT_TRUE(CheckInternet());
    SetInternetProbe(saved);
}

}  // namespace
}  // namespace game
