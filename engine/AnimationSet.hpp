#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Named frame animations of one sprite.
/// - `play` is unforced: the current animation, same name and direction, not finished, runs on; otherwise
///   the named one starts at `startFrame` clamped to [0, last] (counted from its end when reversed).
///   Playing a name that was never added changes nothing.
/// - Each frame stays 1 / frameRate seconds (a tolerance of 1e-9 s absorbs the rounding of fixed steps:
///   at 60 updates per second a 12 fps frame lasts exactly 5 updates).
/// - A non-looped animation is finished once its last frame has been shown for a whole frame time; it then
///   stays on that frame and `finishCallback` runs with its name. A 3-frame animation at 12 fps therefore
///   finishes on the 15th update after it started. Looped animations never finish.
/// - An animation with a frame rate of 0 stands on its start frame; if not looped it counts as finished.
/// - `finished()` is true when no animation is current.
class AnimationSet {
public:
    struct Animation {
        std::string name;
        std::vector<int> frames;
        double frameRate = 30;
        bool looped = true;
        bool flipX = false;
        bool flipY = false;
    };

    /// Adds (or replaces) an animation. Throws std::invalid_argument when `frames` is empty.
    void add(const std::string& name, std::vector<int> frames, double frameRate = 30, bool looped = true,
             bool flipX = false, bool flipY = false);
    bool has(const std::string& name) const { return find(name) != nullptr; }

    void play(const std::string& name, bool force = false, bool reversed = false, int startFrame = 0);
    /// Forgets the current animation (the sprite then shows its own frame).
    void stop() { current_ = -1; }
    void update(double elapsed);

    bool playing() const { return current_ >= 0; }
    /// Name of the current animation; empty when none.
    const std::string& name() const;
    bool finished() const { return current_ < 0 || finished_; }
    bool reversed() const { return reversed_; }
    /// Position inside the current animation's frame list; 0 when none.
    int curFrame() const { return current_ < 0 ? 0 : curFrame_; }
    /// Image frame shown by the current animation; -1 when none.
    int frameIndex() const;
    bool flipX() const { return current_ >= 0 && animations_[current_].flipX; }
    bool flipY() const { return current_ >= 0 && animations_[current_].flipY; }

    /// Runs once each time a non-looped animation finishes, with its name. It may play another animation.
    std::function<void(const std::string&)> finishCallback;

private:
    const Animation* find(const std::string& name) const;

    std::vector<Animation> animations_;
    int current_ = -1;
    int curFrame_ = 0;
    double timer_ = 0;
    bool finished_ = false;
    bool reversed_ = false;
};

} // namespace engine
