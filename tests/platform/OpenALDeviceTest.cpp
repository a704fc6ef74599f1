#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "platform/openal/OpenALDevice.h"

// Runs on OpenAL Soft's null output (ALSOFT_DRIVERS=null, as `make test` sets): a real device
// and real sources, no sound card.
namespace {
std::unique_ptr<engine::AudioDevice> Device() {
    return engine::CreateOpenALDevice();
}
}  // namespace

// A clip still being rendered counts as playing from the call on, starts when it is ready (at
// the next Advance), and does not start at all when it was stopped or replaced meanwhile.
TEST(OpenALDevice, AClipStillRenderingStartsWhenReady) {
    auto device = Device();
    if (!device) GTEST_SKIP() << "no OpenAL output could be opened";
    const unsigned music = device->CreateSource(), other = device->CreateSource();
    auto pending = std::make_shared<engine::AudioClip>("Tune", 8000, std::size_t{8000});
    auto ready = std::make_shared<engine::AudioClip>("Tick", 8000, std::vector<int16_t>(800, 1000));

    device->Play(music, *pending, true);
    device->Play(other, *pending, false);
    EXPECT_TRUE(device->IsPlaying(music));
    device->Advance(0.016f);
    EXPECT_TRUE(device->IsPlaying(music)) << "still waiting for its samples";
    device->Stop(other);
    EXPECT_FALSE(device->IsPlaying(other));

    pending->SetSamples(std::vector<int16_t>(8000, 500));
    device->Advance(0.016f);
    EXPECT_TRUE(device->IsPlaying(music));
    EXPECT_TRUE(pending->samples().empty()) << "the device holds them now";
    EXPECT_FLOAT_EQ(pending->length(), 1.0f);
    const unsigned tick = device->CreateSource();
    device->Play(tick, *ready, false);
    EXPECT_EQ(ready->samples().size(), 800u) << "a clip made whole keeps its samples";
    EXPECT_FALSE(device->IsPlaying(other)) << "stopped before the clip was ready: stays silent";

    // Replaced by a ready clip before the pending one is done: the ready one plays, and the
    // pending one does not take over later.
    auto second = std::make_shared<engine::AudioClip>("Tune2", 8000, std::size_t{80000});
    device->Play(other, *second, true);
    device->Play(other, *ready, true);
    second->SetSamples(std::vector<int16_t>(80000, 7));
    device->Advance(0.016f);
    EXPECT_TRUE(device->IsPlaying(other));
    EXPECT_EQ(device->playCount(), 5);

    // A clip gone before it was ready is forgotten.
    const unsigned third = device->CreateSource();
    {
        auto gone = std::make_shared<engine::AudioClip>("Gone", 8000, std::size_t{100});
        device->Play(third, *gone, false);
    }
    device->Advance(0.016f);
    EXPECT_FALSE(device->IsPlaying(third));
}
