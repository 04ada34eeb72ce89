/*
 * Tests the asset registry: root paths, prefixed ids, loading libraries by polling, callback
 * delivery, manifest validation, size limits, path checks, and assets carried in the program. A
 * library is either added directly or described by a manifest. loadLibrary returns a shared
 * pending result, and poll() reads assets within a load budget and delivers progress, completion
 * or error. text, image, graphic, bytes and exists answer only for loaded libraries. Log records
 * each delivery as a string. CountingLibrary serves in-memory texts and counts its opens and
 * reads, so tests can prove a library is opened once and each asset read once.
 */
#include "engine/assets/AssetRegistry.hpp"

#include "engine/Embedded.hpp"
#include "engine/assets/AssetFixture.hpp"
#include "engine/assets/AssetPath.hpp"
#include "engine/assets/FileLibrary.hpp"
#include "support/OggBytes.hpp"
#include "support/PngBytes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using assets_test::pollUntilIdle;
using assets_test::TempDir;
using engine::AssetRegistry;
using engine::AssetType;
using engine::FileLibrary;
using engine::Library;
using nlohmann::json;

namespace {

/// Records every delivery of a pending result, in order.
struct Log {
    // Events in delivery order, for example "progress 1/3" then "complete default".
    std::vector<std::string> events;
    // Registers all three callbacks; on a result that has already settled, the matching one fires
    // during registration.
    void watch(engine::Pending<Library>& pending) {
        pending.onProgress([this](std::size_t loaded, std::size_t total) {
            events.push_back("progress " + std::to_string(loaded) + "/" + std::to_string(total));
        });
        pending.onComplete(
            [this](const std::shared_ptr<Library>& lib) { events.push_back("complete " + lib->name()); });
        pending.onError([this](const std::string& message) { events.push_back("error " + message); });
    }
};

/// A library of in-memory texts that counts how often it is opened and read.
class CountingLibrary : public Library {
public:
    // Ids are listed in the vector's order, and read's index refers to that order.
    CountingLibrary(std::string name, std::vector<std::pair<std::string, std::string>> texts)
        : Library(std::move(name)), texts_(std::move(texts)) {}
    int opens = 0;
    int reads = 0;

protected:
    // Each open lists every text as a Text asset; opens records how often the registry asks.
    std::vector<Entry> open() override {
        ++opens;
        std::vector<Entry> entries;
        for (const auto& [id, text] : texts_)
            entries.push_back({id, AssetType::Text});
        return entries;
    }
    std::shared_ptr<const engine::AssetBytes> read(std::size_t index) override {
        ++reads;
        // The index is the entry's position in the list that open returned.
        const auto& text = texts_[index].second;
        return std::make_shared<const engine::AssetBytes>(
            std::vector<std::uint8_t>(text.begin(), text.end()));
    }

private:
    std::vector<std::pair<std::string, std::string>> texts_;
};

} // namespace

TEST(AssetRootPath, ConfiguredRootGetsOneFinalSlashAndDefaultsToDotSlash) {
    struct Case {
        json config;
        std::string root;
    };
    const std::vector<Case> cases = {
        {nullptr, "./"},
        {json::object(), "./"},
        {{{"rootPath", nullptr}}, "./"},
        {{{"rootPath", "data"}}, "data/"},
        {{{"rootPath", "data/"}}, "data/"},
        {{{"rootPath", "/opt/brakmor"}}, "/opt/brakmor/"},
        {{{"rootPath", "../game//"}}, "../game//"},
        // An empty root means the current folder, not the file-system root.
        {{{"rootPath", ""}}, "./"},
    };
    // A null config, a missing key, a null value and an empty string all give "./"; a path gains a
    // slash only when it lacks one, and "../game//" is kept as written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config.dump());
        const std::string root = AssetRegistry::rootPathFrom(c.config);
        EXPECT_EQ(root, c.root);
        AssetRegistry registry(root);
        EXPECT_EQ(registry.rootPath(), c.root);
        // The manifest library is named "default", and its manifest sits at the root plus
        // "manifest/default.json".
        loadManifestLibrary(registry);
        auto manifest = std::dynamic_pointer_cast<FileLibrary>(registry.library("default"));
        ASSERT_TRUE(manifest);
        EXPECT_EQ(manifest->manifestPath(), c.root + "manifest/default.json");
    }
    // A registry built with no arguments resolves paths against the current folder.
    EXPECT_EQ(AssetRegistry().rootPath(), "./") << "no configuration: relative, not the program's folder";
}

