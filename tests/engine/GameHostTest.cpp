/*
 * Drives a headless game host one step at a time. `ProbeScreen` and `ProbeOverlay` write their
 * hooks into a shared log. The tests check when screen changes, overlay opens and closes, and
 * their callbacks take effect. They also cover how layers, fades and camera shake are drawn, and
 * how work posted to the main-thread queue runs. Further checks cover how tweens and timers follow
 * their owning screen or freeze under an overlay, when buttons take presses, and that the globals
 * behind `G()` live only as long as a host. Requests made during a step take effect at its end, so
 * most tests step and then read the log.
 */
#include "ProbeScreens.hpp"
#include "support/RecordingRenderer.hpp"

#include "engine/GameHost.hpp"
#include "engine/Globals.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

using engine::G;
using engine::GameHost;
using engine::Transition;

namespace {

// Each test gets a fresh host from `headlessConfig()`, which `G()` returns the globals of, and one
// log shared by every probe it makes.
class GameHostTest : public ::testing::Test {
protected:
    GameHost host{headlessConfig()};
    std::shared_ptr<Log> log = std::make_shared<Log>();

    std::shared_ptr<ProbeScreen> screen(const std::string& name, std::uint32_t swatch = 0xFF0000FF) {
        return std::make_shared<ProbeScreen>(name, log, swatch);
    }
    std::shared_ptr<ProbeOverlay> overlay(const std::string& name, std::uint32_t swatch = 0xFF00FF00) {
        return std::make_shared<ProbeOverlay>(name, log, swatch);
    }
    bool logged(const std::string& entry) const {
        return std::find(log->begin(), log->end(), entry) != log->end();
    }
    /// Position of `entry` in the log, or -1.
    long at(const std::string& entry) const {
        auto it = std::find(log->begin(), log->end(), entry);
        return it == log->end() ? -1 : it - log->begin();
    }
    /// Opens `overlay` over `parent` with a close callback that logs "<name>.closed", and steps once.
    void openLogged(engine::Screen& parent, const std::shared_ptr<ProbeOverlay>& overlay) {
        // The callback copies the log pointer and the name, so it refers neither to the fixture
        // nor to the overlay. The step that follows applies the open.
        parent.openOverlay(overlay, [log = log, name = overlay->name] { log->push_back(name + ".closed"); });
        host.step();
    }
    /// Starts `s` with `a` open over it and `b` over `a`.
    void stack(const std::shared_ptr<ProbeScreen>& s, const std::shared_ptr<ProbeOverlay>& a,
               const std::shared_ptr<ProbeOverlay>& b) {
        host.start(s);
        openLogged(*s, a);
        openLogged(*a, b);
    }
    // Records one frame into a fresh renderer and returns its colours in drawing order, the last
    // being on top.
    std::vector<std::uint32_t> drawn() {
        testsupport::RecordingRenderer r;
        host.drawTo(r);
        return r.colours();
    }
};

TEST_F(GameHostTest, ScreenChangeRequestedInAnUpdateHappensAtTheEndOfTheStep) {
    auto a = screen("a");
    auto b = screen("b");
    a->onUpdate = [&](ProbeScreen&) {
        G().switchScreen(b);
        // `switchScreen` only records the request, so `a` is still current here. `a.destroy` and
        // `b.create` follow after the update.
        log->push_back(host.screen() == a ? "a.still-current" : "a.replaced");
    };
    host.start(a);
    host.step();
    EXPECT_EQ(*log, (Log{"a.create", "a.update", "a.still-current", "a.destroy", "b.create"}));
    EXPECT_EQ(host.screen(), b);
    EXPECT_TRUE(a->destroyed());
    host.step();
    EXPECT_EQ(log->back(), "b.update");
}

TEST_F(GameHostTest, OverlayRequestsWaitForTheEndOfTheStepAndOnlyTheTopIsUpdated) {
    auto s = screen("s");
    auto a = overlay("a");
    auto b = overlay("b");
    // Makes `s` open `a` only once: later updates see it open or already created.
    s->onUpdate = [&](ProbeScreen& self) {
        if (self.overlay() || a->created())
            return;
        self.openOverlay(a, [&] { log->push_back("a.closed"); });
        // The open waits for the end of the step, so no overlay is there yet and the rest of the
        // update still runs.
        log->push_back(self.overlay() ? "s.overlay-open" : "s.rest-of-step");
    };
    a->onUpdate = [&](ProbeOverlay& self) {
        if (!b->created())
            self.openOverlay(b, [&] { log->push_back("b.closed"); });
    };
    host.start(s);
    host.step(); // s opens a
    host.step(); // a opens b
    host.step(); // only b runs
    host.step();
    // Once `b` is on top, neither `s` nor `a` logs an update.
    EXPECT_EQ(*log, (Log{"s.create", "s.update", "s.rest-of-step", "a.create", "a.update", "b.create",
                         "b.update", "b.update"}));
    EXPECT_EQ(host.top(), b.get());
    EXPECT_EQ(b->parent(), a.get());
}

TEST_F(GameHostTest, ClosingAnOverlayRunsItsCallbackBeforeDestroyingItAndTakesItsOwnOverlayAlong) {
    auto s = screen("s");
    auto a = overlay("a");
    auto b = overlay("b");
    stack(s, a, b);
    // The top overlay closes the one below it, as a confirmation closes the choice it confirms.
    b->onUpdate = [&](ProbeOverlay&) { a->close(); };
    log->clear();
    host.step();
    // `a`'s callback runs first. `b`, which sits above `a`, is then destroyed before `a`. `b` gets
    // no close callback.
    EXPECT_EQ(*log, (Log{"b.update", "a.closed", "b.destroy", "a.destroy"}));
    EXPECT_EQ(s->overlay(), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    host.step();
    EXPECT_EQ(log->back(), "s.update");
}

TEST_F(GameHostTest, OverlaysClosedInOneStepRunTheirCallbacksTopDown) {
    auto s = screen("s");
    auto a = overlay("a");
    auto b = overlay("b");
    stack(s, a, b);
    b->onUpdate = [&](ProbeOverlay& self) {
        a->close();
        self.close();
    };
    log->clear();
    host.step();
    // When both close in one step, `b`, the top one, is called back and destroyed before `a`.
    EXPECT_EQ(*log, (Log{"b.update", "b.closed", "b.destroy", "a.closed", "a.destroy"}));
}

TEST_F(GameHostTest, LeavingAScreenDestroysItsOverlaysFirstWithoutClosingThem) {
    auto s = screen("s");
    auto pause = overlay("pause");
    auto next = screen("next");
    host.start(s);
    openLogged(*s, pause);
    pause->onUpdate = [&](ProbeOverlay&) { G().switchScreen(next); };
    log->clear();
    host.step();
    // There is no closed entry: leaving the screen destroys its overlay without its callback, and
    // before the screen's own destroy.
    EXPECT_EQ(*log, (Log{"pause.update", "pause.destroy", "s.destroy", "next.create"}));
}

TEST_F(GameHostTest, OpeningOverAnOpenOverlayClosesTheOldOneFirst) {
    auto s = screen("s");
    auto pause = overlay("pause");
    auto choice = overlay("choice");
    host.start(s);
    openLogged(*s, pause);
    // The open waits for the step's end. The open overlay is then closed, with its callback, and
    // destroyed before `choice` is created.
    s->openOverlay(choice);
    log->clear();
    host.step();
    EXPECT_EQ(*log, (Log{"pause.update", "pause.closed", "pause.destroy", "choice.create"}));
    EXPECT_EQ(s->overlay(), choice);
}

TEST_F(GameHostTest, WhatAScreenAsksForWhileItIsCreatedEnteredOrLeftIsAppliedNext) {
    // `a` asks for `b` in an update; what the hooks ask for during that change must not be lost, with or
    // without fades.
    struct Screens {
        std::shared_ptr<ProbeScreen> a, b, c, d;
        std::shared_ptr<ProbeOverlay> o;
    };
    // Builds a hook that asks `G()` for screen `s` whenever the hook runs.
    const auto next = [](std::shared_ptr<engine::Screen> s) { return [s](auto&) { G().switchScreen(s); }; };
    // Each case sets hooks on fresh screens and names the screen and overlay that must be current
    // once 120 steps have run.
    struct Case {
        const char* what;
        std::function<void(Screens&)> arrange;
        std::string screen;  // current once all is applied
        std::string overlay; // open over it, or empty
    } cases[] = {
        {"the new screen's create asks for another screen", [=](Screens& s) { s.b->onCreate = next(s.c); },
         "c", ""},
        {"and that one's create for one more",
         [=](Screens& s) {
             s.b->onCreate = next(s.c);
             s.c->onCreate = next(s.d);
         },
         "d", ""},
        {"the old screen's destroy asks for another screen", [=](Screens& s) { s.a->onDestroy = next(s.c); },
         "c", ""},
        {"the new screen's create opens an overlay",
         [](Screens& s) { s.b->onCreate = [o = s.o](auto& b) { b.openOverlay(o); }; }, "b", "o"},
        {"the new screen's create opens an overlay whose create closes it",
         [=](Screens& s) {
             s.b->onCreate = [o = s.o](auto& b) { b.openOverlay(o); };
             s.o->onCreate = [](auto& o) { o.close(); };
         },
         "b", ""},
        {"an overlay opened by the new screen asks for another screen as it is created",
         [=](Screens& s) {
             s.b->onCreate = [o = s.o](auto& b) { b.openOverlay(o); };
             s.o->onCreate = next(s.c);
         },
         "c", ""},
        {"an overlay that goes with the old screen asks for another screen as it is destroyed",
         [=](Screens& s) {
             s.a->openOverlay(s.o);
             s.o->onDestroy = next(s.c);
         },
         "c", ""},
    };
    const Transition fade = Transition::fade(0xFF000000, 0.2);
    for (const bool fades : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (fades ? ", with fades" : ", without fades"));
            // Screens take the default transitions when they are made. The defaults are therefore
            // set only around their creation and reset right after.
            G().setDefaultTransitions(fades ? fade : Transition::none(), fades ? fade : Transition::none());
            Screens s{screen("a"), screen("b"), screen("c"), screen("d"), overlay("o")};
            G().setDefaultTransitions(Transition::none(), Transition::none());
            host.start(s.a); // the first case starts it; the others change to it
            // Up to 60 steps, one second, for the change to `a` and any fade around it to finish.
            for (int i = 0; i < 60 && (host.screen() != s.a || host.inTransition()); ++i)
                host.step();
            ASSERT_EQ(host.screen(), s.a);
            // The exchange makes `a` ask for `b` on its first update only, so later updates of `a`
            // ask for nothing.
            s.a->onUpdate = [asked = false, b = s.b](ProbeScreen&) mutable {
                if (!std::exchange(asked, true))
                    G().switchScreen(b);
            };
            // The case's hooks are set only once `a` is current, so reaching `a` does not fire
            // them.
            c.arrange(s);
            // 120 steps, two seconds, leave room for several chained changes, each with a 12-step
            // fade out and in.
            for (int i = 0; i < 120; ++i)
                host.step();
            const auto* now = dynamic_cast<const ProbeScreen*>(host.screen().get());
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(now->name, c.screen);
            const auto* open = dynamic_cast<const ProbeOverlay*>(host.screen()->overlay().get());
            EXPECT_EQ(open ? open->name : "", c.overlay);
            EXPECT_FALSE(host.inTransition());
            // Leave the case's hooks behind with its screens.
            for (const auto& p : {s.a, s.b, s.c, s.d})
                p->onCreate = p->onUpdate = p->onDestroy = nullptr;
            s.o->onCreate = s.o->onUpdate = s.o->onDestroy = nullptr;
        }
    }
}

