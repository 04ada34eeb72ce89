#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::data {

/// A version text in Semantic Versioning 2.0.0 form ("1.2.0", "1.3.0-beta.2+build.7"). The whole text
/// must match: a trailing newline or space makes it invalid. Numbers may have any length.
class SemVer {
public:
    /// The version of `text`, or nothing when it is not a valid version.
    static std::optional<SemVer> parse(std::string_view text);
    static bool isValid(std::string_view text) { return parse(text).has_value(); }

    /// Precedence by the SemVer rules: numeric parts compared as numbers, a pre-release below its
    /// release, pre-release identifiers compared one by one; build metadata is ignored, so two
    /// versions that differ only in it are equivalent.
    std::weak_ordering operator<=>(const SemVer& other) const;
    bool operator==(const SemVer& other) const { return (*this <=> other) == 0; }

    const std::string& text() const { return text_; }
    const std::string& major() const { return major_; }
    const std::string& minor() const { return minor_; }
    const std::string& patch() const { return patch_; }
    const std::vector<std::string>& preRelease() const { return preRelease_; }
    const std::string& build() const { return build_; }

private:
    SemVer() = default;

    std::string text_;
    std::string major_;
    std::string minor_;
    std::string patch_;
    std::vector<std::string> preRelease_;
    std::string build_;
};

} // namespace engine::data
