#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace sdk {

// Downloads a text from an address without ever holding up a frame: the transfer runs on a
// thread of its own, and its result reaches the caller on the main thread through
// sdk::MainThreadQueue. Every way a download can go wrong is a result, never an exception.
class WebClient {
  public:
    struct Limits {
        double timeoutSeconds = 5.0;         // whole transfer
        double connectTimeoutSeconds = 3.0;  // connection set-up
        std::size_t maxBytes = 64 * 1024;    // larger bodies are refused, not truncated
    };

    enum class Status {
        Ok,
        Unavailable,    // no HTTP client in this build (the browser)
        BadAddress,     // not http(s), or plain http to anything but this machine
        ConnectFailed,  // no answer, refused, name not found, TLS failure
        Timeout,
        TooLarge,
        HttpError,  // a status of 400 or more
        Cancelled   // the program is closing
    };

    struct Result {
        Status status = Status::Unavailable;
        long httpCode = 0;
        std::string body;
        std::string error;  // one line for the log; empty on success
    };

    static void DownloadString(const std::string& url, const Limits& limits,
                               std::function<void(Result)> done);
    // Plain http is allowed only to this machine (tests, a local server); anything else needs TLS.
    static bool AddressAllowed(const std::string& url, std::string& why);
    static const char* Name(Status s);
};

}  // namespace sdk
