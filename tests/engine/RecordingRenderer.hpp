#pragma once

#include "engine/Renderer.hpp"

#include <cstdint>
#include <vector>

/// Remembers what was drawn, in order, with the camera offset in force at each draw.
class RecordingRenderer : public engine::Renderer {
public:
    struct Op {
        bool quad = false;
        std::uint32_t colour = 0; // fill colour or quad tint
        engine::RectF rect;
        double offsetX = 0, offsetY = 0;
    };
    std::vector<Op> ops;

    void drawQuad(const engine::DrawQuad& q) override { ops.push_back({true, q.tint, q.dst, ox_, oy_}); }
    void fillRect(const engine::RectF& r, std::uint32_t argb) override {
        ops.push_back({false, argb, r, ox_, oy_});
    }
    void setOffset(double x, double y) override {
        ox_ = x;
        oy_ = y;
    }
    double offsetX() const override { return ox_; }
    double offsetY() const override { return oy_; }

    std::vector<std::uint32_t> colours() const {
        std::vector<std::uint32_t> out;
        for (const auto& op : ops)
            out.push_back(op.colour);
        return out;
    }

private:
    double ox_ = 0, oy_ = 0;
};
