/*
 * A scrolling floor band. update advances an offset that wraps after one light-plus-dark period of
 * 64, and draw fills the band dark, then lays light stripes across the width starting from that
 * offset.
 */
#include "DemoStripes.hpp"

#include "engine/Globals.hpp"
#include "engine/Renderer.hpp"

#include <cmath>

namespace shot {

namespace {
constexpr double kStripe = 32;
}

DemoStripes::DemoStripes(double top, double height, std::uint32_t light, std::uint32_t dark, double speed)
    : top_(top), height_(height), light_(light), dark_(dark), speed_(speed) {}

void DemoStripes::update(double elapsed) {
    scroll_ = std::fmod(scroll_ + speed_ * elapsed, kStripe * 2);
}

void DemoStripes::draw(engine::Renderer& renderer) {
    const double width = engine::G().width();
    renderer.fillRect({0, top_, width, height_}, dark_);
    // Starting a full period left of the offset covers the left edge: at scroll_ 20 the light
    // stripes start at -44, 20, 84 and so on.
    for (double x = scroll_ - kStripe * 2; x < width; x += kStripe * 2)
        renderer.fillRect({x, top_, kStripe, height_}, light_);
}

} // namespace shot
