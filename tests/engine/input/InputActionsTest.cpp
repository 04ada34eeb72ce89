/*
 * Tests actions and action sets inside a running headless host. A screen's create registers an
 * ActionSet with G().inputs. Each host.step updates the registered sets from the scripted input
 * before the screen's update reads triggered(). A set goes away with the screen or overlay that
 * registered it, and its actions are destroyed with it. A set added outside any screen stays until
 * it is removed.
 */
#include "HookScreen.hpp"

#include "../ProbeScreens.hpp"

#include "engine/GameHost.hpp"
#include "engine/input/ActionInputDigital.hpp"
#include "engine/input/AnalogAction.hpp"
#include "engine/input/DigitalAction.hpp"
#include "engine/input/InputRegistry.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::ActionSet;
using engine::AnalogAction;
using engine::AnalogAxis;
using engine::DigitalAction;
using engine::G;
using engine::GameHost;
using engine::InputPhase;
using engine::Key;
using engine::MouseButton;

namespace {

/// A custom binding that counts its updates and fires while `on` is set.
class CountingInput : public engine::ActionInputDigital {
public:
    // Device Other, index -1 and trigger Pressed are placeholders: update and check are
    // overridden, so the test decides when it fires and counts how often the registry updates it.
    CountingInput() : ActionInputDigital(engine::InputDevice::Other, -1, InputPhase::Pressed) {}
    void update() override { ++updates; }
    bool check(const engine::Action&) override { return on; }
    int updates = 0;
    bool on = false;
};

class InputActions : public ::testing::Test {
protected:
    // Each test builds its own host, and G() below reads the input services that this host
    // installs.
    GameHost host{headlessConfig()};

