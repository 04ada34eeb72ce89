/*
 * Parses the tagged value text that TaggedTextWriter makes into a Record, in one forward pass over
 * a string_view. read checks the overall length and then calls value, which reads one tag letter
 * per value and recurses into records and lists; number, count and textAfterTag read what follows
 * a tag. The cursor at_, the value and text-byte counters and the list of texts read so far are
 * shared by every step, so "R<n>" refers to texts in the order they were first read. Every error
 * goes through fail, which throws FormatError naming the current offset.
 */
#include "engine/data/TaggedTextReader.hpp"

#include "engine/data/FormatError.hpp"
#include "engine/data/UrlCoding.hpp"

#include <charconv>
#include <limits>

namespace engine::data {

namespace {

// A number longer than this is refused. The scan in number runs one character past it, so the
// length check there can see the excess.
constexpr std::size_t maxNumberLength = 64;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

Record TaggedTextReader::read(std::string_view text, const TaggedTextLimits& limits) {
    if (text.size() > limits.maxLength)
        throw FormatError("Tagged text: longer than " + std::to_string(limits.maxLength) + " characters");
    TaggedTextReader reader(text, limits);
    Record result = reader.value(0);
    // After the first complete value the text must be used up: "zz" parses "z" and then fails at
    // offset 1.
    if (reader.at_ != text.size())
        reader.fail("trailing characters");
    return result;
}

Record TaggedTextReader::value(std::size_t depth) {
    // The value is counted before its tag is read, so a truncated value still counts toward
    // maxValues.
    countValue();
    const char tag = next();
    switch (tag) {
    case 'n':
        return nullptr;
    case 'z':
        return 0;
    case 'i':
        return wholeNumber();
    case 'd':
        return floatNumber();
    case 'k':
        return std::numeric_limits<double>::quiet_NaN();
    case 'p':
        return std::numeric_limits<double>::infinity();
    case 'm':
        return -std::numeric_limits<double>::infinity();
    case 't':
        return true;
    case 'f':
        return false;
    case 'y':
    case 'R':
        return textAfterTag(tag);
    case 'o':
    case 'a': {
        // depth counts the enclosing records and lists, starting at 0 for the top level. With
        // maxDepth 1, a list at the top is read, but a list inside it fails.
        if (depth >= limits_.maxDepth)
            fail("records nested deeper than " + std::to_string(limits_.maxDepth));
        const bool record = tag == 'o';
        const char end = record ? 'g' : 'h';
        Record result = record ? Record::object() : Record::array();
        // peek throws at the end of the text, so an unclosed "o" or "a" fails instead of looping.
        // In a record, keys and values alternate until the closing letter.
        while (peek() != end) {
            if (record) {
                // Each key counts as a value, as the writer counts it.
                countValue();
                std::string key = text();
                // Assigning through operator[] means that a key appearing twice keeps its later
                // value.
                result[std::move(key)] = value(depth + 1);
            } else {
                result.push_back(value(depth + 1));
            }
        }
        // Consumes the closing letter that peek only looked at.
        ++at_;
        return result;
    }
    default:
        // Steps back so that the error offset points at the unknown letter itself.
        --at_;
        fail(std::string("unknown value letter '") + tag + "'");
    }
}

std::string TaggedTextReader::text() {
    const char tag = next();
    if (tag != 'y' && tag != 'R') {
        --at_;
        fail("a key that is not a text");
    }
    return textAfterTag(tag);
}

std::string TaggedTextReader::textAfterTag(char tag) {
    std::string result;
    if (tag == 'R') {
        // The index counts only fresh "y" texts, from 0 in reading order, because back-references
        // are not pushed again. The writer's written_ map numbers texts the same way.
        const std::size_t index = count();
        if (index >= texts_.size())
            fail("back-reference " + std::to_string(index) + " to a text not yet read");
        result = texts_[index];
    } else {
        const std::size_t length = count();
        if (next() != ':')
            fail("':' expected after a text length");
        // Written as a subtraction against the remaining length, so a huge length cannot wrap
        // around; at_ never exceeds the input size here.
        if (length > in_.size() - at_)
            fail("text runs past the end");
        try {
            // The length counts encoded characters, not decoded bytes: "y3:%20" decodes to a
            // single space.
            result = urlDecode(in_.substr(at_, length));
        } catch (const FormatError& error) {
            // Rethrown through fail, so the message carries the reader's offset, which still
            // points at the start of the encoded text.
            fail(error.what());
        }
        at_ += length;
        texts_.push_back(result);
    }
    // A back-reference adds its full size again, as the writer counts every occurrence, so
    // repeating a long text by "R" cannot get around maxTextBytes.
    textBytes_ += result.size();
    if (textBytes_ > limits_.maxTextBytes)
        fail("more than " + std::to_string(limits_.maxTextBytes) + " bytes of text");
    return result;
}

template <class Number> Number TaggedTextReader::number(bool (*accepts)(char), const char* what) {
    const std::size_t start = at_;
    // The scan takes only the accepted characters; from_chars must then consume the whole slice.
    while (at_ < in_.size() && accepts(in_[at_]) && at_ - start <= maxNumberLength)
        ++at_;
    const std::string_view text = in_.substr(start, at_ - start);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For example, "i2147483648" fails as out of range for int32; "i1-2" fails because from_chars
    // stops before the "-"; an empty slice fails too.
    if (text.size() > maxNumberLength || error != std::errc() || end != text.data() + text.size()) {
        // Rewinds so that the error offset points at the start of the number.
        at_ = start;
        fail(what);
    }
    return value;
}

double TaggedTextReader::floatNumber() {
    return number<double>(
        [](char c) { return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'; },
        "bad float number");
}

std::int32_t TaggedTextReader::wholeNumber() {
    return number<std::int32_t>([](char c) { return isDigit(c) || c == '-'; }, "bad whole number");
}

std::size_t TaggedTextReader::count() {
    // Digits only, with no sign, for text lengths and back-reference indexes.
    return number<std::size_t>(isDigit, "bad length or index");
}

char TaggedTextReader::next() {
    if (at_ >= in_.size())
        fail("text ends in the middle of a value");
    return in_[at_++];
}

// Used only to look for a closing letter; unlike next, it does not move the cursor.
char TaggedTextReader::peek() const {
    if (at_ >= in_.size())
        fail("text ends in the middle of a record or list");
    return in_[at_];
}

void TaggedTextReader::countValue() {
    if (++values_ > limits_.maxValues)
        fail("more than " + std::to_string(limits_.maxValues) + " values");
}

void TaggedTextReader::fail(const std::string& what) const {
    throw FormatError("Tagged text: " + what + " at offset " + std::to_string(at_));
}

} // namespace engine::data