TEST_F(GameHostTest, EverythingIsDrawnBottomToTopAndOnlyTheScreenShakes) {
    auto s = screen("s", 0xFF0000FF);
    s->backgroundColour = 0xFF112233;
    auto a = overlay("a", 0xFF00FF00);
    auto b = overlay("b", 0xFFFF0000);
    b->backgroundColour = 0; // a transparent overlay draws no background
    stack(s, a, b);
    // Intensity 0.01 on the 853-wide field allows up to about 8.5 pixels of offset for one second.
    G().camera().shake(0.01, 1.0);

    testsupport::RecordingRenderer r;
    host.drawTo(r);
    // The colours come in this order: `s`'s background, `s`'s swatch, then a colour drawn between
    // `s` and `a` that belongs to overlay `a`. After that come `a`'s swatch and `b`'s swatch, and
    // `b` adds no background of its own.
    EXPECT_EQ(r.colours(),
              (std::vector<std::uint32_t>{0xFF112233, 0xFF0000FF, 0x88000000, 0xFF00FF00, 0xFFFF0000}));
    ASSERT_EQ(r.draws.size(), 5u);
    EXPECT_EQ(r.draws[0].offsetX, 0); // the background covers the whole field
    EXPECT_EQ(r.draws[1].offsetX, G().camera().offsetX());
    EXPECT_EQ(r.draws[1].offsetY, G().camera().offsetY());
    EXPECT_NE(r.draws[1].offsetX, 0);
    // Overlays and everything drawn for them stay unshaken.
    for (std::size_t i = 2; i < r.draws.size(); ++i) {
        EXPECT_EQ(r.draws[i].offsetX, 0);
        EXPECT_EQ(r.draws[i].offsetY, 0);
    }
}

