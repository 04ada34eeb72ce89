/*
 * Drives the camera shake. `shake` sets its strength and the time left and picks a first offset,
 * `update` counts the time down each step and picks a new offset, and `stopShake` zeroes both.
 * Offsets come from this camera's own generator state.
 */
#include "engine/Camera.hpp"

#include "engine/StepTime.hpp"

namespace engine {

Camera::Camera(double viewWidth, double viewHeight) : width_(viewWidth), height_(viewHeight) {}

void Camera::shake(double intensity, double duration) {
    // A zero or negative duration or intensity ends any running shake instead of starting one.
    if (duration <= 0 || intensity <= 0) {
        stopShake();
        return;
    }
    intensity_ = intensity;
    shakeLeft_ = duration;
    jitter();
}

void Camera::stopShake() {
    shakeLeft_ = 0;
    offsetX_ = offsetY_ = 0;
}

void Camera::update(double elapsed) {
    if (!shaking())
        return;
    shakeLeft_ -= elapsed;
    // Within kTimeEpsilon of zero counts as over, so rounding of fixed steps does not leave one
    // extra jittered step.
    if (shakeLeft_ <= kTimeEpsilon) {
        stopShake();
        return;
    }
    jitter();
}

void Camera::jitter() {
    offsetX_ = unit() * intensity_ * width_;
    offsetY_ = unit() * intensity_ * height_;
}

double Camera::unit() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits over 2^53 give a value in [0, 1), which ×2 − 1 maps to [-1, 1).
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
}

} // namespace engine
