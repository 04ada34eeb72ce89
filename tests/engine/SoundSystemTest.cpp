/*
 * Tests SoundSystem against FakeAudioDevice, whose shared State records the channels, the current
 * track, how often music started and the volumes the device was given, so each test reads what the
 * device was told. The fixture puts byte blobs under ids that load, play and playMusic resolve. As
 * state.track shows, the fake names a clip or track after its bytes. Fades run as tweens that the
 * test advances in 1/60 s steps. One final test runs a headless GameHost to show that a fade begun
 * by a screen ends with that screen.
 */
#include "FakeAudioDevice.hpp"
#include "ProbeScreens.hpp"
#include "SoundFixture.hpp"
#include "support/OggBytes.hpp"

#include "engine/GameHost.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/TweenManager.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/assets/AssetType.hpp"
#include "engine/assets/Library.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

using engine::Sound;
using engine::SoundSystem;

namespace {

// One frame at 60 per second. Fade durations are checked in whole multiples of this step.
constexpr double kStep = 1.0 / 60;

class SoundSystemTest : public ::testing::Test {
protected:
    SoundSystemTest() {
        blobs.add("music/a", "A");
        blobs.add("music/b", "B");
        blobs.add("laser", "laser");
        blobs.add("hum", "hum");
        blobs.add("boom", "boom");
        // These bytes are not audio, so "junk" drives the undecodable-asset case.
        blobs.add("junk", "bad bytes");
    }

    // Advances every running fade by n frames.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            tweens.update(kStep);
    }
    // at() throws when the fake has not opened channel i, so a test that reads a channel nobody
    // used fails instead of reading past the end.
    const FakeAudioDevice::Channel& channel(int i) const { return state.channels.at(i); }
    std::shared_ptr<Sound> looping(const char* id, double volume = 1.0) {
        auto s = sound->load(id, volume, true);
        s->play();
        return s;
    }

    sound_test::EmbeddedBlobs blobs;
    FakeAudioDevice::State state;
    engine::TweenManager tweens;
    // Declared after blobs, state and tweens, so it is destroyed before all of them.
    std::shared_ptr<SoundSystem> sound =
        std::make_shared<SoundSystem>(std::make_unique<FakeAudioDevice>(state), &tweens);
};

TEST_F(SoundSystemTest, MusicReplacesThePlayingTrackAndStartsFromItsBeginning) {
    auto a = sound->playMusic("music/a", 0.5);
    EXPECT_EQ(state.track, "A");
    EXPECT_EQ(sound->music(), a);
    EXPECT_TRUE(a->playing());
    EXPECT_TRUE(a->isMusic());

    auto b = sound->playMusic("music/b");
    EXPECT_EQ(state.track, "B");
    // musicStarts counts every start of a track, so a restart shows up even when the track name
    // stays the same.
    EXPECT_EQ(state.musicStarts, 2);
    EXPECT_EQ(sound->music(), b);
    EXPECT_FALSE(a->playing());
    EXPECT_TRUE(b->playing());

    // The same track again is started anew, not left running.
    auto again = sound->playMusic("music/b");
    // Asking for the playing track again starts a fresh Sound, and the old one stops.
    EXPECT_EQ(state.musicStarts, 3);
    EXPECT_FALSE(b->playing());
    EXPECT_TRUE(again->playing());

    // A stopped track stays the music; play() starts it again from its beginning.
    again->stop();
    EXPECT_EQ(sound->music(), again);
    EXPECT_FALSE(again->playing());
    // Stopping the music clears the device's track but keeps the Sound as sound->music().
    EXPECT_TRUE(state.track.empty());
    again->play();
    EXPECT_EQ(state.musicStarts, 4);
    again->play(); // playing already: nothing happens
    EXPECT_EQ(state.musicStarts, 4);

    // An older track's play() takes the music back.
    a->play();
    EXPECT_EQ(state.track, "A");
    EXPECT_EQ(sound->music(), a);
    // Taking the music back stops the track that held it.
    EXPECT_FALSE(again->playing());
}

