// The music: a region theme each for dark, snow, grass and sand (the boss region reuses dark) and the
// menu theme. Each is composed from a chord progression with a drum groove, bass line, arpeggios, pads and
// a motif-based melody, so every section of a track belongs to the same tune.
#include "Music.hpp"

#include "../Rng.hpp"

#include <cmath>
#include <cstring>
#include <string>

namespace assetgen {

namespace {

// One chord per bar. The tones are offsets from root, so tones[1] is the third for major and minor
// chords but the second for sus2.
struct Chord {
    int root;               // MIDI note of the root, bass octave
    std::vector<int> tones; // semitones above the root
};

Chord major(int root) {
    return {root, {0, 4, 7}};
}
Chord minor(int root) {
    return {root, {0, 3, 7}};
}
Chord major7(int root) {
    return {root, {0, 4, 7, 11}};
}
Chord minor7(int root) {
    return {root, {0, 3, 7, 10}};
}
Chord dominant7(int root) {
    return {root, {0, 4, 7, 10}};
}
Chord sus2(int root) {
    return {root, {0, 2, 7}};
}

// Scale degrees as semitone offsets from the key. melody() indexes these by degree and wraps into
// octaves past the seventh.
const std::vector<int> MINOR{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> MAJOR{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> HARMONIC_MINOR{0, 2, 3, 5, 7, 8, 11};
const std::vector<int> PHRYGIAN_DOMINANT{0, 1, 4, 5, 7, 8, 10};

/// Drum hits from a 16-step pattern per bar: 'x' full, 'o' soft, anything else silent.
void drums(Song& s, Voice v, int bar0, int bars, const char* pattern, double velocity = 1.0) {
    // The pattern length sets the grid, so any length spans one 4-beat bar. With 16 characters
    // step i lands on beat i * 0.25, and an 8-character pattern gives eighth notes.
    const int steps = static_cast<int>(std::strlen(pattern));
    for (int b = bar0; b < bar0 + bars; ++b)
        for (int i = 0; i < steps; ++i) {
            const char c = pattern[i];
            if (c == 'x' || c == 'o')
                s.hit(v, b * 4 + i * 4.0 / steps, velocity * (c == 'x' ? 1.0 : 0.5));
        }
}

/// A bass line from a 16-step pattern: 'R' root, 'O' octave up, 'F' fifth, '3' third, '-' holds, '.' rest.
void bassLine(Song& s, int bar0, const std::vector<Chord>& chords, const char* pattern, int octaveShift = 0) {
    // Each chord fills one bar starting at bar0. The pattern is read at 16 fixed positions, so it
    // needs at least 16 characters.
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const Chord& ch = chords[b];
        for (int i = 0; i < 16; ++i) {
            const char c = pattern[i];
            int offset = 0;
            if (c == 'R')
                offset = 0;
            else if (c == 'O')
                offset = 12;
            else if (c == 'F')
                offset = 7;
            else if (c == '3')
                offset = ch.tones[1];
            else
                continue;
            // Counts the holds that follow. For "R-..", the R gets len 2, which is 0.5 beats, and
            // it sounds for 0.45 beats because of the 0.9 gap factor.
            int len = 1;
            while (i + len < 16 && pattern[i + len] == '-')
                ++len;
            // The root is accented at 0.9 and every other note plays at 0.75. octaveShift moves
            // the whole line by whole octaves.
            s.note(Voice::Bass, (bar0 + static_cast<int>(b)) * 4 + i * 0.25, len * 0.25 * 0.9,
                   ch.root + offset + octaveShift * 12, c == 'R' ? 0.9 : 0.75);
        }
    }
}

/// Arpeggiated chord tones; `order` indexes the chord's tones (wrapping up an octave), one per step.
void arpeggio(Song& s, Voice v, int bar0, const std::vector<Chord>& chords, double step,
              const std::vector<int>& order, int octave, double velocity) {
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const Chord& ch = chords[b];
        const int n = static_cast<int>(ch.tones.size());
        int k = 0;
        // The small epsilon stops floating-point drift from fitting one extra step at t = 4. With
        // step 0.25 each bar gets exactly 16 notes.
        for (double t = 0; t < 4 - 1e-9; t += step, ++k) {
            // k runs on through the bar, so the order pattern repeats and restarts at each new
            // chord.
            const int idx = order[static_cast<std::size_t>(k) % order.size()];
            const int pitch =
                ch.root + octave * 12 + ch.tones[static_cast<std::size_t>(idx % n)] + 12 * (idx / n);
            // Every fourth note is accented. The 0.8 length factor leaves a short gap between
            // notes.
            s.note(v, (bar0 + static_cast<int>(b)) * 4 + t, step * 0.8, pitch,
                   velocity * (k % 4 == 0 ? 1.0 : 0.8));
        }
    }
}

/// Held chords, one per bar, voiced around `octave`.
void pads(Song& s, int bar0, const std::vector<Chord>& chords, int octave, double velocity) {
    // Every tone starts on the bar line and lasts 3.9 beats, ending just before the next bar's
    // chord.
    for (std::size_t b = 0; b < chords.size(); ++b)
        for (int tone : chords[b].tones)
            s.note(Voice::Pad, (bar0 + static_cast<int>(b)) * 4, 3.9, chords[b].root + octave * 12 + tone,
                   velocity);
}

/// A melody over the chords, built from one two-bar motif: stated, answered, raised, then a cadence.
/// Notes on the strong beats snap to the bar's chord so the tune sits on the harmony.
void melody(Song& s, Voice v, int bar0, const std::vector<Chord>& chords, int key,
            const std::vector<int>& scale, int octave, std::uint32_t seed, int density, double velocity) {
    // The same seed always gives the same rhythm and contour. The themes reuse a seed to bring a
    // tune back over the same chords.
    Rng rng(seed);
    // Rhythm choices by density, from sparse (0) to busy (2). Every list sums to 8 beats, which is
    // one two-bar phrase.
    static const std::vector<std::vector<double>> rhythms[3] = {
        {{2, 1, 1, 2, 2}, {1.5, 0.5, 2, 3, 1}, {3, 1, 2, 2}, {2, 2, 1, 1, 2}},
        {{1, 0.5, 0.5, 1, 1, 1.5, 0.5, 2},
         {0.5, 0.5, 1, 1, 1, 1, 1, 2},
         {1, 1, 0.5, 0.5, 1, 2, 2},
         {1.5, 0.5, 1, 1, 1.5, 0.5, 2}},
        {{0.5, 0.5, 0.5, 0.5, 1, 1, 0.5, 0.5, 1, 2},
         {0.75, 0.75, 0.5, 1, 0.5, 0.5, 1, 1, 2},
         {0.5, 0.5, 1, 0.5, 0.5, 1, 0.5, 0.5, 0.5, 0.5, 2}}};
    // Out-of-range densities are clamped, so 5 is treated as 2.
    const auto& options = rhythms[std::clamp(density, 0, 2)];
    const std::vector<double> rhythm =
        options[static_cast<std::size_t>(rng.range(0, static_cast<int>(options.size()) - 1))];
    std::vector<int> steps;
    for (std::size_t i = 0; i < rhythm.size(); ++i) {
        const double r = rng.uniform();
        // The contour is drawn once, with one step per note: +1 (35%), -1 (30%), +2 (10%), -2
        // (10%), 0 (8%) or +3 (7%). Each non-cadence phrase replays it from its own starting
        // degree.
        steps.push_back(r < 0.35 ? 1 : r < 0.65 ? -1 : r < 0.75 ? 2 : r < 0.85 ? -2 : r < 0.93 ? 0 : 3);
    }
    const int n = static_cast<int>(scale.size());
    auto degreeToMidi = [&](int d) {
        // Floor division keeps negative degrees correct. With n = 7 and d = -2, o is -1, so the
        // pitch uses scale[5] one octave down.
        const int o = static_cast<int>(std::floor(static_cast<double>(d) / n));
        return key + octave * 12 + scale[static_cast<std::size_t>(d - o * n)] + o * 12;
    };
    // Searches the 13 semitones within ±6 of midi. These cover every pitch class, so a non-empty
    // chord always yields a tone. Because the comparison is strict and the scan runs upward, a tie
    // keeps the lower pitch. Against D minor (root 38), 64 snaps to 65 (F) at distance 1 rather
    // than 62 at distance 2.
    auto snap = [&](int midi, const Chord& ch) {
        int best = midi, bestDist = 99;
        for (int cand = midi - 6; cand <= midi + 6; ++cand)
            for (int tone : ch.tones)
                if (((cand - ch.root - tone) % 12 + 12) % 12 == 0 && std::abs(cand - midi) < bestDist) {
                    best = cand;
                    bestDist = std::abs(cand - midi);
                }
        return best;
    };
    // Each phrase spans two bars. An odd final chord gets no melody.
    const int phrases = static_cast<int>(chords.size()) / 2;
    for (int p = 0; p < phrases; ++p) {
        // Phrases cycle through four roles. Role 0 states the motif from degree 2, role 1 repeats
        // it but lands on degree 4, role 2 raises the start to degree 4, and role 3 is the fixed
        // cadence.
        const int role = p % 4;
        const double start = (bar0 + p * 2) * 4.0;
        if (role == 3) {
            // Cadence: come down onto the chord's root and hold it.
            const Chord& last = chords[static_cast<std::size_t>(p * 2 + 1)];
            // The cadence lands on degree 2 snapped to the first bar's chord and steps down 2
            // semitones. It then drops about 3 semitones, snapped again, and ends on the key's
            // root snapped to the second bar's chord, held 3.5 beats.
            const int target = snap(degreeToMidi(2), chords[static_cast<std::size_t>(p * 2)]);
            s.note(v, start, 1.5, target, velocity);
            s.note(v, start + 1.5, 0.5, target - 2, velocity * 0.8);
            s.note(v, start + 2, 2, snap(target - 3, chords[static_cast<std::size_t>(p * 2)]),
                   velocity * 0.9);
            s.note(v, start + 4, 3.5, snap(degreeToMidi(0), last), velocity);
            continue;
        }
        int degree = role == 2 ? 4 : 2;
        double t = 0;
        for (std::size_t i = 0; i < rhythm.size(); ++i) {
            // The first note keeps the starting degree. Each later note adds its contour step.
            degree += (i == 0 ? 0 : steps[i]);
            if (role == 1 && i + 1 == rhythm.size())
                degree = 4;
            // Keeps the random walk within two degrees below the key and a little over an octave
            // above it.
            degree = std::clamp(degree, -2, 9);
            // The rhythm sums to 8 beats, so t / 4 is 0 or 1 and picks the phrase's first or
            // second chord.
            const int bar = p * 2 + static_cast<int>(t / 4);
            int midi = degreeToMidi(degree);
            const double inBar = std::fmod(t, 4.0);
            // Only onsets exactly on beat 0 or 2 of a bar are snapped. t = 6 gives inBar 2 and is
            // snapped, while t = 1.5 and t = 3 are not.
            if (std::abs(inBar - std::round(inBar)) < 1e-9 && static_cast<int>(std::round(inBar)) % 2 == 0)
                midi = snap(midi, chords[static_cast<std::size_t>(bar)]);
            // The note on the bar's downbeat plays at full velocity and the rest at 0.85. The 0.92
            // factor separates consecutive notes.
            s.note(v, start + t, rhythm[i] * 0.92, midi, velocity * (inBar < 1e-9 ? 1.0 : 0.85));
            t += rhythm[i];
        }
    }
}

// Concatenates the progression `times` times. Zero or a negative count gives an empty list.
std::vector<Chord> repeatChords(const std::vector<Chord>& chords, int times) {
    std::vector<Chord> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), chords.begin(), chords.end());
    return out;
}

