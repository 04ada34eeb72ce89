#pragma once

#include "engine/Renderer.hpp"

#include <vector>

namespace testsupport {

/// Keeps every quad and rectangle drawn through it; `view` limits what sprites consider visible.
class RecordingRenderer : public engine::Renderer {
public:
    std::vector<engine::DrawQuad> quads;
    std::vector<std::pair<engine::RectF, std::uint32_t>> rects;
    engine::RectF view{-1e18, -1e18, 2e18, 2e18};

    void drawQuad(const engine::DrawQuad& quad) override { quads.push_back(quad); }
    void fillRect(const engine::RectF& rect, std::uint32_t argb) override { rects.emplace_back(rect, argb); }
    void setOffset(double x, double y) override {
        offsetX_ = x;
        offsetY_ = y;
    }
    double offsetX() const override { return offsetX_; }
    double offsetY() const override { return offsetY_; }
    engine::RectF viewRect() const override { return view; }

private:
    double offsetX_ = 0;
    double offsetY_ = 0;
};

} // namespace testsupport
