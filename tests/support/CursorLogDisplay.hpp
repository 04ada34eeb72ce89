#pragma once

#include "engine/platform/Display.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

/// A display that passes everything on to another one (by default the headless display) and writes down
/// every call that reached it for the system cursor: true for "show", false for "hide", in order.
class CursorLogDisplay : public engine::Display {
public:
    explicit CursorLogDisplay(std::vector<bool>* log, std::unique_ptr<engine::Display> inner = headless())
        : log_(log), inner_(std::move(inner)) {}

    engine::Renderer& renderer() override { return inner_->renderer(); }
    void beginFrame() override { inner_->beginFrame(); }
    void endFrame() override { inner_->endFrame(); }
    engine::Image readFrame() override { return inner_->readFrame(); }
    bool pollEvents(engine::InputState& input) override { return inner_->pollEvents(input); }
    std::uint64_t ticks() override { return inner_->ticks(); }
    std::uint64_t ticksPerSecond() override { return inner_->ticksPerSecond(); }
    void sleepMilliseconds(int ms) override { inner_->sleepMilliseconds(ms); }
    void setFullscreen(bool on) override { inner_->setFullscreen(on); }
    void setCursorVisible(bool visible) override {
        log_->push_back(visible);
        inner_->setCursorVisible(visible);
    }

private:
    static std::unique_ptr<engine::Display> headless() {
        engine::DisplayConfig config;
        config.headless = true;
        return engine::createDisplay(config);
    }

    std::vector<bool>* log_;
    std::unique_ptr<engine::Display> inner_;
};

} // namespace testsupport
