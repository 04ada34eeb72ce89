/*
 * Parses named window settings from two sources onto a WindowAttributes: the start-up
 * configuration, matched by each table entry's configuration name, and "--window-" arguments,
 * matched by its command-line name. Both paths go through one table of Setting entries. Each entry
 * checks its value, then either writes one field or returns a one-line problem and leaves the
 * field untouched. Values are checked in their text form, so a configuration number and a
 * command-line string reach the same parser. Problems are collected and returned, and a bad value
 * never throws.
 */
#include "WindowOptions.hpp"

#include "engine/data/Quotes.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace brakmor {

using engine::data::Record;

namespace {

// Bound for width and height (1..16384) and for x and y (-16384..16384).
constexpr int kMaxSize = 16384;

// Accepts only text that std::from_chars consumes entirely in the given base and that lies in
// [lowest, highest]. For example, "1280" gives 1280, while "+5", " 5", "5px" and "" give none, as
// does "20000" when checked as a size.
std::optional<long long> wholeNumber(std::string_view text, long long lowest, long long highest,
                                     int base = 10) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || stop != end || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// Only the exact lowercase words count; "True", "1" and "yes" give none.
std::optional<bool> truth(std::string_view text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

/// A value as the text that the command line would give for it.
std::string textOf(const Record& value) {
    return engine::data::toText(value);
}

// For name "width" and value 0 this gives: window setting "width": "0" is not a whole number from
// 1 to 16384; ignored.
std::string bad(std::string_view name, const Record& value, std::string_view expected) {
    return "window setting \"" + std::string(name) + "\": \"" + textOf(value) + "\" is not " +
           std::string(expected) + "; ignored";
}

/// Sets one setting from `value`; returns the problem or an empty text.
using Apply = std::string (*)(WindowAttributes&, std::string_view name, const Record& value);

// Works for int and std::optional<int> fields alike; the cast to int loses nothing because every
// caller's bounds lie within int.
template <class Field>
std::string setWhole(Field& field, std::string_view name, const Record& value, long long lowest,
                     long long highest, const char* expected) {
    const auto number = wholeNumber(textOf(value), lowest, highest);
    if (!number)
        return bad(name, value, expected);
    field = static_cast<int>(*number);
    return {};
}

std::string setSize(int& field, std::string_view name, const Record& value) {
    return setWhole(field, name, value, 1, kMaxSize, "a whole number from 1 to 16384");
}

std::string setPosition(std::optional<int>& field, std::string_view name, const Record& value) {
    return setWhole(field, name, value, -kMaxSize, kMaxSize, "a whole number from -16384 to 16384");
}

std::string setCount(int& field, std::string_view name, const Record& value) {
    return setWhole(field, name, value, 0, std::numeric_limits<int>::max(), "a whole number 0 or more");
}

std::string setFlag(bool& field, std::string_view name, const Record& value) {
    const auto on = truth(textOf(value));
    if (!on)
        return bad(name, value, "true or false");
    field = *on;
    return {};
}

/// One setting: set through `apply`, or, for a true/false setting, through the field `flag` gives.
struct Setting {
    /// The configuration's name.
    std::string_view name;
    /// The command line's name after "--window-"; empty: not on the command line.
    std::string_view option;
    Apply apply;
    // Each entry sets exactly one of `apply` and `flag`, and `set` chooses between them by whether
    // `flag` is null.
    bool& (*flag)(WindowAttributes&) = nullptr;

    // `given` is the name as the caller wrote it, so a problem names "always-on-top" for the
    // command line and "alwaysOnTop" for the configuration.
    std::string set(WindowAttributes& window, std::string_view given, const Record& value) const {
        return flag ? setFlag(flag(window), given, value) : apply(window, given, value);
    }
};

// Both paths search this table linearly. Each non-empty name appears once per column, so a search
// finds at most one entry.
constexpr Setting kSettings[] = {
    // The window.
    {"allowHighDpi", "allow-high-dpi", nullptr, [](WindowAttributes& w) -> bool& { return w.allowHighDpi; }},
    {"alwaysOnTop", "always-on-top", nullptr, [](WindowAttributes& w) -> bool& { return w.alwaysOnTop; }},
    {"borderless", "borderless", nullptr, [](WindowAttributes& w) -> bool& { return w.borderless; }},
    {"element", "",
     [](WindowAttributes& w, std::string_view, const Record& v) {
         // Any value is taken, null included, so this setting never reports a problem.
         w.element = v;
         return std::string();
     }},
    {"frameRate", "",
     [](WindowAttributes& w, std::string_view n, const Record& v) {
         const std::string text = textOf(v);
         double rate = 0;
         // Parsed as a double from the text. "60" and "1e2" are taken, while "0" and "-30" fail
         // the positivity check and "inf" and "nan" fail the finiteness check.
         const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), rate);
         if (text.empty() || error != std::errc() || stop != text.data() + text.size() ||
             !std::isfinite(rate) || !(rate > 0))
             return bad(n, v, "a number above 0");
         w.frameRate = rate;
         return std::string();
     }},
    {"fullscreen", "fullscreen", nullptr, [](WindowAttributes& w) -> bool& { return w.fullscreen; }},
    {"height", "height",
     [](WindowAttributes& w, std::string_view n, const Record& v) { return setSize(w.height, n, v); }},
    {"hidden", "", nullptr, [](WindowAttributes& w) -> bool& { return w.hidden; }},
    {"maximised", "maximised", nullptr, [](WindowAttributes& w) -> bool& { return w.maximised; }},
    {"minimised", "", nullptr, [](WindowAttributes& w) -> bool& { return w.minimised; }},
    {"parameters", "",
     [](WindowAttributes& w, std::string_view n, const Record& v) {
         // Only a record replaces the parameters; any other value keeps the previous one.
         if (!v.is_object())
             return bad(n, v, "a record");
         w.parameters = v;
         return std::string();
     }},
    {"resizable", "resizable", nullptr, [](WindowAttributes& w) -> bool& { return w.resizable; }},
    {"title", "",
     [](WindowAttributes& w, std::string_view n, const Record& v) {
         if (!v.is_string())
             return bad(n, v, "a text");
         w.title = v.get<std::string>();
         return std::string();
     }},
    {"width", "width",
     [](WindowAttributes& w, std::string_view n, const Record& v) { return setSize(w.width, n, v); }},
    {"x", "x",
     [](WindowAttributes& w, std::string_view n, const Record& v) { return setPosition(w.x, n, v); }},
    {"y", "y",
     [](WindowAttributes& w, std::string_view n, const Record& v) { return setPosition(w.y, n, v); }},
    // The graphics context.
    {"antialiasing", "",
     [](WindowAttributes& w, std::string_view n, const Record& v) {
         return setCount(w.context.antialiasing, n, v);
     }},
    {"background", "",
     [](WindowAttributes& w, std::string_view n, const Record& v) {
         const std::string text = textOf(v);
         // "0x" or "0X" switches to base 16 for the digits after it: "0xFF8800" gives 16746496 and
         // "255" gives 255, while "0x" alone leaves no digits and fails.
         const bool hex = text.starts_with("0x") || text.starts_with("0X");
         const auto colour = wholeNumber(hex ? std::string_view(text).substr(2) : std::string_view(text), 0,
                                         0xFFFFFF, hex ? 16 : 10);
         if (!colour)
             return bad(n, v, "a colour from 0 to 0xFFFFFF");
         w.context.background = static_cast<std::uint32_t>(*colour);
         return std::string();
     }},
    {"colourDepth", "",
     [](WindowAttributes& w, std::string_view n, const Record& v) {
         return setCount(w.context.colourDepth, n, v);
     }},
    {"depth", "", nullptr, [](WindowAttributes& w) -> bool& { return w.context.depth; }},
    {"hardware", "", nullptr, [](WindowAttributes& w) -> bool& { return w.context.hardware; }},
    {"stencil", "", nullptr, [](WindowAttributes& w) -> bool& { return w.context.stencil; }},
    {"type", "",
     [](WindowAttributes& w, std::string_view n, const Record& v) {
         if (!v.is_null() && !v.is_string())
             return bad(n, v, "a text or null");
         // Null clears the renderer choice and a text sets it; other kinds were rejected above.
         w.context.type = v.is_null() ? std::nullopt : std::optional<std::string>(v.get<std::string>());
         return std::string();
     }},
    {"vsync", "vsync", nullptr, [](WindowAttributes& w) -> bool& { return w.context.vsync; }},
};

