#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for tests of code that downloads: it answers each request the
// way it is told (well, slowly, hugely, brokenly, or not at all). Every connection is served at
// once on a thread of its own, and one that is held (slow, silent) ends as soon as its client
// hangs up: a client that gave up on one request never delays the next one, however loaded
// the machine is. The answer follows the settings as they were when the request arrived.
class LoopbackHttpServer {
  public:
    enum class Mode {
        Ok,            // 200 with `body`
        Status500,     // a server error
        Slow,          // waits `delaySeconds` before answering like Ok
        Silent,        // reads the request and never answers
        Huge,          // 200 with `hugeBytes` of text and no length given
        HugeDeclared,  // the same with a Content-Length
        Truncated      // promises more bytes than it sends, then hangs up
    };

    Mode mode = Mode::Ok;
    std::string body = "{}";
    double delaySeconds = 2.0;
    std::size_t hugeBytes = 1 << 20;
    std::atomic<int> requests{0};

    LoopbackHttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Loop(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        for (std::thread& t : connections_) t.join();
        ::close(fd_);
    }

    int port() const { return port_; }
    std::string url(const std::string& path = "/ads.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // A port nobody listens on (bound and released at once).
    static int ClosedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(s);
        return ntohs(a.sin_port);
    }

  private:
    bool Wait(int fd, short events, int ms) {
        pollfd p{fd, events, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void SendAll(int c, const std::string& s) {
        std::size_t off = 0;
        while (off < s.size() && !stop_) {
            ssize_t n = ::send(c, s.data() + off, s.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;  // the client gave up
            off += static_cast<std::size_t>(n);
        }
    }
    // Holds the connection until told to stop, the client hangs up, or `seconds` pass. False when
    // the answer is no longer wanted.
    bool Hold(int c, double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stop_ && std::chrono::steady_clock::now() < end) {
            if (Wait(c, POLLIN, 10)) {
                char b;
                if (::recv(c, &b, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) return false;  // hung up
            }
        }
        return !stop_;
    }
    void Serve(int c) {
        std::string req;
        char buf[4096];
        while (req.find("\r\n\r\n") == std::string::npos && Wait(c, POLLIN, 2000)) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            req.append(buf, static_cast<std::size_t>(n));
        }
        ++requests;
        // What to answer is read now, while this request's client waits for it (tests change
        // the settings only between requests).
        const Mode m = mode;
        const std::string body_ = body;
        const double delay = delaySeconds;
        auto ok = [&](const std::string& b) {
            SendAll(c, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(b.size()) + "\r\nConnection: close\r\n\r\n" + b);
        };
        switch (m) {
            case Mode::Ok:
                ok(body_);
                break;
            case Mode::Status500:
                SendAll(c,
                        "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: "
                        "close\r\n\r\noops!");
                break;
            case Mode::Slow:
                if (Hold(c, delay)) ok(body_);
                break;
            case Mode::Silent:
                Hold(c, 60);
                break;
            case Mode::Huge:
                SendAll(c, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
                SendAll(c, std::string(hugeBytes, 'x'));
                break;
            case Mode::HugeDeclared:
                SendAll(c, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(hugeBytes) +
                               "\r\nConnection: close\r\n\r\n");
                SendAll(c, std::string(hugeBytes, 'x'));
                break;
            case Mode::Truncated:
                SendAll(c,
                        "HTTP/1.1 200 OK\r\nContent-Length: 400\r\nConnection: close\r\n\r\n{\"PI1\": \"1\"");
                break;
        }
    }
    void Loop() {
        while (!stop_) {
            if (!Wait(fd_, POLLIN, 20)) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            connections_.emplace_back([this, c] {
                Serve(c);
                ::close(c);
            });
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<std::thread> connections_;  // touched by the accept thread only
};