TEST_F(GameHostTest, OutroPlaysBeforeTheSwitchAndIntroAfterIt) {
    const Transition fade = Transition::fade(0xFF000000, 0.2);
    auto plain = screen("plain"); // made before the defaults: no transitions
    G().setDefaultTransitions(fade, fade);
    auto a = screen("a");
    auto b = screen("b");
    G().setDefaultTransitions(Transition::none(), Transition::none()); // later changes do not reach a and b
    EXPECT_FALSE(plain->transitionOut().active());
    // A fade of 0.2 s is 12 steps of 1/60 s.
    EXPECT_EQ(a->transitionOut().duration, 0.2);
    EXPECT_EQ(b->transitionIn().duration, 0.2);

    host.start(a);
    for (int i = 0; i < 12; ++i) // a is updated during its own intro
        host.step();
    // The intro holds nothing back: each of the 12 steps updates `a`.
    EXPECT_EQ(std::count(log->begin(), log->end(), "a.update"), 12);
    EXPECT_FALSE(host.inTransition());

    G().switchScreen(b);
    host.step(); // the request is seen: the outro starts
    log->clear();
    std::vector<std::uint32_t> fadeAlpha;
    // Stops as soon as `b` has been created, after at most 12 steps.
    for (int i = 0; i < 12 && !b->created(); ++i) {
        host.step();
        // The fade colour is drawn last, so its top byte is the fade's alpha in that frame.
        fadeAlpha.push_back(drawn().back() >> 24);
    }
    // a is neither updated nor left while its outro plays; the switch comes after exactly 0.2 s.
    EXPECT_EQ(*log, (Log{"a.destroy", "b.create"}));
    ASSERT_EQ(fadeAlpha.size(), 12u);
    EXPECT_TRUE(std::is_sorted(fadeAlpha.begin(), fadeAlpha.end() - 1));
    EXPECT_EQ(fadeAlpha.back(), 0xFFu); // first frame of b is fully covered
    EXPECT_GT(fadeAlpha.front(), 0u);

    host.step();
    EXPECT_EQ(log->back(), "b.update"); // b runs during its intro
    // `b`'s intro has begun to lift the cover.
    EXPECT_LT(drawn().back() >> 24, 0xFFu);
    // These eleven steps and the one above make the intro's 12.
    for (int i = 0; i < 11; ++i)
        host.step();
    EXPECT_FALSE(host.inTransition());
    EXPECT_EQ(drawn().back(), 0xFF0000FFu); // b's own swatch is the last thing drawn
}

