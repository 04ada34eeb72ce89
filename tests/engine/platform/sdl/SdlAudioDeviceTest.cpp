/*
 * Tests the SDL-backed SoundSystem against the real SDL_mixer state. Each test opens a system,
 * plays sounds and music from blobs the fixture embeds, and checks the results both through the
 * engine's handles and through Mix_* queries. The fixture registers two silent WAVs, of 4 and 2
 * seconds, and a text file under an .ogg name to exercise decoding failures. EnvVar changes
 * SDL_AUDIODRIVER for a single test and, when it goes out of scope, restores the previous value or
 * removes the variable.
 */
#include "engine/platform/sdl/SdlAudioDevice.hpp"

#include "engine/ProbeScreens.hpp"
#include "engine/SoundFixture.hpp"

#include "engine/GameHost.hpp"
#include "engine/SoundSystem.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

using engine::SoundSystem;

namespace {

/// Sets (or with nullopt removes) an environment variable for the life of the test.
class EnvVar {
public:
    // The old value is copied before setenv or unsetenv can replace the storage that getenv
    // returned.
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Kept as the caller's pointer, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    SdlAudioDeviceTest() {
        blobs.add("assets/music/long.wav", sound_test::silentWav(4.0));
        blobs.add("assets/sounds/hum.wav", sound_test::silentWav(2.0));
        blobs.add("assets/sounds/text.ogg", "this is not audio at all, only a sentence");
    }

    sound_test::EmbeddedBlobs blobs;
};

TEST_F(SdlAudioDeviceTest, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
    // An unknown driver cannot open, so the open must fall back to "dummy" and still play music.
    EnvVar driver("SDL_AUDIODRIVER", "no-such-driver");
    auto sound = SoundSystem::open(nullptr);
    EXPECT_EQ(sound->driver(), "dummy");
    auto music = sound->playMusic("assets/music/long.wav");
    EXPECT_TRUE(music->playing());
}

// SDL tries the real audio systems first. A run without a login session has a runtime folder of the
// test run's own (support/RuntimeFolder.cpp), where the sound server's client keeps its files.
TEST_F(SdlAudioDeviceTest, OpensWithoutAnyEnvironmentVariable) {
    // Removing the variable lets SDL choose on its own; the only check is that some driver was
    // named.
    EnvVar driver("SDL_AUDIODRIVER", std::nullopt);
    auto sound = SoundSystem::open(nullptr);
    EXPECT_FALSE(sound->driver().empty()); // "dummy" on a machine without a sound card
    auto music = sound->playMusic("assets/music/long.wav");
    EXPECT_TRUE(music->playing());
    EXPECT_NE(Mix_PlayingMusic(), 0);
}

TEST_F(SdlAudioDeviceTest, MusicFromEmbeddedBytesPlaysAndRestartsFromItsBeginning) {
    auto sound = SoundSystem::open(nullptr);
    // No variable is set here, so the test relies on the run's environment leading SDL to the
    // dummy driver.
    ASSERT_EQ(sound->driver(), "dummy");
    auto first = sound->playMusic("assets/music/long.wav");
    ASSERT_NE(Mix_PlayingMusic(), 0);
    // Seeks 2.5 seconds into the 4-second track so that a restart is measurable: replaying must
    // bring the position under 1.0 and end the first handle.
    ASSERT_EQ(Mix_SetMusicPosition(2.5), 0) << Mix_GetError();
    EXPECT_GE(Mix_GetMusicPosition(nullptr), 2.0);

    auto again = sound->playMusic("assets/music/long.wav");
    EXPECT_LT(Mix_GetMusicPosition(nullptr), 1.0);
    EXPECT_FALSE(first->playing());
    EXPECT_TRUE(again->playing());
}