/// Dark: D minor, slow and heavy. A sparse intro of pads and bells, then drums, then a lead over arpeggios.
Song darkTheme() {
    // 32 bars at 92 BPM is 128 beats, about 83.5 seconds. The chord list below must also be 32
    // bars for the parts to fill the loop.
    Song s(92, 32);
    const int D = 38;
    const std::vector<Chord> a{minor(D),     minor(D),     major(D - 4), major(D - 4),
                               minor(D + 5), minor(D + 5), major(D + 7), major(D + 7)};
    const std::vector<Chord> b{minor(D + 5), minor(D + 5), major(D - 4),     major(D - 4),
                               minor(D),     minor(D),     dominant7(D + 7), dominant7(D + 7)};
    // Section A three times, then B: 24 + 8 = 32 bars.
    const auto song = [&] {
        std::vector<Chord> all = repeatChords(a, 3);
        all.insert(all.end(), b.begin(), b.end());
        return all;
    }();
    pads(s, 0, song, 2, 0.7);
    // A sparse bass for the 8-bar intro, then a busier pattern from bar 8 to the end.
    bassLine(s, 0, std::vector<Chord>(song.begin(), song.begin() + 8), "R-..R-..R-..R-F-");
    bassLine(s, 8, std::vector<Chord>(song.begin() + 8, song.end()), "R-.RR-..R-.RO-F-");
    arpeggio(s, Voice::Bell, 0, std::vector<Chord>(song.begin(), song.begin() + 8), 1.0, {2, 1, 0, 1}, 4,
             0.45);
    arpeggio(s, Voice::Arp, 16, std::vector<Chord>(song.begin() + 16, song.end()), 0.25, {0, 1, 2, 3, 2, 1},
             3, 0.5);
    // Each melody gets its own 8-bar slice, so its four phrases end on the cadence at the slice's
    // last two bars.
    melody(s, Voice::Bell, 8, std::vector<Chord>(song.begin() + 8, song.begin() + 16), D + 24, HARMONIC_MINOR,
           2, 101, 0, 0.7);
    melody(s, Voice::Lead, 16, std::vector<Chord>(song.begin() + 16, song.begin() + 24), D + 24,
           HARMONIC_MINOR, 2, 102, 1, 0.7);
    melody(s, Voice::Lead, 24, b, D + 24, HARMONIC_MINOR, 2, 103, 1, 0.75);
    drums(s, Voice::Kick, 8, 24, "x.........x.....");
    drums(s, Voice::Snare, 8, 24, "........x.......");
    drums(s, Voice::HatClosed, 8, 24, "x.o.x.o.x.o.x.oo", 0.8);
    // A single bar of toms at bar 7 leads into the drums that enter at bar 8.
    drums(s, Voice::Tom, 7, 1, "........x..x.x.x", 0.7);
    // The open hat plays only under the intro, bars 0–7.
    drums(s, Voice::HatOpen, 0, 8, "........x.......", 0.5);
    // The arguments are gain, pan (-1 to 1), reverb send and echo send. Voices left out here keep
    // the Channel defaults from Song.hpp.
    s.mix(Voice::Pad, 0.16, 0, 0.6);
    s.mix(Voice::Bass, 0.5, 0);
    s.mix(Voice::Bell, 0.22, 0.3, 0.5, 0.3);
    s.mix(Voice::Arp, 0.12, -0.4, 0.3, 0.3);
    s.mix(Voice::Lead, 0.2, 0.1, 0.4, 0.25);
    s.mix(Voice::Kick, 0.9, 0);
    s.mix(Voice::Snare, 0.45, 0.05, 0.4);
    s.mix(Voice::HatClosed, 0.14, 0.3);
    s.mix(Voice::HatOpen, 0.12, -0.3, 0.5);
    s.mix(Voice::Tom, 0.5, -0.2, 0.3);
    // An echo every 0.75 beats (a dotted eighth) with 0.4 feedback.
    s.echo(0.75, 0.4);
    s.roomSize(0.85);
    return s;
}

