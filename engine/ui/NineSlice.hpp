#pragma once

#include "engine/Image.hpp"
#include "engine/Renderer.hpp"

#include <memory>

namespace engine::ui {

/// The slice rectangle of a nine-slice source frame: its first corner (x1, y1) and second corner (x2, y2).
/// Columns left of x1 and from x2 on, rows above y1 and from y2 on, are the corners and edges.
struct SliceRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

/// Stretches a nine-slice source to a target size without smoothing or tiling: corners are copied pixel
/// for pixel, the edges stretch along their length and the middle both ways (nearest pixel). When the
/// target is smaller than two corners on an axis, each side keeps its share of the target, cut from its
/// inner side, so the outer pixels (border and bevel) survive.
class NineSlice {
public:
    /// `frame` is the source rectangle in `source` (an empty one: the whole image); the slice is clamped to
    /// it. A target size below 1 gives an empty image.
    static std::shared_ptr<Image> stretch(const Image& source, RectI frame, SliceRect slice, int width,
                                          int height);
};

} // namespace engine::ui