TEST_F(SoundSystemTest, VolumesMultiplyAndEveryChangeReachesWhatPlays) {
    sound->setMasterVolume(0.5);
    sound->setMusicGroupVolume(0.2);
    sound->setSoundGroupVolume(0.8);
    auto laser = looping("laser", 0.25);
    sound->play("boom", 0.5);
    auto music = sound->playMusic("music/a", 0.5);

    // Channel 0 went to the laser and channel 1 to the boom, in the order they started. Master,
    // group and own volume multiply: 0.5 · 0.8 · 0.25 = 0.1.
    EXPECT_DOUBLE_EQ(channel(0).volume, 0.5 * 0.8 * 0.25);
    EXPECT_DOUBLE_EQ(channel(1).volume, 0.5 * 0.8 * 0.5);
    EXPECT_DOUBLE_EQ(state.musicVolume, 0.5 * 0.2 * 0.5);
    EXPECT_DOUBLE_EQ(laser->effectiveVolume(), 0.5 * 0.8 * 0.25);
    EXPECT_DOUBLE_EQ(music->effectiveVolume(), 0.5 * 0.2 * 0.5);

    sound->setMasterVolume(1.0); // reaches the sound, the one-shot and the music
    EXPECT_DOUBLE_EQ(channel(0).volume, 0.8 * 0.25);
    EXPECT_DOUBLE_EQ(channel(1).volume, 0.8 * 0.5);
    EXPECT_DOUBLE_EQ(state.musicVolume, 0.2 * 0.5);

    sound->setSoundGroupVolume(0); // sounds only
    EXPECT_DOUBLE_EQ(channel(0).volume, 0);
    EXPECT_DOUBLE_EQ(channel(1).volume, 0);
    EXPECT_DOUBLE_EQ(state.musicVolume, 0.2 * 0.5);

    // Its own volume rises to 1, but the sound group at 0 still makes the product 0. Raising the
    // group gives 1 · 1 · 1.
    laser->setVolume(1.0);
    EXPECT_DOUBLE_EQ(channel(0).volume, 0);
    sound->setSoundGroupVolume(1);
    EXPECT_DOUBLE_EQ(channel(0).volume, 1.0);
    music->setVolume(1.0);
    sound->setMusicGroupVolume(0.25);
    // Master 1 times group 0.25 times own volume 1.
    EXPECT_DOUBLE_EQ(state.musicVolume, 0.25);
}