/// Snow: E minor, calm and glassy; a music-box arpeggio, soft pads and a light shuffle.
Song snowTheme() {
    // 24 bars, matching the three passes of A below.
    Song s(84, 24);
    const int E = 40;
    const std::vector<Chord> a{minor7(E),    major7(E - 4), major(E + 3), major(E - 2),
                               minor(E + 5), major7(E - 4), major(E + 3), dominant7(E + 7)};
    const auto song = repeatChords(a, 3);
    pads(s, 0, song, 2, 0.6);
    arpeggio(s, Voice::Glass, 0, song, 0.5, {0, 2, 1, 3, 2, 4, 3, 2}, 4, 0.45);
    // Long held roots and fifths for the first 8 bars, then more movement.
    bassLine(s, 0, std::vector<Chord>(song.begin(), song.begin() + 8), "R-------F-------");
    bassLine(s, 8, std::vector<Chord>(song.begin() + 8, song.end()), "R-----R-F---O---");
    melody(s, Voice::Bell, 8, std::vector<Chord>(song.begin() + 8, song.begin() + 16), E + 24, MINOR, 2, 201,
           0, 0.6);
    melody(s, Voice::Lead, 16, std::vector<Chord>(song.begin() + 16, song.end()), E + 24, MINOR, 2, 202, 1,
           0.5);
    // The shaker and kick run from bar 8 for 16 bars, ending with the loop at bar 24. The snare
    // joins only for the last 8 bars.
    drums(s, Voice::Shaker, 8, 16, "x.o.x.o.x.o.x.o.", 0.7);
    drums(s, Voice::Kick, 8, 16, "x.......x.....x.", 0.6);
    drums(s, Voice::Snare, 16, 8, "........x.......", 0.5);
    s.mix(Voice::Pad, 0.14, 0, 0.7);
    s.mix(Voice::Glass, 0.2, -0.3, 0.6, 0.35);
    s.mix(Voice::Bell, 0.2, 0.3, 0.6, 0.3);
    s.mix(Voice::Lead, 0.14, 0.2, 0.6, 0.4);
    s.mix(Voice::Bass, 0.45, 0);
    s.mix(Voice::Shaker, 0.12, 0.4, 0.3);
    s.mix(Voice::Kick, 0.6, 0);
    s.mix(Voice::Snare, 0.3, 0, 0.6);
    s.echo(1.5, 0.45);
    s.roomSize(0.95);
    return s;
}

