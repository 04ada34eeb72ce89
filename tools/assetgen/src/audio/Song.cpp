/*
 * Collects note and hit events and per-voice mix settings, then renders them as a stereo loop.
 * render plays every event twice into a double-length buffer, spreading each one across dry,
 * reverb and echo buses. It then applies echo and reverb, keeps the second half, soft-clips it and
 * normalises it. All note, hit, mix, echo and roomSize calls must come before render, which reads
 * them.
 */
#include "Song.hpp"

#include <cmath>

namespace assetgen {

Song::Song(double bpm, int bars, int beatsPerBar) : bpm_(bpm), bars_(bars), beatsPerBar_(beatsPerBar) {}

void Song::note(Voice voice, double beat, double beats, double midi, double velocity) {
    events_.push_back({voice, beat, beats, midi, velocity});
}

void Song::hit(Voice voice, double beat, double velocity) {
    events_.push_back({voice, beat, 0, 0, velocity});
}

void Song::mix(Voice voice, double gain, double pan, double reverb, double echo) {
    channels_[voice] = {gain, pan, reverb, echo};
}

AudioBuffer Song::render(int rate, std::uint32_t seed) const {
    const double secondsPerBeat = 60.0 / bpm_;
    // Length of one loop in frames. 8 beats at 120 BPM and 48000 Hz gives 192000.
    const std::size_t loop = static_cast<std::size_t>(std::llround(seconds() * rate));
    AudioBuffer dry(rate, 2, loop * 2), reverbSend(rate, 2, loop * 2), echoSend(rate, 2, loop * 2);
    std::uint32_t n = seed;
    for (int pass = 0; pass < 2; ++pass)
        for (const Event& e : events_) {
            const auto found = channels_.find(e.voice);
            const Channel ch = found == channels_.end() ? Channel{} : found->second;
            // Hits are stored with midi 0 and render at a fixed 100 Hz.
            const double freq = e.midi > 0 ? midiToHz(e.midi) : 100.0;
            // Each call gets a new seed, so the two passes of one event are rendered with
            // different seeds.
            const auto samples = renderVoice(e.voice, freq, e.beats * secondsPerBeat, e.velocity, rate, ++n);
            const std::size_t start =
                static_cast<std::size_t>(std::llround(e.beat * secondsPerBeat * rate)) + loop * pass;
            // Constant-power pan.
            const double angle = (ch.pan + 1) * 0.25 * 3.14159265358979;
            const double gl = std::cos(angle) * ch.gain, gr = std::sin(angle) * ch.gain;
            for (std::size_t i = 0; i < samples.size() && start + i < loop * 2; ++i) {
                const float s = samples[i];
                dry.at(start + i, 0) += static_cast<float>(s * gl);
                dry.at(start + i, 1) += static_cast<float>(s * gr);
                reverbSend.at(start + i, 0) += static_cast<float>(s * gl * ch.reverb);
                reverbSend.at(start + i, 1) += static_cast<float>(s * gr * ch.reverb);
                echoSend.at(start + i, 0) += static_cast<float>(s * gl * ch.echo);
                echoSend.at(start + i, 1) += static_cast<float>(s * gr * ch.echo);
            }
        }
    // The echo step writes into reverbSend before addReverb reads it, so echoes are reverberated
    // too.
    addEcho(echoSend, reverbSend, echoBeats_ * secondsPerBeat, echoFeedback_, 1.0);
    addEcho(echoSend, dry, echoBeats_ * secondsPerBeat, echoFeedback_, 1.0);
    addReverb(reverbSend, dry, 1.0, roomSize_);
    AudioBuffer out(rate, 2, loop);
    for (std::size_t i = 0; i < loop; ++i)
        for (int c = 0; c < 2; ++c)
            out.at(i, c) = static_cast<float>(std::tanh(dry.at(loop + i, c) * 1.1));
    out.normalise(0.89f);
    return out;
}

} // namespace assetgen
