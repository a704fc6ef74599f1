#pragma once

#include <memory>

namespace engine {

class AudioClip;

// The mixer behind AudioSource. The desktop and web builds use OpenAL (src/platform/openal);
// tests and `sim` use NullAudioDevice, which keeps the same bookkeeping without a sound card.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    virtual unsigned CreateSource() = 0;
    virtual void DestroySource(unsigned source) = 0;
    virtual void Play(unsigned source, AudioClip& clip, bool loop) = 0;
    virtual void Stop(unsigned source) = 0;
    virtual void SetVolume(unsigned source, float volume) = 0;
    virtual bool IsPlaying(unsigned source) = 0;
    // Pausing everything at once: the window lost focus or the page was hidden.
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;
    // Advances the device's clock; the null device ends one-shots by it.
    virtual void Advance(float unscaledDt) { (void)unscaledDt; }
    // Total number of Play calls, for tests and the sim dump.
    virtual long playCount() const = 0;

    // The device the engine plays through. Defaults to a NullAudioDevice (both defined in
    // NullAudioDevice.cpp, beside the device they fall back to).
    static AudioDevice& Current();
    // Installs a device (the platform does this at start); nullptr goes back to the null device.
    static void Install(std::unique_ptr<AudioDevice> device);
};

}  // namespace engine