TEST(AssetIds, PrefixNamesTheLibraryAndNoPrefixNamesDefault) {
    struct Case {
        std::string id, library, local;
    };
    for (const auto& c :
         std::vector<Case>{{"assets/a.png", "default", "assets/a.png"},
                           {"beach:assets/bundle/beach/crab.png", "beach", "assets/bundle/beach/crab.png"},
                           {"default:x.txt", "default", "x.txt"},
                           {"a:b:c", "a", "b:c"}}) {
        // splitAssetId splits at the first colon only, so "a:b:c" goes to library "a" with id
        // "b:c"; an id with no colon belongs to "default".
        const auto parts = engine::splitAssetId(c.id);
        EXPECT_EQ(parts.library, c.library) << c.id;
        EXPECT_EQ(parts.id, c.local) << c.id;
    }

    AssetRegistry registry;
    registry.addLibrary(std::make_shared<CountingLibrary>(
        "default", std::vector<std::pair<std::string, std::string>>{{"a.txt", "from default"}}));
    registry.addLibrary(std::make_shared<CountingLibrary>(
        "beach", std::vector<std::pair<std::string, std::string>>{{"a.txt", "from beach"}, {"b.txt", "b"}}));
    // Ids are answered only from libraries that have loaded.
    EXPECT_FALSE(registry.exists("a.txt")) << "nothing is answered before its library loaded";
    registry.loadLibrary("default");
    registry.loadLibrary("beach");
    // Both libraries finish during polling; pollUntilIdle fails the test if they don't finish
    // within its limit.
    pollUntilIdle(registry);

    EXPECT_EQ(registry.text("a.txt"), "from default");
    EXPECT_EQ(registry.text("default:a.txt"), "from default");
    EXPECT_EQ(registry.text("beach:a.txt"), "from beach");
    EXPECT_TRUE(registry.exists("beach:b.txt", AssetType::Text));
    // An id without a prefix is looked up only in default, so b.txt, which only beach holds, is
    // absent.
    EXPECT_FALSE(registry.exists("b.txt")) << "an id without prefix never falls through to another library";
    // exists with a type also requires the asset's type to match.
    EXPECT_FALSE(registry.exists("beach:a.txt", AssetType::Image));
    EXPECT_FALSE(registry.exists("nowhere:a.txt"));
    EXPECT_THROW(registry.text("b.txt"), std::runtime_error);
    EXPECT_THROW(registry.text("nowhere:a.txt"), std::runtime_error);
    EXPECT_THROW(registry.image("a.txt"), std::runtime_error) << "a text is not an image";
    // Listed ids carry their library's prefix, except those of default.
    EXPECT_EQ(registry.list(), (std::vector<std::string>{"beach:a.txt", "beach:b.txt", "a.txt"}));
    // A library whose name is already taken is refused.
    EXPECT_THROW(registry.addLibrary(std::make_shared<CountingLibrary>(
                     "beach", std::vector<std::pair<std::string, std::string>>{})),
                 std::invalid_argument);
}

