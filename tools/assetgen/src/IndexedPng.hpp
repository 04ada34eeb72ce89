#pragma once

#include "Canvas.hpp"

#include <vector>

namespace assetgen {

/// Encodes the canvas as a palette PNG (colour type 3, with tRNS when any colour is not opaque), at the
/// smallest bit depth its colour count allows, trying every row filter plan and zlib strategy and keeping
/// the smallest file. Only the chunks IHDR, PLTE, tRNS, IDAT and IEND are written. Fully transparent
/// pixels all become one palette entry. Throws std::runtime_error for more than 256 colours.
std::vector<unsigned char> encodeIndexedPng(const Canvas& canvas);

/// The number of distinct colours of the canvas, counting every fully transparent pixel as one.
int colourCount(const Canvas& canvas);

} // namespace assetgen
