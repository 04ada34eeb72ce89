/*
 * Implements a handle over either one playback channel or the system's single music slot. It
 * reaches the SoundSystem through a weak pointer, so every call does nothing once the system is
 * gone. Before touching the device, each operation checks that the handle still owns its place:
 * for a sound, its recorded (channel, generation) pair; for music, the system's music slot and
 * generation. A stale handle therefore never drives a channel that a later play has reused. Fades
 * are tweens on the system's tween manager that reach back through a weak pointer and call
 * setVolume, so a fade never keeps its sound alive.
 */
#include "engine/Sound.hpp"

#include "engine/SoundSystem.hpp"
#include "engine/TweenManager.hpp"

#include <optional>
#include <stdexcept>
#include <tuple>

namespace engine {

Sound::Sound(std::weak_ptr<SoundSystem> system, std::string id, bool music,
             std::shared_ptr<AudioDevice::Clip> clip, std::shared_ptr<AudioDevice::Track> track,
             double volume, bool looped)
    : system_(std::move(system)), id_(std::move(id)), music_(music), clip_(std::move(clip)),
      track_(std::move(track)), volume_(volume), looped_(looped) {}

Sound::~Sound() {
    // A sound nobody holds any more falls silent (the music is held by its system while it is the music).
    if (!isMusic())
        stop();
}

void Sound::setVolume(double volume) {
    // The clamped value is stored even when the system is gone or nothing plays, because the next
    // start reads volume_.
    volume_ = SoundSystem::clampVolume(volume);
    auto system = system_.lock();
    if (!system)
        return;
    if (isMusic()) {
        // A track that another track has replaced keeps its stored volume without changing the
        // level of the music now playing.
        if (system->holdsMusic(*this))
            system->device_->setMusicVolume(system->musicLevel(volume_));
    } else if (system->holds(channel_, generation_)) {
        // setOwnVolume also records the own volume on the channel, so a later master or group
        // change recomputes the level from it.
        system->setOwnVolume(channel_, volume_);
    }
}

double Sound::effectiveVolume() const {
    auto system = system_.lock();
    if (!system)
        return 0;
    // Example: master 0.5, sound group 0.8 and own volume 0.5 give 0.5 × 0.8 × 0.5 = 0.2.
    return isMusic() ? system->musicLevel(volume_) : system->soundLevel(volume_);
}

void Sound::play() {
    auto system = system_.lock();
    if (!system)
        return;
    if (isMusic()) {
        // A track that does not hold the music is restarted from its beginning through startMusic,
        // which halts the previous music.
        if (!system->holdsMusic(*this))
            system->startMusic(*this);
        else if (system->device_->musicPaused())
            resume();
        return;
    }
    // Still owning the channel means it is either playing, so nothing happens, or paused, so it
    // resumes in place.
    if (system->holds(channel_, generation_)) {
        if (system->device_->paused(channel_))
            resume();
        return;
    }
    // A null clip (bytes that did not decode) never claims a channel. When no channel is free,
    // start returns {-1, 0}, which holds() always rejects.
    if (clip_)
        std::tie(channel_, generation_) = system->start(clip_, looped_, volume_);
}

void Sound::pause() {
    setPaused(true);
}

void Sound::resume() {
    setPaused(false);
}

void Sound::setPaused(bool pause) {
    auto system = system_.lock();
    if (!system)
        return;
    AudioDevice& device = *system->device_;
    if (isMusic()) {
        if (!system->holdsMusic(*this))
            return;
        pause ? device.pauseMusic() : device.resumeMusic();
        // Clearing the pause-all mark means a later SoundSystem::resume() or stopPaused() leaves
        // this hand-set state alone.
        system->musicPausedByAll_ = 0;
    } else if (system->holds(channel_, generation_)) {
        pause ? device.pause(channel_) : device.resume(channel_);
        // Removes this play from the pause-all list, for the same reason as the music case above.
        system->forgetPaused(channel_, generation_);
    }
}

void Sound::stop() {
    auto system = system_.lock();
    if (!system)
        return;
    if (isMusic()) {
        if (system->holdsMusic(*this))
            system->device_->haltMusic();
        return;
    }
    if (system->holds(channel_, generation_)) {
        system->device_->halt(channel_);
        system->forgetPaused(channel_, generation_);
    }
    // The pair is reset even when the channel was already lost, so the next play() starts anew;
    // generation 0 never holds.
    channel_ = -1;
    generation_ = 0;
}

// Yields nullopt once the play has finished, been halted or had its channel reused, so playing()
// and paused() are then both false.
std::optional<bool> Sound::pausedIfHeld() const {
    auto system = system_.lock();
    if (!system)
        return std::nullopt;
    if (isMusic())
        return system->holdsMusic(*this) ? std::optional(system->device_->musicPaused()) : std::nullopt;
    return system->holds(channel_, generation_) ? std::optional(system->device_->paused(channel_))
                                                : std::nullopt;
}

bool Sound::playing() const {
    const auto pausedNow = pausedIfHeld();
    return pausedNow && !*pausedNow;
}

bool Sound::paused() const {
    const auto pausedNow = pausedIfHeld();
    return pausedNow && *pausedNow;
}

std::shared_ptr<Tween> Sound::fade(double to, double duration, std::function<void()> onComplete) {
    auto system = system_.lock();
    if (!system)
        return nullptr;
    if (!system->tweens_)
        throw std::logic_error("Sound '" + id_ + "': fades need the sound system's tween manager");
    cancelFade();
    // The tween's callbacks capture only a weak pointer, so the fade neither keeps the sound alive
    // nor touches it after it is destroyed.
    std::weak_ptr<Sound> self = weak_from_this();
    TweenOptions options;
    options.onComplete = [self, done = std::move(onComplete)] {
        // fade_ is reset only while it is not running. A newer running fade that replaced this one
        // is left in place.
        if (auto sound = self.lock(); sound && sound->fade_ && !sound->fade_->running())
            sound->fade_.reset();
        if (done)
            done();
    };
    // The tween runs from the present volume_ to the clamped target; each step goes through
    // setVolume, which updates the device.
    fade_ = system->tweens_->num(
        volume_, SoundSystem::clampVolume(to), duration,
        [self](double v) {
            if (auto sound = self.lock())
                sound->setVolume(v);
        },
        std::move(options));
    return fade_;
}

std::shared_ptr<Tween> Sound::fadeIn(double duration, std::function<void()> onComplete) {
    cancelFade();
    // The volume is set to 0 before fade() reads volume_ as the tween's start value, so fadeIn
    // always runs from 0 to 1.
    setVolume(0);
    return fade(1, duration, std::move(onComplete));
}

std::shared_ptr<Tween> Sound::fadeOut(double duration, std::function<void()> onComplete) {
    return fade(0, duration, std::move(onComplete));
}

void Sound::cancelFade() {
    if (fade_)
        fade_->cancel();
    // The reference is dropped even after cancelling, so fading() reads false until a new fade
    // starts.
    fade_.reset();
}

bool Sound::fading() const {
    return fade_ && fade_->running();
}

} // namespace engine
