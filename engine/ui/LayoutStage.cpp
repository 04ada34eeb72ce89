/*
 * Holds a screen's layout and tooltip manager. Create builds both, while update and draw only
 * drive the tooltips. Destroy clears the layout's listener and empties the tooltips but keeps
 * layout_, so created() and layout() still succeed after it.
 */
#include "engine/ui/LayoutStage.hpp"

#include "engine/Globals.hpp"
#include "engine/Screen.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/ui/LayoutLoader.hpp"

#include <stdexcept>

namespace engine::ui {

std::shared_ptr<Catalogue> LayoutStage::frameworkCatalogue() {
    Globals* g = Globals::find();
    return g ? g->catalogue : nullptr;
}

void LayoutStage::create(Screen& owner, EventListener& listener, const std::string& layoutId,
                         const Catalogue* catalogue) {
    Globals& g = G();
    // An empty id gives a blank layout named "" in context "ui". Any other id goes through the
    // loader at the playfield size. If the loader throws, layout_ keeps its old value and nothing
    // else is done.
    layout_ = layoutId.empty() ? std::make_shared<Layout>("", "ui", g.width(), g.height())
                               : LayoutLoader::load(layoutId, catalogue, g.width(), g.height());
    layout_->listener = &listener;
    owner.add(layout_);
    tooltips_ = std::make_unique<TooltipManager>();
    if (g.mouse)
        g.mouse->show();
}

void LayoutStage::update() {
    // Update and draw do nothing before create, since both check for the manager first.
    if (tooltips_)
        tooltips_->update();
}

void LayoutStage::draw(Renderer& renderer) {
    if (tooltips_)
        tooltips_->draw(renderer);
}

void LayoutStage::destroy() {
    // With the listener cleared, the layout stops reporting widget events to an owner that is
    // being torn down.
    if (layout_)
        layout_->listener = nullptr;
    if (tooltips_)
        tooltips_->clear();
}

Layout& LayoutStage::layout() const {
    if (!layout_)
        throw std::logic_error("The layout is made by create()");
    return *layout_;
}

TooltipManager& LayoutStage::tooltips() const {
    if (!tooltips_)
        throw std::logic_error("The tooltip manager is made by create()");
    return *tooltips_;
}

} // namespace engine::ui
