/*
 * Stores audio as one flat vector of floats in which frame f, channel c sits at index f * channels
 * + c. The frame count is derived from the vector size rather than stored, and the sample rate is
 * kept only so lengths can be given in seconds.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace assetgen {

/// Interleaved float samples in [-1, 1] (stereo: left, right).
class AudioBuffer {
public:
    AudioBuffer(int rate, int channels, std::size_t frames)
        : rate_(rate), channels_(channels), samples_(frames * static_cast<std::size_t>(channels), 0.0f) {}

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    // A zero channel count would divide by zero here and in seconds().
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double seconds() const { return static_cast<double>(frames()) / rate_; }

    float& at(std::size_t frame, int channel) {
        return samples_[frame * channels_ + static_cast<std::size_t>(channel)];
    }
    float at(std::size_t frame, int channel) const {
        return samples_[frame * channels_ + static_cast<std::size_t>(channel)];
    }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    /// Scales so the loudest sample reaches `peak`.
    void normalise(float peak) {
        float top = 0;
        for (float s : samples_)
            top = std::max(top, std::abs(s));
        // An all-silent buffer is left unchanged, which avoids dividing by zero. Otherwise each
        // sample is scaled by peak / top, so a loudest sample of 0.5 with peak 0.89 multiplies
        // everything by 1.78.
        if (top > 0)
            for (float& s : samples_)
                s *= peak / top;
    }

private:
    int rate_;
    int channels_;
    std::vector<float> samples_;
};

} // namespace assetgen
