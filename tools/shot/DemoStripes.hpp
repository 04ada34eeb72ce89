#pragma once

#include "engine/Basic.hpp"

#include <cstdint>

namespace shot {

/// Diagonal-free scrolling floor stripes drawn as filled rectangles.
class DemoStripes : public engine::Basic {
public:
    DemoStripes(double top, double height, std::uint32_t light, std::uint32_t dark, double speed);

    void update(double elapsed) override;
    void draw(engine::Renderer& renderer) override;

private:
    double top_, height_;
    std::uint32_t light_, dark_;
    double speed_;
    double scroll_ = 0;
};

} // namespace shot
