#pragma once

#include "engine/Letterbox.hpp"
#include "engine/input/MouseButtonSync.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/sdl/SdlRenderer.hpp"

#include <memory>

struct SDL_Window;

namespace engine {

/// The SDL window with its renderer (hardware accelerated when the system has it, software otherwise;
/// the dummy video driver works too), or an off-screen software target when headless. Touch input does
/// not synthesise mouse events and the mouse does not synthesise touches.
class SdlDisplay final : public Display {
public:
    explicit SdlDisplay(const DisplayConfig& config);
    ~SdlDisplay() override;

    Renderer& renderer() override { return *renderer_; }
    SdlRenderer& sdlRenderer() { return *renderer_; }
    void beginFrame() override;
    void endFrame() override;
    Image readFrame() override;
    bool pollEvents(InputState& input) override;
    std::uint64_t ticks() override;
    std::uint64_t ticksPerSecond() override;
    void sleepMilliseconds(int ms) override;
    void setFullscreen(bool on) override;
    void setCursorVisible(bool visible) override;

    /// The playfield's place in the window, in window units (for the pointer) and in output pixels.
    const Letterbox& windowLetterbox() const { return windowBox_; }

private:
    void updateLetterbox();
    /// Lets `input`'s buttons follow the device where events missed a release (MouseButtonSync).
    void matchButtonsToDevice(InputState& input);

    DisplayConfig config_;
    bool videoInitialised_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    Letterbox windowBox_;
    Letterbox outputBox_;
    MouseButtonSync buttonSync_;
};

} // namespace engine
