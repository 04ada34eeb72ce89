/*
 * Checks the camera's shake only through its public calls. `shake(intensity, duration)` starts a
 * shake and `update(seconds)` advances it. While it runs, `offsetX` and `offsetY` must stay within
 * the intensity times the view's width or height. Once the duration has passed, both offsets must
 * be back at zero.
 */
#include "engine/Camera.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One step at 60 steps per second, so a 0.1 s shake lasts six updates.
constexpr double kStep = 1.0 / 60.0;

TEST(Camera, ShakeStaysWithinItsIntensityAndEndsAfterItsDuration) {
    engine::Camera camera(853, 480);
    camera.shake(0.0025, 0.1);
    bool moved = false;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(camera.shaking());
        // With intensity 0.0025 on an 853 by 480 view the bound is about 2.13 pixels across and
        // 1.2 down.
        EXPECT_LE(std::abs(camera.offsetX()), 0.0025 * 853);
        EXPECT_LE(std::abs(camera.offsetY()), 0.0025 * 480);
        moved = moved || camera.offsetX() != 0 || camera.offsetY() != 0;
        camera.update(kStep);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(camera.shaking());
    camera.update(kStep); // 6 steps = 0.1 s
    EXPECT_FALSE(camera.shaking());
    EXPECT_EQ(camera.offsetX(), 0);
    EXPECT_EQ(camera.offsetY(), 0);
}

TEST(Camera, ANewShakeReplacesTheRunningOne) {
    engine::Camera camera(853, 480);
    camera.shake(0.5, 10.0);
    for (int i = 0; i < 3; ++i)
        camera.update(kStep);
    // After three steps of the ten-second shake this short one must take over both the bound and
    // the end: its 0.05 s is three steps of 1/60 s.
    camera.shake(0.001, 0.05);
    for (int i = 0; i < 2; ++i) {
        EXPECT_LE(std::abs(camera.offsetX()), 0.001 * 853);
        camera.update(kStep);
    }
    camera.update(kStep);
    EXPECT_FALSE(camera.shaking()); // the long shake is gone with it
    EXPECT_EQ(camera.offsetX(), 0);
}

} // namespace
