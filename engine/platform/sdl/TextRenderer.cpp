/*
 * Renders a string into a new Image. The font comes from a caller-supplied source, and the text is
 * wrapped into lines. Each line is rasterised unsmoothed into a 0/1 coverage mask, and from that
 * mask an optional disc-shaped outline and then the fill colour are painted. Opened fonts are
 * cached per (id, size) in Impl and reused while the source keeps returning the same byte buffer.
 * Each Impl starts the font library in its constructor and stops it in its destructor, after
 * closing its fonts. Every output dimension is clamped to kMaxSide.
 */
#include "engine/TextRenderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Caps the outline thickness in pixels. The outline pass checks (2·border+1)² neighbours per ink
// pixel, so 16 bounds that at 33×33.
constexpr int kMaxBorder = 16;
// Upper bound on the point size passed to the font opener; render clamps sizes into 1..kMaxSize.
constexpr int kMaxSize = 512;

// Byte length of the UTF-8 sequence at `at`, judged from the lead byte alone. Continuation or
// invalid bytes count as 1, and the result is cut at the string's end, so a 3-byte lead two bytes
// from the end gives 2. Requires at < s.size().
std::size_t codePointLength(const std::string& s, std::size_t at) {
    const auto c = static_cast<unsigned char>(s[at]);
    std::size_t n = 1;
    if ((c & 0xE0) == 0xC0)
        n = 2;
    else if ((c & 0xF0) == 0xE0)
        n = 3;
    else if ((c & 0xF8) == 0xF0)
        n = 4;
    return std::min(n, s.size() - at);
}

// Keeps empty pieces and drops every '\r', so CRLF text splits like LF text. "a\n\nb" gives {"a",
// "", "b"}, and empty text gives one empty piece, so the result is never empty.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(std::move(current));
            // A moved-from string is valid but not guaranteed empty, so it is cleared before the
            // next piece.
            current.clear();
        } else if (c != '\r') {
            current.push_back(c);
        }
    }
    parts.push_back(std::move(current));
    return parts;
}

} // namespace

struct TextRenderer::Impl {
    struct OpenFont {
        std::shared_ptr<const AssetBytes> bytes;
        TTF_Font* font = nullptr;
    };

    FontSource source;
    // Keyed by font id and clamped size. The bytes are held beside the font because
    // SDL_RWFromConstMem reads the caller's memory without copying it, so the buffer must live as
    // long as the font.
    std::map<std::pair<std::string, int>, OpenFont> fonts;

    explicit Impl(FontSource s) : source(std::move(s)) {
        // Counted: every renderer starts the font system once and stops it once.
        if (TTF_Init() != 0)
            throw std::runtime_error(std::string("Cannot start the font system: ") + TTF_GetError());
    }

    // Every cached font is closed before TTF_Quit, while the library is still running.
    ~Impl() {
        for (auto& [key, open] : fonts)
            TTF_CloseFont(open.font);
        fonts.clear();
        TTF_Quit();
    }

    TTF_Font* open(const std::string& id, int size) {
        // The source is asked on every call, even for cached fonts, so a replaced asset is
        // noticed. An empty source or a null result throws.
        std::shared_ptr<const AssetBytes> bytes = source ? source(id) : nullptr;
        if (!bytes)
            throw std::runtime_error("There is no font \"" + id + "\"");
        const auto key = std::make_pair(id, size);
        if (auto it = fonts.find(key); it != fonts.end()) {
            // Pointer identity decides reuse: the same buffer object means the cached font is
            // still current.
            if (it->second.bytes == bytes)
                return it->second.font;
            TTF_CloseFont(it->second.font); // the library was replaced: open the new bytes
            fonts.erase(it);
        }
        // SDL_RWFromConstMem takes its size as an int.
        if (bytes->size() > static_cast<std::size_t>(INT_MAX))
            throw std::runtime_error("Font \"" + id + "\" is too large");
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        // freesrc = 1 makes the font close the RWops itself, including when opening fails.
        TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        if (!font)
            throw std::runtime_error("Cannot open font \"" + id + "\" at size " + std::to_string(size) +
                                     ": " + TTF_GetError());
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
        fonts.emplace(key, OpenFont{std::move(bytes), font});
        return font;
    }

