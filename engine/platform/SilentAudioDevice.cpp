/*
 * An AudioDevice that plays nothing and only keeps per-channel and music flags, so callers see the
 * same claim and free rules without any sound.
 */
#include "engine/platform/SilentAudioDevice.hpp"

namespace engine {

std::shared_ptr<AudioDevice::Clip> SilentAudioDevice::decodeClip(const std::shared_ptr<const AssetBytes>&) {
    return std::make_shared<Clip>();
}

std::shared_ptr<AudioDevice::Track> SilentAudioDevice::openTrack(const std::shared_ptr<const AssetBytes>&) {
    return std::make_shared<Track>();
}

// Takes the lowest channel that is not busy, else appends one; for example, with busy, free, busy
// it returns 1, and with three busy channels it returns 3. It never returns -1.
int SilentAudioDevice::play(const std::shared_ptr<Clip>&, bool looped, double) {
    std::size_t i = 0;
    while (i < channels_.size() && channels_[i].busy)
        ++i;
    if (i == channels_.size())
        channels_.emplace_back();
    channels_[i] = Channel{looped, false};
    return static_cast<int>(i);
}

// Out-of-range or negative channels give nullptr, so every operation on them does nothing and
// queries return false.
SilentAudioDevice::Channel* SilentAudioDevice::at(int channel) {
    return channel >= 0 && static_cast<std::size_t>(channel) < channels_.size() ? &channels_[channel]
                                                                                : nullptr;
}

const SilentAudioDevice::Channel* SilentAudioDevice::at(int channel) const {
    return const_cast<SilentAudioDevice*>(this)->at(channel);
}

void SilentAudioDevice::pause(int channel) {
    // Only a busy channel can become paused.
    if (auto* c = at(channel))
        c->paused = c->busy;
}

void SilentAudioDevice::resume(int channel) {
    if (auto* c = at(channel))
        c->paused = false;
}

void SilentAudioDevice::halt(int channel) {
    if (auto* c = at(channel))
        *c = Channel{};
}

bool SilentAudioDevice::busy(int channel) const {
    const auto* c = at(channel);
    return c && c->busy;
}

bool SilentAudioDevice::paused(int channel) const {
    const auto* c = at(channel);
    return c && c->paused;
}

// Nothing plays, so only looped music stays busy; a non-looped track counts as finished at once.
void SilentAudioDevice::playMusic(const std::shared_ptr<Track>&, bool looped, double) {
    musicBusy_ = looped;
    musicPaused_ = false;
}

} // namespace engine
