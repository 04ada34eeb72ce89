#pragma once

#include "engine/net/HttpReply.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

/// Reads an HTTP/1.x reply handed over bit by bit as it arrives: status line, headers, then a body framed
/// by Content-Length, by chunked transfer coding or by the end of the connection (none after 1xx, 204 and
/// 304). Anything malformed fails with RequestError kind BadReply; a reply whose bytes as received (or
/// whose announced length) exceed the cap fails with kind TooLarge before it is stored. Bytes after the
/// end of the reply are ignored.
class ReplyParser {
public:
    explicit ReplyParser(std::size_t maxBytes) : maxBytes_(maxBytes) {}

    void feed(std::string_view bytes);
    /// The connection ended: completes a body read to the end of the connection; fails when the reply
    /// was cut short.
    void finish();

    bool headComplete() const { return state_ != State::StatusLine && state_ != State::Headers; }
    bool done() const { return state_ == State::Done; }
    int status() const { return reply_.status; }
    /// The reply, once done().
    HttpReply take() { return std::move(reply_); }

private:
    enum class State {
        StatusLine,
        Headers,
        Body,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailers,
        UntilClose,
        Done
    };

    /// Works through the buffered input; false when more is needed.
    bool step();
    std::optional<std::string_view> takeLine();
    void readStatusLine(std::string_view line);
    void readHeader(std::string_view line);
    void startBody();
    void readChunkSize(std::string_view line);
    void takeBody(std::size_t count);
    [[noreturn]] void tooLarge() const;

    std::size_t maxBytes_;
    State state_ = State::StatusLine;
    std::string input_;
    std::size_t offset_ = 0;
    std::size_t consumed_ = 0;
    std::size_t remaining_ = 0;
    std::optional<std::size_t> contentLength_;
    bool chunked_ = false;
    HttpReply reply_;
};

} // namespace engine::net
