#pragma once

#include "engine/Basic.hpp"
#include "engine/Image.hpp"
#include "engine/Renderer.hpp"

#include <memory>

namespace shot {

/// A made image that drifts, bounces off the playfield's edges and turns about its centre; with a glow
/// colour it first draws its silhouette at twice its size, additively, behind itself.
class DemoShape : public engine::Basic {
public:
    DemoShape(std::shared_ptr<engine::Image> image, double x, double y);

    void update(double elapsed) override;
    void draw(engine::Renderer& renderer) override;

    double x, y;
    double velocityX = 0, velocityY = 0;
    double angle = 0, spin = 0; // degrees, degrees per second
    double scale = 1;
    std::uint32_t tint = 0xFFFFFFFF;
    std::uint32_t glow = 0; // 0: none

private:
    std::shared_ptr<engine::Image> image_;
};

} // namespace shot
