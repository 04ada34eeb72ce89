#pragma once

#include "GameFolder.hpp"

#include "engine/assets/AssetRegistry.hpp"
#include "engine/assets/FileLibrary.hpp"
#include "engine/assets/Library.hpp"
#include "engine/data/WholeFile.hpp"

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

/// A library whose assets are given in code: texts as strings, other assets as files of the game folder.
class MemoryLibrary : public engine::Library {
public:
    explicit MemoryLibrary(std::string name = "default") : engine::Library(std::move(name)) {}

    MemoryLibrary& text(std::string id, const std::string& content) {
        return add(std::move(id), engine::AssetType::Text, {content.begin(), content.end()});
    }
    /// An asset read from the game folder's file `<id>`.
    MemoryLibrary& file(std::string id, engine::AssetType type) {
        auto bytes = engine::data::readWholeFile(gameRoot() + id, engine::maxAssetBytes(type), id);
        return add(std::move(id), type, std::move(bytes));
    }

    /// An asset of `type` whose bytes are given (an image made in the test, say).
    MemoryLibrary& data(std::string id, engine::AssetType type, const std::string& bytes) {
        return add(std::move(id), type, {bytes.begin(), bytes.end()});
    }

    /// Registers the library with `registry` and loads it at once.
    static void install(engine::AssetRegistry& registry, std::shared_ptr<MemoryLibrary> library) {
        const std::string name = library->name();
        registry.addLibrary(std::move(library));
        registry.loadLibrary(name);
        while (registry.loading())
            registry.poll();
    }

protected:
    std::vector<Entry> open() override {
        std::vector<Entry> out;
        for (const auto& item : items_)
            out.push_back(item.entry);
        return out;
    }
    std::shared_ptr<const engine::AssetBytes> read(std::size_t index) override {
        return std::make_shared<const engine::AssetBytes>(items_[index].bytes);
    }

private:
    // Built in place: g++ 12 at -O3 takes a moved-from braced temporary's string for uninitialised.
    MemoryLibrary& add(std::string id, engine::AssetType type, std::vector<std::uint8_t> bytes) {
        Item& item = items_.emplace_back();
        item.entry.id = std::move(id);
        item.entry.type = type;
        item.bytes = std::move(bytes);
        return *this;
    }

    struct Item {
        Entry entry;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Item> items_;
};

} // namespace testsupport
