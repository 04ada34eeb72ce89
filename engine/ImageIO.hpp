#pragma once

#include "engine/Image.hpp"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

/// Decodes PNG (or any format SDL_image reads) into a CPU image. Throws std::runtime_error naming
/// `what` when the bytes are not an image.
std::shared_ptr<Image> decodeImage(const void* bytes, std::size_t size, const std::string& what);
std::shared_ptr<Image> loadImageFile(const std::string& path);

/// Writes `image` as a PNG file. Throws std::runtime_error on failure.
void savePng(const Image& image, const std::string& path);

} // namespace engine
