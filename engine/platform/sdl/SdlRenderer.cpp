/*
 * Draws through an SDL_Renderer into a logical-size frame: a target texture when windowed, or the
 * software surface itself when headless. Images are uploaded to textures lazily and cached on the
 * Image in a TextureCache. They are uploaded again when the image's version changes, and a
 * separate white copy serves silhouettes. beginFrame clears the frame and points drawing at it,
 * drawQuad and fillRect add to it, present scales the frame texture into the window's letterbox,
 * and readFrame copies the frame back into an Image.
 */
#include "engine/platform/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

/// The textures of one image for one renderer.
struct TextureCache final : Image::RendererCache {
    // A weak pointer to the renderer's alive_ token, telling which renderer made these textures
    // and whether that renderer still exists.
    std::weak_ptr<int> owner;
    SDL_Texture* texture = nullptr;
    // The image version last uploaded to each texture; a mismatch makes textureFor upload again.
    std::uint64_t version = 0;
    SDL_Texture* white = nullptr;
    std::uint64_t whiteVersion = 0;

    // Textures are destroyed only while the owner token lives, and the renderer resets that token
    // before destroying itself.
    ~TextureCache() override {
        if (owner.expired())
            return; // the renderer is gone and took its textures with it
        if (texture)
            SDL_DestroyTexture(texture);
        if (white)
            SDL_DestroyTexture(white);
    }
};

// Reuses the texture when its size matches and replaces it otherwise. New textures use
// nearest-neighbour scaling, so scaled pixels keep hard edges. Returns false when creation or the
// update fails; after a failed creation the texture is left null.
bool upload(SDL_Renderer* renderer, SDL_Texture*& texture, int w, int h, const std::uint32_t* pixels) {
    if (texture) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (tw != w || th != h) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    if (!texture) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!texture)
            return false;
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return SDL_UpdateTexture(texture, nullptr, pixels, w * 4) == 0;
}

// Splits 0xAARRGGBB into SDL's r, g, b, a order; 0x80FF0000, for example, is red at alpha 128.
void setDrawColour(SDL_Renderer* r, std::uint32_t argb) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int logicalWidth, int logicalHeight, bool useTarget)
    : renderer_(renderer), width_(logicalWidth), height_(logicalHeight), alive_(std::make_shared<int>(0)) {
    if (!renderer_)
        throw std::runtime_error("No renderer");
    // With a target, drawing goes into a logical-size texture that present later scales into the
    // window. On failure the renderer passed in is destroyed here, because a throwing constructor
    // never runs the destructor.
    if (useTarget) {
        target_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!target_) {
            const std::string error = SDL_GetError();
            SDL_DestroyRenderer(renderer_);
            throw std::runtime_error("Cannot create the frame texture: " + error);
        }
        SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
    }
}

