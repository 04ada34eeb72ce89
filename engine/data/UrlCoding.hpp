#pragma once

#include <string>
#include <string_view>

namespace engine::data {

/// Percent-encodes every byte except the letters, the digits and - _ . ! ~ * ' ( ), with upper-case hex
/// ("/" becomes "%2F", a space "%20").
std::string urlEncode(std::string_view text);

/// Reverses urlEncode; "+" also reads as a space, as in form-encoded text. Throws FormatError on a "%"
/// that is not followed by two hex digits.
std::string urlDecode(std::string_view text);

} // namespace engine::data
