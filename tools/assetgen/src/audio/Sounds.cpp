#include "Sounds.hpp"

#include "../Rng.hpp"

#include <cmath>

namespace assetgen {

namespace {
constexpr double PI = 3.14159265358979;
}

AudioBuffer laserLoop(int rate) {
    const std::size_t n = static_cast<std::size_t>(rate); // one second
    std::vector<double> noise(n);
    Rng rng(77);
    for (auto& v : noise)
        v = rng.uniform(-1, 1);
    AudioBuffer out(rate, 1, n);
    // Filters run over three turns of the loop; the last turn is kept, so their state wraps around.
    double lp = 0, bp = 0, bpLow = 0;
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double wobble = 1 + 0.25 * std::sin(2 * PI * 8 * t);
            double v = 0;
            // A buzzing fundamental with odd harmonics, and a whine that wavers with the wobble.
            for (int h = 1; h <= 9; h += 2)
                v += std::sin(2 * PI * 110 * h * t + h * 0.3) / h * 0.5;
            v += std::sin(2 * PI * 220 * t) * 0.25;
            v += std::sin(2 * PI * 1760 * t + 3 * std::sin(2 * PI * 6 * t)) * 0.12 * wobble;
            v += std::sin(2 * PI * 2637 * t) * 0.05;
            // Crackle: band-passed noise.
            const double x = noise[i];
            lp += 0.35 * (x - lp);
            bpLow += 0.05 * (lp - bpLow);
            bp = lp - bpLow;
            v += bp * 0.35 * (0.7 + 0.3 * std::sin(2 * PI * 16 * t));
            if (pass == 2)
                out.at(i, 0) = static_cast<float>(std::tanh(v * wobble * 0.9));
        }
    out.normalise(0.7f);
    return out;
}

AudioBuffer explosionSound(int rate) {
    const double seconds = 1.1;
    const std::size_t n = static_cast<std::size_t>(seconds * rate);
    AudioBuffer out(rate, 1, n);
    Rng rng(91);
    double lp1 = 0, lp2 = 0, phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double noise = rng.uniform(-1, 1);
        // Noise whose brightness closes from a crack to a rumble.
        const double cutoff = 180 + 6000 * std::exp(-t * 9);
        const double k = 1 - std::exp(-2 * PI * cutoff / rate);
        lp1 += k * (noise - lp1);
        lp2 += k * (lp1 - lp2);
        double v = lp2 * 2.2 * std::exp(-t * 3.6);
        // A thump that drops in pitch.
        phase += (38 + 90 * std::exp(-t * 14)) / rate;
        v += std::sin(2 * PI * phase) * 0.9 * std::exp(-t * 6);
        // Sparse crackles in the tail.
        if (t > 0.08 && rng.chance(0.0009))
            v += rng.uniform(-0.8, 0.8);
        v *= std::min(1.0, t * 600);
        out.at(i, 0) = static_cast<float>(std::tanh(v * 1.4));
    }
    // Fade the last few milliseconds to silence.
    for (std::size_t i = n - static_cast<std::size_t>(0.05 * rate); i < n; ++i)
        out.at(i, 0) *= static_cast<float>((n - i) / (0.05 * rate));
    out.normalise(0.8f);
    return out;
}

AudioBuffer sandSound(int rate, int variant) {
    struct Shape {
        double scrape, scrapeLow, scrapeHigh; // scrape length (s) and its band, rising from low to high
        std::vector<double> pats;             // times of the pats (s)
        double patPitch;
        double trickle; // trickling grains after the scrape (s)
    };
    static const Shape shapes[] = {
        {0.22, 900, 2600, {0.24}, 95, 0.1},      {0.0, 0, 0, {0.0, 0.16}, 120, 0.05},
        {0.12, 1500, 3800, {0.15}, 140, 0.0},    {0.05, 2000, 3000, {}, 0, 0.45},
        {0.3, 700, 2200, {0.32, 0.46}, 85, 0.3},
    };
    const Shape& shape = shapes[std::clamp(variant, 1, 5) - 1];
    double seconds = shape.scrape + shape.trickle + 0.2;
    for (double p : shape.pats)
        seconds = std::max(seconds, p + 0.22);
    const std::size_t n = static_cast<std::size_t>(seconds * rate);
    AudioBuffer out(rate, 1, n);
    Rng rng(static_cast<std::uint32_t>(300 + variant));
    double lo = 0, hi = 0, patLp = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double noise = rng.uniform(-1, 1);
        double v = 0;
        // The scrape: band-passed noise whose band rises as the shovel digs in, with a grainy flutter.
        if (shape.scrape > 0 && t < shape.scrape + 0.05) {
            const double u = std::min(1.0, t / shape.scrape);
            const double top = shape.scrapeLow + (shape.scrapeHigh - shape.scrapeLow) * u;
            hi += (1 - std::exp(-2 * PI * top / rate)) * (noise - hi);
            lo += (1 - std::exp(-2 * PI * top * 0.25 / rate)) * (hi - lo);
            const double env = std::min(1.0, t / 0.015) * std::exp(-std::max(0.0, t - shape.scrape) * 60) *
                               (0.6 + 0.4 * std::sin(2 * PI * 23 * t + variant));
            v += (hi - lo) * 2.4 * env;
        }
        // Pats: a soft low thump with a puff of dull noise, as a hand or a shovel's back presses the sand.
        for (double p : shape.pats)
            if (t >= p && t < p + 0.2) {
                const double d = t - p;
                v += std::sin(2 * PI * shape.patPitch * d * (1 - d * 1.5)) * std::exp(-d * 38) * 0.9;
                patLp += 0.08 * (noise - patLp);
                v += patLp * 3.0 * std::exp(-d * 55);
            }
        // Trickle: sparse grain clicks thinning out.
        const double tStart = shape.scrape;
        if (shape.trickle > 0 && t >= tStart && t < tStart + shape.trickle) {
            const double left = 1 - (t - tStart) / shape.trickle;
            if (rng.chance(0.012 * left))
                v += rng.uniform(-0.7, 0.7);
            hi += 0.6 * (noise - hi);
            v += hi * 0.6 * left * (0.7 + 0.3 * std::sin(2 * PI * 17 * t));
        }
        out.at(i, 0) = static_cast<float>(std::tanh(v));
    }
    // Silence at both ends.
    const std::size_t fade = static_cast<std::size_t>(0.02 * rate);
    for (std::size_t i = 0; i < fade && i < n; ++i)
        out.at(n - 1 - i, 0) *= static_cast<float>(i) / fade;
    out.normalise(0.7f);
    return out;
}

} // namespace assetgen
