#pragma once

#include <cstdint>

namespace engine {

/// The main camera: for now only its shake, which the host applies as the draw offset of the current
/// screen (overlays stay still). A shake moves the view by up to `intensity` × its width and height in a
/// new random direction every step for `duration` seconds; a new shake replaces a running one. The camera
/// draws its jitter from a generator of its own, so shaking never moves the shared random source.
class Camera {
public:
    Camera(double viewWidth, double viewHeight);

    void shake(double intensity = 0.05, double duration = 0.5);
    void stopShake();
    bool shaking() const { return shakeLeft_ > 0; }

    /// Called by the host once per update step.
    void update(double elapsed);

    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }
    double width() const { return width_; }
    double height() const { return height_; }

private:
    void jitter();
    double unit(); // uniform in [-1, 1]

    double width_, height_;
    double intensity_ = 0;
    double shakeLeft_ = 0;
    double offsetX_ = 0, offsetY_ = 0;
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

} // namespace engine
