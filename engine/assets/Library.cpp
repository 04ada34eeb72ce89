/*
 * Keeps a library's assets and drives its load one asset at a time. beginLoad() asks the subclass
 * for its entries. loadNext() reads, decodes or checks and stores them in order. finishLoad()
 * marks the library loaded, and abandonLoad() drops what was read. Every accessor answers only
 * once loaded_ is set, so a library in the middle of a load looks empty.
 */
#include "engine/assets/Library.hpp"

#include "engine/ImageIO.hpp"
#include "engine/assets/AudioCheck.hpp"

#include <stdexcept>
#include <utility>

namespace engine {

Library::Library(std::string name) : name_(std::move(name)) {}

Library::~Library() = default;

bool Library::has(std::string_view id, std::optional<AssetType> type) const {
    const auto it = index_.find(std::string(id));
    return loaded_ && it != index_.end() && (!type || assets_[it->second].type == *type);
}

std::optional<AssetType> Library::typeOf(std::string_view id) const {
    const auto it = index_.find(std::string(id));
    if (!loaded_ || it == index_.end())
        return std::nullopt;
    return assets_[it->second].type;
}

std::vector<std::string> Library::ids(std::optional<AssetType> type) const {
    std::vector<std::string> out;
    if (!loaded_)
        return out;
    for (const auto& asset : assets_)
        if (!type || asset.type == *type)
            out.push_back(asset.id);
    return out;
}

const Library::Stored& Library::find(std::string_view id, std::optional<AssetType> type) const {
    const auto where = [&] { return "\"" + std::string(id) + "\" in library \"" + name_ + "\""; };
    if (!loaded_)
        throw std::runtime_error("Cannot get asset " + where() + ": the library is not loaded");
    const auto it = index_.find(std::string(id));
    if (it == index_.end())
        throw std::runtime_error("There is no asset " + where());
    const Stored& asset = assets_[it->second];
    if (type && asset.type != *type)
        throw std::runtime_error("Asset " + where() + " is " + assetTypeName(asset.type) + ", not " +
                                 assetTypeName(*type));
    return asset;
}

std::shared_ptr<const AssetBytes> Library::bytes(std::string_view id) const {
    return find(id, {}).bytes;
}

std::string Library::text(std::string_view id) const {
    // Returns a copy of the text, independent of the stored bytes.
    return std::string(find(id, AssetType::Text).bytes->text());
}

std::shared_ptr<Image> Library::image(std::string_view id) const {
    return find(id, AssetType::Image).image;
}

std::shared_ptr<const AssetBytes> Library::font(std::string_view id) const {
    return find(id, AssetType::Font).bytes;
}

void Library::beginLoad() {
    pending_ = open();
    next_ = 0;
    assets_.clear();
    index_.clear();
    // index_ is used here only to find a duplicate id and is then cleared, because loadNext()
    // rebuilds it with positions in assets_ as each asset is stored.
    for (std::size_t i = 0; i < pending_.size(); ++i)
        if (!index_.emplace(pending_[i].id, i).second)
            throw std::runtime_error("Library \"" + name_ + "\" lists the asset \"" + pending_[i].id +
                                     "\" twice");
    index_.clear();
}

std::size_t Library::loadNext() {
    // Called only while next_ < pending_.size(): poll() checks loadDone() after beginLoad() and
    // after each read.
    const Entry& entry = pending_[next_];
    Stored stored{entry.id, entry.type, read(next_), nullptr};
    if (!stored.bytes)
        throw std::runtime_error("No bytes for asset \"" + entry.id + "\"");
    // A decode or check failure throws before anything is stored or next_ moves, so loadedCount()
    // counts only stored assets.
    if (entry.type == AssetType::Image)
        stored.image = decodeImage(stored.bytes->data(), stored.bytes->size(), entry.id);
    else if (entry.type == AssetType::Sound || entry.type == AssetType::Music)
        checkAudio(*stored.bytes, entry.id);
    const std::size_t size = stored.bytes->size();
    index_.emplace(entry.id, assets_.size());
    assets_.push_back(std::move(stored));
    ++next_;
    // This size is what poll() charges against its budget.
    return size;
}

void Library::finishLoad() {
    close();
    // Clearing pending_ leaves loadDone() true and totalCount() at 0.
    pending_.clear();
    loaded_ = true;
}

void Library::abandonLoad() {
    // loaded_ is not touched, so a library whose first load failed stays unloaded.
    close();
    pending_.clear();
    next_ = 0;
    assets_.clear();
    index_.clear();
}

} // namespace engine
