#pragma once

#include "engine/Renderer.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace testsupport {

/// Keeps what is drawn through it: the quads and the rectangles each as drawn, and every draw in order with
/// its colour and the camera offset in force. `view` limits what sprites consider visible.
class RecordingRenderer : public engine::Renderer {
public:
    struct Draw {
        bool quad = false;
        std::uint32_t colour = 0; // the fill colour or the quad's tint
        engine::RectF rect;
        double offsetX = 0, offsetY = 0;
    };

    std::vector<engine::DrawQuad> quads;
    std::vector<std::pair<engine::RectF, std::uint32_t>> rects;
    std::vector<Draw> draws;
    engine::RectF view{-1e18, -1e18, 2e18, 2e18};

    void drawQuad(const engine::DrawQuad& quad) override {
        quads.push_back(quad);
        draws.push_back({true, quad.tint, quad.dst, offsetX_, offsetY_});
    }
    void fillRect(const engine::RectF& rect, std::uint32_t argb) override {
        rects.emplace_back(rect, argb);
        draws.push_back({false, argb, rect, offsetX_, offsetY_});
    }
    void setOffset(double x, double y) override {
        offsetX_ = x;
        offsetY_ = y;
    }
    double offsetX() const override { return offsetX_; }
    double offsetY() const override { return offsetY_; }
    engine::RectF viewRect() const override { return view; }

    /// The colour of every draw, in order.
    std::vector<std::uint32_t> colours() const {
        std::vector<std::uint32_t> out;
        for (const Draw& draw : draws)
            out.push_back(draw.colour);
        return out;
    }

private:
    double offsetX_ = 0;
    double offsetY_ = 0;
};

} // namespace testsupport
