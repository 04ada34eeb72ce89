#pragma once

#include "engine/Basic.hpp"
#include "engine/Group.hpp"
#include "engine/Transition.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class OverlayScreen;

/// A screen: a group of members updated and drawn in order over its background colour, made current by
/// the GameHost. Framework rules:
/// - `create` runs once when the screen becomes current; `destroy` once when it is left for good (after
///   its open overlay has been destroyed); tweens and timers it started are cancelled with it.
/// - One overlay at a time: `openOverlay` and `closeOverlay` are requests that the host applies at the end
///   of the step, never in the middle of an update. Opening over an open overlay closes that one first
///   (its close callback runs). While an overlay is open only the topmost overlay is updated; the screen
///   and every overlay are drawn, bottom to top.
/// - A screen constructed without transitions of its own takes the framework defaults of that moment.
class Screen : public Group<Basic> {
public:
    /// Transitions from the framework defaults.
    Screen();
    /// An absent transition takes the framework default; Transition::none() means none.
    Screen(std::optional<Transition> transitionIn, std::optional<Transition> transitionOut);
    ~Screen() override;

    /// Builds the screen; called once by the host when it becomes current.
    virtual void create() {}
    /// Releases members; cancels this screen's tweens and timers. Overrides call the base last.
    void destroy() override;

    /// Drawn over the whole playfield before the members; alpha 0 draws nothing.
    std::uint32_t backgroundColour = 0xFF000000;

    /// Asks to open `overlay` over this screen at the end of the step. A non-empty `onClose` becomes the
    /// overlay's close callback.
    void openOverlay(std::shared_ptr<OverlayScreen> overlay, std::function<void()> onClose = {});
    /// Asks to close the open overlay (its close callback runs, then it is destroyed).
    void closeOverlay();
    /// The open overlay, or nullptr.
    const std::shared_ptr<OverlayScreen>& overlay() const { return overlay_; }

    const Transition& transitionIn() const { return transitionIn_; }
    const Transition& transitionOut() const { return transitionOut_; }
    void setTransitionIn(Transition t) { transitionIn_ = t; }
    void setTransitionOut(Transition t) { transitionOut_ = t; }

    bool created() const { return created_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class GameHost;
    friend class OverlayScreen;

    std::shared_ptr<OverlayScreen> overlay_;
    std::shared_ptr<OverlayScreen> pendingOverlay_;
    bool closeRequested_ = false;
    bool created_ = false;
    bool destroyed_ = false;
    Transition transitionIn_;
    Transition transitionOut_;
};

} // namespace engine
