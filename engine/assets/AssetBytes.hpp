#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

/// The raw bytes of an asset: either owned (read from a file or a pack) or a view of bytes carried in the
/// program, which live as long as the program and are never copied. Shared as shared_ptr<const AssetBytes>,
/// so whoever plays or decodes them keeps them alive.
class AssetBytes {
public:
    explicit AssetBytes(std::vector<std::uint8_t> owned);
    /// A view; `data` must outlive every holder (bytes carried in the program do).
    AssetBytes(const std::uint8_t* data, std::size_t size);

    AssetBytes(const AssetBytes&) = delete;
    AssetBytes& operator=(const AssetBytes&) = delete;

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::string_view text() const { return {reinterpret_cast<const char*>(data_), size_}; }

private:
    std::vector<std::uint8_t> owned_;
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace engine