TEST(AssetRegistry, ManifestLibraryReportsEachAssetThenCompletesAndDecodesImagesOnce) {
    TempDir dir;
    dir.write("assets/images/turret.png", assets_test::pngBytes(dir, 4, 3, 0xFF11AA22));
    dir.write("assets/data/stage_1.json", "[{\"qty\": 3}]");
    dir.write("assets/sounds/zap.ogg", testsupport::oggBytes());
    // Three entries give the 1/3, 2/3 and 3/3 progress reports below.
    dir.write("manifest/default.json", R"({"name": "default", "assets": [
        {"id": "assets/images/turret.png", "path": "assets/images/turret.png", "type": "image"},
        {"id": "assets/data/stage_1.json", "path": "assets/data/stage_1.json", "type": "text"},
        {"id": "assets/sounds/zap.ogg", "path": "assets/sounds/zap.ogg", "type": "sound"}]})");

    AssetRegistry registry(dir.path().string()); // no final slash: the registry adds it
    registry.setLoadBudget(1);                   // one asset per poll
    auto pending = loadManifestLibrary(registry);
    Log log;
    log.watch(*pending);
    // Callbacks registered before any poll receive nothing yet.
    EXPECT_TRUE(log.events.empty()) << "nothing is delivered outside poll()";

    std::vector<std::size_t> eventsAfterPoll;
    while (registry.loading()) {
        registry.poll();
        eventsAfterPoll.push_back(log.events.size());
    }
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"progress 1/3", "progress 2/3", "progress 3/3", "complete default"}));
    // Event totals after each poll are 1, then 2, then 4, when the last asset's progress and the
    // completion arrive in the same poll.
    EXPECT_EQ(eventsAfterPoll, (std::vector<std::size_t>{1, 2, 4})) << "one asset per poll at a budget of 1";

    ASSERT_TRUE(pending->isComplete());
    auto image = registry.image("assets/images/turret.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 4);
    EXPECT_EQ(image->pixel(0, 0), 0xFF11AA22u);
    // A second request returns the same shared image object.
    EXPECT_EQ(registry.image("assets/images/turret.png"), image) << "decoded once, shared after";
    auto cut = registry.graphic("assets/images/turret.png", 2, 3);
    // Cutting the 4 x 3 image into 2 x 3 frames gives two frames.
    EXPECT_EQ(cut->frameCount(), 2);
    EXPECT_EQ(registry.graphic("assets/images/turret.png", 2, 3), cut) << "one graphic per id and frame size";
    // Asking with no frame size is a different key, so it gets its own graphic.
    EXPECT_NE(registry.graphic("assets/images/turret.png"), cut);
    EXPECT_EQ(registry.text("assets/data/stage_1.json"), "[{\"qty\": 3}]");
    // Sound assets are kept as their raw bytes.
    EXPECT_EQ(registry.bytes("assets/sounds/zap.ogg")->text(), testsupport::oggBytes()) << "kept as bytes";
    EXPECT_EQ(registry.list(AssetType::Image), (std::vector<std::string>{"assets/images/turret.png"}));

    // A bigger budget reads the whole library in one poll.
    AssetRegistry fast(dir.root());
    auto again = loadManifestLibrary(fast);
    // With the default budget, all three assets are read in the first poll.
    EXPECT_EQ(pollUntilIdle(fast), 1);
    EXPECT_TRUE(again->isComplete());
}

