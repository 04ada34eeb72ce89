#pragma once

#include "engine/platform/AudioDevice.hpp"

#include <memory>

namespace engine {

class MixerSession;

/// Audio over SDL_mixer. Opening tries the default audio driver (or the one SDL_AUDIODRIVER names) and,
/// when no device opens, SDL's "dummy" driver, which plays silently in real time. Channels are claimed
/// only here, on the main thread; no mixer callback is installed, so the audio thread never calls into
/// the game. Decoded sounds and tracks keep the mixer open until the last of them is gone, so a sound
/// that outlives its SoundSystem is still freed safely.
class SdlAudioDevice final : public AudioDevice {
public:
    /// Opens the mixer; nullptr when neither the default nor the dummy driver opens, or when another
    /// SdlAudioDevice is open (SDL_mixer has one output per program).
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string driver() const override;

    std::shared_ptr<Clip> decodeClip(const std::shared_ptr<const AssetBytes>& bytes) override;
    std::shared_ptr<Track> openTrack(const std::shared_ptr<const AssetBytes>& bytes) override;

    int play(const std::shared_ptr<Clip>& clip, bool looped, double volume) override;
    void setVolume(int channel, double volume) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    bool busy(int channel) const override;
    bool paused(int channel) const override;

    void playMusic(const std::shared_ptr<Track>& track, bool looped, double volume) override;
    void setMusicVolume(double volume) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void haltMusic() override;
    bool musicBusy() const override;
    bool musicPaused() const override;

private:
    explicit SdlAudioDevice(std::shared_ptr<MixerSession> session);
    bool valid(int channel) const;

    std::shared_ptr<MixerSession> session_;
    std::shared_ptr<Track> music_; // the track the mixer streams from
};

} // namespace engine