TEST_F(SdlAudioDeviceTest, MusicKeepsItsBytesAliveWhilePlaying) {
    auto sound = SoundSystem::open(nullptr);
    auto bytes = std::make_shared<engine::AssetBytes>(sound_test::silentWav(2.0));
    std::weak_ptr<const engine::AssetBytes> watch = bytes;
    auto music = sound->playMusic(std::move(bytes), 1.0, true, "from bytes");
    // The system holds its own reference while the track plays, so the weak pointer stays live
    // after the local was moved away.
    EXPECT_FALSE(watch.expired());
    SDL_Delay(100); // the mixer streams from the bytes meanwhile (ASan sees a read of freed bytes)
    EXPECT_TRUE(music->playing());
    // Replacing the track and then dropping the last handle must release the bytes.
    sound->playMusic("assets/music/long.wav");
    music.reset();
    EXPECT_TRUE(watch.expired()); // released once nothing plays them
}

TEST_F(SdlAudioDeviceTest, BytesThatAreNotAudioAreLoggedAndPlaySilence) {
    auto sound = SoundSystem::open(nullptr);
    auto music = sound->playMusic("assets/music/long.wav");
    // Capturing starts after the valid music is playing, so the log holds the messages from the
    // two decoding attempts.
    testing::internal::CaptureStderr();
    auto text = sound->load("assets/sounds/text.ogg");
    text->play();
    EXPECT_FALSE(text->playing());
    auto silent = sound->playMusic("assets/sounds/text.ogg");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(silent->playing());
    EXPECT_FALSE(music->playing()) << "the silent track replaced the music";
    for (const char* line : {"Sound 'assets/sounds/text.ogg' cannot be decoded (",
                             "Music 'assets/sounds/text.ogg' cannot be decoded ("})
        EXPECT_NE(log.find(line), std::string::npos) << log;
    sound->playMusic("assets/music/long.wav");
    EXPECT_TRUE(sound->music()->playing()) << "the next track that decodes plays";
}

TEST_F(SdlAudioDeviceTest, TheMixerPlaysAtTheEffectiveVolumeAndPausesAsTold) {
    auto sound = SoundSystem::open(nullptr);
    sound->setMasterVolume(0.5);
    sound->setSoundGroupVolume(0.5);
    sound->setMusicGroupVolume(0.25);
    auto hum = sound->load("assets/sounds/hum.wav", 1.0, true);
    auto held = sound->load("assets/sounds/hum.wav", 1.0, true);
    auto music = sound->playMusic("assets/music/long.wav");
    hum->play();
    held->play();
    // Effective volume is the product of the levels. For sounds, 0.5 × 0.5 = 0.25 of
    // MIX_MAX_VOLUME (128) gives 32; for music, 0.5 × 0.25 = 0.125 gives 16. hum is checked on
    // channel 0 and held on channel 1.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 8);

    held->pause();
    sound->pause();
    EXPECT_NE(Mix_Paused(0), 0);
    EXPECT_NE(Mix_PausedMusic(), 0);
    // Resuming the system must not resume held, which was paused on its own before the system-wide
    // pause, so channel 1 stays paused.
    sound->resume();
    EXPECT_EQ(Mix_Paused(0), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_NE(Mix_Paused(1), 0);
    EXPECT_TRUE(held->paused());

    hum->stop();
    EXPECT_EQ(Mix_Playing(0), 0);
}

TEST_F(SdlAudioDeviceTest, OnlyOneDeviceIsOpenAtATime) {
    // The device belongs to the first system; a second system opened meanwhile gets an empty
    // driver name.
    auto first = SoundSystem::open(nullptr);
    auto second = SoundSystem::open(nullptr);
    EXPECT_EQ(first->driver(), "dummy");
    EXPECT_EQ(second->driver(), ""); // silent, but working
    second.reset();
    first.reset();
    // Once both systems are released, the device can be opened again.
    EXPECT_EQ(SoundSystem::open(nullptr)->driver(), "dummy");
}

TEST_F(SdlAudioDeviceTest, TheHostOpensTheDeviceUnlessHeadless) {
    engine::HostConfig config = headlessConfig();
    config.audio = engine::HostAudio::Device;
    engine::GameHost host(config);
    EXPECT_EQ(engine::G().sound->driver(), "dummy");
    // Six host steps are expected to cover the 0.1 fade, after which the music stands at full
    // mixer volume.
    engine::G().sound->playMusic("assets/music/long.wav")->fadeIn(0.1);
    for (int i = 0; i < 6; ++i)
        host.step();
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

} // namespace
