#pragma once

#include "engine/platform/AudioDevice.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class SoundSystem;
class Tween;

/// A sound or a music track of a SoundSystem, made by its load() or playMusic(). Rules:
/// - play() starts the sound from its beginning, continues it where it was paused, and does nothing while
///   it plays. A track's play() makes it the music (stopping the music before) unless it is already.
/// - pause() keeps the position; stop() forgets it. playing() is false while paused and after the end.
/// - A fade is a tween of the volume from its present value, on the system's tween manager: it belongs to
///   whoever runs when it starts (a screen's fades end with the screen, without their completion). A new
///   fade cancels the running one, whose completion then never runs. Setting the volume does not cancel a
///   fade, nor does stop(); a fade outlives its sound (its completion still runs).
/// - A sound that is destroyed stops (keep it while it should play; SoundSystem::play() needs no holder).
/// - Every call is harmless once the system is gone.
/// - One whose bytes did not decode is silent: it never plays (a track still becomes the music when
///   played), while volume, fades and the rest keep working.
class Sound : public std::enable_shared_from_this<Sound> {
public:
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& id() const { return id_; }
    bool isMusic() const { return music_; }

    /// Its own volume, 0..1.
    double volume() const { return volume_; }
    void setVolume(double volume);
    /// master × group × own volume.
    double effectiveVolume() const;
    bool looped() const { return looped_; }
    /// Takes effect at the next start.
    void setLooped(bool looped) { looped_ = looped; }

    void play();
    void pause();
    void resume();
    void stop();
    bool playing() const;
    bool paused() const;

    /// Tweens the volume to `to` over `duration` seconds; `onComplete` runs when it gets there.
    std::shared_ptr<Tween> fade(double to, double duration, std::function<void()> onComplete = {});
    /// The volume from 0 to 1.
    std::shared_ptr<Tween> fadeIn(double duration, std::function<void()> onComplete = {});
    /// The volume from its present value to 0.
    std::shared_ptr<Tween> fadeOut(double duration, std::function<void()> onComplete = {});
    /// Cancels the running fade (its completion does not run).
    void cancelFade();
    /// Whether a fade runs.
    bool fading() const;

private:
    friend class SoundSystem;
    /// A sound plays `clip`, music `track`; either is null when the bytes did not decode.
    Sound(std::weak_ptr<SoundSystem> system, std::string id, bool music,
          std::shared_ptr<AudioDevice::Clip> clip, std::shared_ptr<AudioDevice::Track> track, double volume,
          bool looped);

    /// By hand: the play is then no longer resumed by SoundSystem::resume().
    void setPaused(bool pause);
    /// Whether it is paused, when it still holds its channel (or the music); nullopt otherwise.
    std::optional<bool> pausedIfHeld() const;

    std::weak_ptr<SoundSystem> system_;
    std::string id_;
    bool music_;
    std::shared_ptr<AudioDevice::Clip> clip_;
    std::shared_ptr<AudioDevice::Track> track_;
    double volume_;
    bool looped_;
    int channel_ = -1;
    std::uint64_t generation_ = 0; // of the play that claimed the channel (or the music)
    std::shared_ptr<Tween> fade_;
};

} // namespace engine
