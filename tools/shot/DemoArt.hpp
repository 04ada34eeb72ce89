#pragma once

#include "engine/Image.hpp"

#include <cstdint>
#include <memory>

namespace shot {

/// Images the demo scene draws, made in code.
std::shared_ptr<engine::Image> makeDisc(int radius, std::uint32_t colour);
std::shared_ptr<engine::Image> makeTile(int size, std::uint32_t fill, std::uint32_t edge);
std::shared_ptr<engine::Image> makePanel(int width, int height);

} // namespace shot