TEST(AssetRegistry, LateCallbacksFireAtOnceAndSecondLoadIsTheSameLoad) {
    AssetRegistry registry;
    auto lib = std::make_shared<CountingLibrary>(
        "default", std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", "2"}});
    registry.addLibrary(lib);

    auto first = registry.loadLibrary("default");
    auto second = registry.loadLibrary("default");
    // Loading a library whose load is already in flight returns the same pending object.
    EXPECT_EQ(first, second);
    Log early;
    early.watch(*second);
    pollUntilIdle(registry);
    // One open, and one read per asset, even though the load was requested twice.
    EXPECT_EQ(lib->opens, 1);
    EXPECT_EQ(lib->reads, 2);
    EXPECT_EQ(early.events.back(), "complete default");

    // Asked again after it settled: the same result, and completion fires during registration.
    auto third = registry.loadLibrary("default");
    EXPECT_EQ(third, first);
    EXPECT_FALSE(registry.loading());
    Log late;
    late.watch(*third);
    // A callback registered after completion fires during its registration.
    EXPECT_EQ(late.events, (std::vector<std::string>{"complete default"}));
    // The settled load is not repeated, so there are no further reads.
    EXPECT_EQ(lib->reads, 2);

    // An unknown library has failed already; its error fires at once too.
    Log unknown;
    // An unknown library yields a pending result that has already failed, and its error names the
    // library.
    unknown.watch(*registry.loadLibrary("nowhere"));
    ASSERT_EQ(unknown.events.size(), 1u);
    EXPECT_NE(unknown.events[0].find("nowhere"), std::string::npos);
}

TEST(AssetRegistry, CallbacksMayStartLoadsAndPollDuringDelivery) {
    AssetRegistry registry;
    registry.addLibrary(std::make_shared<CountingLibrary>(
        "default", std::vector<std::pair<std::string, std::string>>{{"a", "1"}}));
    registry.addLibrary(std::make_shared<CountingLibrary>(
        "beach", std::vector<std::pair<std::string, std::string>>{{"b", "2"}}));
    registry.addLibrary(
        std::make_shared<CountingLibrary>("empty", std::vector<std::pair<std::string, std::string>>{}));
    Log log;
    registry.loadLibrary("default")->onComplete([&](const std::shared_ptr<Library>&) {
        // A poll() called from inside a delivery does nothing.
        registry.poll(); // ignored while polling
        // A load started inside a callback proceeds; beach's events arrive in later polls.
        log.watch(*registry.loadLibrary("beach"));
    });
    log.watch(*registry.loadLibrary("empty"));
    pollUntilIdle(registry);
    // Default's own events are not watched, so only empty's and beach's events appear.
    EXPECT_EQ(log.events, (std::vector<std::string>{"complete empty", "progress 1/1", "complete beach"}))
        << "an empty library completes without progress (no 0-of-0 report)";
    EXPECT_EQ(registry.text("beach:b"), "2");
}

TEST(FileLibrary, ManifestThatLeavesTheRootOrIsMalformedFailsTheLoad) {
    TempDir dir;
    dir.write("secret.txt", "outside the root");
    dir.write("game/inside.txt", "inside");
    // A PNG holding only a header that claims 60000 x 60000, so the image must be rejected from
    // its header alone.
    dir.write("game/huge.png", testsupport::pngHeaderOnly(60000, 60000));
    // Cut after IHDR and the header of a gAMA chunk: a decoder that went on would read past the end.
    dir.write("game/cut.png",
              assets_test::pngBytes(dir, 2, 2, 0xFF000000).substr(0, testsupport::kPngAfterHeader) +
                  testsupport::pngChunk("gAMA", "abcd").substr(0, 8));
    struct Case {
        std::string manifest;
        std::string message; // part of the failure text
    };
    const std::vector<Case> cases = {
        {R"([{"id": "s", "path": "../secret.txt", "type": "text"}])", "leaves the asset root"},
        {R"([{"id": "s", "path": "inside.txt/../../secret.txt", "type": "text"}])", "leaves the asset root"},
        {R"([{"id": "s", "path": ")" + dir.path().string() + R"(/secret.txt", "type": "text"}])", "absolute"},
        {R"([{"id": "s", "path": "", "type": "text"}])", "empty"},
        {R"([{"id": "s", "path": "inside.txt", "type": "binary"}])", "type"},
        {R"([{"path": "inside.txt", "type": "text"}])", "\"id\""},
        {R"([{"id": "s", "type": "text"}])", "\"path\""},
        {R"([{"id": "s", "path": "inside.txt", "type": "text", "embedded": true}])", "embedded"},
        {R"([{"id": "s", "path": "inside.txt", "type": "text"}, {"id": "s", "path": "inside.txt", "type": "text"}])",
         "twice"},
        {R"([{"id": "s", "path": "missing.txt", "type": "text"}])", "missing.txt"},
        {R"([{"id": "s", "path": "inside.txt", "type": "image"}])", "decode"},
        {R"([{"id": "s", "path": "huge.png", "type": "image"}])", "image s: its header claims 60000 x 60000"},
        {R"([{"id": "s", "path": "cut.png", "type": "image"}])", "image s: it is damaged"},
        {R"([{"id": "s", "path": "inside.txt", "type": "sound"}])", "s: it is not Ogg Vorbis audio"},
        {R"([{"id": "s", "path": "inside.txt", "type": "music"}])", "s: it is not Ogg Vorbis audio"},
        {R"("assets")", "\"assets\""},
    };
    // Each case rewrites the manifest and uses a fresh registry, so nothing carries over between
    // cases; the failure text must contain the case's fragment.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manifest);
        dir.write("game/manifest/default.json", R"({"name": "default", "assets": )" + c.manifest + "}");
        AssetRegistry registry(dir.root() + "game");
        auto pending = loadManifestLibrary(registry);
        pollUntilIdle(registry);
        ASSERT_TRUE(pending->isError());
        EXPECT_NE(pending->error().find(c.message), std::string::npos) << pending->error();
        // A failed load registers none of its assets and leaves the library marked as not loaded.
        EXPECT_FALSE(registry.exists("s"));
        EXPECT_FALSE(registry.library("default")->loaded());
    }

    // Text that is not JSON and an empty file both fail the load.
    for (const char* text : {"{not json", ""}) {
        dir.write("game/manifest/default.json", text);
        AssetRegistry registry(dir.root() + "game");
        auto pending = loadManifestLibrary(registry);
        pollUntilIdle(registry);
        EXPECT_TRUE(pending->isError()) << text;
    }
    AssetRegistry noManifest(dir.root() + "nowhere");
    auto missing = loadManifestLibrary(noManifest);
    pollUntilIdle(noManifest);
    // With no manifest file present, the error names the manifest's path.
    EXPECT_NE(missing->error().find("nowhere/manifest/default.json"), std::string::npos) << missing->error();
}

