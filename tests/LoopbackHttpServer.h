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

// A tiny HTTP server on 127.0.0.1 for tests of code that downloads: it answers each request the
// way it is told (well, slowly, hugely, brokenly, or not at all). One connection at a time.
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
    // Holds the connection until told to stop or `seconds` pass.
    void Hold(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stop_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
        auto ok = [&](const std::string& b) {
            SendAll(c, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(b.size()) + "\r\nConnection: close\r\n\r\n" + b);
        };
        switch (mode) {
            case Mode::Ok:
                ok(body);
                break;
            case Mode::Status500:
                SendAll(c,
                        "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: "
                        "close\r\n\r\noops!");
                break;
            case Mode::Slow:
                Hold(delaySeconds);
                if (!stop_) ok(body);
                break;
            case Mode::Silent:
                Hold(60);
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
            Serve(c);
            ::close(c);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
