#pragma once

#include "engine/Renderer.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TooltipManager.hpp"

#include <memory>
#include <string>

namespace engine {
class Screen;
}

namespace engine::ui {

class Catalogue;
class EventListener;

/// What layout screens and layout overlays share: their layout (added to the screen as a member) and their
/// tooltip manager (drawn after every member).
class LayoutStage {
public:
    /// G().catalogue, or nullptr without a host.
    static std::shared_ptr<Catalogue> frameworkCatalogue();

    /// Loads layout `layoutId` (an empty id: an empty layout) as large as the playfield, adds it to `owner`,
    /// sends its widget events to `listener`, makes the tooltip manager and shows the mouse pointer.
    void create(Screen& owner, EventListener& listener, const std::string& layoutId,
                const Catalogue* catalogue);
    void update();
    void draw(Renderer& renderer);
    void destroy();

    bool created() const { return layout_ != nullptr; }
    /// Throw std::logic_error before `create`.
    Layout& layout() const;
    TooltipManager& tooltips() const;

private:
    std::shared_ptr<Layout> layout_;
    std::unique_ptr<TooltipManager> tooltips_;
};

} // namespace engine::ui
