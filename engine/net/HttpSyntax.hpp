/*
 * Character tests for HTTP tokens, and an ASCII lower-casing used to compare header names and
 * coding values without regard to case.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace engine::net {

/// A character allowed in an HTTP token (header names).
inline bool isTokenCharacter(unsigned char c) {
    // Letters, digits and the listed punctuation are allowed. A space, a colon or a separator such
    // as '(' is not.
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

inline bool isToken(std::string_view text) {
    // An empty name is no token.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return isTokenCharacter(c); });
}

/// ASCII lower case.
inline std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace engine::net
