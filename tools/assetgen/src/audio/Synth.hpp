#pragma once

#include "AudioBuffer.hpp"

#include <cstdint>
#include <vector>

namespace assetgen {

/// The instruments and drums of the sequencer.
enum class Voice {
    Lead,
    Bass,
    Pad,
    Bell,
    Glass,
    Pluck,
    Arp,
    Kick,
    Snare,
    HatClosed,
    HatOpen,
    Tom,
    Shaker,
    Clap
};

/// One note of a voice as mono samples, starting at the note's onset and running on through its release.
/// Drums ignore `freq` and `seconds` except the tom, which is tuned.
std::vector<float> renderVoice(Voice voice, double freq, double seconds, double velocity, int rate,
                               std::uint32_t seed);

double midiToHz(double midi);

/// A stereo room reverb added onto the buffer (wet part only, mixed at `amount`).
void addReverb(const AudioBuffer& send, AudioBuffer& out, double amount, double size);
/// A ping-pong echo of `send` added onto `out`.
void addEcho(const AudioBuffer& send, AudioBuffer& out, double delaySeconds, double feedback, double amount);

} // namespace assetgen