TEST_F(GameHostTest, WorkHandedToTheMainThreadRunsAtTheStartOfTheNextStepWhateverShows) {
    // Built with a 0.2 s fade as its last argument, so the switch below leaves the host in a
    // transition on the next step.
    auto a =
        std::make_shared<ProbeScreen>("a", log, 0xFF0000FF, std::nullopt, Transition::fade(0xFF000000, 0.2));
    auto b = screen("b");
    host.start(a);
    auto handOver = [&](const std::string& what) {
        // The worker copies the queue and the log and only posts. The task itself runs later, on
        // the thread that steps the host.
        std::thread worker([queue = G().mainThread(), log = log, what] {
            queue->post([log, what] { log->push_back(what); });
        });
        // Joining makes sure the post is done before the test looks at the log.
        worker.join();
    };
    handOver("work");
    EXPECT_FALSE(logged("work")) << "nothing of it runs on the worker";
    host.step();
    // Posted work runs at the start of the step, before the screen's update.
    EXPECT_EQ(*log, (Log{"a.create", "work", "a.update"}));

    // While a screen change fades nothing is updated, but handed-over work still runs.
    G().switchScreen(b);
    host.step();
    ASSERT_TRUE(host.inTransition());
    log->clear();
    handOver("late work");
    host.step();
    // Only the posted task ran; the fading screen got no update.
    EXPECT_EQ(*log, Log{"late work"});
}