/// Grass: C major, quick and bright; bouncing bass, a pluck arpeggio and a cheerful lead.
Song grassTheme() {
    // 40 bars: A A B A B. The chord list below is assembled to that length.
    Song s(132, 40);
    const int C = 36;
    const std::vector<Chord> a{major(C),     major(C + 7), minor(C + 9), major(C + 5),
                               major(C + 5), major(C + 7), major(C),     major(C)};
    const std::vector<Chord> b{minor(C + 9), major(C + 5), major(C),    major(C + 7),
                               minor(C + 2), major(C + 5), sus2(C + 7), major(C + 7)};
    std::vector<Chord> song = repeatChords(a, 2);
    song.insert(song.end(), b.begin(), b.end());
    song.insert(song.end(), a.begin(), a.end());
    song.insert(song.end(), b.begin(), b.end());
    bassLine(s, 0, song, "R.O.R.O.R.O.F.O.");
    arpeggio(s, Voice::Pluck, 0, song, 0.5, {0, 1, 2, 1, 3, 2, 1, 2}, 4, 0.5);
    pads(s, 16, std::vector<Chord>(song.begin() + 16, song.begin() + 24), 3, 0.5);
    // The lead at bar 8 and the one at bar 24 share seed 301 and density 1 over the same A chords,
    // so the same tune returns.
    melody(s, Voice::Lead, 8, std::vector<Chord>(song.begin() + 8, song.begin() + 16), C + 24, MAJOR, 2, 301,
           1, 0.7);
    melody(s, Voice::Bell, 16, std::vector<Chord>(song.begin() + 16, song.begin() + 24), C + 24, MAJOR, 2,
           302, 0, 0.7);
    melody(s, Voice::Lead, 24, std::vector<Chord>(song.begin() + 24, song.begin() + 32), C + 24, MAJOR, 2,
           301, 1, 0.7);
    // The final B section uses density 2 for a busier lead.
    melody(s, Voice::Lead, 32, std::vector<Chord>(song.begin() + 32, song.end()), C + 24, MAJOR, 2, 303, 2,
           0.7);
    drums(s, Voice::Kick, 0, 40, "x.....x...x.....");
    drums(s, Voice::Snare, 4, 36, "....x.......x...");
    drums(s, Voice::HatClosed, 0, 40, "xoxoxoxoxoxoxoxo", 0.7);
    drums(s, Voice::Clap, 16, 8, "....x.......x..x", 0.6);
    // Tom fills in bars 15 and 31 lead into the sections that start at bars 16 and 32.
    drums(s, Voice::Tom, 15, 1, "..........x.x.xx", 0.7);
    drums(s, Voice::Tom, 31, 1, "..........x.x.xx", 0.7);
    s.mix(Voice::Bass, 0.42, 0);
    s.mix(Voice::Pluck, 0.22, -0.35, 0.3, 0.2);
    s.mix(Voice::Pad, 0.1, 0.2, 0.5);
    s.mix(Voice::Lead, 0.2, 0.15, 0.3, 0.2);
    s.mix(Voice::Bell, 0.2, 0.3, 0.4, 0.3);
    s.mix(Voice::Kick, 0.8, 0);
    s.mix(Voice::Snare, 0.45, 0, 0.3);
    s.mix(Voice::Clap, 0.3, -0.1, 0.4);
    s.mix(Voice::HatClosed, 0.12, 0.35);
    s.mix(Voice::Tom, 0.45, -0.2, 0.3);
    s.echo(0.75, 0.3);
    s.roomSize(0.5);
    return s;
}

