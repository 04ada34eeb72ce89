#pragma once

#include "engine/assets/Library.hpp"
#include "engine/assets/PackManifest.hpp"
#include "engine/data/RegularFile.hpp"

#include <string>

namespace engine {

/// A packed bundle: every asset is the slice [position, position + length) of one pack file. The pack
/// file is opened when the library starts loading, as data::RegularFile opens files (never waiting on
/// what is no regular file), and the slices are read through that one descriptor. A missing file, one
/// that cannot be opened (the system's reason in the message) or is no regular file, one shorter than the
/// end of its last slice, or a slice longer than its kind allows (maxAssetBytes), fails that load before
/// anything is read. Bytes before the first slice (our header) and padding between slices are not looked at.
class PackLibrary : public Library {
public:
    /// `rootPath` is the registry's root; the manifest's own root, when it has one, takes its place.
    PackLibrary(std::string name, PackManifest manifest, const std::string& rootPath);

    /// The pack file: the root followed by the manifest's pack path.
    const std::string& packPath() const { return packPath_; }
    const PackManifest& manifest() const { return manifest_; }

protected:
    std::vector<Entry> open() override;
    std::shared_ptr<const AssetBytes> read(std::size_t index) override;
    void close() override;

private:
    PackManifest manifest_;
    std::string packPath_;
    data::RegularFile pack_;
};

} // namespace engine