TEST_F(GameHostTest, HandedOverWorkThatThrowsIsLoggedAndDroppedAndTheGameGoesOn) {
    host.start(screen("a"));
    G().mainThread()->post([] { throw std::runtime_error("the reply could not be read"); });
    G().mainThread()->post([log = log] { log->push_back("work"); });
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(host.step());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("the reply could not be read"), std::string::npos) << err;
    // The task after the failing one still ran in the same step, before `a`'s update.
    EXPECT_EQ(*log, (Log{"a.create", "work", "a.update"}));

    log->clear();
    host.step();
    EXPECT_EQ(*log, Log{"a.update"}) << "the failed task is not run again";
}

TEST_F(GameHostTest, AnOutroThatInterruptsAnIntroStartsFromTheColourOnScreen) {
    const Transition fade = Transition::fade(0xFF000000, 0.2);
    auto a = std::make_shared<ProbeScreen>("a", log, 0xFF0000FF, fade, fade);
    auto b = screen("b");
    host.start(a);
    for (int i = 0; i < 3; ++i)
        host.step();
    const std::uint32_t before = drawn().back() >> 24; // 3 of 12 steps into the intro
    G().switchScreen(b);
    host.step();
    // One step of a 12-step fade moves alpha by about 255 / 12, or 21. The outro turns back from
    // where the intro stood instead of starting from clear.
    EXPECT_EQ(drawn().back() >> 24, before - 21); // one step further, now fading back out
    for (int i = 0; i < 3; ++i)
        host.step();
    EXPECT_FALSE(b->created());
    host.step(); // the outro lasts only as long as the intro had run
    EXPECT_TRUE(b->created());
    EXPECT_TRUE(a->destroyed());
}