    /// Starts a screen whose create registers `set`.
    std::shared_ptr<HookScreen> startWith(std::shared_ptr<ActionSet> set) {
        auto screen = std::make_shared<HookScreen>();
        // Registering from onCreate ties the set to this screen, so the later tests see it dropped
        // when the screen is switched away.
        screen->onCreate = [set] { G().inputs->add(set); };
        host.start(screen);
        return screen;
    }
};

TEST_F(InputActions, PauseKeysTriggerOnTheStepTheyAreReleasedAndTheScreenSeesItInThatStep) {
    auto set = std::make_shared<ActionSet>();
    auto pause = set->add(std::make_shared<DigitalAction>("pause"));
    // addKey returns the action, so bindings chain; either key alone triggers pause.
    pause->addKey(Key::Escape, InputPhase::JustReleased).addKey(Key::P, InputPhase::JustReleased);
    auto screen = startWith(set);
    std::vector<bool> seen;
    screen->onUpdate = [&] { seen.push_back(pause->triggered()); };

    host.step(); // nothing
    host.input().scriptKey(Key::Escape, true);
    host.step(); // just pressed
    host.step(); // held
    host.input().scriptKey(Key::Escape, false);
    // The action fires only on the step the key goes up, not on the press or while the key is
    // held.
    host.step(); // just released: pause
    host.step();
    host.input().scriptKey(Key::P, true);
    host.input().scriptKey(Key::P, false);
    // The press and release both land before this step, and the step still sees P just released,
    // so pause fires.
    host.step(); // a tap between two steps
    host.input().scriptKey(Key::Space, true);
    host.input().scriptKey(Key::Space, false);
    host.step(); // another key
    // One entry per step: only the Escape release and the P tap trigger, while Space is not bound.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false, true, false, true, false}));
}

TEST_F(InputActions, MouseButtonWithTriggerPressedFiresOnEveryStepItIsHeld) {
    auto set = std::make_shared<ActionSet>();
    auto fire = set->add(std::make_shared<DigitalAction>("fire"));
    // With trigger Pressed, the action fires on every step the button is down, not just the first.
    fire->addMouse(MouseButton::Left, InputPhase::Pressed);
    startWith(set);
    std::vector<bool> seen;
    auto stepAndSee = [&] {
        host.step();
        seen.push_back(fire->triggered());
    };

    stepAndSee();
    host.input().scriptButton(MouseButton::Left, true);
    stepAndSee();
    stepAndSee();
    host.input().scriptButton(MouseButton::Left, false);
    stepAndSee();
    host.input().scriptButton(MouseButton::Right, true);
    // Right is not bound, so holding it fires nothing.
    stepAndSee();
    host.input().scriptButton(MouseButton::Left, true);
    host.input().scriptButton(MouseButton::Left, false);
    stepAndSee(); // a click between two steps still fires once
    stepAndSee();
    // The click within one step counts as held for that step only, so it fires once and the next
    // step is false again.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false, false, true, false}));
}

TEST_F(InputActions, MousePositionTriggersOnlyOnStepsInWhichThePointerMoved) {
    // The pointer is moved and polled before the bindings exist, so the first step after start
    // sees no move.
    host.input().scriptMouseMove(100, 50);
    host.step();
    auto set = std::make_shared<ActionSet>();
    auto aim = set->add(std::make_shared<AnalogAction>("aim"));
    aim->addMousePosition(); // moved, either axis
    auto xOnly = set->add(std::make_shared<AnalogAction>("x"));
    xOnly->addMousePosition(InputPhase::Moved, AnalogAxis::X);
    startWith(set);

    struct Seen {
        bool aim, x;
        double ax, ay;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    auto stepAndSee = [&] {
        host.step();
        seen.push_back({aim->triggered(), xOnly->triggered(), aim->x(), aim->y()});
    };

    stepAndSee(); // the pointer stands where it was when the binding was made: the action starts there
    host.input().scriptMouseMove(120, 50);
    stepAndSee();
    stepAndSee(); // still
    host.input().scriptMouseMove(120.6, 80);
    // Positions are compared by whole pixel: 120.6 still reads as 120, so only y changed, which
    // fires aim on either axis but not xOnly.
    stepAndSee(); // y moved; x stays on pixel 120
    host.input().scriptMouseMove(120.9, 80.2);
    // 120.9,80.2 lands on the same pixel 120,80, so neither action fires.
    stepAndSee(); // within the same pixel
    EXPECT_EQ(seen, (std::vector<Seen>{{false, false, 100, 50},
                                       {true, true, 120, 50},
                                       {false, false, 120, 50},
                                       {true, false, 120, 80},
                                       {false, false, 120, 80}}));
}

TEST_F(InputActions, ASetGoesWithTheScreenOrOverlayThatRegisteredIt) {
    auto screenSet = std::make_shared<ActionSet>();
    auto screenInput = std::make_shared<CountingInput>();
    screenSet->add(std::make_shared<DigitalAction>())->add(screenInput);
    auto screen = startWith(screenSet);

    auto overlaySet = std::make_shared<ActionSet>();
    auto overlayInput = std::make_shared<CountingInput>();
    auto overlayAction = overlaySet->add(std::make_shared<DigitalAction>());
    overlayAction->add(overlayInput);
    auto overlay = std::make_shared<HookOverlay>();
    overlay->onCreate = [overlaySet] { G().inputs->add(overlaySet); };
    screen->openOverlay(overlay);
    host.step();
    host.step();
    // The screen's input was updated in both steps and the overlay's only in the second, the first
    // step after its set was registered.
    EXPECT_EQ(overlayInput->updates, 1);
    EXPECT_EQ(screenInput->updates, 2); // the screen under the overlay keeps its actions current

    // on is set before closing, so the check below shows that a destroyed action no longer
    // triggers even when its input would fire.
    overlayInput->on = true;
    overlay->close();
    host.step();
    EXPECT_EQ(overlayInput->updates, 2); // updated in the step it closes, then destroyed with it
    EXPECT_FALSE(G().inputs->contains(overlaySet));
    EXPECT_TRUE(overlaySet->destroyed());
    EXPECT_TRUE(overlayAction->destroyed());
    EXPECT_FALSE(overlayAction->triggered());
    host.step();
    EXPECT_EQ(overlayInput->updates, 2);
    // The overlay's input gets no more updates, while the screen's set keeps going, two more steps
    // bringing it to four.
    EXPECT_EQ(screenInput->updates, 4);

    // Switching screens takes the first screen's set with it in the next step.
    host.globals().switchScreen(std::make_shared<HookScreen>());
    host.step();
    EXPECT_FALSE(G().inputs->contains(screenSet));
    EXPECT_TRUE(screenSet->destroyed());
    EXPECT_TRUE(screenSet->actions().empty());
    host.step();
    host.step();
    // The screen's input was updated once more, in the step its screen left, and never after,
    // giving five in total.
    EXPECT_EQ(screenInput->updates, 5);
    // Nothing is left registered, since the new screen registered no set.
    EXPECT_EQ(G().inputs->count(), 0u);
}

TEST_F(InputActions, ExplicitRemovalInDestroyAndRemovalOfSingleActions) {
    auto set = std::make_shared<ActionSet>();
    auto fire = set->add(std::make_shared<DigitalAction>());
    auto build = set->add(std::make_shared<DigitalAction>());
    auto input = std::make_shared<CountingInput>();
    build->add(input);
    auto screen = startWith(set);
    screen->onDestroy = [set] {
        // This screen removes and destroys its own set when destroyed, on top of the removal that
        // comes with switching screens.
        G().inputs->remove(set);
        set->destroy();
    };

    // An overlay adds an action to its parent's set and takes it out again; removing destroys it.
    EXPECT_TRUE(set->remove(build));
    // A second removal of the same action finds nothing and returns false.
    EXPECT_FALSE(set->remove(build));
    EXPECT_TRUE(build->destroyed());
    // The removed action has dropped its bound inputs, so the next step does not update input.
    EXPECT_EQ(build->inputCount(), 0u);
    host.step();
    EXPECT_EQ(input->updates, 0);
    EXPECT_EQ(set->actions().size(), 1u);

    // Registering again does not update twice; a set registered outside any screen stays until removed.
    G().inputs->add(set);
    auto loose = G().inputs->add(std::make_shared<ActionSet>());
    // The screen's set counts once even though it was added twice; the loose set makes two.
    EXPECT_EQ(G().inputs->count(), 2u);
    host.globals().switchScreen(std::make_shared<HookScreen>());
    host.step();
    // The switch destroys the screen and its set with the actions in it, while the loose set,
    // added outside any screen, is still registered.
    EXPECT_TRUE(set->destroyed());
    EXPECT_FALSE(fire->triggered());
    EXPECT_TRUE(fire->destroyed());
    EXPECT_TRUE(G().inputs->contains(loose));
    EXPECT_EQ(G().inputs->count(), 1u);
}

} // namespace
