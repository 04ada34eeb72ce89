#pragma once

#include "engine/ui/Layout.hpp"

#include <memory>
#include <string>

namespace engine::ui {

class Catalogue;

/// Builds layouts from layout files (the XML format is described in README.md). The file of layout id
/// "Name" is the text asset "assets/layouts/Name.xml". Texts beginning with "$" are translated through the
/// catalogue in the context the file gives ("ui" when none). Every fault of a file (bad XML, unknown element
/// or attribute, bad number, unknown font, duplicate id) is a std::runtime_error naming the layout and the
/// line.
class LayoutLoader {
public:
    /// "assets/layouts/<layoutId>.xml". Throws std::invalid_argument for an id that is not made of letters,
    /// digits, '_' and '-'.
    static std::string assetId(const std::string& layoutId);

    /// The layout `layoutId` from G().assets, `width` × `height` large.
    static std::shared_ptr<Layout> load(const std::string& layoutId, const Catalogue* catalogue, double width,
                                        double height);
    /// A layout from XML text; `name` is its layout id.
    static std::shared_ptr<Layout> parse(const std::string& xml, const std::string& name,
                                         const Catalogue* catalogue, double width, double height);
};

} // namespace engine::ui
