/*
 * Keeps the audio device, a per-channel record of which play owns each channel, the single music
 * slot, the pause-all bookkeeping and a per-id cache of decoded clips. Every start of a sound or
 * of music takes a fresh number from the one counter lastGeneration_. A handle owns a channel, or
 * the music, only while its number matches the record and the device still reports the channel
 * busy; this is how stale Sound handles are told apart from the current play. Each channel stores
 * its own volume, and the device level is recomputed as master × group × own whenever any of the
 * three changes.
 */
#include "engine/SoundSystem.hpp"

#include "engine/Embedded.hpp"
#include "engine/Globals.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/platform/SilentAudioDevice.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

namespace engine {

std::shared_ptr<SoundSystem> SoundSystem::open(TweenManager* tweens) {
    std::unique_ptr<AudioDevice> device = openAudioDevice();
    // When no platform device opens, the system falls back to a silent device that still keeps
    // every state.
    if (!device)
        device = std::make_unique<SilentAudioDevice>();
    return std::make_shared<SoundSystem>(std::move(device), tweens);
}

std::shared_ptr<SoundSystem> SoundSystem::silent(TweenManager* tweens) {
    return std::make_shared<SoundSystem>(std::make_unique<SilentAudioDevice>(), tweens);
}

SoundSystem::SoundSystem(std::unique_ptr<AudioDevice> device, TweenManager* tweens)
    : device_(std::move(device)), tweens_(tweens) {
    // The null check keeps device_ non-null for the object's whole life, because every method
    // dereferences it without checking.
    if (!device_)
        device_ = std::make_unique<SilentAudioDevice>();
}

SoundSystem::~SoundSystem() = default;

std::string SoundSystem::driver() const {
    return device_->driver();
}

double SoundSystem::clampVolume(double volume) {
    // The explicit NaN test is needed because std::clamp returns NaN unchanged. Example: 1.7
    // becomes 1 and -0.2 becomes 0.
    return std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
}

void SoundSystem::setMasterVolume(double volume) {
    master_ = clampVolume(volume);
    applyVolumes();
}

void SoundSystem::setMusicGroupVolume(double volume) {
    musicGroup_ = clampVolume(volume);
    applyVolumes();
}

void SoundSystem::setSoundGroupVolume(double volume) {
    soundGroup_ = clampVolume(volume);
    applyVolumes();
}

void SoundSystem::applyVolumes() {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const int channel = static_cast<int>(i);
        // Generation 0 marks a channel never claimed, and the busy test skips finished channels.
        // Only plays that are still playing or paused receive the new level.
        if (channels_[i].generation != 0 && device_->busy(channel))
            device_->setVolume(channel, soundLevel(channels_[i].volume));
    }
    // music_ outlives its playback, so the level is applied only while that track still holds the
    // music.
    if (music_ && holdsMusic(*music_))
        device_->setMusicVolume(musicLevel(music_->volume_));
}

std::shared_ptr<const AssetBytes> SoundSystem::bytesOf(std::string_view id) const {
    // Bytes carried in the program take precedence. A missing registry makes an id that is not
    // carried an error.
    if (const EmbeddedBlob* blob = findEmbedded(id))
        return std::make_shared<AssetBytes>(blob->data, blob->size);
    if (!assets_)
        throw std::runtime_error("Sound '" + std::string(id) + "': no such asset");
    return assets_->bytes(id);
}

std::shared_ptr<AudioDevice::Clip> SoundSystem::clipOf(std::string_view id) {
    // A cache hit may be a null entry from a failed decode; this is what keeps the failure logged
    // only once per id.
    if (auto it = clips_.find(id); it != clips_.end())
        return it->second;
    const auto bytes = bytesOf(id);
    std::shared_ptr<AudioDevice::Clip> clip;
    try {
        // A decode failure is logged and leaves the clip null; the exception does not propagate.
        clip = device_->decodeClip(bytes);
    } catch (const std::exception& e) {
        std::cerr << "Sound '" << id << "' cannot be decoded (" << e.what() << "); it plays silence\n";
    }
    // The entry is stored even when it is null, so a failed decode is never retried.
    clips_.emplace(std::string(id), clip);
    return clip;
}

std::shared_ptr<Sound> SoundSystem::load(std::string_view id, double volume, bool looped) {
    auto clip = clipOf(id);
    return std::shared_ptr<Sound>(new Sound(weak_from_this(), std::string(id), false, std::move(clip),
                                            nullptr, clampVolume(volume), looped));
}

void SoundSystem::play(std::string_view id, double volume) {
    const double own = clampVolume(volume);
    // A null clip plays nothing. The returned pair is discarded, but the channel record still lets
    // pause(), resume() and the volume changes reach the play.
    if (const auto clip = clipOf(id))
        start(clip, false, own);
}

std::pair<int, std::uint64_t> SoundSystem::start(const std::shared_ptr<AudioDevice::Clip>& clip, bool looped,
                                                 double volume) {
    // The device receives the combined level, while the channel record keeps only the own volume.
    const int channel = device_->play(clip, looped, soundLevel(volume));
    if (channel < 0)
        return {-1, 0};
    // The channel list grows on demand up to the highest index the device returns.
    if (static_cast<std::size_t>(channel) >= channels_.size())
        channels_.resize(static_cast<std::size_t>(channel) + 1);
    // The pre-increment makes the first generation 1, keeping 0 reserved for "none".
    channels_[channel] = Channel{++lastGeneration_, volume};
    return {channel, lastGeneration_};
}