/// Sand: E Phrygian dominant, a hot desert groove of plucks, toms and shakers over a drone.
Song sandTheme() {
    // 28 bars: A A B and the first half of A.
    Song s(104, 28);
    const int E = 40;
    const std::vector<Chord> a{major(E),     major(E),     major(E + 1), major(E),
                               minor(E + 5), minor(E + 5), major(E + 1), major(E)};
    const std::vector<Chord> b{minor(E + 5),      major(E + 1), major(E), major(E),
                               minor(E + 8 - 12), major(E + 1), major(E), major(E)};
    std::vector<Chord> song = repeatChords(a, 2);
    song.insert(song.end(), b.begin(), b.end());
    song.insert(song.end(), a.begin(), a.begin() + 4);
    // A drone of E and the B a fifth above it in every bar, written as notes rather than through
    // pads().
    for (int bar = 0; bar < 28; ++bar)
        s.note(Voice::Pad, bar * 4, 3.9, E + 12, 0.5), s.note(Voice::Pad, bar * 4, 3.9, E + 19, 0.4);
    bassLine(s, 0, song, "R..R..F.R..R.O.-");
    // Starts at bar 4, so the pluck arpeggio enters after one drone-and-bass phrase.
    arpeggio(s, Voice::Pluck, 4, std::vector<Chord>(song.begin() + 4, song.end()), 0.25,
             {0, 0, 2, 1, 0, 2, 3, 1}, 4, 0.4);
    // key E + 12 with octave 2 puts the melody's base at MIDI 76.
    melody(s, Voice::Pluck, 8, std::vector<Chord>(song.begin() + 8, song.begin() + 16), E + 12,
           PHRYGIAN_DOMINANT, 2, 401, 2, 0.8);
    melody(s, Voice::Lead, 16, std::vector<Chord>(song.begin() + 16, song.begin() + 24), E + 12,
           PHRYGIAN_DOMINANT, 2, 402, 1, 0.65);
    drums(s, Voice::Tom, 0, 28, "x..x..x...x.x...", 0.8);
    drums(s, Voice::Shaker, 0, 28, "xoxxxoxxxoxxxoxx", 0.6);
    drums(s, Voice::Kick, 4, 24, "x.........x.....");
    drums(s, Voice::Clap, 8, 20, "....x.......x...", 0.7);
    s.mix(Voice::Pad, 0.1, 0, 0.5);
    s.mix(Voice::Bass, 0.45, 0);
    s.mix(Voice::Pluck, 0.24, -0.3, 0.35, 0.25);
    s.mix(Voice::Lead, 0.17, 0.25, 0.4, 0.3);
    s.mix(Voice::Tom, 0.5, 0.25, 0.25);
    s.mix(Voice::Shaker, 0.15, -0.4, 0.2);
    s.mix(Voice::Kick, 0.75, 0);
    s.mix(Voice::Clap, 0.35, 0.1, 0.5);
    s.echo(0.5, 0.35);
    s.roomSize(0.6);
    return s;
}

