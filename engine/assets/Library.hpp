#pragma once

#include "engine/Image.hpp"
#include "engine/assets/AssetBytes.hpp"
#include "engine/assets/AssetType.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetRegistry;

/// A named set of assets that loads as a whole. Subclasses say which assets there are (`open`) and read
/// one asset's bytes (`read`); the base keeps them, decodes each image once and checks that each sound and
/// music track opens with its decoder (checkAudio), when it loads, so a broken image, sound or track
/// fails the load instead of the game. Loading is driven by AssetRegistry::poll() on the main thread, one
/// asset at a time; accessors answer only once the library has loaded.
class Library {
public:
    explicit Library(std::string name);
    virtual ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    const std::string& name() const { return name_; }
    bool loaded() const { return loaded_; }

    /// Whether the loaded library holds `id` (of `type`, when given).
    bool has(std::string_view id, std::optional<AssetType> type = std::nullopt) const;
    std::optional<AssetType> typeOf(std::string_view id) const;
    /// Ids in the order the library lists them.
    std::vector<std::string> ids(std::optional<AssetType> type = std::nullopt) const;

    // Typed access; each throws std::runtime_error naming the id when the asset is absent or of another type.
    std::shared_ptr<const AssetBytes> bytes(std::string_view id) const;
    std::string text(std::string_view id) const;
    std::shared_ptr<Image> image(std::string_view id) const;
    std::shared_ptr<const AssetBytes> font(std::string_view id) const;

protected:
    struct Entry {
        std::string id;
        AssetType type;
    };

    /// Called once when loading starts: the assets to load, in order. Throws std::runtime_error when the
    /// library cannot be read (missing manifest, missing or short pack file, ...).
    virtual std::vector<Entry> open() = 0;
    /// The bytes of entry `index` of what open() returned. Throws std::runtime_error on failure.
    virtual std::shared_ptr<const AssetBytes> read(std::size_t index) = 0;
    /// Called once after the last asset was read or after a failure.
    virtual void close() {}

private:
    friend class AssetRegistry;

    struct Stored {
        std::string id;
        AssetType type;
        std::shared_ptr<const AssetBytes> bytes;
        std::shared_ptr<Image> image;
    };

    // Loading steps, called by AssetRegistry::poll(). Failures throw; abandonLoad() then drops what was read.
    void beginLoad();
    std::size_t loadNext(); // bytes read
    bool loadDone() const { return next_ >= pending_.size(); }
    void finishLoad();
    void abandonLoad();
    std::size_t loadedCount() const { return next_; }
    std::size_t totalCount() const { return pending_.size(); }

    const Stored& find(std::string_view id, std::optional<AssetType> type) const;

    std::string name_;
    bool loaded_ = false;
    std::vector<Entry> pending_;
    std::size_t next_ = 0;
    std::vector<Stored> assets_;
    std::unordered_map<std::string, std::size_t> index_;
};

} // namespace engine
