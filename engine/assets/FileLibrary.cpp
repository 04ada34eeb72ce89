/*
 * Reads a JSON manifest into a list of entries and a parallel list of sources (a file path or the
 * embedded flag), then reads each entry's bytes by index. open() validates every record before any
 * asset is read. read() gets the index from Library, and that index is the same in both lists.
 */
#include "engine/assets/FileLibrary.hpp"

#include "engine/Embedded.hpp"
#include "engine/assets/AssetPath.hpp"
#include "engine/data/WholeFile.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace engine {

FileLibrary::FileLibrary(std::string name, std::string manifestPath, std::string rootPath)
    : Library(std::move(name)), manifestPath_(std::move(manifestPath)),
      rootPath_(normaliseRootPath(std::move(rootPath))) {}

std::vector<Library::Entry> FileLibrary::open() {
    // These are cleared first so that a load started again after a failure keeps nothing from an
    // earlier manifest.
    entries_.clear();
    sources_.clear();
    const auto raw = data::readWholeFile(manifestPath_, maxAssetBytes(AssetType::Text), "manifest");
    const std::string what = "Manifest " + manifestPath_;
    // The manifest is parsed without exceptions; malformed text comes back as a discarded value,
    // which is checked next.
    const auto manifest = nlohmann::json::parse(raw.begin(), raw.end(), nullptr, false);
    if (manifest.is_discarded())
        throw std::runtime_error(what + " is not valid JSON");
    if (!manifest.is_object() || !manifest.contains("assets") || !manifest["assets"].is_array())
        throw std::runtime_error(what + " has no \"assets\" list");

    std::size_t n = 0;
    for (const auto& record : manifest["assets"]) {
        // Records are counted from 0, so the third record is called "asset 2" in messages.
        const std::string where = what + ", asset " + std::to_string(n++);
        if (!record.is_object())
            throw std::runtime_error(where + " is not an object");
        // A field set to null counts as absent, so "embedded": null is the same as no "embedded".
        const auto field = [&](const char* key) -> const nlohmann::json* {
            const auto it = record.find(key);
            return it == record.end() || it->is_null() ? nullptr : &*it;
        };
        const auto* id = field("id");
        const auto* type = field("type");
        const auto* path = field("path");
        const auto* embedded = field("embedded");
        if (!id || !id->is_string() || id->get_ref<const std::string&>().empty())
            throw std::runtime_error(where + " has no \"id\"");
        const std::string& idText = id->get_ref<const std::string&>();
        const auto assetType =
            type && type->is_string() ? assetTypeFromName(type->get<std::string>()) : std::nullopt;
        if (!assetType)
            throw std::runtime_error(where + " (\"" + idText + "\") has no known \"type\"");
        if (embedded && !embedded->is_boolean())
            throw std::runtime_error(where + " (\"" + idText + "\"): \"embedded\" is not true or false");
        Source source;
        // An absent or false "embedded" means a file. Only true takes the embedded bytes, and then
        // a "path" is an error.
        source.embedded = embedded && embedded->get<bool>();
        if (source.embedded) {
            if (path)
                throw std::runtime_error(where + " (\"" + idText + "\") is embedded and has a \"path\"");
        } else {
            if (!path || !path->is_string())
                throw std::runtime_error(where + " (\"" + idText + "\") has no \"path\"");
            source.path = path->get<std::string>();
            // The path is checked here, so a bad path fails the whole open() before any file is
            // read.
            checkPathBelowRoot(source.path, where);
        }
        // Both lists grow together, so one index names an entry and its source. Duplicate ids are
        // refused later, in Library::beginLoad().
        entries_.push_back({idText, *assetType});
        sources_.push_back(std::move(source));
    }
    return entries_;
}

std::shared_ptr<const AssetBytes> FileLibrary::read(std::size_t index) {
    const Entry& entry = entries_.at(index);
    const Source& source = sources_.at(index);
    if (source.embedded) {
        // Embedded bytes are found by the asset id, not by a path.
        const EmbeddedBlob* blob = findEmbedded(entry.id);
        if (!blob)
            throw std::runtime_error("No bytes carried in the program for asset \"" + entry.id + "\"");
        return std::make_shared<const AssetBytes>(blob->data, blob->size);
    }
    // The limit is that of the entry's type: a 5 MiB text fails, while a 5 MiB image is read.
    return std::make_shared<const AssetBytes>(data::readWholeFile(
        rootPath_ + source.path, maxAssetBytes(entry.type), "asset \"" + entry.id + "\""));
}

} // namespace engine
