/*
 * Writes a palette PNG by hand. Pixels are counted into a palette, and rows are packed at the
 * smallest bit depth and then filtered and compressed in every tried combination. The result is
 * wrapped in chunks with CRCs. normalised runs before every palette lookup, so fully transparent
 * pixels share one entry whatever their colour bits. filterRow and deflate feed the candidate
 * search inside encodeIndexedPng.
 */
#include "IndexedPng.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

// Any alpha-0 colour becomes 0, so e.g. 0x00FF0000 and 0x00000000 count as one colour.
Colour normalised(Colour c) {
    return alphaOf(c) == 0 ? 0 : c;
}

// Big-endian, as PNG requires: 0x12345678 is written as 12 34 56 78.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

// A PNG chunk: data length, four-byte type, data, then CRC-32 over type and data only; start marks
// where the type begins, so the length stays out of the CRC.
void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

// Picks whichever of left (a), above (b) and upper-left (c) is closest to a + b - c, preferring a
// then b on ties. E.g. a 10, b 20, c 15 give p 15 and distances 5, 5, 0, so c.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

/// Row `row` filtered with `type` (bpp 1: palette rows never hold more than a byte per pixel).
std::vector<unsigned char> filterRow(const std::vector<unsigned char>& row,
                                     const std::vector<unsigned char>& prev, int type) {
    // The extra leading byte holds the filter type.
    std::vector<unsigned char> out(row.size() + 1);
    out[0] = static_cast<unsigned char>(type);
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Left and upper-left are 0 at the first byte. prev must be as long as row, which the
        // all-zero row passed for the first line also is.
        const int a = i > 0 ? row[i - 1] : 0, b = prev[i], c = i > 0 ? prev[i - 1] : 0;
        int predicted = 0;
        switch (type) {
        case 1:
            predicted = a;
            break;
        case 2:
            predicted = b;
            break;
        case 3:
            // The integer average rounds down, as PNG's Average filter does.
            predicted = (a + b) / 2;
            break;
        case 4:
            predicted = paeth(a, b, c);
            break;
        // Type 0 and any unknown type predict 0, leaving the bytes unchanged.
        default:
            break;
        }
        // The difference wraps modulo 256, e.g. 3 - 250 stores 9.
        out[i + 1] = static_cast<unsigned char>(row[i] - predicted);
    }
    return out;
}

std::vector<unsigned char> deflate(const std::vector<unsigned char>& raw, int strategy) {
    z_stream z{};
    // Level 9, a 15-bit window giving a zlib stream as IDAT needs, memory level 9 and the given
    // strategy.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15, 9, strategy) != Z_OK)
        throw std::runtime_error("zlib cannot start");
    // deflateBound sizes the buffer for the whole result, so a single Z_FINISH call is expected to
    // end the stream; any other outcome is thrown below.
    std::vector<unsigned char> out(deflateBound(&z, static_cast<uLong>(raw.size())));
    z.next_in = const_cast<unsigned char*>(raw.data());
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = ::deflate(&z, Z_FINISH);
    // Cut to the bytes produced before deflateEnd releases zlib's state.
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("zlib cannot compress");
    return out;
}

} // namespace

// Only the map's keys matter here, and the counts stay 0.
int colourCount(const Canvas& canvas) {
    std::map<Colour, int> seen;
    for (Colour c : canvas.pixels())
        seen.emplace(normalised(c), 0);
    return static_cast<int>(seen.size());
}