    static int widthOf(TTF_Font* font, const std::string& line) {
        if (line.empty())
            return 0;
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 ? w : 0;
    }

    /// Breaks a word that does not fit the field between characters; the rest stays in `line`.
    static void breakWord(TTF_Font* font, const std::string& word, int field, std::vector<std::string>& out,
                          std::string& line) {
        // Each code point is appended until the piece would pass the field, and then a new piece
        // starts. With room for three letters, "abcdefg" emits "abc" and "def" and leaves "g" in
        // `line`.
        line.clear();
        for (std::size_t at = 0; at < word.size();) {
            const std::size_t n = codePointLength(word, at);
            std::string candidate = line + word.substr(at, n);
            // The non-empty check keeps one code point per line even if it alone is wider than the
            // field, so the loop always advances.
            if (!line.empty() && widthOf(font, candidate) > field) {
                out.push_back(std::move(line));
                line = word.substr(at, n);
            } else {
                line = std::move(candidate);
            }
            at += n;
        }
    }

    // Greedy wrap, applied to each '\n' paragraph separately. Words are joined while the line
    // fits. Runs of spaces yield empty words, which stay in the line as extra spaces. With
    // wrapping off or field 0, lines break only at newlines.
    static std::vector<std::string> wrap(TTF_Font* font, const std::string& text, int field, bool wordWrap) {
        std::vector<std::string> lines;
        for (std::string& paragraph : split(text, '\n')) {
            if (!wordWrap || field <= 0) {
                lines.push_back(std::move(paragraph));
                continue;
            }
            std::string line;
            // Marks that a word is already in `line`, so the first word gets no leading space and
            // an overflowing first word does not emit an empty line.
            bool started = false;
            for (const std::string& word : split(paragraph, ' ')) {
                std::string candidate = started ? line + " " + word : word;
                if (widthOf(font, candidate) <= field) {
                    line = std::move(candidate);
                } else {
                    if (started)
                        lines.push_back(std::move(line));
                    line = word;
                    // An overlong word is broken across lines; its last piece stays in `line`, so
                    // following words can join it.
                    if (widthOf(font, word) > field)
                        breakWord(font, word, field, lines, line);
                }
                started = true;
            }
            // Pushed even when empty, so a blank paragraph still takes a line's height.
            lines.push_back(std::move(line));
        }
        return lines;
    }
};

TextRenderer::TextRenderer(FontSource fonts) : impl_(std::make_unique<Impl>(std::move(fonts))) {}

TextRenderer::~TextRenderer() = default;

std::size_t TextRenderer::openFonts() const {
    return impl_->fonts.size();
}

