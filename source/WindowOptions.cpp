#include "WindowOptions.hpp"

#include "engine/data/Quotes.hpp"

#include <charconv>
#include <optional>

namespace brakmor {

namespace {

constexpr int kMaxSize = 16384;

std::optional<int> wholeNumber(std::string_view text, int lowest, int highest) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

std::optional<bool> truth(std::string_view text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

struct Flag {
    std::string_view name;
    bool WindowAttributes::*field;
};
constexpr Flag kFlags[] = {
    {"fullscreen", &WindowAttributes::fullscreen},
    {"borderless", &WindowAttributes::borderless},
    {"resizable", &WindowAttributes::resizable},
    {"maximised", &WindowAttributes::maximised},
    {"always-on-top", &WindowAttributes::alwaysOnTop},
    {"allow-high-dpi", &WindowAttributes::allowHighDpi},
    {"vsync", &WindowAttributes::vsync},
};

bool isSetting(std::string_view name) {
    if (name == "width" || name == "height" || name == "x" || name == "y")
        return true;
    for (const Flag& flag : kFlags)
        if (flag.name == name)
            return true;
    return false;
}

std::string bad(std::string_view name, std::string_view value, std::string_view expected) {
    return "window option \"" + std::string(name) + "\": \"" + std::string(value) + "\" is not " +
           std::string(expected) + "; ignored";
}

} // namespace

std::string WindowOptions::set(WindowAttributes& window, std::string_view name, std::string_view value) {
    if (name == "width" || name == "height") {
        const auto number = wholeNumber(value, 1, kMaxSize);
        if (!number)
            return bad(name, value, "a whole number from 1 to 16384");
        (name == "width" ? window.width : window.height) = *number;
        return {};
    }
    if (name == "x" || name == "y") {
        const auto number = wholeNumber(value, -kMaxSize, kMaxSize);
        if (!number)
            return bad(name, value, "a whole number from -16384 to 16384");
        (name == "x" ? window.x : window.y) = *number;
        return {};
    }
    for (const Flag& flag : kFlags) {
        if (flag.name != name)
            continue;
        const auto on = truth(value);
        if (!on)
            return bad(name, value, "true or false");
        window.*flag.field = *on;
        return {};
    }
    return "unknown window option \"" + std::string(name) + "\"; ignored";
}

std::vector<std::string> WindowOptions::applyCommandLine(WindowAttributes& window,
                                                         const std::vector<std::string>& args) {
    std::vector<std::string> problems;
    for (const std::string& arg : args) {
        if (!arg.starts_with(PREFIX))
            continue;
        const std::string_view option = std::string_view(arg).substr(PREFIX.size());
        const auto equals = option.find('=');
        if (equals == std::string_view::npos) {
            problems.push_back("window option \"" + arg + "\" has no \"=VALUE\"; ignored");
            continue;
        }
        const std::string value = engine::data::stripQuotes(option.substr(equals + 1));
        if (std::string problem = set(window, option.substr(0, equals), value); !problem.empty())
            problems.push_back(std::move(problem));
    }
    return problems;
}

std::vector<std::string> WindowOptions::applyConfig(WindowAttributes& window,
                                                    const engine::data::Record& config) {
    std::vector<std::string> problems;
    if (!config.is_object())
        return problems;
    for (const auto& [name, value] : config.items()) {
        // Only names of settings count; the configuration also carries other things ("rootPath").
        if (!isSetting(name))
            continue;
        const std::string text = value.is_string() ? value.get<std::string>() : engine::data::toText(value);
        if (std::string problem = set(window, name, text); !problem.empty())
            problems.push_back(std::move(problem));
    }
    return problems;
}

} // namespace brakmor
