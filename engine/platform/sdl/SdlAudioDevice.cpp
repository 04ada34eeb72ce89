/*
 * Plays sound through SDL_mixer. A MixerSession opens the audio output, falling back to SDL's
 * dummy driver. Every clip, track and SdlAudioDevice holds a shared pointer to that session, so
 * the mixer closes only when the last of them is destroyed. SdlAudioDevice decodes bytes into
 * clips, which are whole sounds, and tracks, which stream music. It picks a free channel for each
 * clip it plays, growing the channel pool in steps up to a cap, and keeps the current track alive
 * while it streams. A file-level flag allows only one open SdlAudioDevice at a time.
 */
#include "engine/platform/sdl/SdlAudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <stdexcept>

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 2048;
// kChannels is both the starting channel count and the step by which play grows it; kMaxChannels
// is the most play will allocate.
constexpr int kChannels = 32;
constexpr int kMaxChannels = 256;

// Maps 0..1 onto 0..MIX_MAX_VOLUME, clamping out-of-range input and rounding. With MIX_MAX_VOLUME
// at 128, 0.5 gives 64 and 1.7 is clamped to 1.0, giving 128.
int mixVolume(double volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// Wraps the bytes without copying them, so the bytes must outlive the reader; both loaders pass 1
// to hand the reader to SDL_mixer.
SDL_RWops* readerOf(const AssetBytes& bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw std::runtime_error("audio data too large");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        throw std::runtime_error(SDL_GetError());
    return rw;
}

// Starts the audio subsystem and opens stereo output at kFrequency. When the output fails, the
// subsystem is stopped again, so a failed attempt leaves nothing started and the retry begins
// clean.
bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Set by the SdlAudioDevice constructor and cleared by its destructor; SdlAudioDevice::open checks
// it before making a device.
bool deviceOpen = false; // SDL_mixer has one output per program

} // namespace

/// The open mixer: closed when the device and every clip and track made by it are gone.
class MixerSession {
public:
    // While any clip, track or device still holds the session, later calls share that session;
    // otherwise the mixer is opened afresh. Returns nullptr when neither the chosen driver nor the
    // dummy driver opens.
    static std::shared_ptr<MixerSession> open() {
        static std::weak_ptr<MixerSession> live;
        if (auto session = live.lock())
            return session;
        // A missing OGG decoder is only logged; the mixer still opens.
        if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
            std::cerr << "Sound: no OGG decoder: " << Mix_GetError() << '\n';
        if (!openMixer()) {
            std::cerr << "Sound: no audio device (" << SDL_GetError() << "); using the silent dummy driver\n";
            // The hint is forced for one retry and reset right after, so later SDL audio setup
            // again picks its driver normally.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            const bool opened = openMixer();
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (!opened) {
                std::cerr << "Sound: even the dummy audio driver failed: " << SDL_GetError() << '\n';
                // Mix_Quit undoes the Mix_Init above before nothing is returned.
                Mix_Quit();
                return nullptr;
            }
        }
        // The starting pool; play grows it when every channel is playing.
        Mix_AllocateChannels(kChannels);
        auto session = std::shared_ptr<MixerSession>(new MixerSession);
        const char* name = SDL_GetCurrentAudioDriver();
        session->driver = name ? name : "";
        live = session;
        return session;
    }

    // Runs when the last holder lets go. It stops every channel and the music, then closes the
    // output and quits SDL_mixer and the audio subsystem, undoing open in reverse order.
    ~MixerSession() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerSession(const MixerSession&) = delete;
    MixerSession& operator=(const MixerSession&) = delete;

    std::string driver;

private:
    // Private so that sessions are made only through open, which records each one in its weak
    // pointer.
    MixerSession() = default;
};

namespace {

// A fully decoded sound. It holds the session so that its chunk is freed while the mixer is still
// open.
class SdlClip final : public AudioDevice::Clip {
public:
    SdlClip(std::shared_ptr<MixerSession> session, Mix_Chunk* chunk)
        : session_(std::move(session)), chunk(chunk) {}
    ~SdlClip() override { Mix_FreeChunk(chunk); } // halts the channels that play it
    SdlClip(const SdlClip&) = delete;
    SdlClip& operator=(const SdlClip&) = delete;

private:
    std::shared_ptr<MixerSession> session_;

public:
    Mix_Chunk* chunk;
};

class SdlTrack final : public AudioDevice::Track {
public:
    SdlTrack(std::shared_ptr<MixerSession> session, std::shared_ptr<const AssetBytes> bytes, Mix_Music* music)
        : session_(std::move(session)), bytes_(std::move(bytes)), music(music) {}
    // The music streams from the bytes: freed before them.
    ~SdlTrack() override { Mix_FreeMusic(music); }
    SdlTrack(const SdlTrack&) = delete;
    SdlTrack& operator=(const SdlTrack&) = delete;

private:
    // Members are destroyed after the destructor body, so Mix_FreeMusic runs while the session and
    // the bytes still exist.
    std::shared_ptr<MixerSession> session_;
    std::shared_ptr<const AssetBytes> bytes_;

public:
    Mix_Music* music;
};

} // namespace

