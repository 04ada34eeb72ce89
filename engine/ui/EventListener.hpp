#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine::ui {

class Widget;

/// Receives the widget events of a layout (a layout button's click arrives as "click_button" with the
/// button's parameters; params[0] names the button).
class EventListener {
public:
    virtual ~EventListener() = default;
    virtual void getEvent(const std::string& name, Widget* sender, const nlohmann::json& data,
                          const std::vector<std::string>& params) = 0;
};

} // namespace engine::ui