/// Menu: A minor, driving and heroic; sixteenth arpeggios, pumping bass and a singing lead.
Song menuTheme() {
    // 32 bars: A A B A.
    Song s(112, 32);
    const int A = 33;
    const std::vector<Chord> a{minor(A), major(A - 4), major(A + 3), major(A - 2),
                               minor(A), major(A - 4), major(A + 3), major(A + 7)};
    const std::vector<Chord> b{major(A - 4), major(A - 2), minor(A),     minor(A),
                               major(A - 4), major(A - 2), major(A + 7), dominant7(A + 7)};
    std::vector<Chord> song = repeatChords(a, 2);
    song.insert(song.end(), b.begin(), b.end());
    song.insert(song.end(), a.begin(), a.end());
    pads(s, 0, song, 3, 0.55);
    // octaveShift 1 lifts both bass patterns one octave above the chord roots.
    bassLine(s, 0, std::vector<Chord>(song.begin(), song.begin() + 8), "R-R-R-R-R-R-R-R-", 1);
    bassLine(s, 8, std::vector<Chord>(song.begin() + 8, song.end()), "RRORRRORRRORFROR", 1);
    arpeggio(s, Voice::Arp, 0, song, 0.25, {0, 1, 2, 3, 2, 1, 0, 2}, 4, 0.5);
    // key A + 36 with octave 1 gives a base of MIDI 81. Seed 501 at bars 8 and 24 repeats the lead
    // over the same A chords.
    melody(s, Voice::Lead, 8, std::vector<Chord>(song.begin() + 8, song.begin() + 16), A + 36, MINOR, 1, 501,
           1, 0.75);
    // b is exactly bars 16–23 of the song, so it can be passed directly.
    melody(s, Voice::Lead, 16, b, A + 36, MINOR, 1, 502, 1, 0.75);
    melody(s, Voice::Lead, 24, std::vector<Chord>(song.begin() + 24, song.end()), A + 36, MINOR, 1, 501, 1,
           0.75);
    // The kick starts at bar 4, and the snare and clap at bar 8, so the groove builds up.
    drums(s, Voice::Kick, 4, 28, "x...x...x...x...");
    drums(s, Voice::Snare, 8, 24, "....x.......x...");
    drums(s, Voice::Clap, 8, 24, "....x.......x...", 0.5);
    drums(s, Voice::HatClosed, 4, 28, "..x...x...x...x.", 0.8);
    drums(s, Voice::HatOpen, 16, 8, "..x...x...x...x.", 0.6);
    drums(s, Voice::Tom, 7, 1, "........x.x.xxxx", 0.7);
    s.mix(Voice::Pad, 0.12, 0, 0.5);
    s.mix(Voice::Bass, 0.42, 0);
    s.mix(Voice::Arp, 0.13, -0.35, 0.3, 0.35);
    s.mix(Voice::Lead, 0.22, 0.15, 0.35, 0.3);
    s.mix(Voice::Kick, 0.85, 0);
    s.mix(Voice::Snare, 0.4, 0, 0.3);
    s.mix(Voice::Clap, 0.25, 0.1, 0.4);
    s.mix(Voice::HatClosed, 0.13, 0.35);
    s.mix(Voice::HatOpen, 0.1, -0.35, 0.3);
    s.mix(Voice::Tom, 0.45, -0.2, 0.3);
    s.echo(0.75, 0.35);
    s.roomSize(0.7);
    return s;
}

