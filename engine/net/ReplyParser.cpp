/*
 * Parses an HTTP/1.x reply incrementally as a state machine. feed appends bytes to a buffer and
 * runs step until more input is needed. step takes whole lines for the status line, headers, chunk
 * sizes and trailers, and raw bytes in the body states. offset_ marks how far the buffer is read,
 * consumed_ counts the bytes taken against the cap, and remaining_ holds the bytes left of the
 * body or of the current chunk.
 */
#include "engine/net/ReplyParser.hpp"

#include "engine/net/HttpSyntax.hpp"
#include "engine/net/RequestError.hpp"

#include <algorithm>
#include <cctype>

namespace engine::net {

namespace {

[[noreturn]] void malformed(const std::string& why) {
    throw RequestError(RequestError::Kind::BadReply, "Malformed reply: " + why);
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void ReplyParser::feed(std::string_view bytes) {
    if (done())
        return;
    input_.append(bytes);
    // The empty loop body lets step run until it reports that more input is needed or the reply is
    // done.
    while (step()) {
    }
    // Counts the bytes taken plus those still buffered, so a head line that never ends is refused
    // once it passes the cap. A done reply's extra bytes are not counted.
    if (!done() && consumed_ + (input_.size() - offset_) > maxBytes_)
        tooLarge();
    input_.erase(0, offset_);
    offset_ = 0;
}

void ReplyParser::finish() {
    // Only a body framed by the connection's end is completed by closing; every other unfinished
    // state is a cut-short reply.
    if (state_ == State::UntilClose)
        state_ = State::Done;
    if (!done())
        malformed("the connection closed before the reply was complete");
}

bool ReplyParser::step() {
    switch (state_) {
    case State::StatusLine:
    case State::Headers:
    case State::ChunkSize:
    case State::ChunkEnd:
    case State::Trailers: {
        const auto line = takeLine();
        if (!line)
            return false;
        if (state_ == State::StatusLine) {
            readStatusLine(*line);
        } else if (state_ == State::Headers) {
            if (line->empty())
                startBody();
            else
                readHeader(*line);
        } else if (state_ == State::ChunkSize) {
            readChunkSize(*line);
        } else if (state_ == State::ChunkEnd) {
            if (!line->empty())
                malformed("chunk data longer than its size");
            state_ = State::ChunkSize;
        } else if (line->empty()) {
            state_ = State::Done;
        }
        return !done();
    }
    case State::Body:
    case State::ChunkData:
    case State::UntilClose: {
        const std::size_t available = input_.size() - offset_;
        if (available == 0)
            return false;
        // A fixed-length body or chunk takes at most its remaining bytes, leaving the rest in the
        // buffer for the next state.
        takeBody(state_ == State::UntilClose ? available : std::min(available, remaining_));
        return !done();
    }
    case State::Done:
        return false;
    }
    return false;
}

std::optional<std::string_view> ReplyParser::takeLine() {
    const std::size_t end = input_.find('\n', offset_);
    if (end == std::string::npos)
        return std::nullopt;
    std::string_view line(input_.data() + offset_, end - offset_);
    consumed_ += end + 1 - offset_;
    offset_ = end + 1;
    // A bare LF is accepted as a line end as well as CRLF.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.find_first_of(std::string_view("\r\0", 2)) != std::string_view::npos)
        malformed("a stray CR or NUL in the head");
    return line;
}

void ReplyParser::readStatusLine(std::string_view line) {
    // "HTTP/1.x SSS[ reason]"
    const bool shaped =
        line.size() >= 12 && line.substr(0, 7) == "HTTP/1." &&
        std::isdigit(static_cast<unsigned char>(line[7])) && line[8] == ' ' &&
        std::all_of(line.begin() + 9, line.begin() + 12, [](unsigned char c) { return std::isdigit(c); }) &&
        (line.size() == 12 || line[12] == ' ');
    if (!shaped)
        malformed("bad status line");
    // "HTTP/1.1 404 Not Found" gives 4*100+0*10+4 = 404. "HTTP/1.1 099" passes the shape check but
    // is refused as under 100.
    reply_.status = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    if (reply_.status < 100)
        malformed("bad status " + std::string(line.substr(9, 3)));
    state_ = State::Headers;
}

void ReplyParser::readHeader(std::string_view line) {
    const std::size_t colon = line.find(':');
    const std::string_view name = line.substr(0, colon);
    if (colon == std::string_view::npos || !isToken(name))
        malformed("bad header line");
    const std::string_view value = trimmed(line.substr(colon + 1));
    const std::string key = lowerCase(name);
    if (key == "content-length") {
        if (value.empty() ||
            !std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); }))
            malformed("bad Content-Length");
        std::size_t length = 0;
        for (const char c : value) {
            // Checking after every digit stops at the first value over the cap: with a cap of
            // 1000, the digits "99999" fail at 9999.
            length = length * 10 + static_cast<std::size_t>(c - '0');
            if (length > maxBytes_)
                tooLarge();
        }
        if (contentLength_ && *contentLength_ != length)
            malformed("conflicting Content-Length headers");
        contentLength_ = length;
    } else if (key == "transfer-encoding") {
        // A second Transfer-Encoding header fails, and so does any coding other than chunked
        // alone, such as "gzip, chunked".
        if (lowerCase(value) != "chunked" || chunked_)
            malformed("unsupported transfer coding \"" + std::string(value) + "\"");
        chunked_ = true;
    }
    reply_.headers.emplace_back(std::string(name), std::string(value));
}

void ReplyParser::startBody() {
    const int status = reply_.status;
    // 1xx, 204 and 304 replies have no body, whatever their headers say. Chunked framing takes
    // precedence over Content-Length when both are given.
    if (status < 200 || status == 204 || status == 304) {
        state_ = State::Done;
    } else if (chunked_) {
        state_ = State::ChunkSize;
    } else if (contentLength_) {
        if (consumed_ + *contentLength_ > maxBytes_)
            tooLarge();
        remaining_ = *contentLength_;
        state_ = remaining_ == 0 ? State::Done : State::Body;
    } else {
        // With neither framing, the body runs to the connection's end and is completed only by
        // finish.
        state_ = State::UntilClose;
    }
}

void ReplyParser::readChunkSize(std::string_view line) {
    std::size_t i = 0;
    std::size_t size = 0;
    for (; i < line.size() && hexDigit(line[i]) >= 0; ++i) {
        size = size * 16 + static_cast<std::size_t>(hexDigit(line[i]));
        if (size > maxBytes_)
            tooLarge();
    }
    // After the hex digits only blanks or a ';' extension may follow: "1a;x=y" is 26 bytes, and
    // "1g" is refused.
    const std::string_view rest = trimmed(line.substr(i));
    if (i == 0 || (!rest.empty() && rest.front() != ';'))
        malformed("bad chunk size line");
    if (consumed_ + size > maxBytes_)
        tooLarge();
    remaining_ = size;
    // A zero-size chunk ends the data; trailer lines then follow up to an empty line.
    state_ = size == 0 ? State::Trailers : State::ChunkData;
}

void ReplyParser::takeBody(std::size_t count) {
    reply_.body.append(input_, offset_, count);
    offset_ += count;
    consumed_ += count;
    if (state_ == State::UntilClose)
        return;
    remaining_ -= count;
    if (remaining_ == 0)
        state_ = state_ == State::Body ? State::Done : State::ChunkEnd;
}

void ReplyParser::tooLarge() const {
    throw RequestError(RequestError::Kind::TooLarge,
                       "Reply larger than " + std::to_string(maxBytes_) + " bytes refused");
}

} // namespace engine::net
