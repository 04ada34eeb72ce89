#pragma once

#include "engine/Image.hpp"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

/// The largest width and height an image may have; a header that claims more is refused before any
/// decoding, so a damaged or hostile file cannot make the decoder allocate without bound.
constexpr long kMaxImageSide = 8192;

/// Decodes a PNG into a CPU image. Only PNG is read: its size is taken from its header first and must be
/// 1 to kMaxImageSide on each side, and its chunks must hold together (findPngChunkFault) before the
/// decoder sees it. Throws std::runtime_error naming `what` when the bytes are not a PNG, claim no pixels
/// or a size beyond the limit, are damaged or do not decode.
std::shared_ptr<Image> decodeImage(const void* bytes, std::size_t size, const std::string& what);
/// Reads the file at `path` (at most maxAssetBytes(AssetType::Image)) and decodes it as above.
std::shared_ptr<Image> loadImageFile(const std::string& path);

/// Writes `image` as a PNG file. Throws std::runtime_error on failure.
void savePng(const Image& image, const std::string& path);

} // namespace engine
