/*
 * Covers the answers of network checks, the counting of haptic pulses and the asking of the
 * tracking question. All three keep static state shared by the whole process, so each test has to
 * reset what it uses: the fixture does it for reachability, the other tests do it themselves.
 * Probe, motor and presenter are passed in as callbacks that capture test locals by reference, so
 * they must not be called once the test body has ended.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "sdk/Haptics.h"
#include "sdk/Reachability.h"
#include "sdk/TrackingAuthorization.h"

namespace {

using Network = sdk::DeviceOptions::Network;

// Each call counts as a check and, in flaky mode, uses up answers of the seeded sequence, so
// comparing two runs needs a reset between them.
std::vector<bool> Checks(int n) {
    std::vector<bool> out;
    for (int i = 0; i < n; ++i) out.push_back(sdk::Reachability::IsReachable());
    return out;
}

class ReachabilityTest : public ::testing::Test {
  protected:
    // Runs even when an assertion ended the test early, so a mode or probe cannot leak into the
    // next test.
    void TearDown() override {
        sdk::DeviceOptions::Current() = sdk::DeviceOptions{};
        sdk::Reachability::SetProbe(nullptr);
        sdk::Reachability::Reset();
    }
    void UseMode(Network n, std::uint32_t seed = 7) {
        sdk::DeviceOptions::Current().network = n;
        sdk::DeviceOptions::Current().seed = seed;
        // Comes after the options are set, so the new run begins from them: the counters return to
        // 0 and the flaky sequence restarts from its seed. Without it the offline run below would
        // report 10 checks, not 5.
        sdk::Reachability::Reset();
    }
};

TEST_F(ReachabilityTest, FixedModesAnswerAsGiven) {
    UseMode(Network::Online);
    EXPECT_EQ(Checks(5), std::vector<bool>(5, true));
    UseMode(Network::Offline);
    EXPECT_EQ(Checks(5), std::vector<bool>(5, false));
    const auto state = sdk::Reachability::State();
    EXPECT_EQ(state["mode"], "offline");
    EXPECT_EQ(state["checks"], 5);
    EXPECT_EQ(state["unreachable"], 5);
}

TEST_F(ReachabilityTest, AutoAsksTheProbeAndIsOnlineWithoutOne) {
    UseMode(Network::Auto);
    EXPECT_TRUE(sdk::Reachability::IsReachable());
    bool online = false;
    sdk::Reachability::SetProbe([&] { return online; });
    EXPECT_FALSE(sdk::Reachability::IsReachable());
    // Changing the captured variable is enough, which shows that the probe is asked again and its
    // earlier answer is not kept.
    online = true;
    EXPECT_TRUE(sdk::Reachability::IsReachable());
}

TEST_F(ReachabilityTest, FlakyMixesAnswersAndRepeatsForASeed) {
    UseMode(Network::Flaky, 42);
    const auto a = Checks(300);
    UseMode(Network::Flaky, 42);
    EXPECT_EQ(Checks(300), a);
    int down = 0;
    for (bool up : a) down += !up;
    // A third of 300 is 100, and the bounds accept 61 to 139. The seed is fixed, so the count does
    // not vary from run to run.
    EXPECT_GT(down, 60);  // about a third
    EXPECT_LT(down, 140);
    UseMode(Network::Flaky, 43);
    EXPECT_NE(Checks(300), a);
    // The script switches modes mid-run.
    sdk::Reachability::SetMode(Network::Offline);
    EXPECT_FALSE(sdk::Reachability::IsReachable());
}

TEST(HapticsTest, CountsPulsesAndDrivesTheMotor) {
    sdk::Haptics::Reset();
    std::vector<int> motor;
    sdk::Haptics::SetMotor([&](int ms) { motor.push_back(ms); });
    sdk::Haptics::LightPulse();
    sdk::Haptics::LightPulse();
    EXPECT_EQ(sdk::Haptics::pulses(), 2);
    ASSERT_EQ(motor.size(), 2u);
    EXPECT_GT(motor[0], 0);
    // Pulses are counted with or without a motor: the next one brings the total to 3.
    sdk::Haptics::SetMotor(nullptr);
    sdk::Haptics::LightPulse();
    EXPECT_EQ(sdk::Haptics::pulses(), 3);
    sdk::Haptics::Reset();
    EXPECT_EQ(sdk::Haptics::pulses(), 0);
}

TEST(TrackingAuthorizationTest, AsksOnceThenAnswersWhatWasDecided) {
    using Status = sdk::TrackingAuthorization::Status;
    // The kept answer goes before the reset, since one left in the store would be taken up and the
    // presenter never asked.
    engine::PlayerPrefs::DeleteKey(sdk::TrackingAuthorization::kAnswerKey);
    sdk::TrackingAuthorization::Reset();
    sdk::TrackingAuthorization::Callback pending;
    int shown = 0;
    sdk::TrackingAuthorization::SetPresenter([&](sdk::TrackingAuthorization::Callback cb) {
        ++shown;
        // Holding the callback keeps the question open until the test answers it.
        pending = std::move(cb);
    });
    std::vector<Status> answers;
    sdk::TrackingAuthorization::Request([&](Status s) { answers.push_back(s); });
    EXPECT_TRUE(answers.empty()) << "no answer before the player chose";
    pending(Status::Denied);
    sdk::TrackingAuthorization::Request([&](Status s) { answers.push_back(s); });
    // The second request is answered at once from the decision, so two requests show one question.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(answers, (std::vector<Status>{Status::Denied, Status::Denied}));
    EXPECT_EQ(sdk::TrackingAuthorization::requests(), 2);

    // A later run on the same store: the kept answer, without asking.
    sdk::TrackingAuthorization::Reset();
    EXPECT_EQ(engine::PlayerPrefs::GetString(sdk::TrackingAuthorization::kAnswerKey), "denied");
    EXPECT_EQ(sdk::TrackingAuthorization::status(), Status::Denied);
    sdk::TrackingAuthorization::Request([&](Status s) { answers.push_back(s); });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(answers.back(), Status::Denied);

    // A fresh device without a presenter: nothing can be asked, not determined, nothing kept.
    engine::PlayerPrefs::DeleteKey(sdk::TrackingAuthorization::kAnswerKey);
    sdk::TrackingAuthorization::SetPresenter(nullptr);
    sdk::TrackingAuthorization::Reset();
    sdk::TrackingAuthorization::Request([&](Status s) { answers.push_back(s); });
    EXPECT_EQ(answers.back(), Status::NotDetermined);
    // Nothing is stored, so "not determined" does not stand in for a decision in a later run.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(sdk::TrackingAuthorization::kAnswerKey));
}

}  // namespace