std::unique_ptr<AudioDevice> openAudioDevice() {
    return SdlAudioDevice::open();
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    // A second device is refused while one is open; the caller gets nullptr.
    if (deviceOpen) {
        std::cerr << "Sound: the audio device is already in use; playing silently\n";
        return nullptr;
    }
    auto session = MixerSession::open();
    if (!session)
        return nullptr;
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(session)));
}

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<MixerSession> session) : session_(std::move(session)) {
    deviceOpen = true;
}

// Stops all channels and the music and drops the current track before clearing the flag. The
// session itself lives on while clips or tracks still hold it.
SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_.reset();
    deviceOpen = false;
}

std::string SdlAudioDevice::driver() const {
    return session_->driver;
}

std::shared_ptr<AudioDevice::Clip>
SdlAudioDevice::decodeClip(const std::shared_ptr<const AssetBytes>& bytes) {
    // The chunk is decoded completely here, so a clip keeps only the session and not the bytes.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(readerOf(*bytes), 1);
    if (!chunk)
        throw std::runtime_error(Mix_GetError());
    return std::make_shared<SdlClip>(session_, chunk);
}

std::shared_ptr<AudioDevice::Track>
SdlAudioDevice::openTrack(const std::shared_ptr<const AssetBytes>& bytes) {
    // Unlike a clip, the track keeps the bytes as well, because the music reads from the reader
    // over them while it plays.
    Mix_Music* music = Mix_LoadMUS_RW(readerOf(*bytes), 1);
    if (!music)
        throw std::runtime_error(Mix_GetError());
    return std::make_shared<SdlTrack>(session_, bytes, music);
}

// Uses the first channel that is not playing. If all count channels play, the pool grows by
// kChannels up to kMaxChannels, and channel count, the first new one, is used. For example, with
// 32 channels busy the pool becomes 64 and channel 32 plays; with 256 busy the call returns -1.
int SdlAudioDevice::play(const std::shared_ptr<Clip>& clip, bool looped, double volume) {
    const int count = Mix_AllocateChannels(-1);
    int channel = 0;
    while (channel < count && Mix_Playing(channel))
        ++channel;
    if (channel == count) {
        if (count >= kMaxChannels)
            return -1;
        Mix_AllocateChannels(std::min(count + kChannels, kMaxChannels));
    }
    // The volume first, so the sound never starts at the channel's previous volume.
    Mix_Volume(channel, mixVolume(volume));
    // The clip is cast to SdlClip without a check, so it has to come from decodeClip. Passing -1
    // loops forever and 0 plays once.
    if (Mix_PlayChannel(channel, static_cast<const SdlClip&>(*clip).chunk, looped ? -1 : 0) < 0)
        return -1;
    return channel;
}

// Any index in the current pool is valid. An out-of-range index, such as the -1 from a failed
// play, makes the channel calls below do nothing.
bool SdlAudioDevice::valid(int channel) const {
    return channel >= 0 && channel < Mix_AllocateChannels(-1);
}

void SdlAudioDevice::setVolume(int channel, double volume) {
    if (valid(channel))
        Mix_Volume(channel, mixVolume(volume));
}

void SdlAudioDevice::pause(int channel) {
    if (valid(channel))
        Mix_Pause(channel);
}

void SdlAudioDevice::resume(int channel) {
    if (valid(channel))
        Mix_Resume(channel);
}

void SdlAudioDevice::halt(int channel) {
    if (valid(channel))
        Mix_HaltChannel(channel);
}

bool SdlAudioDevice::busy(int channel) const {
    return valid(channel) && Mix_Playing(channel) != 0;
}

bool SdlAudioDevice::paused(int channel) const {
    // A channel counts as paused only while it is also busy.
    return busy(channel) && Mix_Paused(channel) != 0;
}

void SdlAudioDevice::playMusic(const std::shared_ptr<Track>& track, bool looped, double volume) {
    // The old music is halted before music_ is replaced, so the previous track is never freed
    // while the mixer still streams it.
    Mix_HaltMusic();
    music_ = track;
    Mix_VolumeMusic(mixVolume(volume));
    // Cast to SdlTrack without a check, as in play. On failure music_ is dropped, so no track is
    // kept for music that is not playing.
    if (Mix_PlayMusic(static_cast<const SdlTrack&>(*track).music, looped ? -1 : 0) != 0) {
        std::cerr << "Sound: cannot play music: " << Mix_GetError() << '\n';
        music_.reset();
        return;
    }
    Mix_ResumeMusic(); // a new track never starts paused
}

void SdlAudioDevice::setMusicVolume(double volume) {
    Mix_VolumeMusic(mixVolume(volume));
}

void SdlAudioDevice::pauseMusic() {
    Mix_PauseMusic();
}

void SdlAudioDevice::resumeMusic() {
    Mix_ResumeMusic();
}

void SdlAudioDevice::haltMusic() {
    Mix_HaltMusic();
    // Dropped after halting, so the track's music and bytes are freed only once the mixer has
    // stopped reading them.
    music_.reset();
}

bool SdlAudioDevice::musicBusy() const {
    return Mix_PlayingMusic() != 0;
}

bool SdlAudioDevice::musicPaused() const {
    // Like paused, paused music counts only while the music is busy.
    return musicBusy() && Mix_PausedMusic() != 0;
}

} // namespace engine
