/*
 * Checks TweenManager at 60 updates a second: field tweens land exactly on their end values,
 * setter tweens follow each ease, cancellation stops a tween, a tween made during update first
 * moves at the next update, and owner scopes cancel their own tweens. A tween's duration is
 * counted in steps of kStep. Its options carry the ease and an optional completion callback.
 */
#include "engine/TweenManager.hpp"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;
using engine::TweenManager;

namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(TweenManager, FieldsReachTheirEndValuesExactlyOnTheStepThatCompletesTheDuration) {
    TweenManager tweens;
    double x = 2, y = -1;
    int done = 0;
    // x and y are held by reference, and each tween starts from the field's present value, 2 and
    // -1 here.
    auto t = tweens.tween({{x, 10.0}, {y, 0.3}}, 0.2, {Ease::Linear, [&] { ++done; }});
    for (int i = 0; i < 11; ++i)
        tweens.update(kStep);
    EXPECT_LT(x, 10);
    EXPECT_GT(x, 2); // from the field's present value
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(t->running());
    tweens.update(kStep); // 12 steps of 1/60 s make 0.2 s
    // The completing step writes the end values exactly, not an interpolated value close to them.
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 0.3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(t->finished());
    x = 99;
    tweens.update(kStep);
    EXPECT_EQ(x, 99); // a finished tween lets go of its fields
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST(TweenManager, ASetterTweenFollowsItsEase) {
    struct Case {
        Ease ease;
        double half; // value at half time, tweening 0 -> 1
    };
    const Case cases[] = {{Ease::Linear, 0.5},
                          {Ease::QuadIn, 0.25},
                          {Ease::QuadOut, 0.75},
                          {Ease::QuadInOut, 0.5},
                          {Ease::CubicIn, 0.125},
                          {Ease::CubicOut, 0.875},
                          {Ease::CubicInOut, 0.5},
                          {Ease::SineIn, 1 - std::sqrt(0.5)},
                          {Ease::SineOut, std::sqrt(0.5)},
                          {Ease::SineInOut, 0.5}};
    for (const auto& c : cases) {
        TweenManager tweens;
        double v = -1;
        tweens.num(0, 1, 1.0, [&](double value) { v = value; }, {c.ease});
        // 30 steps of a 1 s tween is half time; QuadIn, for example, gives 0.5 squared, which is
        // 0.25.
        for (int i = 0; i < 30; ++i)
            tweens.update(kStep);
        EXPECT_NEAR(v, c.half, 1e-9) << static_cast<int>(c.ease);
        for (int i = 0; i < 30; ++i)
            tweens.update(kStep);
        // After 60 steps the setter receives exactly 1.0.
        EXPECT_EQ(v, 1.0) << static_cast<int>(c.ease);
    }
}

TEST(TweenManager, ACancelledTweenNeverCompletesNorMovesAgain) {
    TweenManager tweens;
    double volume = 1;
    int done = 0;
    // The fade runs over 30 steps, from volume 1 down to 0.
    auto fade = tweens.num(volume, 0, 0.5, [&](double v) { volume = v; }, {Ease::Linear, [&] { ++done; }});
    // Another tween's completion cancels the fade, as a new music fade cancels the running one.
    tweens.num(0, 1, 0.1, [](double) {}, {Ease::Linear, [&] { fade->cancel(); }});
    for (int i = 0; i < 6; ++i)
        tweens.update(kStep);
    const double stopped = volume;
    // The 0.1 s tween completes at step 6 and cancels the fade partway through.
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 1);
    for (int i = 0; i < 60; ++i)
        tweens.update(kStep);
    EXPECT_EQ(volume, stopped);
    EXPECT_EQ(done, 0);
    // The fade's handle still reports cancelled after the manager has dropped the tween, as the
    // count of 0 shows.
    EXPECT_TRUE(fade->cancelled());
    EXPECT_EQ(tweens.count(), 0u);
}

TEST(TweenManager, ATweenMadeDuringAnUpdateFirstMovesAtTheNextAndOwnersCancelTheirs) {
    engine::OwnerContext owners;
    TweenManager tweens(&owners);
    // screenA and screenB both hold 0 but are told apart by their addresses, which are what
    // identify owners.
    const int screenA = 0, screenB = 0;
    double a = 0, b = 0, chained = 0;
    {
        engine::OwnerContext::Scope scope(owners, &screenA);
        // The completion runs as its owner, so the chained tween belongs to screen A too.
        tweens.tween({{a, 1.0}}, 0.1, {Ease::Linear, [&] { tweens.tween({{chained, 1.0}}, 0.1); }});
    }
    {
        engine::OwnerContext::Scope scope(owners, &screenB);
        tweens.tween({{b, 1.0}}, 1.0);
    }
    for (int i = 0; i < 6; ++i)
        tweens.update(kStep);
    // a's 0.1 s tween completes at step 6; the chained tween made in its callback does not move
    // until step 7.
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(chained, 0.0);
    tweens.update(kStep);
    EXPECT_GT(chained, 0.0);
    // Cancels the chained tween, owned by screen A, while b, owned by screen B, keeps running.
    tweens.cancelOwnedBy(&screenA);
    const double chainedStopped = chained;
    for (int i = 0; i < 60; ++i)
        tweens.update(kStep);
    EXPECT_EQ(chained, chainedStopped);
    // b's 60 steps finish within the 67 steps run.
    EXPECT_EQ(b, 1.0);
}

} // namespace
