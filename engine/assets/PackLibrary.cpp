/*
 * Serves a library from one pack file whose table of ids, types, positions and lengths comes with
 * the manifest. The constructor fixes the pack's path. open() opens the file and checks the whole
 * table against the limit of each kind and against the file size. read() reads one slot, and
 * close() releases the handle.
 */
#include "engine/assets/PackLibrary.hpp"

#include "engine/assets/AssetPath.hpp"
#include "engine/data/WholeFile.hpp"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace engine {

PackLibrary::PackLibrary(std::string name, PackManifest manifest, const std::string& rootPath)
    : Library(std::move(name)), manifest_(std::move(manifest)) {
    // The path is refused at construction, so a pack path that leaves the root never reaches
    // open().
    checkPathBelowRoot(manifest_.packPath, "Pack library \"" + this->name() + "\"");
    // A root in the manifest, when present, is used as it stands in place of the root passed in;
    // only the passed root is normalised.
    packPath_ = manifest_.rootPath.value_or(normaliseRootPath(rootPath)) + manifest_.packPath;
}

std::vector<Library::Entry> PackLibrary::open() {
    // Any handle from an earlier attempt is released before the file is opened again.
    pack_.close();
    // Opened without waiting and judged by what was opened: nothing put at the path meanwhile can hold
    // the load (a FIFO would wait for a writer that never comes).
    try {
        pack_ = data::RegularFile::open(packPath_, "pack file");
    } catch (const data::NotARegularFile&) {
        throw std::runtime_error("Pack file " + packPath_ + " is not a regular file");
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::no_such_file_or_directory)
            throw std::runtime_error("Pack file " + packPath_ + " is missing");
        throw std::runtime_error("Pack file " + packPath_ + " cannot be opened: " + error.code().message());
    }
    const std::uint64_t size = pack_.size();
    std::uint64_t needed = 0;
    std::vector<Entry> entries;
    for (const auto& asset : manifest_.assets) {
        // Each slot is read whole: one larger than its kind may be is refused before anything is read.
        if (asset.length > maxAssetBytes(asset.type))
            throw std::runtime_error("Pack file " + packPath_ + ": asset \"" + asset.id + "\" is " +
                                     std::to_string(asset.length) + " bytes, more than the " +
                                     data::byteSizeText(maxAssetBytes(asset.type)) +
                                     " allowed for its kind (" + assetTypeName(asset.type) + ")");
        // The file must reach the furthest end of any slot. Slots (0, 100) and (100, 50) need 150
        // bytes, so a 120-byte pack fails below before any asset is read.
        needed = std::max(needed, asset.position + asset.length);
        entries.push_back({asset.id, asset.type});
    }
    if (size < needed)
        throw std::runtime_error("Pack file " + packPath_ + " is short: " + std::to_string(size) +
                                 " bytes, its table needs " + std::to_string(needed));
    return entries;
}

std::shared_ptr<const AssetBytes> PackLibrary::read(std::size_t index) {
    const PackAsset& asset = manifest_.assets.at(index);
    // The buffer is sized from the table; if the file shrank after open(), the read comes back
    // short and is reported below.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(asset.length));
    std::size_t got = 0;
    try {
        got = pack_.readAt(asset.position, bytes.data(), bytes.size());
    } catch (const std::system_error& error) {
        throw std::runtime_error("Pack file " + packPath_ + " cannot be read at asset \"" + asset.id +
                                 "\": " + error.code().message());
    }
    if (got < bytes.size())
        throw std::runtime_error("Pack file " + packPath_ + " ended inside asset \"" + asset.id + "\"");
    return std::make_shared<const AssetBytes>(std::move(bytes));
}

void PackLibrary::close() {
    pack_.close();
}

} // namespace engine
