/*
 * Plays clips on an OpenAL output and gives callers plain source numbers to work with. Play starts
 * a ready clip at once and parks an unfinished one in a waiting table, which Advance checks until
 * the clip is ready, so Advance must be called regularly. The volume table doubles as the register
 * of live sources, and numbers missing from it are ignored. Samples are uploaded on a clip's first
 * start, and the buffers live until the device is destroyed.
 */
#include "platform/openal/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

class OpenALDevice : public AudioDevice {
  public:
    OpenALDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    // Sources go first because OpenAL refuses to delete a buffer still attached to one, and the
    // context has to be current until both are gone. The device can close only after its context
    // is destroyed.
    ~OpenALDevice() override {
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
        // Zero reports the failure; since it never enters volumes_, later calls with it do
        // nothing.
        if (alGetError() != AL_NO_ERROR) return 0;
        volumes_[s] = 1.0f;
        return s;
    }

    void DestroySource(unsigned source) override {
        waiting_.erase(source);
        // The erase count tells a live source from an unknown or already destroyed one.
        if (!volumes_.erase(source)) return;
        ALuint s = source;
        alSourceStop(s);
        alDeleteSources(1, &s);
    }

    void Play(unsigned source, AudioClip& clip, bool loop) override {
        if (!volumes_.count(source) || clip.sampleCount() == 0) return;
        waiting_.erase(source);
        if (!clip.ready()) {
            // Still being rendered: it starts on the first Advance after it is done.
            alSourceStop(source);
            // The weak reference lets the clip be freed while it waits. A second Play on the same
            // source replaces the earlier request.
            waiting_[source] = {clip.weak_from_this(), loop};
            ++plays_;
            return;
        }
        Start(source, clip, loop);
        ++plays_;
    }

    void Advance(float) override {
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            auto clip = it->second.clip.lock();
            if (!clip) {
                it = waiting_.erase(it);
            } else if (clip->ready()) {
                // Both values are copied out before the erase, which invalidates the iterator.
                const unsigned source = it->first;
                const bool loop = it->second.loop;
                it = waiting_.erase(it);
                Start(source, *clip, loop);
                // Start always plays, so a clip that becomes ready during a pause is held here;
                // SetPaused(false) then finds it paused and resumes it.
                if (paused_) alSourcePause(source);
            } else {
                ++it;
            }
        }
    }

    void Start(unsigned source, AudioClip& clip, bool loop) {
        if (clip.deviceBuffer == 0) Upload(clip);
        ALuint s = source;
        // OpenAL rejects a new AL_BUFFER on a playing or paused source, so the stop comes first.
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, static_cast<ALint>(clip.deviceBuffer));
        alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(s);
    }

    void Stop(unsigned source) override {
        waiting_.erase(source);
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
        if (waiting_.count(source)) return true;  // asked to play, starts when its clip is done
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // A source held by the device-wide pause still counts as playing, so it isn't taken for
        // finished.
        return state == AL_PLAYING || (paused_ && state == AL_PAUSED);
    }

    void SetPaused(bool paused) override {
        if (paused == paused_) return;
        paused_ = paused;
        for (auto& [src, vol] : volumes_) {
            ALint state = 0;
            alGetSourcei(src, AL_SOURCE_STATE, &state);
            // Touching just the playing sources, and on resume just the paused ones, keeps
            // finished sounds from starting again.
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
        // The size is in bytes: 1000 samples make 2000. OpenAL copies the data, which is why the
        // clip's samples may be released below.
        alBufferData(b, AL_FORMAT_MONO16, clip.samples().data(),
                     static_cast<ALsizei>(clip.sampleCount() * sizeof(int16_t)), clip.frequency());
        clip.deviceBuffer = b;
        buffers_.push_back(b);
        if (clip.releasable()) clip.ReleaseSamples();
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<unsigned, float> volumes_;
    std::vector<ALuint> buffers_;
    struct Waiting {
        std::weak_ptr<AudioClip> clip;
        bool loop = false;
    };
    std::unordered_map<unsigned, Waiting> waiting_;
    long plays_ = 0;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateOpenALDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Each failure path gives back what was already opened.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenALDevice>(device, context);
}

}  // namespace engine