TEST_F(GameHostTest, TweensAndTimersOfALeftScreenNeverCallBack) {
    // On create it starts a one-second tween and a half-second timer. Both callbacks capture this,
    // so they must not run once the screen is gone.
    struct Owner : ProbeScreen {
        using ProbeScreen::ProbeScreen;
        double value = 0;
        void create() override {
            ProbeScreen::create();
            G().tweens().tween({{value, 1.0}}, 1.0,
                               {engine::Ease::Linear, [this] { log->push_back("tween.done"); }});
            G().timers().start(0.5, [this](engine::Timer&) { log->push_back("timer.done"); });
        }
    };
    auto a = std::make_shared<Owner>("a", log, 0xFF0000FF);
    host.start(a);
    host.step();
    // The tween is already moving after one step.
    EXPECT_GT(a->value, 0);
    G().switchScreen(screen("b"));
    host.step();
    a.reset(); // nothing keeps the left screen alive; a call back into it would touch freed memory
    for (int i = 0; i < 120; ++i)
        host.step();
    EXPECT_FALSE(logged("tween.done"));
    EXPECT_FALSE(logged("timer.done"));
    // The left screen's tweens and timers were removed, not merely kept from calling back.
    EXPECT_EQ(G().tweens().count(), 0u);
    EXPECT_EQ(G().timers().count(), 0u);
}

TEST_F(GameHostTest, TweensRunUnderAnOpenOverlayAndTheirCallbacksBelongToTheirScreen) {
    auto s = screen("s");
    double volume = 1;
    host.start(s);
    auto fadeOut = [&] {
        // Started from `s`'s update, so the tween belongs to `s`. It ends after 0.2 s, 12 steps,
        // and its end callback opens an overlay over `s`.
        G().tweens().num(volume, 0, 0.2, [&](double v) { volume = v; },
                         {engine::Ease::Linear, [&] { s->openOverlay(overlay("result")); }});
    };
    s->onUpdate = [&](ProbeScreen& self) {
        // `steps()` is 0 only during the first step, so the fade and the pause start once.
        if (host.steps() == 0) {
            fadeOut();
            self.openOverlay(overlay("pause"));
        }
    };
    // One step applies the pause, then 12 finish the fade. The fade's end opens `result`, which
    // replaces the pause.
    for (int i = 0; i < 13; ++i)
        host.step();
    EXPECT_EQ(volume, 0); // the fade went on under the pause overlay
    EXPECT_TRUE(logged("pause.destroy"));
    EXPECT_TRUE(logged("result.create"));
    // When the screen goes, what its tween's callback opened goes with it.
    G().switchScreen(screen("next"));
    host.step();
    // `result` was opened by a tween's callback, yet it is destroyed with `s` and before it.
    EXPECT_LT(at("result.destroy"), at("s.destroy"));
}

TEST_F(GameHostTest, AnOverlayThatFreezesBelowHoldsTheTweensTimersAndShakeOfAllUnderItUntilItCloses) {
    struct Owner : ProbeScreen {
        using ProbeScreen::ProbeScreen;
        double value = 0;
        int fired = 0;
        void create() override {
            ProbeScreen::create();
            G().tweens().tween({{value, 1.0}}, 1.0);
            G().timers().start(0.5, [this](engine::Timer&) { ++fired; });
        }
    };
    auto s = std::make_shared<Owner>("s", log, 0xFF0000FF);
    auto pause = overlay("pause");
    pause->freezesBelow = true;
    double own = 0; // a tween of the freezing overlay itself
    host.start(s);
    for (int i = 0; i < 6; ++i)
        host.step();
    G().camera().shake(0.01, 0.2);
    s->openOverlay(pause);
    host.step(); // this step still runs below: the overlay opens at its end
    const double stood = s->value;
    // The tween ran for 7 steps: six before the open and the one that applied it, each 1/60 of its
    // one-second length.
    EXPECT_NEAR(stood, 7.0 / 60, 1e-9);
    {
        // The scope makes `pause` the owner of tweens started within it, so this tween runs while
        // those under `pause` are held.
        engine::OwnerContext::Scope scope(G().owners(), pause.get());
        G().tweens().num(0, 1, 0.5, [&](double v) { own = v; });
    }
    openLogged(*pause, overlay("settings")); // opened over the freezing one: still frozen below
    for (int i = 0; i < 60; ++i)
        host.step();
    EXPECT_EQ(s->value, stood);
    EXPECT_EQ(s->fired, 0);
    // The 12-step shake was started before the overlay and is held with the rest.
    EXPECT_TRUE(G().camera().shaking());
    EXPECT_EQ(own, 1.0) << "the overlay's own tween runs";

    pause->close();
    host.step(); // closed at the end of this step
    EXPECT_EQ(s->value, stood);
    // From here the screen goes on exactly where it stood: the timer's 30th step comes 23 steps later.
    for (int i = 0; i < 22; ++i)
        host.step();
    EXPECT_EQ(s->fired, 0);
    host.step();
    EXPECT_EQ(s->fired, 1);
    // Thirty steps of a 60-step tween in all: halfway.
    EXPECT_NEAR(s->value, 30.0 / 60, 1e-9);
    EXPECT_FALSE(G().camera().shaking()) << "the shake's 12 steps ran out meanwhile";
}

