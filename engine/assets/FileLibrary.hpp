#pragma once

#include "engine/assets/Library.hpp"

#include <string>
#include <vector>

namespace engine {

/// A library of loose files below the asset root, described by a JSON manifest (format in README.md):
///   {"name": "default", "assets": [{"id": "...", "path": "...", "type": "image"}, ...]}
/// An entry with "embedded": true and no "path" takes its bytes from the table carried in the program
/// (engine::findEmbedded). Paths are relative to the root and may not leave it. The manifest is read when
/// the library starts loading, so a missing or malformed manifest is a failure of that load. Each file is
/// read under the limit of its kind (maxAssetBytes; the manifest as a text): a larger one fails the load.
class FileLibrary : public Library {
public:
    FileLibrary(std::string name, std::string manifestPath, std::string rootPath);

    const std::string& manifestPath() const { return manifestPath_; }
    const std::string& rootPath() const { return rootPath_; }

protected:
    std::vector<Entry> open() override;
    std::shared_ptr<const AssetBytes> read(std::size_t index) override;

private:
    struct Source {
        std::string path; // empty for embedded bytes
        bool embedded = false;
    };

    std::string manifestPath_;
    std::string rootPath_;
    std::vector<Entry> entries_;
    std::vector<Source> sources_;
};

} // namespace engine
