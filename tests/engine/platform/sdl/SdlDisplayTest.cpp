/*
 * Checks that SdlDisplay honours the hidden flag, that the software renderer still draws a frame
 * of the logical width 853, and that windows open shown by default.
 */
#include "engine/platform/sdl/SdlDisplay.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Returns 0 when the renderer has no window, so the hidden check then fails instead of
// dereferencing null.
Uint32 windowFlags(engine::SdlDisplay& display) {
    SDL_Window* window = SDL_RenderGetWindow(display.sdlRenderer().sdl());
    return window ? SDL_GetWindowFlags(window) : 0;
}

TEST(SdlDisplayTest, AWindowAskedToStayHiddenOpensHiddenAndTheSoftwareRendererStillDraws) {
    engine::DisplayConfig config;
    config.title = "hidden";
    config.hidden = true;
    config.hardware = false;
    engine::SdlDisplay hidden(config);
    EXPECT_TRUE(windowFlags(hidden) & SDL_WINDOW_HIDDEN);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(hidden.sdlRenderer().sdl(), &info), 0);
    EXPECT_TRUE(info.flags & SDL_RENDERER_SOFTWARE);
    hidden.beginFrame();
    hidden.endFrame();
    EXPECT_EQ(hidden.readFrame().width(), 853);
}

TEST(SdlDisplayTest, AWindowOpensShownUnlessAskedOtherwise) {
    engine::SdlDisplay shown(engine::DisplayConfig{});
    EXPECT_FALSE(windowFlags(shown) & SDL_WINDOW_HIDDEN);
}

} // namespace
