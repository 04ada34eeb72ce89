#pragma once

#include "support/OggBytes.hpp"

#include "engine/platform/AudioDevice.hpp"

#include <stdexcept>
#include <string>
#include <vector>

/// An audio device whose state tests read and drive: what each channel plays at which volume, which
/// track the music is and how often music was started. `finish` ends a sound as if it had played out.
/// Bytes that start with "bad" do not decode, nor does anything while `decodes` is false (a mixer without
/// a decoder for the format). Bytes made by testsupport::namedOgg are named by the name after the file.
class FakeAudioDevice final : public engine::AudioDevice {
public:
    struct FakeClip : Clip {
        explicit FakeClip(std::string name) : name(std::move(name)) {}
        std::string name;
    };
    struct FakeTrack : Track {
        explicit FakeTrack(std::string name) : name(std::move(name)) {}
        std::string name;
    };
    struct Channel {
        std::string clip;
        bool busy = false;
        bool paused = false;
        bool looped = false;
        double volume = -1;
    };
    struct State {
        std::vector<Channel> channels;
        std::string track; // the music; empty when none plays
        bool musicPaused = false;
        double musicVolume = -1;
        int musicStarts = 0;
        int capacity = 8;
        bool decodes = true;

        void finish(int channel) { channels.at(channel) = Channel{}; }
    };

    explicit FakeAudioDevice(State& state) : s_(state) {}

    std::string driver() const override { return "fake"; }

    std::shared_ptr<Clip> decodeClip(const std::shared_ptr<const engine::AssetBytes>& bytes) override {
        return std::make_shared<FakeClip>(decode(*bytes));
    }
    std::shared_ptr<Track> openTrack(const std::shared_ptr<const engine::AssetBytes>& bytes) override {
        return std::make_shared<FakeTrack>(decode(*bytes));
    }

    int play(const std::shared_ptr<Clip>& clip, bool looped, double volume) override {
        for (int i = 0; i < s_.capacity; ++i) {
            if (static_cast<std::size_t>(i) >= s_.channels.size())
                s_.channels.resize(i + 1);
            if (!s_.channels[i].busy) {
                s_.channels[i] = Channel{static_cast<FakeClip&>(*clip).name, true, false, looped, volume};
                return i;
            }
        }
        return -1;
    }
    void setVolume(int channel, double volume) override { s_.channels.at(channel).volume = volume; }
    void pause(int channel) override { s_.channels.at(channel).paused = true; }
    void resume(int channel) override { s_.channels.at(channel).paused = false; }
    void halt(int channel) override { s_.finish(channel); }
    bool busy(int channel) const override { return at(channel) && at(channel)->busy; }
    bool paused(int channel) const override { return at(channel) && at(channel)->paused; }

    void playMusic(const std::shared_ptr<Track>& track, bool, double volume) override {
        s_.track = static_cast<FakeTrack&>(*track).name;
        s_.musicPaused = false;
        s_.musicVolume = volume;
        ++s_.musicStarts;
    }
    void setMusicVolume(double volume) override { s_.musicVolume = volume; }
    void pauseMusic() override { s_.musicPaused = !s_.track.empty(); }
    void resumeMusic() override { s_.musicPaused = false; }
    void haltMusic() override {
        s_.track.clear();
        s_.musicPaused = false;
    }
    bool musicBusy() const override { return !s_.track.empty(); }
    bool musicPaused() const override { return s_.musicPaused; }

private:
    std::string decode(const engine::AssetBytes& bytes) const {
        std::string text(bytes.text());
        if (text.starts_with(testsupport::oggBytes()))
            text.erase(0, testsupport::oggBytes().size());
        if (!s_.decodes || text.starts_with("bad"))
            throw std::runtime_error("not audio");
        return text;
    }
    const Channel* at(int channel) const {
        return channel >= 0 && static_cast<std::size_t>(channel) < s_.channels.size() ? &s_.channels[channel]
                                                                                      : nullptr;
    }

    State& s_;
};