SdlRenderer::~SdlRenderer() {
    // alive_ is reset first, so any TextureCache destroyed later knows its textures already went
    // with the renderer. The surface is freed after the renderer that draws into it.
    alive_.reset();
    if (target_)
        SDL_DestroyTexture(target_);
    SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

// The headless path: a software renderer draws straight into an ARGB surface, with no target
// texture. The surface is kept so the destructor can free it.
std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        throw std::runtime_error(std::string("Cannot create an off-screen frame: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("Cannot create a software renderer: ") + SDL_GetError());
    }
    auto result = std::make_unique<SdlRenderer>(renderer, width, height, false);
    result->surface_ = surface;
    return result;
}

// Empty images give nullptr. A missing cache, or one made by another renderer, is replaced, so
// textures are never used across renderers.
SDL_Texture* SdlRenderer::textureFor(const Image& image, bool silhouette) {
    if (image.width() <= 0 || image.height() <= 0)
        return nullptr;
    auto* cache = dynamic_cast<TextureCache*>(image.rendererCache.get());
    if (!cache || cache->owner.lock() != alive_) {
        auto fresh = std::make_unique<TextureCache>();
        fresh->owner = alive_;
        cache = fresh.get();
        image.rendererCache = std::move(fresh);
    }
    if (!silhouette) {
        if (cache->version != image.version()) {
            if (!upload(renderer_, cache->texture, image.width(), image.height(), image.pixels().data()))
                return nullptr;
            SDL_SetTextureBlendMode(cache->texture, SDL_BLENDMODE_BLEND);
            cache->version = image.version();
        }
        return cache->texture;
    }
    if (cache->whiteVersion != image.version()) {
        // Keeps each pixel's alpha and makes its colour white, so the tint's colour mod then
        // paints the whole shape in one colour; 0x80123456 becomes 0x80FFFFFF.
        std::vector<std::uint32_t> white(image.pixels().size());
        for (std::size_t i = 0; i < white.size(); ++i)
            white[i] = (image.pixels()[i] & 0xFF000000u) | 0x00FFFFFFu;
        if (!upload(renderer_, cache->white, image.width(), image.height(), white.data()))
            return nullptr;
        cache->whiteVersion = image.version();
    }
    return cache->white;
}

void SdlRenderer::drawQuad(const DrawQuad& quad) {
    // No image, or a tint with zero alpha, draws nothing. Otherwise the tint's RGB becomes the
    // texture's colour mod and its top byte the alpha mod.
    if (!quad.image || (quad.tint >> 24) == 0)
        return;
    SDL_Texture* texture = textureFor(*quad.image, quad.silhouette);
    if (!texture)
        return;
    SDL_SetTextureColorMod(texture, static_cast<Uint8>(quad.tint >> 16), static_cast<Uint8>(quad.tint >> 8),
                           static_cast<Uint8>(quad.tint));
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(quad.tint >> 24));
    SDL_SetTextureBlendMode(texture, quad.blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const SDL_Rect src{quad.src.x, quad.src.y, quad.src.w, quad.src.h};
    // offsetX_ and offsetY_ shift every quad and rect; beginFrame resets them to 0.
    const SDL_FRect dst{static_cast<float>(quad.dst.x + offsetX_), static_cast<float>(quad.dst.y + offsetY_),
                        static_cast<float>(quad.dst.w), static_cast<float>(quad.dst.h)};
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    // The plain copy serves unrotated, unflipped quads. Otherwise rotation is about originX,
    // originY, measured from the top-left of dst.
    if (quad.angle == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    const SDL_FPoint centre{static_cast<float>(quad.originX), static_cast<float>(quad.originY)};
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, quad.angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::fillRect(const RectF& rect, std::uint32_t argb) {
    if ((argb >> 24) == 0)
        return;
    // Blending is on, so the alpha in argb shows; rects with zero alpha have already returned.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    setDrawColour(renderer_, argb);
    const SDL_FRect r{static_cast<float>(rect.x + offsetX_), static_cast<float>(rect.y + offsetY_),
                      static_cast<float>(rect.w), static_cast<float>(rect.h)};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::beginFrame(std::uint32_t argb) {
    // Points drawing at the frame texture when there is one. It clears with blending off, so the
    // fill colour, alpha included, replaces what was there.
    if (target_)
        SDL_SetRenderTarget(renderer_, target_);
    offsetX_ = offsetY_ = 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    setDrawColour(renderer_, argb);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::present(const Letterbox& box) {
    // Without a target there is nothing to present. Otherwise the window is cleared to black,
    // which fills the bars around box, and the frame is copied unblended so its alpha does not mix
    // with the black.
    if (!target_)
        return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    const SDL_Rect dst{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(renderer_, target_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::flush() {
    SDL_RenderFlush(renderer_);
}

Image SdlRenderer::readFrame() {
    Image frame(width_, height_);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    // Reads from the frame texture even when drawing currently points elsewhere, then restores the
    // previous target before any error is thrown. Rows come back tightly packed at width * 4
    // bytes.
    if (target_ && previous != target_)
        SDL_SetRenderTarget(renderer_, target_);
    const SDL_Rect all{0, 0, width_, height_};
    const int rc =
        SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, frame.pixels().data(), width_ * 4);
    if (target_ && previous != target_)
        SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0)
        throw std::runtime_error(std::string("Cannot read the frame: ") + SDL_GetError());
    frame.touch();
    return frame;
}

} // namespace engine