TEST(FileLibrary, AFileLargerThanItsKindMayBeFailsTheLoadUnread) {
    // Sparse files: they take no disk, and a reader that read them would take the memory.
    TempDir dir;
    // Writes an empty file and then extends it to the given size without writing any data.
    const auto sparse = [&](const std::string& relative, std::uintmax_t size) {
        dir.write(relative, "");
        std::filesystem::resize_file(dir.path() / relative, size);
    };
    const auto load = [&](const std::string& assets) {
        dir.write("manifest/default.json", R"({"name": "default", "assets": )" + assets + "}");
        // The registry is returned together with the pending result, so it stays alive for the
        // checks that follow.
        auto registry = std::make_unique<AssetRegistry>(dir.root());
        auto pending = loadManifestLibrary(*registry);
        pollUntilIdle(*registry);
        return std::make_pair(std::move(registry), pending);
    };
    struct Case {
        const char* type;
        const char* limit;
    };
    for (const Case& c : {Case{"text", "4 MiB"}, Case{"image", "16 MiB"}, Case{"sound", "16 MiB"},
                          Case{"font", "32 MiB"}, Case{"music", "64 MiB"}}) {
        SCOPED_TRACE(c.type);
        const std::string path = std::string("assets/big.") + c.type;
        // One byte over each type's limit must fail the load before the file is read.
        sparse(path, engine::maxAssetBytes(*engine::assetTypeFromName(c.type)) + 1);
        const auto [registry, pending] =
            load(R"([{"id": "big", "path": ")" + path + R"(", "type": ")" + c.type + R"("}])");
        ASSERT_TRUE(pending->isError());
        // The message names the id, the full path and the limit.
        EXPECT_NE(
            pending->error().find("asset \"big\" (" + dir.root() + path + ") is larger than " + c.limit),
            std::string::npos)
            << pending->error();
        EXPECT_FALSE(registry->exists("big"));
    }

    // A text of the limit itself loads whole.
    sparse("assets/locales/en-GB.csv", engine::maxAssetBytes(AssetType::Text));
    const auto [registry, pending] =
        load(R"([{"id": "assets/locales/en-GB.csv", "path": "assets/locales/en-GB.csv", "type": "text"}])");
    ASSERT_TRUE(pending->isComplete()) << pending->error();
    // Every byte of the file comes through.
    EXPECT_EQ(registry->text("assets/locales/en-GB.csv").size(), engine::maxAssetBytes(AssetType::Text));

    // The manifest is read as a text too.
    dir.write("manifest/default.json", "");
    // The manifest itself is held to the text limit.
    std::filesystem::resize_file(dir.path() / "manifest/default.json",
                                 engine::maxAssetBytes(AssetType::Text) + 1);
    AssetRegistry bigManifest(dir.root());
    auto failed = loadManifestLibrary(bigManifest);
    pollUntilIdle(bigManifest);
    EXPECT_NE(failed->error().find("manifest (" + dir.root() + "manifest/default.json) is larger than 4 MiB"),
              std::string::npos)
        << failed->error();
}

