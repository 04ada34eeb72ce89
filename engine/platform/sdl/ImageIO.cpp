/*
 * Decodes PNG bytes into Image objects and writes Images back as PNG, both through SDL_image.
 * decodeImage checks the header's claimed size and the chunk layout before the decoder sees the
 * bytes. fromSurface then converts the decoder's result to ARGB8888 and copies it row by row into
 * the Image. loadImageFile reads a whole file under the image asset size cap and hands it to
 * decodeImage.
 */
#include "engine/ImageIO.hpp"

#include "engine/PngChunks.hpp"
#include "engine/PngHeader.hpp"
#include "engine/assets/AssetType.hpp"
#include "engine/data/WholeFile.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace engine {

namespace {

// Takes ownership of loaded and frees it on every path; a null surface means decoding failed, and
// IMG_GetError holds the reason.
std::shared_ptr<Image> fromSurface(SDL_Surface* loaded, const std::string& what) {
    if (!loaded)
        throw std::runtime_error("Cannot decode image " + what + ": " + IMG_GetError());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
        throw std::runtime_error("Cannot convert image " + what + ": " + SDL_GetError());
    auto image = std::make_shared<Image>(argb->w, argb->h);
    auto* dst = image->pixels().data();
    // Rows are copied one at a time because the surface pitch may be wider than width * 4 bytes,
    // while the Image packs rows tightly. For example, a 3-pixel-wide image takes 12 bytes per row
    // here, whatever padding the surface row has.
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch;
        std::memcpy(dst + static_cast<std::size_t>(y) * argb->w, row, static_cast<std::size_t>(argb->w) * 4);
    }
    SDL_FreeSurface(argb);
    image->touch();
    return image;
}

} // namespace

std::shared_ptr<Image> decodeImage(const void* bytes, std::size_t size, const std::string& what) {
    // Empty when the bytes do not start as a PNG; otherwise it holds the width and height the
    // header states, which the checks below test before any decoding.
    const auto claimed = readPngSize(bytes, size);
    if (!claimed)
        throw std::runtime_error("Cannot decode image " + what + ": it is not a PNG file");
    const std::string claims = "its header claims " + std::to_string(claimed->width) + " x " +
                               std::to_string(claimed->height) + " pixels";
    // A zero side is refused outright, and each side is tested on its own against kMaxImageSide,
    // so a long thin image fails as soon as one side exceeds the limit.
    if (claimed->width == 0 || claimed->height == 0)
        throw std::runtime_error("Cannot decode image " + what + ": " + claims + ", so it has no pixels");
    if (claimed->width > kMaxImageSide || claimed->height > kMaxImageSide)
        throw std::runtime_error("Cannot decode image " + what + ": " + claims + ", beyond the limit of " +
                                 std::to_string(kMaxImageSide) + " on a side");
    // The decoder reads chunks by the lengths they claim and does not stop at the end of the bytes (on
    // some cuts it loops for good), so it only sees a file whose chunks all lie inside them.
    if (const auto fault = findPngChunkFault(bytes, size))
        throw std::runtime_error("Cannot decode image " + what + ": it is damaged: " + *fault);
    // SDL_RWFromConstMem takes an int size, so anything beyond INT_MAX bytes is refused rather
    // than truncated by the cast below.
    if (size > static_cast<std::size_t>(INT_MAX))
        throw std::runtime_error("Cannot decode image " + what + ": the file is larger than 2 GiB");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw)
        throw std::runtime_error("Cannot read image " + what + ": " + SDL_GetError());
    // The PNG decoder only: other formats would be decoded without the checks above.
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    // The reader can be closed straight after decoding because the decoded surface holds its own
    // pixels; fromSurface deals with a null result.
    SDL_RWclose(rw);
    return fromSurface(decoded, what);
}

std::shared_ptr<Image> loadImageFile(const std::string& path) {
    // The file is read whole, capped by the image asset limit, and its path serves as the name in
    // error messages.
    const auto bytes = data::readWholeFile(path, maxAssetBytes(AssetType::Image), "image");
    return decodeImage(bytes.data(), bytes.size(), path);
}

void savePng(const Image& image, const std::string& path) {
    // The surface borrows the image's pixels without copying them, with a tightly packed pitch of
    // width * 4. The const_cast only satisfies SDL's non-const parameter, and the surface is freed
    // before returning.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels().data()), image.width(),
                                           image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        throw std::runtime_error("Cannot write " + path + ": " + SDL_GetError());
    // The surface is freed before the result is checked, so it is released on success and failure
    // alike.
    const int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0)
        throw std::runtime_error("Cannot write " + path + ": " + IMG_GetError());
}

} // namespace engine
