#pragma once

#include "engine/ui/LayoutOverlay.hpp"

namespace shot {

/// The sample layout "LayoutSample" as an overlay: a title, two buttons, a tooltip on the second one.
/// "continue" closes it.
class LayoutSampleOverlay : public engine::ui::LayoutOverlay {
public:
    LayoutSampleOverlay() : engine::ui::LayoutOverlay(0x88000000, "LayoutSample") {}

    void create() override;
    void getEvent(const std::string& name, engine::ui::Widget* sender, const nlohmann::json& data,
                  const std::vector<std::string>& params) override;
};

} // namespace shot