/// Beach waves: F major, bouncy and sunny; four-on-the-floor, a skipping bass, steel-drum bells and claps.
Song beachPartyTheme() {
    // 40 bars: A A B A B.
    Song s(126, 40);
    const int F = 41;
    const std::vector<Chord> a{major(F), major(F + 7), minor(F + 2), major(F + 5),
                               major(F), major(F + 7), major(F + 5), major(F + 7)};
    const std::vector<Chord> b{minor(F + 9), minor(F + 2), major(F + 5), major(F + 7),
                               minor(F + 9), minor(F + 2), sus2(F + 7),  dominant7(F + 7)};
    std::vector<Chord> song = repeatChords(a, 2);
    song.insert(song.end(), b.begin(), b.end());
    song.insert(song.end(), a.begin(), a.end());
    song.insert(song.end(), b.begin(), b.end());
    // A lighter bass for the first 8 bars. From bar 8 on, the pattern adds a third on the last
    // step.
    bassLine(s, 0, std::vector<Chord>(song.begin(), song.begin() + 8), "R..R..O.R..R.F.O");
    bassLine(s, 8, std::vector<Chord>(song.begin() + 8, song.end()), "R.OR.RO.R.OR.FO3");
    arpeggio(s, Voice::Pluck, 0, song, 0.5, {0, 2, 1, 2, 0, 2, 1, 3}, 4, 0.45);
    pads(s, 16, std::vector<Chord>(song.begin() + 16, song.begin() + 24), 3, 0.45);
    pads(s, 32, std::vector<Chord>(song.begin() + 32, song.end()), 3, 0.45);
    // The bells at bars 8 and 24 share seed 601 over the same A chords. The leads at 16 and 32
    // differ in seed and density over the same B chords.
    melody(s, Voice::Bell, 8, std::vector<Chord>(song.begin() + 8, song.begin() + 16), F + 24, MAJOR, 2, 601,
           2, 0.75);
    melody(s, Voice::Lead, 16, b, F + 24, MAJOR, 2, 602, 1, 0.7);
    melody(s, Voice::Bell, 24, std::vector<Chord>(song.begin() + 24, song.begin() + 32), F + 24, MAJOR, 2,
           601, 2, 0.75);
    melody(s, Voice::Lead, 32, b, F + 24, MAJOR, 2, 603, 2, 0.7);
    drums(s, Voice::Kick, 0, 40, "x...x...x...x...");
    drums(s, Voice::Clap, 4, 36, "....x.......x...", 0.8);
    drums(s, Voice::Shaker, 0, 40, "oxoxoxoxoxoxoxox", 0.7);
    drums(s, Voice::HatOpen, 8, 32, "..x...x...x...x.", 0.5);
    // Tom fills at bars 15 and 31 mark the B sections.
    drums(s, Voice::Tom, 15, 1, "........x.x.xxxx", 0.7);
    drums(s, Voice::Tom, 31, 1, "........x.x.xxxx", 0.7);
    s.mix(Voice::Bass, 0.45, 0);
    s.mix(Voice::Pluck, 0.2, -0.35, 0.3, 0.2);
    s.mix(Voice::Pad, 0.1, 0.2, 0.5);
    s.mix(Voice::Bell, 0.24, 0.3, 0.35, 0.3);
    s.mix(Voice::Lead, 0.2, 0.15, 0.3, 0.25);
    s.mix(Voice::Kick, 0.8, 0);
    s.mix(Voice::Clap, 0.35, 0.05, 0.4);
    s.mix(Voice::Shaker, 0.14, 0.4, 0.2);
    s.mix(Voice::HatOpen, 0.1, -0.35, 0.3);
    s.mix(Voice::Tom, 0.45, -0.2, 0.3);
    s.echo(0.75, 0.3);
    s.roomSize(0.5);
    return s;
}

