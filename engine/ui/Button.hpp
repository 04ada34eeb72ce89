#pragma once

#include "engine/Text.hpp"
#include "engine/ui/Clickable.hpp"
#include "engine/ui/NineSlice.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui {

/// A button drawn from a nine-slice image with a text label. The states tint the plate (Highlighted warms
/// it, Pressed darkens it and moves the label one pixel down). The label stays centred on the button until
/// code sets `labelOffset` itself through `setLabelOffset`.
class Button : public Clickable {
public:
    /// With `defaultGraphics` the button takes the toolkit's plate at its default size and label format;
    /// without, it has no graphic until `loadNineSlice` and a label in the framework's default format.
    Button(double x = 0, double y = 0, std::string label = "", std::function<void()> onClick = {},
           bool defaultGraphics = true);

    /// The `frame` of image asset `imageId` (an empty rectangle: the whole image) stretched to width ×
    /// height.
    void loadNineSlice(const std::string& imageId, SliceRect slice, int width, int height, RectI frame = {});
    /// Another size for the current plate (the default plate or the last nine-slice).
    void resize(int width, int height);

    Text& label() { return *label_; }
    const std::shared_ptr<Text>& labelSprite() const { return label_; }
    void setLabel(std::string text);
    void setLabelFormat(TextFormat format);
    /// Centres the label and keeps it centred.
    void centreLabel();
    Point labelOffset() const { return labelOffset_; }
    void setLabelOffset(Point offset);

    void update(double elapsed) override;
    void draw(Renderer& renderer) override;
    void destroy() override;

private:
    void placeLabel();

    std::shared_ptr<Text> label_;
    Point labelOffset_;
    bool labelCentred_ = true;
    std::string imageId_;
    SliceRect slice_;
    RectI frame_;
};

} // namespace engine::ui
