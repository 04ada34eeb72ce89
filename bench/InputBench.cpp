#include "engine/GameHost.hpp"
#include "engine/input/AnalogAction.hpp"
#include "engine/input/DigitalAction.hpp"
#include "engine/input/InputRegistry.hpp"
#include "input/ActionInputAnalogTouchPosition.hpp"
#include "input/ActionInputDigitalTouch.hpp"

#include <benchmark/benchmark.h>

// One step's update of the input registry holding the play screen's actions (pause, aim, fire) and the
// build phase's two, with a pointer moving and two fingers down: the cost the registry adds to every step.
static void BM_RegistryUpdatePlayAndBuildActions(benchmark::State& state) {
    using engine::InputPhase;
    engine::HostConfig config;
    config.display.headless = true;
    engine::GameHost host(config);
    auto set = host.globals().inputs->add(std::make_shared<engine::ActionSet>());
    set->add(std::make_shared<engine::DigitalAction>())
        ->addKey(engine::Key::Escape, InputPhase::JustReleased)
        .addKey(engine::Key::P, InputPhase::JustReleased);
    for (int i = 0; i < 2; ++i) {
        set->add(std::make_shared<engine::AnalogAction>())
            ->addMousePosition()
            .add(std::make_shared<brakmor::ActionInputAnalogTouchPosition>(InputPhase::Moved));
        set->add(std::make_shared<engine::DigitalAction>())
            ->addMouse(engine::MouseButton::Left, InputPhase::Pressed)
            .add(std::make_shared<brakmor::ActionInputDigitalTouch>(InputPhase::Pressed));
    }
    host.input().scriptTouch(1, 10, 10, true);
    host.input().scriptTouch(2, 20, 20, true);
    host.input().beginStep();
    double x = 0;
    for (auto _ : state) {
        host.input().scriptMouseMove(x, 100);
        x = x < 800 ? x + 1 : 0;
        host.input().beginStep();
        host.globals().inputs->update();
        benchmark::DoNotOptimize(set->actions().front()->triggered());
    }
}
BENCHMARK(BM_RegistryUpdatePlayAndBuildActions);
