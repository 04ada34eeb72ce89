#pragma once

#include "engine/assets/AssetBytes.hpp"

#include <memory>
#include <string>

namespace engine {

/// The audio output under the SoundSystem: decoded sounds played on numbered channels and one music
/// stream. Main thread only. Volumes are fractions 0..1 that the SoundSystem has already multiplied out.
/// A channel counts as busy while it plays or is paused; a sound that ended frees its channel, and only
/// `play` claims channels, so whoever started a channel can tell from the main thread whether it is still
/// theirs.
class AudioDevice {
public:
    /// A decoded sound; shared by every play of it.
    class Clip {
    public:
        virtual ~Clip() = default;
    };
    /// A music track, streamed from its bytes, which it keeps alive.
    class Track {
    public:
        virtual ~Track() = default;
    };

    virtual ~AudioDevice() = default;

    /// The driver that plays ("pulseaudio", "dummy", ...); empty when nothing plays.
    virtual std::string driver() const = 0;

    /// Throw std::runtime_error when the bytes are not audio they can read.
    virtual std::shared_ptr<Clip> decodeClip(const std::shared_ptr<const AssetBytes>& bytes) = 0;
    virtual std::shared_ptr<Track> openTrack(const std::shared_ptr<const AssetBytes>& bytes) = 0;

    /// Starts `clip` from its beginning on a free channel; the channel, or -1 when none is free.
    virtual int play(const std::shared_ptr<Clip>& clip, bool looped, double volume) = 0;
    virtual void setVolume(int channel, double volume) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void halt(int channel) = 0;
    virtual bool busy(int channel) const = 0;
    virtual bool paused(int channel) const = 0;

    /// Replaces the music with `track`, started from its beginning (and not paused).
    virtual void playMusic(const std::shared_ptr<Track>& track, bool looped, double volume) = 0;
    virtual void setMusicVolume(double volume) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void haltMusic() = 0;
    virtual bool musicBusy() const = 0;
    virtual bool musicPaused() const = 0;
};

/// The platform's audio output (SDL_mixer): the default device, else SDL's silent "dummy" driver; nullptr
/// when neither opens or another device is open.
std::unique_ptr<AudioDevice> openAudioDevice();

} // namespace engine
