/*
 * Turns layout XML into a Layout tree of boxes, texts, buttons, sprite buttons and images,
 * checking every attribute as it goes. `load` maps a layout id to its asset path and reads the
 * text from the asset registry. `parse` reads the XML with pugixml, hands the root to a one-shot
 * Builder and then arranges the finished layout. The Builder first turns the root's <font>
 * elements into the layout's formats, then walks the elements depth first, creating each member
 * and adding it to its box with its placement. Loader faults throw std::runtime_error naming the
 * layout and, once an element is reached, its XML line.
 */
#include "engine/ui/LayoutLoader.hpp"

#include "engine/Globals.hpp"
#include "engine/Text.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Catalogue.hpp"
#include "engine/ui/FontDefinition.hpp"
#include "engine/ui/SpriteButton.hpp"
#include "engine/ui/Theme.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <set>
#include <sstream>
#include <stdexcept>

namespace engine::ui {

namespace {

// Strips spaces, tabs and line breaks from both ends; an empty or all-whitespace string gives "".
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

int lineOf(const std::string& xml, std::ptrdiff_t offset) {
    if (offset < 0)
        return 0;
    const auto end = xml.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(xml.size()));
    return 1 + static_cast<int>(std::count(xml.begin(), end, '\n'));
}

// Caps how deeply boxes nest, so a deeply nested file fails with a message instead of recursing
// without bound.
constexpr int kMaxDepth = 32;

// Attributes every member element accepts besides its own; the root and <font> opt out of them.
const char* const kCommon[] = {"id", "x", "y", "halign", "valign", "visible", "context"};

// Builds one layout from a parsed document. It holds references to the XML text and the layout, so
// it must not outlive either, and keeps the ids seen so far, the nesting depth and the default
// text and button formats.
class Builder {
public:
    Builder(const std::string& xml, const std::string& name, const Catalogue* catalogue, Layout& layout)
        : xml_(xml), name_(name), catalogue_(catalogue), layout_(layout) {}

    // Fonts are read before anything else, so a `font` or `buttonFont` attribute, on the root or
    // on any element, may name a <font> declared later in the file.
    void build(const pugi::xml_node& root) {
        if (std::strcmp(root.name(), "layout") != 0)
            fail(root, std::string("the root element must be <layout>, not <") + root.name() + ">");
        allow(root, {"context", "font", "buttonFont"}, false);
        for (const auto& child : root.children("font"))
            font(child);
        const std::string context = root.attribute("context") ? root.attribute("context").value() : "ui";
        // Without a root `font`, texts start from a default TextFormat; without `buttonFont`,
        // buttons start from the theme's label format.
        textFont_ = root.attribute("font") ? namedFormat(root, root.attribute("font").value()) : TextFormat{};
        buttonFont_ = root.attribute("buttonFont") ? namedFormat(root, root.attribute("buttonFont").value())
                                                   : theme::buttonLabel();
        // The root's context, "ui" by default, is inherited by every element until one sets its
        // own.
        children(root, layout_, context);
    }

    // Gives each element error the prefix "Layout \"name\", line N: ", which `children` checks to
    // tell these errors from ones thrown further down.
    [[noreturn]] void fail(const pugi::xml_node& node, const std::string& message) const {
        throw std::runtime_error("Layout \"" + name_ + "\", line " +
                                 std::to_string(lineOf(xml_, node.offset_debug())) + ": " + message);
    }

private:
    // Rejects any attribute not in `own` (or in kCommon when `common` is set), so a misspelt
    // attribute is an error instead of being ignored.
    void allow(const pugi::xml_node& node, std::initializer_list<const char*> own, bool common = true) const {
        for (const auto& attribute : node.attributes()) {
            const char* n = attribute.name();
            const bool known =
                std::any_of(own.begin(), own.end(), [&](const char* a) { return std::strcmp(a, n) == 0; }) ||
                (common && std::any_of(std::begin(kCommon), std::end(kCommon),
                                       [&](const char* a) { return std::strcmp(a, n) == 0; }));
            if (!known)
                fail(node, std::string("<") + node.name() + "> has no attribute \"" + n + "\"");
        }
    }

