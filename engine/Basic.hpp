#pragma once

namespace engine {

class Renderer;

/// The root of everything a screen updates and draws.
/// `exists` gates both update and draw; `active` gates update, `visible` gates draw.
/// `alive` is the game-level flag that kill/revive flip together with `exists`.
class Basic {
public:
    Basic() = default;
    Basic(const Basic&) = delete;
    Basic& operator=(const Basic&) = delete;
    virtual ~Basic() = default;

    bool alive = true;
    bool exists = true;
    bool active = true;
    bool visible = true;

    virtual void update(double elapsed) { (void)elapsed; }
    virtual void draw(Renderer& renderer) { (void)renderer; }

    virtual void kill() {
        alive = false;
        exists = false;
    }
    virtual void revive() {
        alive = true;
        exists = true;
    }
    /// Releases what the object holds. Called once by its owner when it is dropped for good.
    virtual void destroy() {}
};

} // namespace engine
