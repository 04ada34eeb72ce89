/*
 * Keeps the named libraries, the queue of library loads and the fonts registered by the program,
 * and answers asset ids by splitting them into a library name and a local id. loadLibrary()
 * records one pending result per library name and queues a job for it. poll() drives the queued
 * jobs through Library's beginLoad, loadNext and then finishLoad or abandonLoad, and settles each
 * pending result. Accessors check the fonts registered here first, so a registered font id hides a
 * library asset with the same id.
 */
#include "engine/assets/AssetRegistry.hpp"

#include "engine/assets/AssetPath.hpp"
#include "engine/assets/FileLibrary.hpp"

#include <stdexcept>
#include <utility>

namespace engine {

std::string AssetRegistry::rootPathFrom(const nlohmann::json& config) {
    if (!config.is_object())
        return "./";
    const auto it = config.find("rootPath");
    if (it == config.end() || it->is_null())
        return "./";
    // A string is used as it is; any other value becomes its JSON text, so {"rootPath": 7} gives
    // "7/".
    return normaliseRootPath(it->is_string() ? it->get<std::string>() : it->dump());
}

AssetRegistry::AssetRegistry(std::string rootPath) : rootPath_(normaliseRootPath(std::move(rootPath))) {}

void AssetRegistry::addLibrary(std::shared_ptr<Library> library) {
    if (!library)
        throw std::invalid_argument("Cannot register a null library");
    // The name is copied before the pointer is moved into the map, so the messages below can still
    // use it. A ':' is refused because it separates the library name from the local id in an asset
    // id.
    const std::string name = library->name();
    if (name.empty() || name.find(':') != std::string::npos)
        throw std::invalid_argument("\"" + name + "\" cannot name a library");
    if (!libraries_.emplace(name, std::move(library)).second)
        throw std::invalid_argument("A library named \"" + name + "\" is registered already");
}

std::shared_ptr<Library> AssetRegistry::library(std::string_view name) const {
    const auto it = libraries_.find(name);
    return it == libraries_.end() ? nullptr : it->second;
}

std::shared_ptr<AssetRegistry::PendingLibrary> AssetRegistry::loadLibrary(const std::string& name) {
    // Loads are keyed by name and never removed. A second request, even after the load failed or
    // completed, gets the same result and does not load again.
    if (const auto it = loads_.find(name); it != loads_.end())
        return it->second;
    auto pending = std::make_shared<PendingLibrary>();
    auto lib = library(name);
    // An unknown name fails at once and is not recorded, so asking again after addLibrary() starts
    // a real load.
    if (!lib) {
        pending->fail("There is no library named \"" + name + "\"");
        return pending;
    }
    loads_.emplace(name, pending);
    queue_.push_back({std::move(lib), pending, false});
    return pending;
}

// poll() always works on the front job, so loads queued ahead of this one are read first.
void AssetRegistry::finish(const PendingLibrary& pending, std::string_view what) {
    while (!pending.settled())
        poll();
    if (pending.isError())
        throw std::runtime_error(std::string(what) + ": " + pending.error());
}

void AssetRegistry::poll() {
    if (polling_)
        return;
    polling_ = true;
    // The guard clears polling_ on every way out, including an exception thrown by a callback, so
    // a later poll() runs again.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{polling_};

    std::size_t spent = 0;
    bool readOne = false;
    // The budget is checked only after one asset has been read. With a 1 MiB budget and 600 KiB
    // assets, the first read leaves spent at 600 KiB and the loop goes on; the second brings it to
    // 1200 KiB and the call ends. Starting a job spends nothing and does not count as a read.
    while (!queue_.empty() && (!readOne || spent < budget_)) {
        // This is a copy, because pop_front() below destroys the front element while its library
        // and pending result are still needed.
        Job job = queue_.front();
        Library& lib = *job.library;
        std::optional<std::string> failure;
        bool progressed = false;
        try {
            if (!job.started) {
                lib.beginLoad();
                // The flag is set on the queued job, not on the copy, so the next pass reads
                // assets instead of starting the job again.
                queue_.front().started = true;
            } else {
                spent += lib.loadNext();
                readOne = progressed = true;
            }
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (failure) {
            // The job leaves the queue before the failure is delivered, so the callback may queue
            // other loads.
            queue_.pop_front();
            lib.abandonLoad();
            job.pending->fail("Cannot load library \"" + lib.name() + "\": " + *failure);
            continue;
        }
        // Callbacks run after the queue is consistent: they may ask for more loads.
        if (progressed)
            job.pending->progress(lib.loadedCount(), lib.totalCount());
        // This is also checked right after a start, so a library that lists no assets completes
        // without any read.
        if (lib.loadDone()) {
            queue_.pop_front();
            lib.finishLoad();
            job.pending->complete(job.library);
        }
    }
}

void AssetRegistry::registerFont(std::string id, const std::uint8_t* data, std::size_t size) {
    registerFont(std::move(id), std::make_shared<const AssetBytes>(data, size));
}

void AssetRegistry::registerFont(std::string id, std::shared_ptr<const AssetBytes> bytes) {
    fonts_[std::move(id)] = std::move(bytes);
}

const Library& AssetRegistry::owner(std::string_view id, std::string_view& local) const {
    const auto parts = splitAssetId(id);
    local = parts.id;
    const auto lib = library(parts.library);
    if (!lib)
        throw std::runtime_error("Cannot get asset \"" + std::string(id) +
                                 "\": there is no library named \"" + std::string(parts.library) + "\"");
    return *lib;
}

bool AssetRegistry::exists(std::string_view id, std::optional<AssetType> type) const {
    if ((!type || *type == AssetType::Font) && fonts_.count(id))
        return true;
    const auto parts = splitAssetId(id);
    const auto lib = library(parts.library);
    return lib && lib->has(parts.id, type);
}

std::string AssetRegistry::text(std::string_view id) const {
    std::string_view local;
    return owner(id, local).text(local);
}

std::shared_ptr<const AssetBytes> AssetRegistry::bytes(std::string_view id) const {
    if (const auto it = fonts_.find(id); it != fonts_.end())
        return it->second;
    std::string_view local;
    return owner(id, local).bytes(local);
}

std::shared_ptr<Image> AssetRegistry::image(std::string_view id) const {
    std::string_view local;
    return owner(id, local).image(local);
}

std::shared_ptr<Graphic> AssetRegistry::graphic(std::string_view id, int frameWidth, int frameHeight) {
    // The key holds its own copy of the id, so (id, 0, 0) and (id, 32, 32) are separate graphics.
    // image() throws before anything is cached, so a failed lookup leaves no entry.
    auto key = std::make_tuple(std::string(id), frameWidth, frameHeight);
    if (const auto it = graphics_.find(key); it != graphics_.end())
        return it->second;
    auto made = std::make_shared<Graphic>(image(id), frameWidth, frameHeight);
    graphics_.emplace(std::move(key), made);
    return made;
}

std::shared_ptr<const AssetBytes> AssetRegistry::font(std::string_view id) const {
    if (const auto it = fonts_.find(id); it != fonts_.end())
        return it->second;
    std::string_view local;
    return owner(id, local).font(local);
}

std::vector<std::string> AssetRegistry::list(std::optional<AssetType> type) const {
    std::vector<std::string> out;
    if (!type || *type == AssetType::Font)
        for (const auto& [id, bytes] : fonts_)
            out.push_back(id);
    for (const auto& [name, lib] : libraries_) {
        // Fonts come first, then each library in name order. Only the default library's ids have
        // no prefix, which matches how an unprefixed id is split. A library that has not loaded
        // adds nothing.
        const std::string prefix = name == kDefaultLibrary ? "" : name + ":";
        for (auto& id : lib->ids(type))
            out.push_back(prefix + id);
    }
    return out;
}

std::shared_ptr<Pending<Library>> loadManifestLibrary(AssetRegistry& registry, const std::string& name,
                                                      const std::string& manifest) {
    // When a library of that name is registered already, of whatever kind, the manifest argument
    // is ignored and that library is loaded.
    if (!registry.library(name))
        registry.addLibrary(
            std::make_shared<FileLibrary>(name, registry.rootPath() + manifest, registry.rootPath()));
    return registry.loadLibrary(name);
}

} // namespace engine