TEST(AssetPath, OnlyRelativePathsBelowTheRootPass) {
    // Dots inside a name, as in "a..b" or "..a", and a "." component all pass.
    for (const char* good : {"a.png", "assets/images/a.png", "lib/beach.pak", "a/./b", "a..b/c..", "..a/b"})
        EXPECT_NO_THROW(engine::checkPathBelowRoot(good, "test")) << good;
    // An empty path, an absolute path and any ".." component fail, even "a/../b", which would stay
    // below the root.
    for (const char* bad : {"", "/etc/passwd", "..", "../a", "a/..", "a/../../b", "a/../b"})
        EXPECT_THROW(engine::checkPathBelowRoot(bad, "test"), std::runtime_error) << bad;
    // A NUL byte inside the path fails too; the string_view's explicit length of 3 keeps the byte
    // in the view.
    EXPECT_THROW(engine::checkPathBelowRoot(std::string_view("a\0b", 3), "test"), std::runtime_error);
}

TEST(AssetRegistry, EmbeddedIdsAndFontsAreAnsweredFromTheProgramWithoutCopies) {
    const std::string& menu = testsupport::oggBytes();
    // Bytes the loader must reject as not being Ogg Vorbis audio, as the second failure case below
    // expects.
    static const unsigned char broken[] = {'O', 'g', 'g', 'S', 1, 2, 3};
    static const unsigned char font[] = {0, 1, 0, 0, 9};
    const engine::EmbeddedBlob blobs[] = {
        {"assets/music/menu.ogg", reinterpret_cast<const std::uint8_t*>(menu.data()), menu.size()},
        {"assets/music/broken.ogg", broken, sizeof broken}};
    // setEmbeddedBlobs sets the blobs for the whole program; Restore clears them on every exit
    // from this test, including after a failed ASSERT.
    engine::setEmbeddedBlobs(blobs, 2);
    struct Restore {
        ~Restore() { engine::setEmbeddedBlobs(nullptr, 0); }
    } restore;

    TempDir dir;
    // An embedded entry has no path; its bytes are looked up among the blobs by its id.
    dir.write("manifest/default.json", R"({"name": "default", "assets": [
        {"id": "assets/music/menu.ogg", "type": "music", "embedded": true}]})");
    AssetRegistry registry(dir.root());
    // A registered font can be answered at once, without any load.
    registry.registerFont("fonts/builtin.ttf", font, sizeof font);
    EXPECT_TRUE(registry.exists("fonts/builtin.ttf", AssetType::Font)) << "fonts in the program need no load";
    // The font's data pointer is the array itself, so no copy was made.
    EXPECT_EQ(registry.font("fonts/builtin.ttf")->data(), font);

    auto pending = loadManifestLibrary(registry);
    pollUntilIdle(registry);
    ASSERT_TRUE(pending->isComplete()) << pending->error();
    auto music = registry.bytes("assets/music/menu.ogg");
    // The embedded music points at the blob's own memory rather than a copy.
    EXPECT_EQ(music->data(), reinterpret_cast<const std::uint8_t*>(menu.data()));
    EXPECT_EQ(music->size(), menu.size());
    EXPECT_TRUE(registry.exists("assets/music/menu.ogg", AssetType::Music));
    // font() refuses an asset of another type.
    EXPECT_THROW(registry.font("assets/music/menu.ogg"), std::runtime_error);

    // An embedded id the program does not carry, or whose bytes are not audio, fails the load.
    const struct {
        const char* id;
        const char* message;
    } cases[] = {
        {"assets/music/dark.ogg", "No bytes carried in the program for asset \"assets/music/dark.ogg\""},
        {"assets/music/broken.ogg", "assets/music/broken.ogg: it is not Ogg Vorbis audio"}};
    for (const auto& c : cases) {
        dir.write("manifest/default.json", R"({"name": "default", "assets": [
            {"id": ")" + std::string(c.id) + R"(", "type": "music", "embedded": true}]})");
        AssetRegistry other(dir.root());
        auto failed = loadManifestLibrary(other);
        pollUntilIdle(other);
        ASSERT_TRUE(failed->isError()) << c.id;
        EXPECT_NE(failed->error().find(c.message), std::string::npos) << failed->error();
    }
}
