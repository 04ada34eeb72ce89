/*
 * Maps a route action's type to a one-character symbol and a translated title, and looks up texts
 * of the "ui" namespace through the global catalogue.
 */
#include "play/route/AbstractRouteAction.hpp"

#include "TextCatalogue.hpp"
#include "engine/Globals.hpp"
#include "engine/ui/Catalogue.hpp"

namespace brakmor {

std::string AbstractRouteAction::symbol() const {
    switch (type) {
    case RouteActionType::BUFF:
        return "+";
    case RouteActionType::DEBUFF:
        return "-";
    case RouteActionType::NONE:
        return "=";
    case RouteActionType::PORTAL:
        return "?";
    }
    // Reached only for a value outside the four named types, giving an empty symbol.
    return "";
}

std::string AbstractRouteAction::title() const {
    switch (type) {
    case RouteActionType::BUFF:
        return uiText("$EASY");
    case RouteActionType::DEBUFF:
        return uiText("$HARD");
    case RouteActionType::NONE:
        return uiText("$NEUTRAL");
    case RouteActionType::PORTAL:
        return uiText("$DEAD_END");
    }
    return "";
}

std::string AbstractRouteAction::uiText(std::string_view key) {
    const engine::Globals* globals = engine::Globals::find();
    const engine::ui::Catalogue* catalogue = globals ? globals->catalogue.get() : nullptr;
    // Without registered globals or a catalogue, as when the catalogue lacks the key, the key
    // itself is returned.
    if (!catalogue)
        return std::string(key);
    return catalogue->text(std::string(key), "ui").value_or(std::string(key));
}

std::string AbstractRouteAction::uiText(std::string_view key, long long x) {
    // Fills the <x> placeholder of the looked-up text with x as written by std::to_string.
    return TextCatalogue::replace(uiText(key), {"<x>"}, {std::to_string(x)});
}

} // namespace brakmor
