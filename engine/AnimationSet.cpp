/*
 * Keeps a list of named frame animations and drives which one plays and which frame it shows.
 * `add` fills or replaces entries by name, `play` picks one by its index in the list and resets
 * its timer and frame, and `update` moves `curFrame_` on by whole frame delays, marks non-looped
 * animations finished and then calls `finishCallback`. The current animation is held as an index
 * into `animations_`; the index stays valid because `add` replaces in place or appends and nothing
 * here erases.
 */
#include "engine/AnimationSet.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
// Slack on the frame-delay comparison, so a timer that sums to the delay less a rounding error
// still advances the frame.
constexpr double Tolerance = 1e-9;
} // namespace

void AnimationSet::add(const std::string& name, std::vector<int> frames, double frameRate, bool looped,
                       bool flipX, bool flipY) {
    if (frames.empty())
        throw std::invalid_argument("animation \"" + name + "\" has no frames");
    Animation animation{name, std::move(frames), frameRate, looped, flipX, flipY};
    for (std::size_t i = 0; i < animations_.size(); ++i) {
        if (animations_[i].name == name) {
            // Replacing in place keeps every other index valid. If the replaced one was current,
            // it stops being current, because `curFrame_` could lie beyond the new frame list.
            animations_[i] = std::move(animation);
            if (current_ == static_cast<int>(i))
                current_ = -1;
            return;
        }
    }
    animations_.push_back(std::move(animation));
}

const AnimationSet::Animation* AnimationSet::find(const std::string& name) const {
    for (const auto& animation : animations_)
        if (animation.name == name)
            return &animation;
    return nullptr;
}

const std::string& AnimationSet::name() const {
    static const std::string none;
    return current_ < 0 ? none : animations_[current_].name;
}

int AnimationSet::frameIndex() const {
    if (current_ < 0)
        return -1;
    return animations_[current_].frames[static_cast<std::size_t>(curFrame_)];
}

void AnimationSet::play(const std::string& name, bool force, bool reversed, int startFrame) {
    const Animation* animation = find(name);
    if (!animation)
        return;
    // The pointer that `find` returns points into `animations_`, so its distance from `data()` is
    // the index.
    const int index = static_cast<int>(animation - animations_.data());
    if (!force && index == current_ && !finished_ && reversed == reversed_)
        return;
    current_ = index;
    reversed_ = reversed;
    timer_ = 0;
    const int last = static_cast<int>(animation->frames.size()) - 1;
    // Clamps to [0, last]. With 3 frames, startFrame 7 gives 2; reversed, startFrame 0 gives
    // curFrame_ 2, the last frame.
    int start = startFrame < 0 ? 0 : (startFrame > last ? last : startFrame);
    curFrame_ = reversed ? last - start : start;
    // A non-looped animation whose rate is 0, negative or NaN never advances, so it counts as
    // finished at once.
    finished_ = !animation->looped && !(animation->frameRate > 0);
}

void AnimationSet::update(double elapsed) {
    if (current_ < 0 || finished_ || !(elapsed > 0) || !std::isfinite(elapsed))
        return;
    const Animation& animation = animations_[current_];
    if (!(animation.frameRate > 0) || !std::isfinite(animation.frameRate))
        return;
    const double delay = 1.0 / animation.frameRate;
    const int last = static_cast<int>(animation.frames.size()) - 1;
    timer_ += elapsed;
    // A loop rather than an if, so one long `elapsed` can cross several frames. At 12 fps the
    // delay is 1/12 s, and 0.25 s crosses three frames.
    while (timer_ + Tolerance >= delay) {
        timer_ -= delay;
        const int end = reversed_ ? 0 : last;
        if (curFrame_ == end) {
            if (!animation.looped) {
                finished_ = true;
                // Dropping the leftover time keeps the finished state stable until the next
                // `play`.
                timer_ = 0;
                break;
            }
            curFrame_ = reversed_ ? last : 0;
        } else {
            curFrame_ += reversed_ ? -1 : 1;
        }
    }
    if (finished_ && finishCallback) {
        const std::string finishedName = animation.name; // the callback may replace the animation
        finishCallback(finishedName);
    }
}

} // namespace engine