/// Build phase: A major sevenths, lazy and warm; a glassy arpeggio over pads, a soft shaker and a slow bass.
Song beachBuildTheme() {
    // 28 bars: A three times plus its first 4 chords.
    Song s(92, 28);
    const int A = 33;
    // The roots sit an octave or more above the other themes' bass roots. The -1 octaveShift below
    // brings the bass line back down.
    const std::vector<Chord> a{major7(A + 12), minor7(A + 6), major7(A + 14), dominant7(A + 16),
                               major7(A + 12), minor7(A + 6), minor7(A + 11), dominant7(A + 16)};
    std::vector<Chord> song = repeatChords(a, 3);
    song.insert(song.end(), a.begin(), a.begin() + 4);
    pads(s, 0, song, 2, 0.5);
    arpeggio(s, Voice::Glass, 0, song, 0.5, {0, 1, 2, 3, 2, 1, 3, 2}, 3, 0.4);
    // R is held for 6 steps and F for 4, giving a slow line of a few notes per bar.
    bassLine(s, 0, song, "R-----F---R-O---", -1);
    melody(s, Voice::Bell, 8, std::vector<Chord>(song.begin() + 8, song.begin() + 16), A + 36, MAJOR, 1, 701,
           0, 0.6);
    melody(s, Voice::Lead, 16, std::vector<Chord>(song.begin() + 16, song.begin() + 24), A + 36, MAJOR, 1,
           702, 1, 0.5);
    drums(s, Voice::Shaker, 4, 24, "x.o.x.o.x.o.x.oo", 0.6);
    drums(s, Voice::Kick, 8, 20, "x.......x.......", 0.6);
    drums(s, Voice::Clap, 8, 20, "........x.......", 0.5);
    s.mix(Voice::Pad, 0.14, 0, 0.6);
    s.mix(Voice::Glass, 0.18, -0.3, 0.5, 0.35);
    s.mix(Voice::Bell, 0.2, 0.3, 0.5, 0.3);
    s.mix(Voice::Lead, 0.15, 0.2, 0.5, 0.35);
    s.mix(Voice::Bass, 0.42, 0);
    s.mix(Voice::Shaker, 0.12, 0.4, 0.3);
    s.mix(Voice::Kick, 0.55, 0);
    s.mix(Voice::Clap, 0.25, 0, 0.5);
    s.echo(1.0, 0.4);
    s.roomSize(0.85);
    return s;
}

} // namespace

// Each call builds the Songs anew. Nothing is rendered or encoded here.
std::vector<Track> beachTracks() {
    return {{"assets/bundle/beach/big-beach-parties.ogg", beachPartyTheme()},
            {"assets/bundle/beach/summer-wont-go-away.ogg", beachBuildTheme()}};
}

// Five tracks, each pairing its output path with a freshly composed Song.
std::vector<Track> musicTracks() {
    return {{"assets/music/dark.ogg", darkTheme()},
            {"assets/music/snow.ogg", snowTheme()},
            {"assets/music/grass.ogg", grassTheme()},
            {"assets/music/sand.ogg", sandTheme()},
            {"assets/music/menu.ogg", menuTheme()}};
}

} // namespace assetgen
