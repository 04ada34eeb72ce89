#pragma once

#include "engine/Renderer.hpp"
#include "engine/ui/EventListener.hpp"
#include "engine/ui/LayoutStage.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine::ui {

class Catalogue;

/// A screen kind (Screen or OverlayScreen) built from a layout file. `create` loads the layout `layoutId`
/// (an empty id: an empty layout), adds it after the members added so far, makes the tooltip manager and
/// shows the mouse pointer; set `layoutId` before it runs. Widget events arrive at `getEvent`; tooltips are
/// drawn over every member. `catalogue` is the framework's catalogue (G().catalogue) of the moment the
/// screen was made.
template <class ScreenKind> class LayoutBase : public ScreenKind, public EventListener {
public:
    template <class... Args>
    explicit LayoutBase(std::string layoutId, Args&&... screenArgs)
        : ScreenKind(std::forward<Args>(screenArgs)...), layoutId(std::move(layoutId)),
          catalogue(LayoutStage::frameworkCatalogue()) {}

    std::string layoutId;
    std::shared_ptr<Catalogue> catalogue;

    void create() override {
        ScreenKind::create();
        stage_.create(*this, *this, layoutId, catalogue.get());
    }
    void update(double elapsed) override {
        ScreenKind::update(elapsed);
        stage_.update();
    }
    void draw(Renderer& renderer) override {
        ScreenKind::draw(renderer);
        stage_.draw(renderer);
    }
    void destroy() override {
        stage_.destroy();
        ScreenKind::destroy();
    }

    /// Widget events; the default ignores them.
    void getEvent(const std::string&, Widget*, const nlohmann::json&,
                  const std::vector<std::string>&) override {}

    Layout& layout() const { return stage_.layout(); }
    TooltipManager& tooltips() const { return stage_.tooltips(); }
    /// The layout's member `id` (Layout::find).
    template <class T = Basic> std::shared_ptr<T> find(std::string_view id) const {
        return layout().template find<T>(id);
    }

private:
    LayoutStage stage_;
};

} // namespace engine::ui
