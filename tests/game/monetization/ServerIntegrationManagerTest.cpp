/*
 * Checks how the remote ad configuration is fetched, validated and turned into typed data. The
 * first tests hand text straight to ParseServerDataAds, which fills a record of strings or rejects
 * the whole document, and ToMonetizationData then converts that record to numbers and booleans.
 * The download tests fetch from a loopback server while the test steps the engine, since the
 * answer is delivered on the stepping thread. Across both, a rejected document yields an empty
 * record, and the manager goes on holding the last good one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "LoopbackHttpServer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/monetization/ServerIntegrationManager.h"
#include "sdk/MainThreadQueue.h"

namespace {

using S = ServerIntegrationManager::ServerDataAds;
using Status = ServerIntegrationManager::Status;
using WebStatus = sdk::WebClient::Status;

// A document with every member set to a valid value.
nlohmann::json FullDocument() {
    nlohmann::json d = nlohmann::json::object();
    // Built from the member table, so a newly added member gets a valid value here without a
    // change to the test.
    for (const S::Member& m : S::Members()) d[m.name] = m.kind == S::Kind::Priority ? "1" : "false";
    // These three differ from the filler so that a conversion that mixed up members would be
    // noticed. The capital T also shows that the spelling "True" is accepted.
    d["isTesting"] = "True";
    d["PR2"] = "2";
    d["MainMenuB"] = "true";
    return d;
}

// Positions are pinned as well as names. isTesting at index 0 and 26 slots from index 1 put the
// next switch at 27; the 41 entries from there to index 67 complete the 68.
TEST(ServerDataAdsTest, HasEveryPropertyInDeclarationOrderAndStartsEmpty) {
    const auto& members = S::Members();
    ASSERT_EQ(members.size(), 68u);  // 26 priority slots, 42 switches
    EXPECT_STREQ(members.front().name, "isTesting");
    EXPECT_STREQ(members[1].name, "PI1");
    EXPECT_STREQ(members[27].name, "PlayBtnInt");
    EXPECT_STREQ(members[34].name, "RewardedVideo");
    EXPECT_STREQ(members[36].name, "FirstSceneB");
    EXPECT_STREQ(members.back().name, "OtherSceneBB");
    const S fresh;
    // Each table entry holds a pointer to its string member, which lets one loop reach every field
    // of the record.
    for (const auto& m : members) EXPECT_TRUE((fresh.*(m.text)).empty()) << m.name;
}

// Follows values through both stages: parsing keeps the text as sent ("True", "2"), and only the
// conversion makes it true and 2.
TEST(ServerDataAdsTest, AGoodDocumentBecomesTheTypedRecord) {
    S record;
    std::string error;
    ASSERT_EQ(ServerIntegrationManager::ParseServerDataAds(FullDocument().dump(), record, error), Status::Ok)
        << error;
    EXPECT_EQ(record.isTesting, "True");
    EXPECT_EQ(record.PR2, "2");
    ServerIntegrationManager m;
    const DravellMonetization::MonetizationData d = m.ToMonetizationData(record);
    EXPECT_TRUE(d.isTesting);
    EXPECT_EQ(d.PI1, 1);
    EXPECT_EQ(d.PR2, 2);
    EXPECT_EQ(d.PBB6, 1);
    EXPECT_TRUE(d.MainMenuB);
    EXPECT_FALSE(d.GamePlayB);
}

// A missing member is not an error: its text stays empty and converts to 0. An unknown member is
// skipped whatever its type, here an array.
TEST(ServerDataAdsTest, MissingMembersStayEmptyAndUnknownOnesAreIgnored) {
    S record;
    std::string error;
    ASSERT_EQ(ServerIntegrationManager::ParseServerDataAds(R"({"PB1": "1", "somethingNew": [1, 2]})", record,
                                                           error),
              Status::Ok);
    EXPECT_EQ(record.PB1, "1");
    EXPECT_TRUE(record.PI1.empty());
    ServerIntegrationManager m;
    EXPECT_EQ(m.ToMonetizationData(record).PI1, 0);
}

// One bad member is enough to reject the document, and the error must name it. Slots refuse signs,
// fractions, spaces and numbers out of range ("2" passes elsewhere, "7" does not); switches refuse
// words other than true and false.
TEST(ServerDataAdsTest, EveryMemberIsCheckedBeforeAnythingIsUsed) {
    struct Case {
        const char* text;
        Status status;
        const char* mentions;
    };
    const Case cases[] = {
        {"", Status::NotJson, "empty"},
        {"{\"PI1\": ", Status::NotJson, "not JSON"},
        {"[1, 2]", Status::Invalid, "not a JSON object"},
        {R"({"PI1": "7"})", Status::Invalid, "PI1"},
        {R"({"PI1": "-1"})", Status::Invalid, "PI1"},
        {R"({"PB3": "1.5"})", Status::Invalid, "PB3"},
        {R"({"PR1": " 1"})", Status::Invalid, "PR1"},
        {R"({"PR7": "99999999999999999999"})", Status::Invalid, "PR7"},
        {R"({"MainMenuB": "yes"})", Status::Invalid, "MainMenuB"},
        {R"({"isTesting": {"a": 1}})", Status::Invalid, "isTesting"},
        {R"({"FailInt": 1.5})", Status::Invalid, "FailInt"},
        {R"({"OtherSceneBB": "falsefalsefalsefalse"})", Status::Invalid, "OtherSceneBB"},
    };
    for (const Case& c : cases) {
        S record;
        // Filled beforehand so that the emptiness check below proves the parser cleared the
        // record, rather than finding it untouched.
        record.PI1 = "stale";
        std::string error;
        EXPECT_EQ(ServerIntegrationManager::ParseServerDataAds(c.text, record, error), c.status) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
        EXPECT_TRUE(record.PI1.empty()) << "a rejected document leaves a fresh record: " << c.text;
    }
    // The JSON reader takes a NUL byte for the end of the text: a good document with bytes after
    // one is not the document that was sent, and does not parse.
    for (const std::string& text : {std::string("{\"PI1\": \"1\"}\0{\"PI1\": \"9\"}", 26),
                                    std::string("{\"PI1\": \"1\"}\0", 13), std::string("\0", 1)}) {
        // The texts are built with explicit lengths because a string made from a plain literal
        // would stop at the first NUL. The second is the 12 characters of a valid document plus
        // one NUL, 13 in all.
        S record;
        std::string error;
        EXPECT_EQ(ServerIntegrationManager::ParseServerDataAds(text, record, error), Status::NotJson);
        EXPECT_NE(error.find("NUL"), std::string::npos) << error;
        EXPECT_TRUE(record.PI1.empty());
    }
    // Numbers and booleans written as JSON values are read as their text.
    S record;
    std::string error;
    EXPECT_EQ(ServerIntegrationManager::ParseServerDataAds(R"({"PI1": 2, "AppOpen": true})", record, error),
              Status::Ok);
    EXPECT_EQ(record.PI1, "2");
    EXPECT_EQ(record.AppOpen, "true");
}

TEST(ServerDataAdsTest, AnOversizedDocumentIsRefusedUnread) {
    // The padding alone is as long as the limit, so the whole text exceeds it whatever its value.
    // The document is otherwise valid, with an unknown member that would be ignored, so size is
    // the only reason to refuse it.
    std::string big = "{\"PI1\": \"1\", \"pad\": \"" +
                      std::string(ServerIntegrationManager::kMaxDocumentBytes, ' ') + "\"}";
    S record;
    std::string error;
    EXPECT_EQ(ServerIntegrationManager::ParseServerDataAds(big, record, error), Status::Invalid);
    EXPECT_NE(error.find("larger"), std::string::npos);
}

// Downloads from a real server on this machine, while the engine keeps stepping frames.
class AdConfigDownloadTest : public ::testing::Test {
  protected:
    // The main-thread queue is installed on the engine before any download starts, as Load()
    // relies on engine steps to bring the answer. The time-outs are cut to 1 s to keep the
    // time-out cases short.
    void SetUp() override {
        sdk::MainThreadQueue::Install(engine);
        manager = engine.CreateGameObject("Server")->AddComponent<ServerIntegrationManager>();
        limits = ServerIntegrationManager::DefaultLimits();
        limits.timeoutSeconds = 1.0;
        limits.connectTimeoutSeconds = 1.0;
    }

    // Steps frames until the answer is in (at most 60 s of real time, far beyond any time-out
    // given); the frame count shows the game kept running meanwhile.
    ServerIntegrationManager::DownloadResult<S> Load(const std::string& url) {
        bool done = false;
        ServerIntegrationManager::DownloadResult<S> out;
        std::thread::id answeredOn;
        manager->LoadAdConfig(
            url,
            [&](const auto& r) {
                // The result is copied out because it arrives by reference and is inspected after
                // the callback has returned.
                out = r;
                done = true;
                answeredOn = std::this_thread::get_id();
            },
            limits);
        // Reset for each call, so the count covers one download even when a test makes several.
        frames = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done && std::chrono::steady_clock::now() < end) {
            // The 0.016 s is game time handed to the engine, while the sleep below lets about 5 ms
            // of real time pass for the network. The two are independent.
            engine.Step(0.016f);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(done) << url;
        // This thread is the one that steps the engine, so equality means the answer came back to
        // the main thread.
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
        return out;
    }

    engine::Engine engine;
    // A plain pointer to a component created on an engine object; the tests never delete it.
    ServerIntegrationManager* manager = nullptr;
    sdk::WebClient::Limits limits;
    LoopbackHttpServer server;
    int frames = 0;
};

// Success stores two forms of the same document: the record of strings and the typed data made
// from it.
TEST_F(AdConfigDownloadTest, AGoodDocumentIsKeptAsTheLastGoodRecord) {
    server.body = FullDocument().dump();
    auto r = Load(server.url());
    EXPECT_EQ(r.status, Status::Ok) << r.error;
    ASSERT_TRUE(manager->lastGood);
    EXPECT_EQ(manager->lastGood->PR2, "2");
    ASSERT_TRUE(manager->lastGoodData);
    EXPECT_TRUE(manager->lastGoodData->MainMenuB);
}

TEST_F(AdConfigDownloadTest, EveryFailureIsAnExplicitResultAndKeepsTheLastGoodRecord) {
    server.body = FullDocument().dump();
    // A good record has to be in place first, otherwise there would be nothing for the failures
    // below to preserve.
    ASSERT_EQ(Load(server.url()).status, Status::Ok);

    // A result carries two verdicts: download is the transfer's and status is the overall one.
    // When the transfer fails, status is DownloadFailed; when it succeeds, status comes from the
    // parser, so an empty body is an Ok download but NotJson.
    struct Case {
        LoopbackHttpServer::Mode mode;
        const char* body;
        Status status;
        WebStatus download;
    };
    const Case cases[] = {
        {LoopbackHttpServer::Mode::Slow, "{}", Status::DownloadFailed, WebStatus::Timeout},
        {LoopbackHttpServer::Mode::Silent, "{}", Status::DownloadFailed, WebStatus::Timeout},
        {LoopbackHttpServer::Mode::Huge, "{}", Status::DownloadFailed, WebStatus::TooLarge},
        {LoopbackHttpServer::Mode::HugeDeclared, "{}", Status::DownloadFailed, WebStatus::TooLarge},
        {LoopbackHttpServer::Mode::Truncated, "{}", Status::DownloadFailed, WebStatus::ConnectFailed},
        {LoopbackHttpServer::Mode::Status500, "{}", Status::DownloadFailed, WebStatus::HttpError},
        {LoopbackHttpServer::Mode::Ok, "{\"PI1\": \"1\",", Status::NotJson, WebStatus::Ok},
        {LoopbackHttpServer::Mode::Ok, "{\"PI1\": \"9\"}", Status::Invalid, WebStatus::Ok},
        {LoopbackHttpServer::Mode::Ok, "", Status::NotJson, WebStatus::Ok},
    };
    for (const Case& c : cases) {
        server.mode = c.mode;
        server.body = c.body;
        // Only the cases about time-outs depend on one: a 1 s time-out against an answer held
        // for 3 s (or never given) cannot end any other way. Every other answer comes at once,
        // and gets a time-out no loaded machine reaches, so it cannot turn into a time-out.
        const bool aboutTimeOuts =
            c.mode == LoopbackHttpServer::Mode::Slow || c.mode == LoopbackHttpServer::Mode::Silent;
        limits.timeoutSeconds = aboutTimeOuts ? 1.0 : 30.0;
        limits.connectTimeoutSeconds = aboutTimeOuts ? 1.0 : 30.0;
        server.delaySeconds = 3.0;
        auto r = Load(server.url());
        EXPECT_EQ(r.status, c.status) << static_cast<int>(c.mode) << " " << r.error;
        EXPECT_EQ(r.download, c.download) << static_cast<int>(c.mode) << " " << r.error;
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.record.PR2.empty()) << "a failed download yields a fresh record";
        // lastStatus follows the latest attempt, even a failed one, while lastGood moves only on
        // success.
        EXPECT_EQ(manager->lastStatus, c.status);
        ASSERT_TRUE(manager->lastGood);
        EXPECT_EQ(manager->lastGood->PR2, "2") << "the last good record survives";
    }
    // A whole good document followed by a NUL and more bytes replaces nothing.
    nlohmann::json other = FullDocument();
    // Set apart from the "2" already held, so that a document accepted by mistake would show up in
    // the last check.
    other["PR2"] = "0";
    server.mode = LoopbackHttpServer::Mode::Ok;
    // The length 9 counts the NUL and the eight letters after it; without it the appended string
    // would be empty and the body a good document.
    server.body = other.dump() + std::string("\0trailing", 9);
    limits.timeoutSeconds = limits.connectTimeoutSeconds = 30.0;
    auto r = Load(server.url());
    EXPECT_EQ(r.status, Status::NotJson) << r.error;
    EXPECT_EQ(manager->lastGood->PR2, "2");
}

TEST_F(AdConfigDownloadTest, ASlowServerNeverHoldsUpAFrame) {
    server.mode = LoopbackHttpServer::Mode::Slow;
    // Half a second stays under the fixture's 1 s time-out, so the answer is late but still
    // succeeds. At 5 ms a frame that wait could hold about 100 frames; asking for 20 leaves room
    // for a busy machine.
    server.delaySeconds = 0.5;
    server.body = FullDocument().dump();
    auto r = Load(server.url());
    EXPECT_EQ(r.status, Status::Ok) << r.error;
    // Half a second of waiting at ~5 ms a frame: the loop went on stepping throughout.
    EXPECT_GE(frames, 20);
}

// Both addresses use plain http. The loopback one gets as far as connecting and fails there, while
// the other host is turned down as a bad address.
TEST_F(AdConfigDownloadTest, NoServerAndBadAddressesAreResultsToo) {
    auto closed = Load("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/ads.json");
    EXPECT_EQ(closed.status, Status::DownloadFailed);
    EXPECT_EQ(closed.download, WebStatus::ConnectFailed);
    auto plain = Load("http://config.example.com/ads.json");
    EXPECT_EQ(plain.download, WebStatus::BadAddress);
    // Neither address is the fixture's own server, so it must have seen no request, and with no
    // success there is no last good record either.
    EXPECT_EQ(server.requests.load(), 0);
    EXPECT_FALSE(manager->lastGood);
}

}  // namespace
