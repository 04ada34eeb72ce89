#pragma once

#include "engine/platform/AudioDevice.hpp"

#include <vector>

namespace engine {

/// Plays nothing but keeps the states, so the game runs the same without audio: looped sounds and music
/// stay busy until halted, sounds and music that do not loop end at once. Bytes are not checked.
class SilentAudioDevice final : public AudioDevice {
public:
    std::string driver() const override { return {}; }

    std::shared_ptr<Clip> decodeClip(const std::shared_ptr<const AssetBytes>& bytes) override;
    std::shared_ptr<Track> openTrack(const std::shared_ptr<const AssetBytes>& bytes) override;

    int play(const std::shared_ptr<Clip>& clip, bool looped, double volume) override;
    void setVolume(int, double) override {}
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    bool busy(int channel) const override;
    bool paused(int channel) const override;

    void playMusic(const std::shared_ptr<Track>& track, bool looped, double volume) override;
    void setMusicVolume(double) override {}
    void pauseMusic() override { musicPaused_ = musicBusy_; }
    void resumeMusic() override { musicPaused_ = false; }
    void haltMusic() override { musicBusy_ = musicPaused_ = false; }
    bool musicBusy() const override { return musicBusy_; }
    bool musicPaused() const override { return musicPaused_; }

private:
    struct Channel {
        bool busy = false;
        bool paused = false;
    };
    Channel* at(int channel);
    const Channel* at(int channel) const;

    std::vector<Channel> channels_;
    bool musicBusy_ = false;
    bool musicPaused_ = false;
};

} // namespace engine
