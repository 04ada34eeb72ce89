#pragma once

#include "engine/Graphic.hpp"
#include "engine/Image.hpp"
#include "engine/assets/AssetBytes.hpp"
#include "engine/assets/AssetType.hpp"
#include "engine/assets/Library.hpp"
#include "engine/assets/Pending.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

/// Assets by id over named libraries. An id "name:rest" names the asset "rest" of library "name"; an id
/// without a prefix names an asset of library "default". Libraries load on request, pumped on the main
/// thread: poll(), which the host calls once per frame, reads assets up to a byte budget (at least one
/// asset per call) and delivers every progress, completion and failure of the loads from there.
/// A library is loaded at most once; asking again returns the same pending result.
class AssetRegistry {
public:
    using PendingLibrary = Pending<Library>;

    /// The root from a start-up configuration record: its field "rootPath" as text with "/" appended
    /// unless it ends in one; "./" when the record is null or lacks the field (or the field is empty).
    static std::string rootPathFrom(const nlohmann::json& config);

    explicit AssetRegistry(std::string rootPath = "./");
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    /// Always ends in "/".
    const std::string& rootPath() const { return rootPath_; }

    // --- libraries ---
    /// Registers `library` under its name. Throws std::invalid_argument when that name is taken.
    void addLibrary(std::shared_ptr<Library> library);
    /// The library of that name (loaded or not), or nullptr.
    std::shared_ptr<Library> library(std::string_view name) const;

    /// Starts loading the library `name`, or returns the load already asked for. An unknown name gives a
    /// result that has already failed.
    std::shared_ptr<PendingLibrary> loadLibrary(const std::string& name);
    /// Advances the loads; main thread, once per frame. Does nothing when called from a load's callback.
    void poll();
    bool loading() const { return !queue_.empty(); }
    /// Polls until `pending` settles (for tools and tests that load before anything is shown). Throws
    /// std::runtime_error with the load's error, after `what`, when it failed.
    void finish(const PendingLibrary& pending, std::string_view what = "asset library");
    /// Bytes read per poll() before it stops (it always reads at least one asset).
    void setLoadBudget(std::size_t bytesPerPoll) { budget_ = bytesPerPoll; }

    // --- fonts carried in the program ---
    /// Registers font bytes that live as long as the program; `id` is then answered by font().
    void registerFont(std::string id, const std::uint8_t* data, std::size_t size);
    /// Registers font bytes read elsewhere (a font file outside every library); `id` is then answered by
    /// font().
    void registerFont(std::string id, std::shared_ptr<const AssetBytes> bytes);

    // --- assets by id; each accessor throws std::runtime_error naming the id when it cannot answer ---
    /// Whether the asset is available now (its library has loaded), of `type` when given.
    bool exists(std::string_view id, std::optional<AssetType> type = std::nullopt) const;
    std::string text(std::string_view id) const;
    std::shared_ptr<const AssetBytes> bytes(std::string_view id) const;
    /// Decoded once, when the library loaded; every call returns the same image.
    std::shared_ptr<Image> image(std::string_view id) const;
    /// The image cut into frames of `frameWidth` × `frameHeight` (0 = the whole image), shared by every
    /// caller that asks for the same id and frame size, so sprites of one kind share their alpha masks.
    std::shared_ptr<Graphic> graphic(std::string_view id, int frameWidth = 0, int frameHeight = 0);
    /// A font carried in the program, or a font asset of a library.
    std::shared_ptr<const AssetBytes> font(std::string_view id) const;
    /// Ids of the loaded assets (and fonts carried in the program), prefixed with "name:" outside
    /// the default library.
    std::vector<std::string> list(std::optional<AssetType> type = std::nullopt) const;

private:
    struct Job {
        std::shared_ptr<Library> library;
        std::shared_ptr<PendingLibrary> pending;
        bool started = false;
    };

    const Library& owner(std::string_view id, std::string_view& local) const;

    std::string rootPath_;
    std::size_t budget_ = 1u << 20;
    bool polling_ = false;
    std::map<std::string, std::shared_ptr<Library>, std::less<>> libraries_;
    std::map<std::string, std::shared_ptr<PendingLibrary>, std::less<>> loads_;
    std::deque<Job> queue_;
    std::map<std::string, std::shared_ptr<const AssetBytes>, std::less<>> fonts_;
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<Graphic>> graphics_;
};

/// Start-up load: registers the library `name` described by the manifest at root + `manifest` (unless a
/// library of that name is registered already) and starts loading it. The caller reports the result's
/// progress on its loading screen.
std::shared_ptr<Pending<Library>> loadManifestLibrary(AssetRegistry& registry,
                                                      const std::string& name = "default",
                                                      const std::string& manifest = "manifest/default.json");

} // namespace engine
