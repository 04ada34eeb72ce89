#pragma once

#include "engine/TextFormat.hpp"
#include "engine/ui/Box.hpp"
#include "engine/ui/EventListener.hpp"
#include "engine/ui/WidgetNotFound.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::ui {

/// The root box of a layout screen: a box without direction as large as the playfield, with the layout's
/// name (its layout id), its translation context, its named fonts and the listener of its widgets' events.
class Layout : public Box {
public:
    explicit Layout(std::string name = "", std::string context = "ui", double width = 0, double height = 0);

    const std::string& name() const { return name_; }
    const std::string& context() const { return context_; }

    /// Receives "click_button" and other widget events; not owned.
    EventListener* listener = nullptr;
    /// The layout file's font definitions as text formats, by font id.
    std::map<std::string, TextFormat, std::less<>> formats;

    bool has(std::string_view id) const { return findMember(id) != nullptr; }
    /// The member with this id at any depth. Throws WidgetNotFound naming the layout and the id when there is
    /// none, or when it is not a T.
    template <class T = Basic> std::shared_ptr<T> find(std::string_view id) const {
        auto member = findMember(id);
        if (!member)
            throw WidgetNotFound(name_, std::string(id));
        auto typed = std::dynamic_pointer_cast<T>(member);
        if (!typed)
            throw WidgetNotFound(name_, std::string(id), "holds a widget of another kind under");
        return typed;
    }

    /// Sets the text of the text widget `id`.
    void setText(std::string_view id, std::string text);
    /// Shows or hides the member `id`.
    void setVisible(std::string_view id, bool visible);

    void destroy() override;

private:
    std::string name_;
    std::string context_;
};

} // namespace engine::ui