bool SoundSystem::holds(int channel, std::uint64_t generation) const {
    // Example: a handle holding (3, 5) stops holding once a later play claims channel 3 with
    // generation 8, even while the channel is busy.
    return generation != 0 && channel >= 0 && static_cast<std::size_t>(channel) < channels_.size() &&
           channels_[channel].generation == generation && device_->busy(channel);
}

void SoundSystem::setOwnVolume(int channel, double volume) {
    // The caller must already have checked holds(), because the channel index is not
    // bounds-checked here.
    channels_[channel].volume = volume;
    device_->setVolume(channel, soundLevel(volume));
}

std::shared_ptr<Sound> SoundSystem::playMusic(std::string_view id, double volume, bool looped) {
    return openMusic(bytesOf(id), std::string(id), volume, looped);
}

std::shared_ptr<Sound> SoundSystem::playMusic(std::shared_ptr<const AssetBytes> bytes, double volume,
                                              bool looped, std::string name) {
    if (!bytes)
        throw std::invalid_argument("Music '" + name + "': no bytes");
    return openMusic(std::move(bytes), std::move(name), volume, looped);
}

std::shared_ptr<Sound> SoundSystem::openMusic(std::shared_ptr<const AssetBytes> bytes, std::string name,
                                              double volume, bool looped) {
    std::shared_ptr<AudioDevice::Track> track;
    try {
        // Failure leaves track null. The Sound is still made and becomes the music, silent.
        track = device_->openTrack(bytes);
    } catch (const std::exception& e) {
        std::cerr << "Music '" << name << "' cannot be decoded (" << e.what() << "); it plays silence\n";
    }
    auto music = std::shared_ptr<Sound>(new Sound(weak_from_this(), std::move(name), true, nullptr,
                                                  std::move(track), clampVolume(volume), looped));
    // The new music starts at once, whether or not it decoded.
    startMusic(*music);
    return music;
}

void SoundSystem::startMusic(Sound& track) {
    // The previous music is halted only when it is a different track that still holds the slot.
    if (music_ && music_.get() != &track && holdsMusic(*music_))
        device_->haltMusic();
    music_ = track.shared_from_this();
    // A new generation makes holdsMusic reject any earlier play of the music slot.
    musicGeneration_ = ++lastGeneration_;
    // A new music is never resumed or stopped by a pause-all made before it started.
    musicPausedByAll_ = 0;
    track.generation_ = musicGeneration_;
    // A track with no decoded data leaves the device's music idle, so holdsMusic is false for it.
    if (track.track_) // a track that did not decode stays silent
        device_->playMusic(track.track_, track.looped_, musicLevel(track.volume_));
}

bool SoundSystem::holdsMusic(const Sound& track) const {
    // All three conditions are needed: this exact object, its current play, and a device that is
    // still playing music.
    return music_.get() == &track && track.generation_ == musicGeneration_ && device_->musicBusy();
}

void SoundSystem::pause() {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const int channel = static_cast<int>(i);
        // Plays that were already paused by hand are skipped, so resume() will not unpause them.
        if (holds(channel, channels_[i].generation) && !device_->paused(channel)) {
            device_->pause(channel);
            pausedByAll_.emplace_back(channel, channels_[i].generation);
        }
    }
    if (music_ && holdsMusic(*music_) && !device_->musicPaused()) {
        device_->pauseMusic();
        // Records the music's generation, so music started after this pause is not resumed or
        // stopped by it.
        musicPausedByAll_ = musicGeneration_;
    }
}

void SoundSystem::resume() {
    for (const auto& [channel, generation] : pausedByAll_)
        if (holds(channel, generation))
            device_->resume(channel);
    pausedByAll_.clear();
    if (music_ && musicPausedByAll_ == musicGeneration_ && holdsMusic(*music_))
        device_->resumeMusic();
    musicPausedByAll_ = 0;
}

void SoundSystem::stopPaused() {
    for (const auto& [channel, generation] : pausedByAll_)
        if (holds(channel, generation) && device_->paused(channel))
            device_->halt(channel);
    pausedByAll_.clear();
    if (music_ && musicPausedByAll_ == musicGeneration_ && holdsMusic(*music_) && device_->musicPaused())
        device_->haltMusic();
    musicPausedByAll_ = 0;
}

void SoundSystem::forgetPaused(int channel, std::uint64_t generation) {
    // std::erase removes every entry equal to this pair.
    std::erase(pausedByAll_, std::pair<int, std::uint64_t>(channel, generation));
}

std::shared_ptr<SoundSystem> installSoundSystem(Globals& globals, bool openDevice) {
    TweenManager* tweens = &globals.tweens();
    // The globals' reference is dropped before opening. If nothing else holds the old system, its
    // device is released before the new one opens.
    globals.sound.reset(); // the audio device opens once at a time
    globals.sound = openDevice ? SoundSystem::open(tweens) : SoundSystem::silent(tweens);
    return globals.sound;
}

} // namespace engine
