/*
 * Checks a text against one anchored pattern and keeps its parts as text: major, minor and patch,
 * the pre-release split at dots, and the build. Comparison never turns parts into integers. Digit
 * strings compare by length and then by text, so numbers of any length work. After the three
 * numbers, the pre-release decides, and the build is never looked at.
 */
#include "engine/data/SemVer.hpp"

#include "engine/data/Regex.hpp"

namespace engine::data {

namespace {

// The pattern that semver.org gives, anchored with \z so nothing (not even a newline) may follow.
const Regex& versionPattern() {
    // Capture groups: 1 to 3 are major, minor and patch, 4 the whole pre-release, 5 the build. The
    // ^ anchors the start, as search starts at offset 0.
    static const Regex pattern(R"(^(0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*))"
                               R"((?:-((?:0|[1-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*))"
                               R"((?:\.(?:0|[1-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*))*))?)"
                               R"((?:\+([0-9a-zA-Z-]+(?:\.[0-9a-zA-Z-]+)*))?\z)");
    return pattern;
}

bool isNumeric(const std::string& identifier) {
    return identifier.find_first_not_of("0123456789") == std::string::npos;
}

// Digit strings without leading zeros: the longer is larger, equal lengths compare by text.
std::weak_ordering compareNumbers(const std::string& a, const std::string& b) {
    // This needs the pattern's ban on leading zeros: "10" against "9" is decided by length, 2
    // against 1.
    if (a.size() != b.size())
        return a.size() <=> b.size();
    return a.compare(b) <=> 0;
}

std::weak_ordering compareIdentifiers(const std::string& a, const std::string& b) {
    const bool numericA = isNumeric(a);
    const bool numericB = isNumeric(b);
    if (numericA && numericB)
        return compareNumbers(a, b);
    // A numeric identifier ranks below an alphanumeric one: "1" < "alpha".
    if (numericA != numericB)
        return numericA ? std::weak_ordering::less : std::weak_ordering::greater;
    // A byte-wise compare, so uppercase ranks below lowercase: "Beta" < "alpha".
    return a.compare(b) <=> 0;
}

} // namespace

std::optional<SemVer> SemVer::parse(std::string_view text) {
    const auto match = versionPattern().search(text);
    if (!match)
        return std::nullopt;
    SemVer version;
    version.text_ = std::string(text);
    // Groups 1 to 3 always take part in a match, so dereferencing them is sound.
    version.major_ = std::string(*match->group(1));
    version.minor_ = std::string(*match->group(2));
    version.patch_ = std::string(*match->group(3));
    if (const auto pre = match->group(4)) {
        std::size_t start = 0;
        while (true) {
            // "beta.2" splits into "beta" and "2". At the last piece dot is npos, and substr takes
            // the rest.
            const std::size_t dot = pre->find('.', start);
            version.preRelease_.emplace_back(pre->substr(start, dot - start));
            if (dot == std::string_view::npos)
                break;
            start = dot + 1;
        }
    }
    if (const auto build = match->group(5))
        version.build_ = std::string(*build);
    return version;
}

std::weak_ordering SemVer::operator<=>(const SemVer& other) const {
    for (const auto& [a, b] : {std::pair{&major_, &other.major_}, std::pair{&minor_, &other.minor_},
                               std::pair{&patch_, &other.patch_}}) {
        if (const auto order = compareNumbers(*a, *b); order != 0)
            return order;
    }
    // A version without pre-release ranks above any pre-release of the same numbers.
    if (preRelease_.empty() != other.preRelease_.empty())
        return preRelease_.empty() ? std::weak_ordering::greater : std::weak_ordering::less;
    for (std::size_t i = 0; i < preRelease_.size() && i < other.preRelease_.size(); ++i) {
        if (const auto order = compareIdentifiers(preRelease_[i], other.preRelease_[i]); order != 0)
            return order;
    }
    // When the shared identifiers are all equal, the longer list ranks higher: 1.0.0-alpha <
    // 1.0.0-alpha.1.
    return preRelease_.size() <=> other.preRelease_.size();
}

} // namespace engine::data