TextRenderer::Result TextRenderer::render(const std::string& text, const TextFormat& format, int fieldWidth,
                                          bool wordWrap) {
    // The size is clamped before the cache lookup, so out-of-range sizes share the clamped entry.
    TTF_Font* font = impl_->open(format.font, std::clamp(format.size, 1, kMaxSize));
    const int border = std::clamp(format.borderSize, 0, kMaxBorder);
    // A field of 0 (or less) means no fixed width. Wrapping is then off, and the image takes the
    // widest line's width.
    const int field = std::clamp(fieldWidth, 0, kMaxSide);
    const std::vector<std::string> lines = Impl::wrap(font, text, field, wordWrap);

    // A positive lineSpacing overrides the font's own line skip. Both are at least 1 and at most
    // kMaxSide.
    const int lineHeight = std::max(1, TTF_FontHeight(font));
    const int lineSkip =
        std::min(format.lineSpacing > 0 ? format.lineSpacing : std::max(1, TTF_FontLineSkip(font)), kMaxSide);
    std::vector<int> widths;
    int widest = 0;
    for (const auto& line : lines) {
        widths.push_back(Impl::widthOf(font, line));
        widest = std::max(widest, widths.back());
    }
    // With a field, the content area is the field width even when the text is narrower; this is
    // what alignment is measured against.
    const int area = field > 0 ? field : std::min(widest, kMaxSide);
    // Computed in long long so it cannot overflow before the clamp. For 3 lines, skip 20 and
    // height 18, the result is 2·20+18 = 58. `lines` always has at least one entry, so size()-1
    // does not wrap.
    const auto textHeight = static_cast<int>(
        std::min<long long>(static_cast<long long>(lines.size() - 1) * lineSkip + lineHeight, kMaxSide));
    // The border is added on both sides, so area 100 with border 2 gives 104.
    const int w = std::min(area + 2 * border, kMaxSide);
    const int h = std::min(textHeight + 2 * border, kMaxSide);

    // Glyph coverage, 0 or 1 per pixel: the lines rendered unsmoothed.
    std::vector<std::uint8_t> ink(static_cast<std::size_t>(w) * h, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int top = border + static_cast<int>(i) * lineSkip;
        // Later lines lie lower still, so once one starts below the image, the rest are dropped.
        if (top >= h)
            break;
        // Empty lines draw nothing but keep their slot, because `top` comes from the index.
        if (lines[i].empty())
            continue;
        // The line is rendered white and converted to ARGB8888, so each pixel's alpha is its top
        // byte.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* surface =
            rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(rendered);
        if (!surface)
            continue;
        // Alignment is within `area`. A line wider than the area gets left 0 and is cut on the
        // right. Centring 60 px in 100 gives left 20, plus the border.
        int left = 0;
        if (format.align == TextAlign::Center)
            left = (area - surface->w) / 2;
        else if (format.align == TextAlign::Right)
            left = area - surface->w;
        left = std::max(left, 0) + border;
        if (SDL_LockSurface(surface) == 0) {
            for (int y = 0; y < surface->h && top + y < h; ++y) {
                const auto* row =
                    reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                           static_cast<std::size_t>(y) * surface->pitch);
                // Alpha of 128 or more counts as ink, which turns the antialiased edge into hard
                // pixels.
                for (int x = 0; x < surface->w && left + x < w; ++x)
                    if ((row[x] >> 24) >= 128)
                        ink[static_cast<std::size_t>(top + y) * w + left + x] = 1;
            }
            SDL_UnlockSurface(surface);
        }
        SDL_FreeSurface(surface);
    }

    auto image = std::make_shared<Image>(w, h, 0);
    auto& pixels = image->pixels();
    if (border > 0) {
        // The outline: every pixel within `border` of ink (a disc, so size 1 takes the 8 neighbours).
        const double reach = (border + 0.5) * (border + 0.5);
        // The alpha bits of borderColour are ignored; the outline is always opaque.
        const std::uint32_t outline = 0xFF000000u | (format.borderColour & 0xFFFFFF);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!ink[static_cast<std::size_t>(y) * w + x])
                    continue;
                for (int dy = -border; dy <= border; ++dy)
                    for (int dx = -border; dx <= border; ++dx) {
                        const int px = x + dx, py = y + dy;
                        if (px >= 0 && py >= 0 && px < w && py < h && dx * dx + dy * dy <= reach)
                            pixels[static_cast<std::size_t>(py) * w + px] = outline;
                    }
            }
    }
    // The fill is painted after the outline, so ink pixels overwrite any outline laid on them.
    const std::uint32_t colour = 0xFF000000u | (format.colour & 0xFFFFFF);
    for (std::size_t i = 0; i < ink.size(); ++i)
        if (ink[i])
            pixels[i] = colour;
    image->touch();
    // The reported width is the widest line plus the borders. With a field this can differ from
    // the image width.
    return {image, std::min(widest + 2 * border, kMaxSide), static_cast<int>(lines.size())};
}

} // namespace engine
