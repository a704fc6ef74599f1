/*
 * Plays clips through one OpenAL device and context. Sources are named by number and looked up in
 * volumes_ before use, so an unknown name, or the 0 of a failed CreateSource, is ignored. A clip's
 * samples are uploaded on its first Play and the buffer name is kept in the clip, while the device
 * owns the buffer and frees it.
 */
#include "platform/openal/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

class OpenALDevice : public AudioDevice {
  public:
    OpenALDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    ~OpenALDevice() override {
        // Sources go first because a buffer still attached to a source cannot be deleted. The
        // context must be released before it is destroyed, and the device is closed last.
        for (auto& [src, vol] : volumes_) {
            ALuint s = src;
            alSourceStop(s);
            alDeleteSources(1, &s);
        }
        for (ALuint b : buffers_) alDeleteBuffers(1, &b);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    unsigned CreateSource() override {
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        volumes_[s] = 1.0f;
        return s;
    }

    void DestroySource(unsigned source) override {
        // Erasing first makes a second call for the same source do nothing.
        if (!volumes_.erase(source)) return;
        ALuint s = source;
        alSourceStop(s);
        alDeleteSources(1, &s);
    }

    void Play(unsigned source, AudioClip& clip, bool loop) override {
        if (!volumes_.count(source) || clip.sampleCount() == 0) return;
        if (clip.deviceBuffer == 0) Upload(clip);
        ALuint s = source;
        // OpenAL refuses a new buffer on a playing or paused source, so it is stopped first.
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, static_cast<ALint>(clip.deviceBuffer));
        alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(s);
        ++plays_;
    }

    void Stop(unsigned source) override {
        if (volumes_.count(source)) alSourceStop(source);
    }

    void SetVolume(unsigned source, float volume) override {
        auto it = volumes_.find(source);
        if (it == volumes_.end()) return;
        it->second = volume;
        alSourcef(source, AL_GAIN, volume);
    }

    bool IsPlaying(unsigned source) override {
        if (!volumes_.count(source)) return false;
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // Sources held by SetPaused still count as playing, since they will resume.
        return state == AL_PLAYING || (paused_ && state == AL_PAUSED);
    }

    void SetPaused(bool paused) override {
        if (paused == paused_) return;
        paused_ = paused;
        // Only playing sources are paused and only paused ones resumed, so finished sounds do not
        // start again.
        for (auto& [src, vol] : volumes_) {
            ALint state = 0;
            alGetSourcei(src, AL_SOURCE_STATE, &state);
            if (paused && state == AL_PLAYING) alSourcePause(src);
            if (!paused && state == AL_PAUSED) alSourcePlay(src);
        }
    }

    bool paused() const override { return paused_; }
    long playCount() const override { return plays_; }

  private:
    void Upload(AudioClip& clip) {
        ALuint b = 0;
        alGenBuffers(1, &b);
        // The size is in bytes: 1000 samples of 16 bits make 2000.
        alBufferData(b, AL_FORMAT_MONO16, clip.samples().data(),
                     static_cast<ALsizei>(clip.sampleCount() * sizeof(int16_t)), clip.frequency());
        clip.deviceBuffer = b;
        buffers_.push_back(b);
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<unsigned, float> volumes_;
    std::vector<ALuint> buffers_;
    long plays_ = 0;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateOpenALDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context belongs to the device and has to go before the device is closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenALDevice>(device, context);
}

}  // namespace engine
