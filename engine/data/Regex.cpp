/*
 * Wraps one PCRE2 8-bit pattern, compiled once, behind the header's forward-declared Code so
 * pcre2.h stays out of the header. Each search builds its own match data from the compiled
 * pattern, runs pcre2_match and copies the offset vector into a Match that views the subject.
 * replaceAll calls search in a loop, copying the unmatched stretches and the literal replacement
 * into a new string. Compile and match errors become exceptions whose text comes from errorText.
 */
#include "engine/data/Regex.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

namespace engine::data {

namespace {

// A negative result means PCRE2 gave no message for the code, so the number itself is reported.
std::string errorText(int code) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0)
        return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

// Lets unique_ptr free the match data on every way out of search, the throws included.
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

} // namespace

struct Regex::Code {
    pcre2_code* compiled = nullptr;
    ~Code() { pcre2_code_free(compiled); }
};

// offsets_ holds a start and end per group: group i sits at 2i and 2i+1. With offsets [0,5,2,4],
// group 1 is substr(2, 2). An index past the vector or an unset start gives nothing.
std::optional<std::string_view> Regex::Match::group(std::size_t index) const {
    if (2 * index + 1 >= offsets_.size() || offsets_[2 * index] == PCRE2_UNSET)
        return std::nullopt;
    return subject_.substr(offsets_[2 * index], offsets_[2 * index + 1] - offsets_[2 * index]);
}

Regex::Regex(std::string_view pattern) : code_(std::make_unique<Code>()) {
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    code_->compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0, &error,
                                    &errorOffset, nullptr);
    if (!code_->compiled)
        throw std::invalid_argument("Bad pattern at " + std::to_string(errorOffset) + ": " +
                                    errorText(error));
}

// Defaulted here, where Code is complete, as unique_ptr needs to destroy it.
Regex::~Regex() = default;

// An offset equal to the size is allowed, so an empty match at the very end can still be found.
std::optional<Regex::Match> Regex::search(std::string_view subject, std::size_t offset) const {
    if (offset > subject.size())
        return std::nullopt;
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(code_->compiled, nullptr));
    if (!data)
        throw std::bad_alloc();
    // A null pointer is not a valid subject even when it is empty.
    const char* bytes = subject.data() ? subject.data() : "";
    const int rc = pcre2_match(code_->compiled, reinterpret_cast<PCRE2_SPTR>(bytes), subject.size(), offset,
                               0, data.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH)
        return std::nullopt;
    if (rc < 0)
        throw std::runtime_error("Pattern match failed: " + errorText(rc));
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
    const std::uint32_t pairs = pcre2_get_ovector_count(data.get());
    Match match;
    match.subject_ = std::string_view(bytes, subject.size());
    match.offsets_.assign(vector, vector + 2 * static_cast<std::size_t>(pairs));
    // Groups above the highest one that matched are left as they were by PCRE2: mark them unset.
    const std::size_t matched = rc == 0 ? pairs : static_cast<std::size_t>(rc);
    for (std::size_t i = 2 * matched; i < match.offsets_.size(); ++i)
        match.offsets_[i] = PCRE2_UNSET;
    match.begin_ = vector[0];
    match.end_ = vector[1];
    return match;
}

std::string Regex::replaceAll(std::string_view subject, std::string_view replacement) const {
    std::string out;
    std::size_t from = 0;
    // from marks the first byte not yet copied; searchAt can run one ahead of it after an empty
    // match. For "x*" on "ab": empty matches at 0, 1 and 2 give "-a-b-", then searchAt 3 ends the
    // loop.
    std::size_t searchAt = 0;
    while (auto match = search(subject, searchAt)) {
        out.append(subject.substr(from, match->begin() - from));
        out.append(replacement);
        from = match->end();
        // An empty match moves on by one byte so the loop always ends.
        searchAt = match->end() > match->begin() ? match->end() : match->end() + 1;
        if (searchAt > subject.size())
            break;
    }
    // The min keeps substr from throwing should from ever pass the end.
    out.append(subject.substr(std::min(from, subject.size())));
    return out;
}

} // namespace engine::data
