#pragma once

#include "engine/ui/Clickable.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui {

/// A button whose image holds its three states stacked top to bottom (normal, highlighted, pressed, each a
/// third of the image's height), with an optional label sprite drawn at `labelOffset` from its corner
/// (never flipped with the button).
/// Its graphic is loaded in the second construction phase by the virtual `loadDefaultGraphic`, so a
/// derived button can load its own image from fields its constructor set: make it with `create<T>(...)`.
/// (A button made otherwise loads it on its first update or draw.)
class SpriteButton : public Clickable {
public:
    SpriteButton(double x = 0, double y = 0, std::shared_ptr<Sprite> label = nullptr,
                 std::function<void()> onClick = {}, std::string image = "");

    /// The three state frames from image asset `imageId`.
    void loadStateFrames(const std::string& imageId);

    const std::shared_ptr<Sprite>& label() const { return label_; }
    void setLabel(std::shared_ptr<Sprite> label);
    /// The label's top-left corner relative to the button's.
    Point labelOffset;
    /// Puts the label in the middle of the button.
    void centreLabel();

    void update(double elapsed) override;
    void draw(Renderer& renderer) override;
    void destroy() override;

protected:
    /// Loads the button's graphic: the image given to the constructor, or, without one, the toolkit's plate
    /// in three states. Derived buttons override it to load their own.
    virtual void loadDefaultGraphic();
    void onInit() override { loadDefaultGraphic(); }

private:
    std::shared_ptr<Sprite> label_;
    std::string image_;
};

} // namespace engine::ui
