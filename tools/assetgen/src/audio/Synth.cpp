/*
 * Renders single notes of each Voice as mono float samples, and adds reverb and echo send effects
 * onto a multi-channel AudioBuffer. renderVoice picks a tail length per voice, draws random start
 * phases from a seeded Rng, then runs a per-sample switch that combines band-limited oscillators
 * (saw and pulse corrected by blep), LowPass and OnePole filters, envelopes and noise, scaling the
 * result by velocity. addReverb builds its own comb and all-pass banks for each output channel.
 * addEcho runs one ping-pong delay. Neither effect keeps state between calls.
 */
#include "Synth.hpp"

#include "../Rng.hpp"

#include <cmath>

namespace assetgen {

namespace {

constexpr double PI = 3.14159265358979;

/// Band-limiting correction for a step in a naive oscillator (PolyBLEP).
double blep(double t, double dt) {
    // In the sample just after the wrap, t is rescaled to 0..1 and -(1-t)^2 is returned, going
    // from -1 to 0. Just before the wrap, (t+1)^2 goes from 0 to 1. Subtracting this from a saw
    // pulls both sides of the jump toward zero. Example: dt 0.01 and phase 0.995 give t -0.5, a
    // correction of 0.25, and a saw value of 0.74 instead of 0.99.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double saw(double phase, double dt) {
    return 2 * phase - 1 - blep(phase, dt);
}

double pulse(double phase, double dt, double width) {
    // The rising edge at phase 0 is smoothed by adding blep. The falling edge at phase == width is
    // smoothed by subtracting blep of the phase shifted so that width lands on 0.
    double v = phase < width ? 1 : -1;
    v += blep(phase, dt);
    v -= blep(std::fmod(phase + 1 - width, 1.0), dt);
    return v;
}

/// Attack-decay-sustain-release level at time t of a note held for `held` seconds.
double adsr(double t, double held, double a, double d, double s, double r) {
    // Linear attack to 1 over a, linear decay to s over d, then hold at s. Example: a 0.012, d
    // 0.12, s 0.7 at t 0.072 gives 1 - 0.3 * 0.5 = 0.85.
    auto level = [&](double x) {
        if (x < a)
            return x / a;
        if (x < a + d)
            return 1 - (1 - s) * (x - a) / d;
        return s;
    };
    if (t < held)
        return level(t);
    const double rel = t - held;
    // Release starts from whatever level was reached at `held`, even mid-attack, so a short note
    // fades without a jump. It then falls linearly to 0 over r seconds.
    return rel >= r ? 0 : level(held) * (1 - rel / r);
}

/// A state-variable low-pass filter.
struct LowPass {
    double low = 0, band = 0;
    double step(double in, double cutoff, double rate, double resonance) {
        // The cutoff is clamped to 22% of the rate, for example 9702 Hz at 44100. The coefficient
        // is f = 2 sin(pi fc / rate).
        const double f = 2 * std::sin(PI * std::min(cutoff, rate * 0.22) / rate);
        // Resonance 0 gives damping 1. Higher resonance lowers the damping on the band term.
        const double q = 1.0 - resonance;
        low += f * band;
        const double high = in - low - q * band;
        band += f * high;
        return low;
    }
};

/// A one-pole filter: low-pass output, high-pass is input minus it.
struct OnePole {
    double state = 0;
    double step(double in, double cutoff, double rate) {
        // Example: cutoff 3500 at rate 44100 gives k = 1 - exp(-0.499), about 0.39 of the gap
        // closed each sample.
        const double k = 1 - std::exp(-2 * PI * cutoff / rate);
        state += k * (in - state);
        return state;
    }
};

} // namespace

double midiToHz(double midi) {
    // Equal temperament around note 69 = 440 Hz. Note 57 gives 220 Hz and note 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<float> renderVoice(Voice voice, double freq, double seconds, double velocity, int rate,
                               std::uint32_t seed) {
    Rng rng(seed);
    // The 0.1 s default covers Lead, Bass, HatClosed and Shaker.
    double tail = 0.1;
    switch (voice) {
    case Voice::Pad:
        tail = 1.0;
        break;
    case Voice::Bell:
        tail = 1.6;
        break;
    case Voice::Glass:
        tail = 2.2;
        break;
    case Voice::Pluck:
        tail = 1.2;
        break;
    case Voice::Kick:
    case Voice::Tom:
        tail = 0.5;
        break;
    case Voice::Snare:
    case Voice::Clap:
        tail = 0.35;
        break;
    case Voice::HatOpen:
        tail = 0.4;
        break;
    case Voice::Arp:
        tail = 0.3;
        break;
    default:
        break;
    }
    // Relies on the enum order: Kick and every value after it count as drums.
    const bool drum = voice >= Voice::Kick;
    // Drums last exactly their tail. Example: a Pad of 2 s at 44100 allocates (2 + 1.0) * 44100 =
    // 132300 samples.
    const double length = drum ? tail : seconds + tail;
    std::vector<float> out(static_cast<std::size_t>(length * rate), 0.0f);
    const double dt = freq / rate;
    // Start phases come from the seed, so the same seed repeats a note exactly, while different
    // seeds vary its start. modPhase always starts at 0.
    double phase = rng.uniform(), phase2 = rng.uniform(), phase3 = rng.uniform(), modPhase = 0;
    LowPass lp, lp2;
    OnePole op, op2;
    // Karplus-Strong string for the pluck.
    std::vector<double> string;
    std::size_t stringPos = 0;
    if (voice == Voice::Pluck) {
        // The delay line holds one period, at least 2 samples. Example: 220 Hz at 44100 gives 200
        // samples.
        string.resize(static_cast<std::size_t>(std::max(2.0, rate / freq)));
        for (auto& s : string)
            s = rng.uniform(-1, 1);
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        switch (voice) {
        case Voice::Lead: {
            // Vibrato of ±0.4% at 5.5 Hz begins after 0.18 s and fades in over 0.25 s.
            const double vib =
                t > 0.18 ? std::sin(2 * PI * 5.5 * t) * 0.004 * std::min(1.0, (t - 0.18) * 4) : 0;
            const double d = dt * (1 + vib);
            phase = std::fmod(phase + d, 1.0);
            phase2 = std::fmod(phase2 + d * 1.004, 1.0);
            v = pulse(phase, d, 0.3) * 0.6 + saw(phase2, d) * 0.4;
            // The cutoff starts at 4400 Hz and settles to 2600 Hz.
            v = lp.step(v, 2600 + 1800 * std::exp(-t * 6), rate, 0.2);
            v *= adsr(t, seconds, 0.012, 0.12, 0.7, 0.09);
            break;
        }
        case Voice::Bass: {
            phase = std::fmod(phase + dt, 1.0);
            // A sine one octave below fills out the bottom.
            phase2 = std::fmod(phase2 + dt * 0.5, 1.0);
            v = saw(phase, dt) * 0.7 + std::sin(2 * PI * phase2) * 0.5;
            v = lp.step(v, 220 + 1300 * std::exp(-t * 9), rate, 0.35);
            v *= adsr(t, seconds, 0.004, 0.18, 0.65, 0.05);
            break;
        }
        case Voice::Pad: {
            // Two saws detuned slightly flat and sharp beat slowly against each other, over a
            // sub-octave sine.
            phase = std::fmod(phase + dt * 0.996, 1.0);
            phase2 = std::fmod(phase2 + dt * 1.005, 1.0);
            phase3 = std::fmod(phase3 + dt * 0.5, 1.0);
            v = saw(phase, dt) * 0.4 + saw(phase2, dt) * 0.4 + std::sin(2 * PI * phase3) * 0.4;
            v = lp2.step(lp.step(v, 1400, rate, 0.1), 1800, rate, 0.0);
            v *= adsr(t, seconds, 0.45, 0.3, 0.8, 0.9);
            break;
        }
        case Voice::Bell:
        case Voice::Glass: {
            // Two-operator FM: the modulation index dies away faster than the tone.
            const double ratio = voice == Voice::Bell ? 3.5 : 2.0;
            modPhase = std::fmod(modPhase + dt * ratio, 1.0);
            phase = std::fmod(phase + dt, 1.0);
            // The index starts at 2.85 for Bell or 1.65 for Glass and falls toward a floor of
            // 0.25.
            const double index = (voice == Voice::Bell ? 2.6 : 1.4) * std::exp(-t * 5) + 0.25;
            v = std::sin(2 * PI * phase + index * std::sin(2 * PI * modPhase));
            const double decay = voice == Voice::Bell ? 2.4 : 1.5;
            // The attack ramp reaches full level after 2.5 ms. From 50 ms after the note ends, an
            // extra decay at rate 6 applies.
            v *= std::exp(-t * decay) * std::min(1.0, t * 400) *
                 (t < seconds + 0.05 ? 1.0 : std::exp(-(t - seconds - 0.05) * 6));
            break;
        }
        case Voice::Pluck: {
            const std::size_t next = (stringPos + 1) % string.size();
            // Karplus-Strong: the sample read out is replaced by the average of itself and the
            // next one, times 0.994. This damps the string a little on each pass.
            const double s = (string[stringPos] + string[next]) * 0.5 * 0.994;
            v = string[stringPos];
            string[stringPos] = s;
            stringPos = next;
            v = lp.step(v, 3200, rate, 0.0) * (t < seconds + 0.3 ? 1.0 : std::exp(-(t - seconds - 0.3) * 10));
            break;
        }
        case Voice::Arp: {
            phase = std::fmod(phase + dt, 1.0);
            v = pulse(phase, dt, 0.5);
            v = lp.step(v, 900 + 3200 * std::exp(-t * 18), rate, 0.3);
            v *= std::exp(-t * 7) * std::min(1.0, t * 500);
            break;
        }
        case Voice::Kick: {
            // The pitch sweeps from 156 Hz down to 46 Hz. A burst of noise in the first 4 ms adds
            // the click, and tanh saturates the result.
            const double f = 46 + 110 * std::exp(-t * 32);
            phase = std::fmod(phase + f / rate, 1.0);
            v = std::sin(2 * PI * phase) * std::exp(-t * 7.5) + (t < 0.004 ? rng.uniform(-0.4, 0.4) : 0);
            v = std::tanh(v * 1.6);
            break;
        }
        case Voice::Snare: {
            const double noise = rng.uniform(-1, 1);
            // Input minus a 1200 Hz low-pass is high-passed noise, mixed with a 185 Hz tone that
            // dies faster.
            const double body = noise - op.step(noise, 1200, rate);
            phase = std::fmod(phase + 185.0 / rate, 1.0);
            v = body * std::exp(-t * 16) * 0.9 + std::sin(2 * PI * phase) * std::exp(-t * 30) * 0.6;
            break;
        }
        case Voice::Clap: {
            const double noise = rng.uniform(-1, 1);
            const double band = lp.step(noise - op.step(noise, 900, rate), 2600, rate, 0.5);
            // For the first 30 ms, each 10 ms slot plays full level for 4 ms and 0.2 otherwise,
            // giving three hand claps. Example: t 0.013 has fmod 0.003, so full level. After that,
            // an exponential tail follows.
            const double bursts =
                t < 0.03 ? (std::fmod(t, 0.01) < 0.004 ? 1.0 : 0.2) : std::exp(-(t - 0.03) * 14);
            v = band * bursts * 1.3;
            break;
        }
        case Voice::HatClosed:
        case Voice::HatOpen: {
            const double noise = rng.uniform(-1, 1);
            // Two cascaded high-passes at 7000 and 5000 Hz keep only the hiss. The closed hat
            // decays at rate 60 and the open hat at 11.
            v = noise - op.step(noise, 7000, rate);
            v = v - op2.step(v, 5000, rate);
            v *= std::exp(-t * (voice == Voice::HatClosed ? 60 : 11));
            break;
        }
        case Voice::Shaker: {
            const double noise = rng.uniform(-1, 1);
            // A band between the 4500 Hz high-pass and the 9000 Hz low-pass, with an attack of
            // about 8 ms.
            v = lp.step(noise - op.step(noise, 4500, rate), 9000, rate, 0.2);
            v *= std::min(1.0, t * 120) * std::exp(-t * 40);
            break;
        }
        case Voice::Tom: {
            // Starts 1.6 times sharp and falls to freq within about a tenth of a second.
            const double f = freq * (1 + 0.6 * std::exp(-t * 20));
            phase = std::fmod(phase + f / rate, 1.0);
            v = std::sin(2 * PI * phase) * std::exp(-t * 9);
            break;
        }
        }
        out[i] = static_cast<float>(v * velocity);
    }
    return out;
}

namespace {

struct Comb {
    std::vector<double> line;
    std::size_t pos = 0;
    double store = 0;
    // Returns the sample written line.size() steps earlier. store low-passes that output before it
    // is fed back, so higher damp dulls the tail faster.
    double step(double in, double feedback, double damp) {
        const double out = line[pos];
        store = out * (1 - damp) + store * damp;
        line[pos] = in + store * feedback;
        pos = (pos + 1) % line.size();
        return out;
    }
};

struct AllPass {
    std::vector<double> line;
    std::size_t pos = 0;
    double step(double in) {
        const double buffered = line[pos];
        const double out = buffered - in;
        line[pos] = in + buffered * 0.5;
        pos = (pos + 1) % line.size();
        return out;
    }
};

} // namespace

void addReverb(const AudioBuffer& send, AudioBuffer& out, double amount, double size) {
    static constexpr int combTuning[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static constexpr int allTuning[] = {556, 441, 341};
    // Delay lengths scale with the rate. Example: at 22050 the 1116 comb becomes 558 samples.
    const double scale = send.rate() / 44100.0;
    for (int ch = 0; ch < out.channels(); ++ch) {
        std::vector<Comb> combs;
        std::vector<AllPass> alls;
        for (int n : combTuning)
            combs.push_back({std::vector<double>(static_cast<std::size_t>((n + ch * 23) * scale), 0.0)});
        for (int n : allTuning)
            alls.push_back({std::vector<double>(static_cast<std::size_t>((n + ch * 23) * scale), 0.0)});
        // size 0..1 maps the feedback to 0.7..0.98.
        const double feedback = 0.7 + size * 0.28;
        // The whole send is processed again for each output channel. out must hold at least
        // send.frames() frames.
        for (std::size_t i = 0; i < send.frames(); ++i) {
            double in = 0;
            for (int c = 0; c < send.channels(); ++c)
                in += send.at(i, c);
            in *= 0.015;
            double wet = 0;
            // The combs run in parallel and their sum passes through the all-passes in series.
            for (auto& comb : combs)
                wet += comb.step(in, feedback, 0.3);
            for (auto& all : alls)
                wet = all.step(wet);
            out.at(i, ch) += static_cast<float>(wet * amount);
        }
    }
}

void addEcho(const AudioBuffer& send, AudioBuffer& out, double delaySeconds, double feedback, double amount) {
    // delaySeconds must give at least one sample, since pos wraps modulo d.
    const std::size_t d = static_cast<std::size_t>(delaySeconds * send.rate());
    std::vector<double> left(d, 0.0), right(d, 0.0);
    std::size_t pos = 0;
    OnePole toneL, toneR;
    for (std::size_t i = 0; i < send.frames(); ++i) {
        double in = 0;
        for (int c = 0; c < send.channels(); ++c)
            in += send.at(i, c);
        in /= send.channels();
        const double l = left[pos], r = right[pos];
        // Ping-pong: the left echo feeds the right and back.
        left[pos] = toneL.step(in + r * feedback, 3500, send.rate());
        right[pos] = toneR.step(l * feedback, 3500, send.rate());
        pos = (pos + 1) % d;
        out.at(i, 0) += static_cast<float>(l * amount);
        // With a mono out, both echoes land on channel 0.
        out.at(i, out.channels() - 1) += static_cast<float>(r * amount);
    }
}

} // namespace assetgen
