#pragma once

#include "engine/Screen.hpp"
#include "engine/ui/EventListener.hpp"
#include "engine/ui/LayoutStage.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {

class Catalogue;

/// A screen built from a layout file. `create` loads the layout `layoutId` (an empty id: an empty layout),
/// adds it after the members added so far, makes the tooltip manager and shows the mouse pointer; set
/// `layoutId` before it runs. Widget events arrive at `getEvent`; tooltips are drawn over every member.
/// `catalogue` is the framework's catalogue (G().catalogue) as it was when the screen was made.
class LayoutScreen : public Screen, public EventListener {
public:
    explicit LayoutScreen(std::uint32_t backgroundColour = 0xFF000000, std::string layoutId = "",
                          std::optional<Transition> transitionIn = std::nullopt,
                          std::optional<Transition> transitionOut = std::nullopt);

    std::string layoutId;
    std::shared_ptr<Catalogue> catalogue;

    void create() override;
    void update(double elapsed) override;
    void draw(Renderer& renderer) override;
    void destroy() override;

    /// Widget events; the default ignores them.
    void getEvent(const std::string& name, Widget* sender, const nlohmann::json& data,
                  const std::vector<std::string>& params) override;

    Layout& layout() const { return stage_.layout(); }
    TooltipManager& tooltips() const { return stage_.tooltips(); }
    /// The layout's member `id` (Layout::find).
    template <class T = Basic> std::shared_ptr<T> find(std::string_view id) const {
        return layout().find<T>(id);
    }

private:
    LayoutStage stage_;
};

} // namespace engine::ui
