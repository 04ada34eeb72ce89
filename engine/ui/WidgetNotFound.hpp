#pragma once

#include <stdexcept>
#include <string>

namespace engine::ui {

/// Code asked a layout for a widget it does not hold (or one of another kind).
class WidgetNotFound : public std::runtime_error {
public:
    WidgetNotFound(const std::string& layout, const std::string& id,
                   const std::string& problem = "has no widget")
        : std::runtime_error("Layout \"" + layout + "\" " + problem + " \"" + id + "\""), layout_(layout),
          id_(id) {}

    const std::string& layout() const { return layout_; }
    const std::string& id() const { return id_; }

private:
    std::string layout_;
    std::string id_;
};

} // namespace engine::ui
