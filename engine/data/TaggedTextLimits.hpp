#pragma once

#include <cstddef>

namespace engine::data {

/// Bounds on tagged value text, so that hostile text cannot exhaust the stack or memory.
struct TaggedTextLimits {
    std::size_t maxLength = 4u << 20;     // characters of the whole text
    std::size_t maxDepth = 64;            // nested records and lists
    std::size_t maxValues = 1u << 20;     // values of every kind, keys included
    std::size_t maxTextBytes = 16u << 20; // decoded text, back-references counted at every use
};

} // namespace engine::data
