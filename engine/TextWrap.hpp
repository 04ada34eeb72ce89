#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The number of characters (UTF-8 code points) in `text`.
std::size_t countCharacters(std::string_view text);

/// The first `count` characters of `text` (all of it when it has no more), never cut inside a character.
std::string_view firstCharacters(std::string_view text, std::size_t count);

/// The last `count` characters of `text` (all of it when it has no more), never cut inside a character.
std::string_view lastCharacters(std::string_view text, std::size_t count);

/// `text` with line breaks put in so that no line holds more than `columns` characters: lines break at
/// spaces, a word longer than a line breaks after its last "/" that leaves at least half a line (paths
/// break between folders), else after `columns` characters. Line breaks already in the text stay; spaces
/// where a line breaks go. `columns` of 0 counts as 1.
std::string wrapToColumns(std::string_view text, std::size_t columns);

} // namespace engine
