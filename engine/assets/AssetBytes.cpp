/*
 * data_ points into owned_ or at outside bytes; owned_ is declared first, so its buffer exists
 * then.
 */
#include "engine/assets/AssetBytes.hpp"

#include <utility>

namespace engine {

AssetBytes::AssetBytes(std::vector<std::uint8_t> owned)
    : owned_(std::move(owned)), data_(owned_.data()), size_(owned_.size()) {}

AssetBytes::AssetBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

} // namespace engine
