/*
 * Builds a layout's root box at a fixed size, and sets text and visibility on members found by id.
 */
#include "engine/ui/Layout.hpp"

#include "engine/Text.hpp"

namespace engine::ui {

Layout::Layout(std::string name, std::string context, double w, double h)
    : Box(0, 0, BoxDirection::None), name_(std::move(name)), context_(std::move(context)) {
    fixedWidth = w;
    fixedHeight = h;
    width = w;
    height = h;
}

void Layout::setText(std::string_view id, std::string text) {
    // Throws WidgetNotFound when the id is missing or is not a Text.
    find<Text>(id)->setText(std::move(text));
}

void Layout::setVisible(std::string_view id, bool visible) {
    find<Basic>(id)->visible = visible;
}

void Layout::destroy() {
    listener = nullptr;
    Box::destroy();
}

} // namespace engine::ui
