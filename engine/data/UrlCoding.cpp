/*
 * Percent-encodes and decodes byte strings. Encoding keeps letters, digits and a few marks and
 * writes every other byte as "%" plus two upper-case hex digits. Decoding reverses this, also
 * reads "+" as a space, and throws FormatError on an escape that lacks two hex digits.
 */
#include "engine/data/UrlCoding.hpp"

#include "engine/data/FormatError.hpp"

namespace engine::data {

namespace {

bool keptAsIs(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '-':
    case '_':
    case '.':
    case '!':
    case '~':
    case '*':
    case '\'':
    case '(':
    case ')':
        return true;
    default:
        return false;
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string urlEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so that bytes above 127 index the hex table correctly: 0xE9 becomes "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

std::string urlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // urlEncode never writes a bare "+" (it becomes "%2B"), so reading "+" as a space does not
        // disturb round trips.
        if (c == '+') {
            out.push_back(' ');
        } else if (c != '%') {
            out.push_back(c);
        } else {
            // Both digits must lie inside the text: a text ending in "%4" fails.
            const bool room = i + 2 < text.size();
            const int high = room ? hexValue(text[i + 1]) : -1;
            const int low = room ? hexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0)
                throw FormatError("Bad percent escape at " + std::to_string(i) + " of URL-encoded text");
            // For example, "%2F" gives 2*16+15 = 47, the byte "/".
            out.push_back(static_cast<char>(high * 16 + low));
            // Skips the two digits; the loop's own increment then moves past the second one.
            i += 2;
        }
    }
    return out;
}

} // namespace engine::data