/// Names of the start-up configuration that are not window settings but are read elsewhere.
constexpr std::string_view kOtherConfigNames[] = {"rootPath"};

} // namespace

// Only entries with a command-line name can match here, so "title" or "frameRate" after
// "--window-" is reported as unknown.
std::string WindowOptions::set(WindowAttributes& window, std::string_view name, std::string_view value) {
    // The value is wrapped as a text record, so every command-line setting is checked through the
    // same text form as a configuration value.
    for (const Setting& setting : kSettings)
        if (!setting.option.empty() && setting.option == name)
            return setting.set(window, name, Record(std::string(value)));
    return "unknown window option \"" + std::string(name) + "\"; ignored";
}

std::vector<std::string> WindowOptions::applyCommandLine(WindowAttributes& window,
                                                         const std::vector<std::string>& args) {
    std::vector<std::string> problems;
    for (const std::string& arg : args) {
        // Arguments without the prefix are passed over without a problem.
        if (!arg.starts_with(PREFIX))
            continue;
        const std::string_view option = std::string_view(arg).substr(PREFIX.size());
        // The first "=" splits the name from the value. For example, "--window-width=1280" gives
        // name "width" and value "1280", and any later "=" stays in the value.
        const auto equals = option.find('=');
        if (equals == std::string_view::npos) {
            problems.push_back("window option \"" + arg + "\" has no \"=VALUE\"; ignored");
            continue;
        }
        const std::string value = engine::data::stripQuotes(option.substr(equals + 1));
        // Arguments are applied in order, so a later "--window-width=" overrides an earlier one; a
        // rejected one leaves the earlier value in place.
        if (std::string problem = set(window, option.substr(0, equals), value); !problem.empty())
            problems.push_back(std::move(problem));
    }
    return problems;
}

std::vector<std::string> WindowOptions::applyConfig(WindowAttributes& window, const Record& config) {
    std::vector<std::string> problems;
    // A configuration that is not a record applies nothing and reports nothing.
    if (!config.is_object())
        return problems;
    for (const auto& [name, value] : config.items()) {
        const Setting* found = nullptr;
        // Names are compared exactly, so "Width" does not match "width" and is reported as
        // unknown.
        for (const Setting& setting : kSettings)
            if (setting.name == name)
                found = &setting;
        if (found) {
            if (std::string problem = found->set(window, name, value); !problem.empty())
                problems.push_back(std::move(problem));
            continue;
        }
        bool elsewhere = false;
        for (const std::string_view other : kOtherConfigNames)
            elsewhere = elsewhere || other == name;
        // Names read elsewhere, such as "rootPath", are skipped without a report.
        if (!elsewhere)
            problems.push_back("unknown start-up setting \"" + name + "\"; ignored");
    }
    return problems;
}

} // namespace brakmor
