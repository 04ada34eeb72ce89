/*
 * Builds a nine-slice image at a target size by table lookup. First, the source frame is clipped
 * to the image. Next, axisMap turns each axis into a table from target position to source
 * position. Finally, every output pixel is copied from its nearest source pixel through the two
 * tables.
 */
#include "engine/ui/NineSlice.hpp"

#include <algorithm>
#include <vector>

namespace engine::ui {

namespace {

/// For each target position along one axis, the source position (0 .. size - 1).
std::vector<int> axisMap(int size, int first, int second, int target) {
    // A negative target gives an empty map. A source size of 0 or less gives a map of zeros.
    std::vector<int> map(static_cast<std::size_t>(std::max(target, 0)));
    if (size <= 0)
        return map;
    // The clamps keep 0 <= first <= second <= size, so head, tail and the source middle are never
    // negative.
    first = std::clamp(first, 0, size);
    second = std::clamp(second, first, size);
    int head = first;
    int tail = size - second;
    int middle = target - head - tail;
    // Example: size 32, slice 13..24, target 16 gives head 13, tail 8 and middle -5. The head is
    // cut to 16*13/21 = 9 and the tail to 7. Targets 0..8 read sources 0..8, and targets 9..15
    // read sources 25..31, so the outer pixels survive.
    if (middle < 0) {
        // Not enough room for both corners: each keeps its share, cut from the inside.
        const int corners = head + tail;
        head = corners > 0 ? target * head / corners : 0;
        tail = target - head;
        middle = 0;
    }
    const int sourceMiddle = second - first;
    // Example with room to spare (size 32, slice 13..24, target 40): t 13..31 map to 13..23, and t
    // 32 maps to 32-(40-32) = 24.
    for (int t = 0; t < target; ++t) {
        int s;
        if (t < head)
            s = t;
        else if (t >= target - tail)
            s = size - (target - t);
        else if (sourceMiddle > 0)
            s = first + static_cast<int>(static_cast<long long>(t - head) * sourceMiddle / middle);
        else
            s = first;
        // The clamp covers cases such as first equal to size, which would read one past the last
        // pixel.
        map[static_cast<std::size_t>(t)] = std::clamp(s, 0, size - 1);
    }
    return map;
}

} // namespace

std::shared_ptr<Image> NineSlice::stretch(const Image& source, RectI frame, SliceRect slice, int width,
                                          int height) {
    // A frame of no width or height stands for the whole source image.
    if (frame.w <= 0 || frame.h <= 0)
        frame = {0, 0, source.width(), source.height()};
    // Clips the frame to the image's right and bottom edges. A frame starting outside the image
    // ends up with a width or height of 0 or less.
    frame.w = std::min(frame.w, source.width() - frame.x);
    frame.h = std::min(frame.h, source.height() - frame.y);
    width = std::max(width, 0);
    height = std::max(height, 0);
    auto out = std::make_shared<Image>(width, height, 0);
    // A frame that starts left of or above the image, or has nothing left, gives the blank image
    // at the target size.
    if (frame.x < 0 || frame.y < 0 || frame.w <= 0 || frame.h <= 0)
        return out;
    const std::vector<int> xs = axisMap(frame.w, slice.x1, slice.x2, width);
    const std::vector<int> ys = axisMap(frame.h, slice.y1, slice.y2, height);
    auto& pixels = out->pixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] = source.pixel(
                frame.x + xs[static_cast<std::size_t>(x)], frame.y + ys[static_cast<std::size_t>(y)]);
    out->touch();
    return out;
}

} // namespace engine::ui