TEST_F(GameHostTest, AButtonTakesNoPressDuringAFadeNorUntilAMomentAfterAChange) {
    // The settle time in whole steps at 60 per second, rounded to the nearest.
    const int settle = static_cast<int>(GameHost::BUTTON_SETTLE_SECONDS * 60 + 0.5);
    ASSERT_GT(settle, 21) << "longer than two clicks 350 ms apart";
    // Steps, from the one that applies a change, until buttons take presses again; never during a fade.
    auto stepsUntilPresses = [&] {
        int n = 0;
        do {
            host.step();
            ++n;
            if (host.inTransition()) {
                EXPECT_FALSE(host.buttonsTakePresses()) << n;
            }
        } while (!host.buttonsTakePresses() && n < 200);
        return n;
    };
    auto s = screen("s");
    s->setTransitionIn(Transition::fade(0xFF000000, 0.2));
    s->setTransitionOut(Transition::fade(0xFF000000, 0.2));
    host.start(s);
    EXPECT_FALSE(host.buttonsTakePresses());
    EXPECT_EQ(stepsUntilPresses(), settle) << "from the start, its 12 steps of fade-in within";

    auto o = overlay("o");
    s->openOverlay(o);
    EXPECT_TRUE(host.buttonsTakePresses()) << "only the step that opens it changes anything";
    EXPECT_EQ(stepsUntilPresses(), settle) << "an overlay opened";
    o->close();
    EXPECT_EQ(stepsUntilPresses(), settle) << "an overlay closed";

    // A change of screen counts from the start of its fade-out (12 steps out, 12 in).
    G().switchScreen(screen("next"));
    EXPECT_EQ(stepsUntilPresses(), settle) << "a change of screen";
    EXPECT_TRUE(logged("next.create"));
}

TEST_F(GameHostTest, QuitAndFullScreenRequestsReachTheHost) {
    host.start(screen("s"));
    EXPECT_FALSE(G().fullscreen());
    G().setFullscreen(true);
    EXPECT_TRUE(G().fullscreen());
    EXPECT_FALSE(host.quitRequested());
    G().quit(3);
    EXPECT_TRUE(host.quitRequested());
    EXPECT_EQ(host.exitCode(), 3);
    // `headlessConfig()` gives a field of 853 by 480.
    EXPECT_EQ(G().width(), 853);
    EXPECT_EQ(G().height(), 480);
}

TEST(GameHostGlobals, ExistOnlyWhileAHostDoes) {
    // With no host there are no globals, so `G()` throws.
    EXPECT_EQ(engine::Globals::find(), nullptr);
    EXPECT_THROW(G(), std::logic_error);
    {
        GameHost host(headlessConfig());
        EXPECT_EQ(&G(), &host.globals());
        // A second host is refused while one lives, so `G()` has a single host to name.
        EXPECT_THROW(GameHost second(headlessConfig()), std::logic_error);
    }
    // Destroying the host clears the globals again.
    EXPECT_EQ(engine::Globals::find(), nullptr);
}

} // namespace
