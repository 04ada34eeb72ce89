#pragma once

#include "engine/Sound.hpp"
#include "engine/assets/AssetBytes.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AssetRegistry;
class AudioDevice;
class Globals;
class TweenManager;

/// Music and sounds. Rules:
/// - Every volume is a fraction 0..1 (values outside are clamped, NaN reads as 0). What plays is master ×
///   group × own volume: the music group for music, the sound group for sounds. Any change of any of the
///   three is applied at once to everything that plays.
/// - One music track at a time. A track made the music stops the one before and starts from its beginning,
///   even when it is the same track. The last track made the music stays reachable through music(), also
///   after it stopped.
/// - pause() pauses the music and every sound that plays; resume() resumes exactly those and stopPaused()
///   stops exactly those. Sounds started meanwhile play; a sound paused, resumed or stopped on its own
///   meanwhile keeps its own state.
/// - Ids resolve to the bytes carried in the program first, then to the asset registry (setAssets).
///   Decoded sounds are kept per id for the life of the system.
/// - Bytes that do not decode never stop the game: the failure is logged (once per sound id, at each start
///   of a track) and the sound or track plays silence. Such a track made the music still stops the one
///   before and is the music() then, silent and not playing.
/// - With no audio device the system is silent but keeps every state and volume (see SilentAudioDevice).
class SoundSystem : public std::enable_shared_from_this<SoundSystem> {
public:
    /// Audio from the platform device (SDL's silent dummy driver when no device opens), or a silent
    /// system when even that fails. Fades run on `tweens` (may be null: then fades throw).
    static std::shared_ptr<SoundSystem> open(TweenManager* tweens);
    /// A system that plays nothing but keeps every state.
    static std::shared_ptr<SoundSystem> silent(TweenManager* tweens);

    SoundSystem(std::unique_ptr<AudioDevice> device, TweenManager* tweens);
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    /// The audio driver that plays ("dummy" when no device opened); empty when silent.
    std::string driver() const;
    /// Where ids that are not carried in the program are looked up; the registry must outlive the system
    /// or be unset first (nullptr).
    void setAssets(const AssetRegistry* registry) { assets_ = registry; }

    double masterVolume() const { return master_; }
    void setMasterVolume(double volume);
    double musicGroupVolume() const { return musicGroup_; }
    void setMusicGroupVolume(double volume);
    double soundGroupVolume() const { return soundGroup_; }
    void setSoundGroupVolume(double volume);

    /// A sound from an asset id, not started. Throws std::runtime_error naming the id when the asset is
    /// missing; one whose bytes do not decode is a silent sound.
    std::shared_ptr<Sound> load(std::string_view id, double volume = 1.0, bool looped = false);
    /// Plays the sound `id` once; nothing holds it. Throws as load() does.
    void play(std::string_view id, double volume = 1.0);

    /// Makes the track `id` the music and starts it from its beginning; returns it. Throws as load() does
    /// (the music that played then plays on); a track that does not decode is made the music, silent.
    std::shared_ptr<Sound> playMusic(std::string_view id, double volume = 1.0, bool looped = true);
    /// The same for a track from bytes; `name` only names it in messages.
    std::shared_ptr<Sound> playMusic(std::shared_ptr<const AssetBytes> bytes, double volume = 1.0,
                                     bool looped = true, std::string name = "music");
    /// The last track made the music, or nullptr.
    const std::shared_ptr<Sound>& music() const { return music_; }

    void pause();
    void resume();
    /// Stops the music and every sound that pause() paused and that are still paused; resume() then has
    /// nothing to resume. For leaving a paused scene for good.
    void stopPaused();

private:
    friend class Sound;

    struct Channel {
        std::uint64_t generation = 0; // of the play that claimed it; 0 for none
        double volume = 1;            // its own volume
    };

    static double clampVolume(double volume);
    std::shared_ptr<const AssetBytes> bytesOf(std::string_view id) const;
    /// The decoded sound, or nullptr (logged once) when its bytes do not decode.
    std::shared_ptr<AudioDevice::Clip> clipOf(std::string_view id);
    std::shared_ptr<Sound> openMusic(std::shared_ptr<const AssetBytes> bytes, std::string name, double volume,
                                     bool looped);

    double soundLevel(double own) const { return master_ * soundGroup_ * own; }
    double musicLevel(double own) const { return master_ * musicGroup_ * own; }
    void applyVolumes();

    /// Starts a sound on a free channel; its channel and generation, or {-1, 0} when none is free.
    std::pair<int, std::uint64_t> start(const std::shared_ptr<AudioDevice::Clip>& clip, bool looped,
                                        double volume);
    /// Whether the play (channel, generation) still holds its channel.
    bool holds(int channel, std::uint64_t generation) const;
    void setOwnVolume(int channel, double volume);
    void startMusic(Sound& track);
    bool holdsMusic(const Sound& track) const;
    /// The play is no longer resumed by resume().
    void forgetPaused(int channel, std::uint64_t generation);

    std::unique_ptr<AudioDevice> device_;
    TweenManager* tweens_;
    const AssetRegistry* assets_ = nullptr;
    double master_ = 1, musicGroup_ = 1, soundGroup_ = 1;
    std::vector<Channel> channels_;
    std::uint64_t lastGeneration_ = 0;
    std::shared_ptr<Sound> music_;
    std::uint64_t musicGeneration_ = 0;
    std::vector<std::pair<int, std::uint64_t>> pausedByAll_;
    std::uint64_t musicPausedByAll_ = 0;
    std::map<std::string, std::shared_ptr<AudioDevice::Clip>, std::less<>> clips_;
};

/// Puts a sound system into `globals.sound` and returns it: the audio device when `openDevice`, else a
/// silent one. Its fades run on the globals' tweens.
std::shared_ptr<SoundSystem> installSoundSystem(Globals& globals, bool openDevice);

} // namespace engine
