#pragma once

#include "engine/Screen.hpp"
#include "engine/assets/Library.hpp"
#include "engine/assets/Pending.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brakmor {

/// The loading screen: the first screen of the window, showing "Loading..." over a progress bar while the
/// libraries handed to it load (the texts are not there yet: the label is fixed; it is written in the
/// game's font when that is registered already, else in the framework's). No minimum display time: the update
/// after the last load completed is its finishing phase, which calls `onComplete` once. A load that fails
/// ends the game with an error naming it (thrown from that update, so it is reported as any other uncaught
/// error).
class Preloader : public engine::Screen {
public:
    using Load = engine::Pending<engine::Library>;

    Preloader();

    /// Shows the progress of `load` too (as the load reports it). Its completion and failure are taken in
    /// the next update.
    void addLoad(const std::shared_ptr<Load>& load);

    /// Called once, when every load has completed.
    std::function<void()> onComplete;

    /// The part loaded, 0 to 1: assets loaded over assets in total of every load (0 while nothing is known).
    double progress() const;
    /// Every load completed.
    bool loaded() const;
    /// `onComplete` has been called.
    bool finished() const { return finished_; }

    /// The label's text.
    static constexpr const char* LABEL = "Loading...";

    void create() override;
    void update(double elapsed) override;
    void draw(engine::Renderer& renderer) override;

private:
    std::vector<std::shared_ptr<Load>> loads_;
    bool finished_ = false;
};

} // namespace brakmor
