/*
 * Runs a table of addresses through the client's check, which accepts https with a host, and plain
 * http only to loopback.
 */
#include <gtest/gtest.h>

#include "sdk/WebClient.h"

namespace {

TEST(WebClientTest, PlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://config.example.com/ads.json", true},
        {"http://127.0.0.1:8080/ads.json", true},
        {"http://localhost/ads.json", true},
        {"http://[::1]:9000/x", true},
        {"http://config.example.com/ads.json", false},
        {"http://127.0.0.1.example.com/ads.json", false},
        {"http://user@127.0.0.1/ads.json", false},
        {"ftp://127.0.0.1/ads.json", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Fresh for each case, because a reason left from an earlier refusal would fail the next
        // allowed address: the text must be empty exactly when allowed.
        std::string why;
        EXPECT_EQ(sdk::WebClient::AddressAllowed(c.url, why), c.allowed) << c.url;
        EXPECT_EQ(why.empty(), c.allowed) << c.url;
    }
}

}  // namespace