std::vector<unsigned char> encodeIndexedPng(const Canvas& canvas) {
    // Palette: transparent first (it is often the most common), then by frequency, so tRNS stays short
    // when only transparency is used.
    std::map<Colour, int> counts;
    // The map holds normalised colours in ascending order with their pixel counts.
    for (Colour c : canvas.pixels())
        ++counts[normalised(c)];
    // A palette holds at most 256 entries.
    if (counts.size() > 256)
        throw std::runtime_error("image has " + std::to_string(counts.size()) +
                                 " colours, a palette holds 256");
    std::vector<std::pair<Colour, int>> order(counts.begin(), counts.end());
    // Translucent entries come first, then higher counts. stable_sort keeps ascending colour order
    // among equals. Because every non-opaque colour precedes every opaque one, tRNS holds exactly
    // those leading entries.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        const bool ta = alphaOf(a.first) < 255, tb = alphaOf(b.first) < 255;
        return ta != tb ? ta : a.second > b.second;
    });
    std::map<Colour, int> index;
    for (std::size_t i = 0; i < order.size(); ++i)
        index[order[i].first] = static_cast<int>(i);
    const int colours = static_cast<int>(order.size());
    // E.g. 5 colours need indices 0 to 4, so 4 bits; 17 colours need 8.
    const int depth = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;

    const int w = canvas.width(), h = canvas.height();
    // Bits round up to bytes: width 51 at depth 4 is 204 bits, so 26 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(w) * depth + 7) / 8;
    std::vector<std::vector<unsigned char>> rows(static_cast<std::size_t>(h),
                                                 std::vector<unsigned char>(rowBytes, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = index[normalised(canvas.get(x, y))];
            const std::size_t bit = static_cast<std::size_t>(x) * depth;
            // Indices are packed from the high bits down into zeroed rows: at depth 2, x 1 starts
            // at bit 2 and is shifted left by 4.
            rows[y][bit / 8] |= static_cast<unsigned char>(v << (8 - depth - bit % 8));
        }

    // Filter plans: one filter for every row, or per row the one whose bytes sum smallest.
    std::vector<unsigned char> best;
    // Used as the row above the first row, since PNG filters treat that row as zeros.
    const std::vector<unsigned char> zero(rowBytes, 0);
    // Plans 0 to 4 apply filter type plan to every row; plan 5 chooses per row.
    for (int plan = 0; plan <= 5; ++plan) {
        std::vector<unsigned char> raw;
        for (int y = 0; y < h; ++y) {
            const auto& prev = y > 0 ? rows[y - 1] : zero;
            std::vector<unsigned char> chosen;
            if (plan < 5) {
                chosen = filterRow(rows[y], prev, plan);
            } else {
                long bestSum = -1;
                for (int type = 0; type < 5; ++type) {
                    auto f = filterRow(rows[y], prev, type);
                    long sum = 0;
                    for (std::size_t i = 1; i < f.size(); ++i)
                        sum += f[i] < 128 ? f[i] : 256 - f[i];
                    if (bestSum < 0 || sum < bestSum) {
                        bestSum = sum;
                        chosen = std::move(f);
                    }
                }
            }
            raw.insert(raw.end(), chosen.begin(), chosen.end());
        }
        // 6 plans times 3 strategies give 18 candidates; only a strictly smaller one replaces the
        // best, so earlier candidates win ties.
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE}) {
            auto packed = deflate(raw, strategy);
            if (best.empty() || packed.size() < best.size())
                best = std::move(packed);
        }
    }

    std::vector<unsigned char> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> ihdr;
    put32(ihdr, static_cast<std::uint32_t>(w));
    put32(ihdr, static_cast<std::uint32_t>(h));
    // Bit depth, colour type 3 (palette), then compression, filter and interlace methods, all 0.
    ihdr.insert(ihdr.end(), {static_cast<unsigned char>(depth), 3, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    std::vector<unsigned char> plte, trns;
    // Palette entries go in index order, three bytes each, and alpha is written only for
    // non-opaque entries.
    for (const auto& [c, n] : order) {
        plte.insert(plte.end(), {static_cast<unsigned char>(redOf(c)), static_cast<unsigned char>(greenOf(c)),
                                 static_cast<unsigned char>(blueOf(c))});
        if (alphaOf(c) < 255)
            trns.push_back(static_cast<unsigned char>(alphaOf(c)));
    }
    chunk(out, "PLTE", plte);
    // tRNS is left out when every colour is opaque.
    if (!trns.empty())
        chunk(out, "tRNS", trns);
    // All image data goes in one IDAT chunk, then the empty IEND ends the file.
    chunk(out, "IDAT", best);
    chunk(out, "IEND", {});
    return out;
}

} // namespace assetgen
