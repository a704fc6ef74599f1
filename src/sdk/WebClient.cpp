/*
 * Checks an address, fetches it with libcurl on a worker thread and posts the result to the
 * main-thread queue, from where the caller's callback runs. A refused address, or a build without
 * curl, skips the thread but is answered through the same queue, so the caller handles both cases
 * alike. The threads sit in one static list whose stop flag is read by curl's progress callback,
 * which lets program exit cut running transfers short.
 */
#include "sdk/WebClient.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "sdk/MainThreadQueue.h"

#ifdef HEXPILE_HAVE_CURL
#include <curl/curl.h>
#endif

namespace sdk {

namespace {

#ifdef HEXPILE_HAVE_CURL

// The running transfers; joined when the program ends (after asking them to stop). Built after
// the main-thread queue, so it is torn down before it.
class Transfers {
  public:
    static Transfers& Get() {
        static Transfers t;
        return t;
    }
    // A worker may still post its result while the destructor joins it, so the queue has to
    // outlive this object.
    Transfers() { MainThreadQueue::Get(); }
    ~Transfers() {
        // Set before the joins: running transfers see it in OnProgress and abort, so exit need not
        // wait out their timeouts.
        stopping = true;
        std::vector<Entry> all;
        {
            std::lock_guard lock(mutex);
            all = std::move(threads);
        }
        for (auto& e : all)
            if (e.thread.joinable()) e.thread.join();
    }
    void Start(std::function<void()> fn) {
        std::lock_guard lock(mutex);
        // Finished threads are joined here, so the list stays short.
        std::erase_if(threads, [](Entry& e) {
            // The flag is the last thing a thread sets, so this join waits only for it to unwind,
            // not for a transfer.
            if (!*e.done) return false;
            e.thread.join();
            return true;
        });
        // Shared by the thread and its list entry, because the entry can move within the vector
        // while the thread runs.
        auto done = std::make_shared<std::atomic<bool>>(false);
        threads.push_back(Entry{std::thread([fn = std::move(fn), done] {
                                    fn();
                                    *done = true;
                                }),
                                done});
    }
    std::atomic<bool> stopping{false};

  private:
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex;
    // Guarded by the mutex. An entry stays until a later Start or the destructor joins it;
    // destroying a joinable std::thread would terminate the program.
    std::vector<Entry> threads;
};

// Collects the answer in OnData. tooLarge tells Fetch that the abort came from the cap and not
// from the network.
struct Body {
    std::string text;
    std::size_t cap;
    bool tooLarge = false;
};

// libcurl calls this for each piece received. A body of exactly cap bytes still passes: with a cap
// of 65536 and 65000 bytes held, a piece of 536 is appended and one of 537 is refused.
size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    if (body->text.size() + n > body->cap) {
        body->tooLarge = true;
        return 0;  // aborts the transfer
    }
    body->text.append(data, n);
    return n;
}

// A non-zero return makes curl_easy_perform end with CURLE_ABORTED_BY_CALLBACK, which Fetch
// reports as Cancelled.
int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return Transfers::Get().stopping ? 1 : 0;
}

// Blocks until the transfer ends, so it belongs on a worker thread. Failures come back in the
// result's status and error.
WebClient::Result Fetch(const std::string& url, const WebClient::Limits& limits) {
    static std::once_flag init;
    // Several workers can arrive here at once; call_once makes the others wait until the global
    // set-up is complete.
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    WebClient::Result r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.status = WebClient::Status::ConnectFailed;
        r.error = "could not start an HTTP transfer";
        return r;
    }
    Body body{{}, limits.maxBytes};
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed, so the request stays with the address that was checked. A 3xx
    // answer is below 400 and therefore ends as Ok with its own body.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which does not work with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutSeconds * 1000));
    // Refuses early when the server announces its length; a body without one is stopped by the cap
    // in OnData.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // libcurl does not call the progress function while NOPROGRESS is on, and closing could then
    // not stop a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Hexpile");
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.httpCode);
    curl_easy_cleanup(curl);

    if (code == CURLE_OK && r.httpCode >= 400) {
        r.status = WebClient::Status::HttpError;
        r.error = "the server answered with status " + std::to_string(r.httpCode);
    } else if (code == CURLE_OK) {
        r.status = WebClient::Status::Ok;
        r.body = std::move(body.text);
    } else if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        // A refusal in OnData arrives as a write error, which would end as ConnectFailed below if
        // the flag were not looked at.
        r.status = WebClient::Status::TooLarge;
        r.error = "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.status = WebClient::Status::Timeout;
        r.error = "no complete answer within " + std::to_string(limits.timeoutSeconds) + " s";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        r.status = WebClient::Status::Cancelled;
        r.error = "cancelled";
    } else {
        r.status = WebClient::Status::ConnectFailed;
        r.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
    }
    return r;
}

#endif

}  // namespace

bool WebClient::AddressAllowed(const std::string& url, std::string& why) {
    // The prefix is 8 characters long, so an address with nothing after it is refused. why is
    // written only when the answer is false.
    if (url.rfind("https://", 0) == 0 && url.size() > 8) return true;
    if (url.rfind("http://", 0) == 0) {
        std::string rest = url.substr(7);
        std::string host;
        if (!rest.empty() && rest[0] == '[') {
            host = rest.substr(0, rest.find(']') == std::string::npos ? rest.size() : rest.find(']') + 1);
        } else {
            host = rest.substr(0, rest.find_first_of(":/?#"));
        }
        if (host.find('@') == std::string::npos &&
            (host == "127.0.0.1" || host == "localhost" || host == "[::1]"))
            return true;
        why = "plain http is only allowed to this machine; use https";
        return false;
    }
    why = "not an http(s) address";
    return false;
}

void WebClient::DownloadString(const std::string& url, [[maybe_unused]] const Limits& limits,
                               std::function<void(Result)> done) {
    Result early;
    std::string why;
    if (!AddressAllowed(url, why)) {
        early.status = Status::BadAddress;
        early.error = why;
    }
#ifdef HEXPILE_HAVE_CURL
    else {
        // url and limits are captured by copy, since the caller's references may be gone when the
        // thread runs. done is moved only on this path, which returns, so the Post at the end
        // still has it.
        Transfers::Get().Start([url, limits, done = std::move(done)]() mutable {
            Result r = Fetch(url, limits);
            MainThreadQueue::Get().Post([r = std::move(r), done = std::move(done)]() mutable {
                if (done) done(std::move(r));
            });
        });
        return;
    }
#else
    else {
        early.status = Status::Unavailable;
        early.error = "no HTTP client in this build";
    }
#endif
    MainThreadQueue::Get().Post([early = std::move(early), done = std::move(done)]() mutable {
        if (done) done(std::move(early));
    });
}

const char* WebClient::Name(Status s) {
    switch (s) {
        case Status::Ok:
            return "ok";
        case Status::Unavailable:
            return "unavailable";
        case Status::BadAddress:
            return "badAddress";
        case Status::ConnectFailed:
            return "connectFailed";
        case Status::Timeout:
            return "timeout";
        case Status::TooLarge:
            return "tooLarge";
        case Status::HttpError:
            return "httpError";
        case Status::Cancelled:
            return "cancelled";
    }
    return "unavailable";
}

}  // namespace sdk
