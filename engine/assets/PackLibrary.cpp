#include "engine/assets/PackLibrary.hpp"

#include "engine/assets/AssetPath.hpp"
#include "engine/data/WholeFile.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace engine {

PackLibrary::PackLibrary(std::string name, PackManifest manifest, const std::string& rootPath)
    : Library(std::move(name)), manifest_(std::move(manifest)) {
    checkPathBelowRoot(manifest_.packPath, "Pack library \"" + this->name() + "\"");
    packPath_ = manifest_.rootPath.value_or(normaliseRootPath(rootPath)) + manifest_.packPath;
}

std::vector<Library::Entry> PackLibrary::open() {
    pack_.close();
    pack_.clear();
    // Only a regular file: opening a FIFO would wait for a writer that never comes.
    std::error_code statusError;
    const auto status = std::filesystem::status(packPath_, statusError);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw std::runtime_error("Pack file " + packPath_ + " is not a regular file");
    pack_.open(packPath_, std::ios::binary | std::ios::ate);
    if (!pack_)
        throw std::runtime_error("Pack file " + packPath_ + " is missing or cannot be opened");
    const std::streamoff size = pack_.tellg();
    if (size < 0)
        throw std::runtime_error("Pack file " + packPath_ + " cannot be read");
    std::uint64_t needed = 0;
    std::vector<Entry> entries;
    for (const auto& asset : manifest_.assets) {
        // Each slot is read whole: one larger than its kind may be is refused before anything is read.
        if (asset.length > maxAssetBytes(asset.type))
            throw std::runtime_error("Pack file " + packPath_ + ": asset \"" + asset.id + "\" is " +
                                     std::to_string(asset.length) + " bytes, more than the " +
                                     data::byteSizeText(maxAssetBytes(asset.type)) +
                                     " allowed for its kind (" + assetTypeName(asset.type) + ")");
        needed = std::max(needed, asset.position + asset.length);
        entries.push_back({asset.id, asset.type});
    }
    if (static_cast<std::uint64_t>(size) < needed)
        throw std::runtime_error("Pack file " + packPath_ + " is short: " + std::to_string(size) +
                                 " bytes, its table needs " + std::to_string(needed));
    return entries;
}

std::shared_ptr<const AssetBytes> PackLibrary::read(std::size_t index) {
    const PackAsset& asset = manifest_.assets.at(index);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(asset.length));
    pack_.seekg(static_cast<std::streamoff>(asset.position));
    if (!pack_ ||
        !pack_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(asset.length)))
        throw std::runtime_error("Pack file " + packPath_ + " ended inside asset \"" + asset.id + "\"");
    return std::make_shared<const AssetBytes>(std::move(bytes));
}

void PackLibrary::close() {
    pack_.close();
}

} // namespace engine
