#pragma once

#include "engine/OverlayScreen.hpp"
#include "engine/Screen.hpp"

#include <functional>

/// A screen or overlay whose create, update and destroy run the hooks a test gives it.
template <class Base> class Hooked : public Base {
public:
    std::function<void()> onCreate, onUpdate, onDestroy;

    void create() override {
        if (onCreate)
            onCreate();
    }
    void update(double elapsed) override {
        Base::update(elapsed);
        if (onUpdate)
            onUpdate();
    }
    void destroy() override {
        if (onDestroy)
            onDestroy();
        Base::destroy();
    }
};

using HookScreen = Hooked<engine::Screen>;
using HookOverlay = Hooked<engine::OverlayScreen>;