    // Parses a decimal attribute after trimming it. The whole text must be consumed, finite, in
    // range and at most 1e6 in size, so " 12 " gives 12 while "12px", "", "inf" and "2e7" fail. A
    // missing attribute gives `fallback`.
    double number(const pugi::xml_node& node, const char* name, double fallback) const {
        const auto attribute = node.attribute(name);
        if (!attribute)
            return fallback;
        const std::string text = trim(attribute.value());
        char* end = nullptr;
        // Reset so that an ERANGE left by an earlier call is not taken for this one.
        errno = 0;
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value) || std::abs(value) > 1e6)
            fail(node, std::string("\"") + name + "\" is not a number: \"" + attribute.value() + "\"");
        return value;
    }

    // Accepts only values with no fractional part: "3" and "3.0" give 3, "3.5" fails; the 1e6
    // bound of `number` keeps the cast to int in range.
    int integer(const pugi::xml_node& node, const char* name, int fallback) const {
        const double value = number(node, name, fallback);
        if (value != std::floor(value))
            fail(node, std::string("\"") + name + "\" is not a whole number");
        return static_cast<int>(value);
    }

    // Only the exact lowercase words true and false are accepted; the value is not trimmed.
    bool flag(const pugi::xml_node& node, const char* name, bool fallback) const {
        const auto attribute = node.attribute(name);
        if (!attribute)
            return fallback;
        const std::string v = attribute.value();
        if (v == "true")
            return true;
        if (v == "false")
            return false;
        fail(node, std::string("\"") + name + "\" must be true or false, not \"" + v + "\"");
    }

    // Reads #RRGGBB, #AARRGGBB, 0xRRGGBB or 0xAARRGGBB. Six digits get full alpha, so "#FF0000"
    // gives 0xFFFF0000, while "#80FF0000" stays 0x80FF0000.
    std::uint32_t colour(const pugi::xml_node& node, const char* name, std::uint32_t fallback) const {
        const auto attribute = node.attribute(name);
        if (!attribute)
            return fallback;
        std::string v = trim(attribute.value());
        std::size_t digits = 0;
        if (v.rfind("#", 0) == 0)
            digits = 1;
        else if (v.rfind("0x", 0) == 0 || v.rfind("0X", 0) == 0)
            digits = 2;
        const std::string hex = v.substr(std::min(digits, v.size()));
        const bool ok = digits > 0 && (hex.size() == 6 || hex.size() == 8) &&
                        hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        if (!ok)
            fail(node, std::string("\"") + name + "\" is not a colour (#RRGGBB or #AARRGGBB): \"" + v + "\"");
        // `hex` has been checked to hold 6 or 8 hex digits, so this conversion fits in 32 bits.
        const auto value = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
        return hex.size() == 6 ? 0xFF000000u | value : value;
    }

    // Maps the words `start`, center and `end` to Align; callers pass left/right or top/bottom. A
    // missing attribute gives nullopt, so the caller's default applies.
    std::optional<Align> align(const pugi::xml_node& node, const char* name, const char* start,
                               const char* end) const {
        const auto attribute = node.attribute(name);
        if (!attribute)
            return std::nullopt;
        const std::string v = attribute.value();
        if (v == start)
            return Align::Start;
        if (v == "center")
            return Align::Center;
        if (v == end)
            return Align::End;
        fail(node,
             std::string("\"") + name + "\" must be " + start + ", center or " + end + ", not \"" + v + "\"");
    }

    // Label alignment; on <box> the same attribute name means child alignment and is read by
    // `align` instead.
    TextAlign textAlign(const pugi::xml_node& node, TextAlign fallback) const {
        const auto attribute = node.attribute("align");
        if (!attribute)
            return fallback;
        const std::string v = attribute.value();
        if (v == "left")
            return TextAlign::Left;
        if (v == "center")
            return TextAlign::Center;
        if (v == "right")
            return TextAlign::Right;
        fail(node, "\"align\" must be left, center or right, not \"" + v + "\"");
    }

    // Looks up a font declared by a <font> element; an unknown id is an error, not a fall back to
    // the default.
    TextFormat namedFormat(const pugi::xml_node& node, const std::string& id) const {
        const auto it = layout_.formats.find(id);
        if (it == layout_.formats.end())
            fail(node, "there is no font \"" + id + "\"");
        return it->second;
    }

    /// A font attribute (or `fallback`) with the element's own size, colour, alignment and outline.
    TextFormat format(const pugi::xml_node& node, const TextFormat& fallback) const {
        // A named font replaces the fallback as a whole; the element's own attributes then
        // override single fields.
        TextFormat f = node.attribute("font") ? namedFormat(node, node.attribute("font").value()) : fallback;
        if (node.attribute("size"))
            f.size = integer(node, "size", f.size);
        // Alpha is forced on before parsing and masked off after, so colours are kept as 0xRRGGBB
        // and any alpha in the file is dropped, e.g. "#80FF0000" ends as 0xFF0000.
        f.colour = colour(node, "colour", 0xFF000000u | f.colour) & 0xFFFFFF;
        f.align = textAlign(node, f.align);
        f.borderColour = colour(node, "border", 0xFF000000u | f.borderColour) & 0xFFFFFF;
        f.borderSize = integer(node, "borderSize", f.borderSize);
        // The ranges are checked on the final values, whether they came from the element, a named
        // font or the fallback.
        if (f.size < 1 || f.size > 256)
            fail(node, "font sizes run from 1 to 256");
        if (f.borderSize < 0 || f.borderSize > 16)
            fail(node, "outline sizes run from 0 to 16");
        return f;
    }

    // Stores the font under its id as a ready text format, with the catalogue's face and size
    // applied through FontDefinition; a later <font> with the same id replaces the earlier one.
    void font(const pugi::xml_node& node) {
        allow(node, {"id", "name", "file", "size", "colour", "align", "border", "borderSize"}, false);
        const std::string id = node.attribute("id").value();
        if (id.empty())
            fail(node, "<font> needs an id");
        // Size is also read by `format` below, which checks it against 1..256 before the catalogue
        // may replace it.
        FontDefinition definition(node.attribute("name").value(), integer(node, "size", 16));
        definition.file = node.attribute("file").value();
        TextFormat base = format(node, TextFormat{});
        layout_.formats[id] = definition.format(catalogue_, base);
    }

    /// The element's text: the "text" attribute or its content, each line trimmed, then translated.
    std::string text(const pugi::xml_node& node, const std::string& context) const {
        // Blank lines before and after the text are dropped and inner ones kept, so the content
        // "\n   Hello\n\n   world\n  " becomes "Hello\n\nworld" before translation.
        std::string raw = node.attribute("text") ? node.attribute("text").value() : node.child_value();
        std::stringstream in(raw);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(trim(line));
        while (!lines.empty() && lines.back().empty())
            lines.pop_back();
        std::string joined;
        bool started = false;
        for (const auto& line : lines) {
            if (!started && line.empty())
                continue;
            if (started)
                joined += '\n';
            joined += line;
            started = true;
        }
        // Translated in the element's context, which comes from the nearest element, itself
        // included, that sets one.
        return translate(catalogue_, joined, context);
    }

    // Splits "params" on commas and trims each item, so "play, 2" gives {"play", "2"}; empty items
    // between commas are kept, and a missing or empty attribute gives no params.
    std::vector<std::string> params(const pugi::xml_node& node) const {
        std::vector<std::string> out;
        const std::string list = node.attribute("params").value();
        if (list.empty())
            return out;
        std::stringstream in(list);
        for (std::string item; std::getline(in, item, ',');)
            out.push_back(trim(item));
        return out;
    }

    void children(const pugi::xml_node& parent, Box& box, const std::string& inherited) {
        // The root's call makes depth 1 and each nested box adds one, so content 33 boxes deep
        // fails; the decrement below runs only on a normal return.
        if (++depth_ > kMaxDepth)
            fail(parent, "boxes nest deeper than " + std::to_string(kMaxDepth) + " levels");
        for (const auto& node : parent.children()) {
            if (node.type() != pugi::node_element)
                continue;
            // <font> is read in `build`; here it is skipped at the top level and refused anywhere
            // deeper.
            if (std::strcmp(node.name(), "font") == 0) {
                if (&box != &layout_)
                    fail(node, "<font> belongs directly under <layout>");
                continue;
            }
            const std::string context =
                node.attribute("context") ? node.attribute("context").value() : inherited;
            std::shared_ptr<Object> member;
            // Errors from constructors or asset loading lack the layout prefix and are rethrown
            // through `fail` to gain this element's line; errors already prefixed by the loader
            // pass through unchanged.
            try {
                member = element(node, context);
            } catch (const std::runtime_error& e) {
                // Faults found below the file (a font or image that does not load) get the file's line.
                if (std::string(e.what()).rfind("Layout \"", 0) == 0)
                    throw;
                fail(node, e.what());
            }
            const std::string id = node.attribute("id").value();
            // Ids must be unique across the whole file, not only within a box, because
            // Layout::find searches at any depth; members without an id are not checked.
            if (!id.empty() && !ids_.insert(id).second)
                fail(node, "the id \"" + id + "\" is used twice");
            // The offsets go both into the placement and onto the member; alignments that are not
            // given stay nullopt.
            Placement placement;
            placement.h = align(node, "halign", "left", "right");
            placement.v = align(node, "valign", "top", "bottom");
            placement.dx = number(node, "x", 0);
            placement.dy = number(node, "y", 0);
            member->x = placement.dx;
            member->y = placement.dy;
            member->visible = flag(node, "visible", true);
            box.add(member, id, placement);
        }
        --depth_;
    }

    // Builds one member by element name after checking its allowed attributes; nested boxes
    // recurse through `children` with this element's context.
    std::shared_ptr<Object> element(const pugi::xml_node& node, const std::string& context) {
        const std::string kind = node.name();
        if (kind == "box") {
            allow(node, {"layout", "spacing", "padding", "align", "width", "height", "panel", "background"});
            auto box = std::make_shared<Box>();
            // A missing "layout" means none.
            const std::string direction =
                node.attribute("layout") ? node.attribute("layout").value() : "none";
            if (direction == "vertical")
                box->direction = BoxDirection::Vertical;
            else if (direction == "horizontal")
                box->direction = BoxDirection::Horizontal;
            else if (direction != "none")
                fail(node, "\"layout\" must be none, vertical or horizontal, not \"" + direction + "\"");
            box->spacing = number(node, "spacing", 0);
            box->padding = number(node, "padding", 0);
            // The words follow the box's kind: top/bottom for a horizontal box, left/right
            // otherwise; without the attribute the alignment is Start.
            box->align = align(node, "align", box->direction == BoxDirection::Horizontal ? "top" : "left",
                               box->direction == BoxDirection::Horizontal ? "bottom" : "right")
                             .value_or(Align::Start);
            // Width and height are set only when given, so the Box defaults stay otherwise.
            if (node.attribute("width"))
                box->fixedWidth = number(node, "width", 0);
            if (node.attribute("height"))
                box->fixedHeight = number(node, "height", 0);
            box->panel = flag(node, "panel", false);
            // A missing background gives 0; a six-digit colour comes back with full alpha.
            box->background = colour(node, "background", 0);
            children(node, *box, context);
            return box;
        }
        if (kind == "text") {
            allow(node, {"text", "font", "size", "colour", "align", "border", "borderSize", "width", "wrap"});
            // Without "width", 0 is passed; word wrap is on unless "wrap" is false.
            auto label = std::make_shared<Text>(0, 0, number(node, "width", 0), text(node, context),
                                                format(node, textFont_));
            label->setWordWrap(flag(node, "wrap", true));
            return label;
        }
        if (kind == "button") {
            allow(node, {"text", "font", "size", "colour", "align", "border", "borderSize", "width", "height",
                         "params", "image", "slice"});
            auto button = std::make_shared<Button>(0, 0, text(node, context));
            button->params = params(node);
            button->setLabelFormat(format(node, buttonFont_));
            // Sizes default to the theme's button size and must be whole numbers from 1 to 4096.
            const int w = integer(node, "width", static_cast<int>(theme::kButtonWidth));
            const int h = integer(node, "height", static_cast<int>(theme::kButtonHeight));
            if (w < 1 || h < 1 || w > 4096 || h > 4096)
                fail(node, "button sizes run from 1 to 4096");
            // With an image the button is loaded as a nine-slice at that size; without one it is
            // only resized.
            if (node.attribute("image")) {
                const std::string image = node.attribute("image").value();
                requireImage(node, image);
                button->loadNineSlice(image, slice(node), w, h);
            } else {
                button->resize(w, h);
            }
            return button;
        }
        if (kind == "spritebutton") {
            allow(node, {"text", "font", "size", "colour", "align", "border", "borderSize", "params", "image",
                         "flip", "labelX", "labelY"});
            // The image is optional here, but a named one must exist; a label sprite is made only
            // for non-empty text.
            const std::string image = node.attribute("image").value();
            if (!image.empty())
                requireImage(node, image);
            const std::string label = text(node, context);
            std::shared_ptr<Text> labelSprite;
            if (!label.empty())
                labelSprite = std::make_shared<Text>(0, 0, 0, label, format(node, buttonFont_));
            auto button = create<SpriteButton>(0, 0, labelSprite, std::function<void()>{}, image);
            button->params = params(node);
            button->flipY = flag(node, "flip", false);
            // Centred first, so labelX and labelY default to the centred offset and replace it
            // only when given.
            button->centreLabel();
            button->labelOffset.x = number(node, "labelX", button->labelOffset.x);
            button->labelOffset.y = number(node, "labelY", button->labelOffset.y);
            return button;
        }
        if (kind == "image") {
            allow(node, {"image", "frameWidth", "frameHeight", "frame", "flipX", "flipY"});
            const std::string image = node.attribute("image").value();
            // The image must exist; frame width, frame height and frame index default to 0.
            requireImage(node, image);
            auto sprite = std::make_shared<Sprite>();
            sprite->loadGraphic(
                G().assets->graphic(image, integer(node, "frameWidth", 0), integer(node, "frameHeight", 0)));
            sprite->setFrame(integer(node, "frame", 0));
            sprite->flipX = flag(node, "flipX", false);
            sprite->flipY = flag(node, "flipY", false);
            return sprite;
        }
        // Reached for any other element name, including misspelt ones.
        fail(node, "unknown element <" + kind + ">");
    }

    // Parses "x1,y1,x2,y2" such as "8,8,24,24"; anything other than whitespace after the fourth
    // number fails. Without the attribute the theme's slice applies.
    SliceRect slice(const pugi::xml_node& node) const {
        if (!node.attribute("slice"))
            return theme::kButtonSlice;
        std::stringstream in(node.attribute("slice").value());
        int v[4];
        char comma = 0;
        if (!(in >> v[0] >> comma >> v[1] >> comma >> v[2] >> comma >> v[3]) || !(in >> std::ws).eof())
            fail(node, "\"slice\" must be four whole numbers x1,y1,x2,y2");
        return {v[0], v[1], v[2], v[3]};
    }

    // Checks the registry first, so a missing image fails with this element's line; without
    // globals or a registry every image counts as missing.
    void requireImage(const pugi::xml_node& node, const std::string& image) const {
        Globals* g = Globals::find();
        if (image.empty() || !g || !g->assets || !g->assets->exists(image, AssetType::Image))
            fail(node, "there is no image \"" + image + "\"");
    }

    // Borrowed from `parse`, whose XML string lives for the Builder's whole run.
    const std::string& xml_;
    std::string name_;
    const Catalogue* catalogue_;
    Layout& layout_;
    std::set<std::string> ids_;
    int depth_ = 0;
    TextFormat textFont_;
    TextFormat buttonFont_;
};

} // namespace

