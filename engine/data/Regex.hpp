#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::data {

/// A compiled PCRE2 (8-bit) pattern. Matching works on bytes (no UTF mode) and is safe to call from
/// several threads at once; every call has its own match data.
class Regex {
public:
    /// One successful match: the byte range of the whole match and of each capture group.
    class Match {
    public:
        /// Group `index` (0 is the whole match), or nothing when that group took no part in the match.
        std::optional<std::string_view> group(std::size_t index) const;
        std::size_t begin() const { return begin_; }
        std::size_t end() const { return end_; }

    private:
        friend class Regex;
        std::string_view subject_;
        std::vector<std::size_t> offsets_;
        std::size_t begin_ = 0;
        std::size_t end_ = 0;
    };

    /// Compiles `pattern`; throws std::invalid_argument when it does not compile.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    /// The first match at or after `offset`, or nothing. Throws std::runtime_error when PCRE2 gives up
    /// (match limit reached).
    std::optional<Match> search(std::string_view subject, std::size_t offset = 0) const;
    /// True when the pattern matches somewhere in `subject` (anchor it with ^ and \z for a whole match).
    bool matches(std::string_view subject) const { return search(subject).has_value(); }
    /// Every match replaced by `replacement`, taken literally.
    std::string replaceAll(std::string_view subject, std::string_view replacement) const;

private:
    struct Code;
    std::unique_ptr<Code> code_;
};

} // namespace engine::data
