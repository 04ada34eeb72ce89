#pragma once

#include <string>
#include <string_view>

namespace engine::data {

/// A command-line value without its enclosing quotes: one pair of matching double or single quotes
/// around the whole value is removed ("\"My game\"" gives "My game"); any other value is returned as it
/// is, inner and unmatched quotes included.
std::string stripQuotes(std::string_view value);

} // namespace engine::data