// Accepts only 1 to 64 letters, digits, '_' or '-', so the id can hold no path separator or dot;
// "menu" maps to "assets/layouts/menu.xml".
std::string LayoutLoader::assetId(const std::string& layoutId) {
    const bool ok = !layoutId.empty() && layoutId.size() <= 64 &&
                    std::all_of(layoutId.begin(), layoutId.end(),
                                [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
    if (!ok)
        throw std::invalid_argument("\"" + layoutId + "\" is not a layout id");
    return "assets/layouts/" + layoutId + ".xml";
}

std::shared_ptr<Layout> LayoutLoader::load(const std::string& layoutId, const Catalogue* catalogue,
                                           double width, double height) {
    // An invalid id throws std::invalid_argument, which the catch below does not take; a failed
    // read is rethrown with the layout id and the asset path.
    const std::string id = assetId(layoutId);
    std::string xml;
    try {
        if (!G().assets)
            throw std::runtime_error("there is no asset registry");
        xml = G().assets->text(id);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("Layout \"" + layoutId + "\": cannot read " + id + ": " + e.what());
    }
    return parse(xml, layoutId, catalogue, width, height);
}

std::shared_ptr<Layout> LayoutLoader::parse(const std::string& xml, const std::string& name,
                                            const Catalogue* catalogue, double width, double height) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    // Parse errors report the line of the offset pugixml gives.
    if (!result)
        throw std::runtime_error("Layout \"" + name + "\", line " +
                                 std::to_string(lineOf(xml, result.offset)) + ": " + result.description());
    const pugi::xml_node root = document.document_element();
    if (!root)
        throw std::runtime_error("Layout \"" + name + "\" is empty");
    // The root's context is read here as well, because the Layout needs it at construction, before
    // the Builder checks the root.
    const std::string context = root.attribute("context") ? root.attribute("context").value() : "ui";
    auto layout = std::make_shared<Layout>(name, context, width, height);
    // The Builder is a temporary: it fills the layout and its formats, and its first fault throws
    // out of `parse`, so no layout is returned.
    Builder(xml, name, catalogue, *layout).build(root);
    // Arranged only once every member is in place, so positions are computed over the complete
    // tree.
    layout->arrange();
    return layout;
}

} // namespace engine::ui
