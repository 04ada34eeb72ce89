/*
 * Removes one pair of enclosing quotes.
 */
#include "engine/data/Quotes.hpp"

#include "engine/data/Regex.hpp"

namespace engine::data {

std::string stripQuotes(std::string_view value) {
    // The backreference requires the same quote at both ends.
    static const Regex quoted(R"((?s)^(["'])(.*)\1\z)");
    if (const auto match = quoted.search(value))
        return std::string(*match->group(2));
    return std::string(value);
}

} // namespace engine::data
