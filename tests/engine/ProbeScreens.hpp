#pragma once

#include "engine/GameHost.hpp"
#include "engine/OverlayScreen.hpp"
#include "engine/Renderer.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// A member that draws one fill of its own colour, so draw order shows in a RecordingRenderer.
class Swatch : public engine::Basic {
public:
    explicit Swatch(std::uint32_t colour) : colour_(colour) {}
    void draw(engine::Renderer& r) override { r.fillRect({1, 1, 1, 1}, colour_); }

private:
    std::uint32_t colour_;
};

using Log = std::vector<std::string>;

/// Writes its create/update/destroy into a shared log; `onCreate`, `onUpdate` and `onDestroy` let a test
/// act inside each.
template <class Base> class Probe : public Base {
public:
    template <class... Args>
    Probe(std::string name, std::shared_ptr<Log> log, std::uint32_t swatch, Args&&... args)
        : Base(std::forward<Args>(args)...), name(std::move(name)), log(std::move(log)) {
        this->add(std::make_shared<Swatch>(swatch));
    }
    void create() override {
        log->push_back(name + ".create");
        if (onCreate)
            onCreate(*this);
    }
    void update(double elapsed) override {
        log->push_back(name + ".update");
        Base::update(elapsed);
        if (onUpdate)
            onUpdate(*this);
    }
    void destroy() override {
        log->push_back(name + ".destroy");
        if (onDestroy)
            onDestroy(*this);
        Base::destroy();
    }

    std::string name;
    std::shared_ptr<Log> log;
    std::function<void(Probe&)> onCreate;
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onDestroy;
};

using ProbeScreen = Probe<engine::Screen>;
using ProbeOverlay = Probe<engine::OverlayScreen>;

inline engine::HostConfig headlessConfig() {
    engine::HostConfig config;
    config.display.headless = true;
    return config;
}