TEST_F(SoundSystemTest, VolumesAreClampedToFractions) {
    // Each value goes to all four volumes at once. Below 0 becomes 0, above 1 becomes 1, fractions
    // stay, and NaN becomes 0.
    const struct {
        double given, kept;
    } cases[] = {{-0.5, 0}, {1.5, 1}, {0.125, 0.125}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    auto laser = looping("laser");
    for (const auto& c : cases) {
        sound->setMasterVolume(c.given);
        sound->setMusicGroupVolume(c.given);
        sound->setSoundGroupVolume(c.given);
        laser->setVolume(c.given);
        EXPECT_EQ(sound->masterVolume(), c.kept) << c.given;
        EXPECT_EQ(sound->musicGroupVolume(), c.kept) << c.given;
        EXPECT_EQ(sound->soundGroupVolume(), c.kept) << c.given;
        EXPECT_EQ(laser->volume(), c.kept) << c.given;
        // Even a NaN input must never reach the device as NaN.
        EXPECT_FALSE(std::isnan(channel(0).volume)) << c.given;
    }
}

TEST_F(SoundSystemTest, PauseAllLeavesAnAlreadyPausedSoundPaused) {
    auto laser = looping("laser");
    auto hum = looping("hum");
    auto music = sound->playMusic("music/a");
    // Paused on its own before the pause of everything.
    hum->pause();

    sound->pause();
    EXPECT_TRUE(laser->paused());
    EXPECT_TRUE(hum->paused());
    EXPECT_TRUE(music->paused());
    EXPECT_FALSE(music->playing());

    sound->resume();
    EXPECT_TRUE(laser->playing());
    EXPECT_TRUE(music->playing());
    // resume() restarts only what pause() paused, so hum stays paused.
    EXPECT_TRUE(hum->paused());
    EXPECT_FALSE(hum->playing());

    hum->play(); // continues where it was paused
    EXPECT_TRUE(hum->playing());
}

TEST_F(SoundSystemTest, StopPausedEndsWhatPauseAllHeldAndNothingElse) {
    auto laser = looping("laser");
    auto hum = looping("hum");
    sound->play("boom"); // nobody holds it: only stopPaused frees its channel
    auto music = sound->playMusic("music/a");
    hum->pause();
    sound->pause();
    // Started after the pause of everything, so stopPaused leaves it alone.
    auto later = looping("laser"); // started while paused: plays on

    sound->stopPaused();
    EXPECT_FALSE(laser->playing());
    EXPECT_FALSE(laser->paused());
    // Channel 2 belonged to the boom, which only stopPaused could end.
    EXPECT_FALSE(channel(2).busy) << "the unheld sound is gone";
    EXPECT_FALSE(music->playing());
    EXPECT_FALSE(music->paused());
    EXPECT_TRUE(hum->paused()) << "paused on its own: kept";
    EXPECT_TRUE(later->playing());

    sound->resume(); // nothing left to resume
    EXPECT_FALSE(laser->playing());
    EXPECT_FALSE(music->playing());
    EXPECT_TRUE(hum->paused());
}

TEST_F(SoundSystemTest, WhatChangesDuringPauseAllKeepsItsOwnState) {
    auto a = looping("laser");
    auto b = looping("hum");
    auto c = looping("laser");
    auto music = sound->playMusic("music/a");
    sound->pause();

    b->pause(); // paused on its own now: stays paused
    c->stop();  // its channel is free again...
    // The boom takes channel c's freed channel and is then paused on its own, so resume must not
    // restart it.
    auto d = looping("boom");
    d->pause();              // ...and taken by a sound paused on its own
    auto e = looping("hum"); // started meanwhile: plays
    auto next = sound->playMusic("music/b");
    EXPECT_TRUE(e->playing());
    EXPECT_TRUE(next->playing());

    sound->resume();
    EXPECT_TRUE(a->playing());
    EXPECT_TRUE(b->paused());
    EXPECT_FALSE(c->playing());
    EXPECT_TRUE(d->paused());
    EXPECT_TRUE(e->playing());
    EXPECT_TRUE(next->playing());
    // The old music was replaced during the pause, so resume does not bring it back.
    EXPECT_FALSE(music->playing());
}

TEST_F(SoundSystemTest, ASoundWhoseChannelWasReusedNoLongerControlsIt) {
    auto hit = sound->load("boom");
    hit->play();
    ASSERT_TRUE(hit->playing());
    // Channel 0 ends as if it had played out, which frees it for the next sound.
    state.finish(0); // played out
    EXPECT_FALSE(hit->playing());

    sound->play("laser", 0.5); // takes channel 0
    ASSERT_EQ(channel(0).clip, "laser");
    // None of these may reach channel 0, which now belongs to the laser.
    hit->setVolume(0.1);
    hit->pause();
    hit->stop();
    EXPECT_TRUE(channel(0).busy);
    EXPECT_FALSE(channel(0).paused);
    EXPECT_DOUBLE_EQ(channel(0).volume, 0.5);

    hit->play(); // starts anew on a free channel
    EXPECT_EQ(channel(1).clip, "boom");
    EXPECT_TRUE(hit->playing());
}

TEST_F(SoundSystemTest, ASoundStopsWhenDestroyedAndNoFreeChannelIsNoFault) {
    looping("laser"); // dropped at once
    EXPECT_FALSE(channel(0).busy);

    std::vector<std::shared_ptr<Sound>> held;
    // Every channel the fake offers is now held by a looping sound.
    for (int i = 0; i < state.capacity; ++i)
        held.push_back(looping("hum"));
    auto extra = looping("laser");
    // With no free channel the sound just does not play, and nothing throws.
    EXPECT_FALSE(extra->playing());
    // A one-shot with no channel is dropped in the same quiet way.
    sound->play("boom");
    held.front()->stop();
    // The channel freed by stop() is then available to extra.
    extra->play();
    EXPECT_TRUE(extra->playing());
}

TEST_F(SoundSystemTest, AFadeReachesItsValueOnTheStepItsDurationEnds) {
    auto music = sound->playMusic("music/a", 1.0);
    int done = 0;
    music->fadeOut(0.2, [&] { ++done; });
    // 0.2 s is 12 steps of 1/60 s. After 11 the volume is still above 0 and the callback has not
    // fired.
    steps(11);
    EXPECT_GT(music->volume(), 0);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(music->fading());
    steps(1); // 12 steps of 1/60 s
    EXPECT_EQ(music->volume(), 0);
    EXPECT_EQ(state.musicVolume, 0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(music->fading());
    // Later steps must not call the finished fade's callback a second time.
    steps(30);
    EXPECT_EQ(done, 1);

    music->setVolume(0.7);
    music->fadeIn(0.1); // from 0, not from 0.7
    EXPECT_EQ(music->volume(), 0);
    steps(3);
    // Halfway through 0.1 s (3 of 6 steps), 0 rises to 0.5.
    EXPECT_DOUBLE_EQ(music->volume(), 0.5);
    steps(3);
    EXPECT_EQ(music->volume(), 1);
}

TEST_F(SoundSystemTest, ANewFadeOrACancelDropsTheRunningFadeWithoutItsCompletion) {
    auto music = sound->playMusic("music/a", 1.0);
    int first = 0, second = 0, third = 0;
    music->fade(0, 1.0, [&] { ++first; });
    // A 1 s fade from 1 to 0, after 6 steps (0.1 s), stands at 1 - 0.1 = 0.9.
    steps(6);
    EXPECT_DOUBLE_EQ(music->volume(), 0.9);

    music->fade(1, 0.1, [&] { ++second; }); // from the present 0.9
    // From 0.9 toward 1 over 0.1 s, 3 of 6 steps gives 0.95.
    steps(3);
    EXPECT_DOUBLE_EQ(music->volume(), 0.95);
    steps(60);
    EXPECT_EQ(music->volume(), 1);
    // The first fade was replaced, so its callback never runs.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    music->fadeOut(0.2, [&] { ++third; });
    // Fading out from 1 over 0.2 s, 3 of 12 steps leaves 0.75.
    steps(3);
    music->cancelFade();
    const double held = music->volume();
    EXPECT_DOUBLE_EQ(held, 0.75);
    steps(30);
    EXPECT_EQ(music->volume(), held);
    EXPECT_EQ(third, 0);
    // Cancelling takes the tween off the manager, so later steps leave the volume at 0.75 and the
    // callback unrun.
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(SoundSystemTest, AFadeOnAStoppedOrDroppedSoundStillCompletes) {
    int done = 0;
    {
        auto laser = looping("laser");
        laser->fadeOut(0.1, [&] { ++done; });
        // Stopped, and dropped at the end of this block, while the fade still runs.
        laser->stop();
    }
    steps(6);
    // 6 steps make 0.1 s, so the fade completes even though its sound is gone.
    EXPECT_EQ(done, 1);
}

TEST_F(SoundSystemTest, AMissingAssetIsAnErrorNamingIt) {
    auto music = sound->playMusic("music/a");
    // Both a plain load and playMusic of an unknown id must throw a runtime_error whose message
    // names the id.
    for (const bool asMusic : {false, true}) {
        try {
            if (asMusic)
                sound->playMusic("nowhere");
            else
                sound->load("nowhere");
            ADD_FAILURE() << "nowhere loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("nowhere"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(sound->play("nowhere"), std::runtime_error);
    // A failed playMusic leaves the current music playing.
    EXPECT_EQ(sound->music(), music); // the music plays on
    EXPECT_TRUE(music->playing());
}

TEST_F(SoundSystemTest, BytesThatDoNotDecodeAreLoggedAndPlaySilence) {
    auto before = sound->playMusic("music/a");
    testing::internal::CaptureStderr();
    auto junk = sound->load("junk", 0.5, true);
    junk->play();
    sound->play("junk");
    sound->load("junk")->play();
    EXPECT_FALSE(junk->playing());
    // Undecodable bytes claim no device channel, however many times they are played.
    EXPECT_TRUE(state.channels.empty()) << "no channel was claimed";

    auto silent = sound->playMusic("junk");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(silent->isMusic());
    EXPECT_EQ(sound->music(), silent);
    EXPECT_FALSE(silent->playing());
    EXPECT_FALSE(before->playing()) << "the silent track replaced the music";
    EXPECT_TRUE(state.track.empty());
    const std::string soundLine = "Sound 'junk' cannot be decoded (not audio); it plays silence\n";
    EXPECT_NE(log.find(soundLine), std::string::npos) << log;
    // Loaded three times, the sound warning appears only once because it is printed once per id.
    EXPECT_EQ(log.find(soundLine), log.rfind(soundLine)) << "once per id: " << log;
    EXPECT_NE(log.find("Music 'junk' cannot be decoded (not audio); it plays silence\n"), std::string::npos)
        << log;

    // Silence takes fades, pauses and plays like any sound, and the next track that decodes plays.
    int faded = 0;
    silent->fadeOut(0.1, [&] { ++faded; });
    junk->fadeIn(0.1);
    sound->pause();
    sound->resume();
    silent->play();
    // 10 steps are more than the 6 that 0.1 s needs, so the fade on silence completes and junk's
    // fade-in reaches 1.
    steps(10);
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(junk->volume(), 1);
    // Silence never plays, even after play().
    EXPECT_FALSE(silent->playing());
    auto next = sound->playMusic("music/b");
    EXPECT_EQ(state.track, "B");
    EXPECT_TRUE(next->playing());
}

/// A loaded library of sounds and music held in memory.
class MemoryLibrary : public engine::Library {
public:
    // The library's name "sfx" becomes the prefix of ids such as "sfx:click.ogg".
    MemoryLibrary() : Library("sfx") {}

protected:
    // Lists two entries. read gives index 0 the "click" bytes and every other index the "theme"
    // bytes.
    std::vector<Entry> open() override {
        return {{"click.ogg", engine::AssetType::Sound}, {"theme.ogg", engine::AssetType::Music}};
    }
    std::shared_ptr<const engine::AssetBytes> read(std::size_t index) override {
        const std::string text = testsupport::namedOgg(index == 0 ? "click" : "theme");
        return std::make_shared<engine::AssetBytes>(std::vector<std::uint8_t>(text.begin(), text.end()));
    }
};

TEST_F(SoundSystemTest, IdsResolveThroughTheAssetRegistry) {
    engine::AssetRegistry registry;
    registry.addLibrary(std::make_shared<MemoryLibrary>());
    registry.loadLibrary("sfx");
    // Loading is asynchronous, so the test polls until the library is in.
    while (registry.loading())
        registry.poll();
    // Without a registry the prefixed id does not resolve.
    EXPECT_THROW(sound->load("sfx:click.ogg"), std::runtime_error);

    sound->setAssets(&registry);
    sound->play("sfx:click.ogg");
    EXPECT_EQ(channel(0).clip, "click");
    sound->playMusic("sfx:theme.ogg");
    EXPECT_EQ(state.track, "theme");
    // Detached so the fixture's sound keeps no pointer to this local registry once it goes out of
    // scope.
    sound->setAssets(nullptr);
}

TEST(SoundSystemHostTest, AFadeStartedByADestroyedScreenNeverCallsBack) {
    sound_test::EmbeddedBlobs blobs;
    blobs.add("music/a", "A");
    engine::GameHost host(headlessConfig());
    ASSERT_TRUE(engine::G().sound);
    EXPECT_EQ(engine::G().sound->driver(), ""); // headless hosts are silent
    auto log = std::make_shared<Log>();
    auto a = std::make_shared<ProbeScreen>("a", log, 0xFF0000FF);
    auto b = std::make_shared<ProbeScreen>("b", log, 0xFF00FF00);
    int done = 0;
    std::shared_ptr<Sound> music;
    // Starts the music and a 0.5 s fade during a's first update only. Later updates return early.
    a->onUpdate = [&](ProbeScreen&) {
        if (music)
            return;
        music = engine::G().sound->playMusic("music/a");
        music->fadeOut(0.5, [&] { ++done; });
    };
    host.start(a);
    host.step();
    host.step();
    // The switch happens on the next step, which destroys a.
    engine::G().switchScreen(b);
    host.step();
    ASSERT_TRUE(a->destroyed());
    const double reached = music->volume();
    EXPECT_LT(reached, 1);
    for (int i = 0; i < 60; ++i)
        host.step();
    // The fade begun under the destroyed screen neither completes nor moves the volume, over 60
    // more steps.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(music->volume(), reached);
    EXPECT_TRUE(music->playing()); // the music belongs to the sound system, not to the screen

    // Started by the live screen, the same fade completes.
    bool started = false;
    // std::exchange returns the old value, so the fade starts on b's first update only.
    b->onUpdate = [&](ProbeScreen&) {
        if (!std::exchange(started, true))
            music->fadeOut(0.1, [&] { ++done; });
    };
    // 0.1 s needs 6 of these 10 steps, so the fade started by the live screen completes.
    for (int i = 0; i < 10; ++i)
        host.step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(music->volume(), 0);
}

} // namespace
