#pragma once

#include "AudioBuffer.hpp"
#include "Synth.hpp"

#include <cstdint>
#include <map>
#include <vector>

namespace assetgen {

/// A small sequencer: notes and drum hits on a beat grid, rendered as one seamless loop.
/// Rule: the loop is rendered twice in a row and the second pass kept, so release tails, echoes and
/// reverb that run past the end come back in at the start exactly as they would when the track loops.
class Song {
public:
    Song(double bpm, int bars, int beatsPerBar = 4);

    double bpm() const { return bpm_; }
    int bars() const { return bars_; }
    double beats() const { return static_cast<double>(bars_) * beatsPerBar_; }
    double seconds() const { return beats() * 60.0 / bpm_; }

    /// A note of `beats` length at `beat` (from the loop's start), pitch as a MIDI number.
    void note(Voice voice, double beat, double beats, double midi, double velocity = 0.8);
    /// A drum hit.
    void hit(Voice voice, double beat, double velocity = 1.0);

    /// Level, stereo position (-1 left to 1 right), reverb send and echo send of a voice.
    void mix(Voice voice, double gain, double pan, double reverb = 0, double echo = 0);
    /// Echo time in beats and its feedback.
    void echo(double beats, double feedback) {
        echoBeats_ = beats;
        echoFeedback_ = feedback;
    }
    void roomSize(double size) { roomSize_ = size; }

    AudioBuffer render(int rate, std::uint32_t seed) const;

private:
    struct Event {
        Voice voice;
        double beat, beats, midi, velocity;
    };
    struct Channel {
        double gain = 0.5, pan = 0, reverb = 0, echo = 0;
    };

    double bpm_;
    int bars_;
    int beatsPerBar_;
    double echoBeats_ = 0.75;
    double echoFeedback_ = 0.35;
    double roomSize_ = 0.6;
    std::vector<Event> events_;
    std::map<Voice, Channel> channels_;
};

} // namespace assetgen
