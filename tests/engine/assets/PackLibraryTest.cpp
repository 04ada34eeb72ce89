/*
 * Tests the pack library in two parts: parsing its JSON manifest, whose asset table comes from a
 * decoder the caller passes, and loading a pack file in which each asset is a byte slice at a
 * given position and length. The fixtures build a 26-row table for a beach bundle and write a
 * matching sparse pack under a temporary asset root. Each test then registers a PackLibrary in an
 * AssetRegistry, starts the load and polls until idle before checking the Pending result and the
 * registry's contents. The failure tests check that a bad manifest, file or slot fails the whole
 * load with a message naming the cause.
 */
#include "engine/assets/PackLibrary.hpp"

#include "engine/assets/AssetFixture.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "support/FifoWatchdog.hpp"
#include "support/OggBytes.hpp"
#include "support/PngBytes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using assets_test::pollUntilIdle;
using assets_test::TempDir;
using engine::AssetRegistry;
using engine::AssetType;
using engine::PackLibrary;
using nlohmann::json;

namespace {

// One table row as the tests write it: a slice of `length` bytes that starts `position` bytes into
// the pack, with the type name in upper case as the manifest spells it.
struct Row {
    const char* id;
    const char* type;
    std::uint64_t position;
    std::uint64_t length;
};

// The beach bundle's table.
const std::vector<Row> kBeachTable = {
    {"assets/bundle/beach/beach_background.png", "IMAGE", 15, 24529},
    {"assets/bundle/beach/big-beach-parties.ogg", "MUSIC", 24544, 3424160},
    {"assets/bundle/beach/castle_large.png", "IMAGE", 3448704, 580},
    {"assets/bundle/beach/castle_small.png", "IMAGE", 3449284, 247},
    {"assets/bundle/beach/coconut.png", "IMAGE", 3449531, 192},
    {"assets/bundle/beach/crab.png", "IMAGE", 3449723, 619},
    {"assets/bundle/beach/hermit.png", "IMAGE", 3450342, 957},
    {"assets/bundle/beach/sand_1.ogg", "SOUND", 3451299, 24203},
    {"assets/bundle/beach/sand_2.ogg", "SOUND", 3475502, 18310},
    {"assets/bundle/beach/sand_3.ogg", "SOUND", 3493812, 17164},
    {"assets/bundle/beach/sand_4.ogg", "SOUND", 3510976, 17460},
    {"assets/bundle/beach/sand_5.ogg", "SOUND", 3528436, 22245},
    {"assets/bundle/beach/stage/beach_1.json", "TEXT", 3550681, 430},
    {"assets/bundle/beach/stage/beach_2.json", "TEXT", 3551111, 605},
    {"assets/bundle/beach/stage/beach_3.json", "TEXT", 3551716, 1036},
    {"assets/bundle/beach/stage/beach_4.json", "TEXT", 3552752, 581},
    {"assets/bundle/beach/stage/beach_5.json", "TEXT", 3553333, 554},
    {"assets/bundle/beach/stage/beach_6.json", "TEXT", 3553887, 482},
    {"assets/bundle/beach/stage/beach_7.json", "TEXT", 3554369, 1026},
    {"assets/bundle/beach/stage/beach_8.json", "TEXT", 3555395, 322},
    {"assets/bundle/beach/stage/beach_9.json", "TEXT", 3555717, 1123},
    {"assets/bundle/beach/summer-wont-go-away.ogg", "MUSIC", 3556840, 4413986},
    {"assets/bundle/beach/tree_large.png", "IMAGE", 7970826, 1018},
    {"assets/bundle/beach/tree_large_coconuts.png", "IMAGE", 7971844, 560},
    {"assets/bundle/beach/tree_small.png", "IMAGE", 7972404, 597},
    {"assets/bundle/beach/tree_small_coconut.png", "IMAGE", 7973001, 637},
};
// One past the last slice: 7973001 + 637 = 7973638. Because the slices are contiguous, this is the
// smallest pack size that holds the whole table.
constexpr std::uint64_t kBeachEnd = 7973001 + 637;

// Turns rows into the manifest's record objects. Every record carries "size" 0, and the checks in
// these tests go by position and length.
json records(const std::vector<Row>& rows) {
    json list = json::array();
    for (const auto& row : rows)
        list.push_back({{"position", row.position},
                        {"size", 0},
                        {"type", row.type},
                        {"id", row.id},
                        {"length", row.length}});
    return list;
}

/// The manifest as the program carries it: the asset table is tagged value text, decoded by the caller.
std::string beachManifestJson(const std::string& packPath = "lib/beach.pak") {
    // The table is a placeholder string, so parsing this manifest needs a decoder such as
    // kHandMadeTable; without one it fails with "no decoder". The pack path and the "pak" type go
    // in libraryArgs.
    return json{{"name", nullptr}, {"assets", "<tagged asset table>"}, {"rootPath", nullptr},
                {"version", 2},    {"libraryArgs", {packPath, "pak"}}, {"libraryType", "engine.PackLibrary"}}
        .dump();
}

// Checks that the parser hands it the "assets" text unchanged, then answers with the beach table's
// records.
const engine::AssetTableDecoder kHandMadeTable = [](const std::string& text) {
    EXPECT_EQ(text, "<tagged asset table>");
    return records(kBeachTable);
};

/// A sparse pack of `size` bytes with a small PNG at each image slot and a short Ogg Vorbis file at each
/// sound and music slot (zero padding after them, as the asset generator pads) and `stage9` at
/// beach_9.json's slot.
void writeBeachPack(const TempDir& dir, std::uint64_t size, const std::string& stage9) {
    const auto path = dir.path() / "lib" / "beach.pak";
    std::filesystem::create_directories(path.parent_path());
    { std::ofstream(path, std::ios::binary) << "BRAKMORPAK1\0\0\0\0"; }
    // resize_file extends the file with zero bytes up to `size`, so every slot not written below
    // reads as zeros.
    std::filesystem::resize_file(path, size);
    const std::string png = assets_test::pngBytes(dir, 2, 2, 0xFFFFCC00);
    // The stream is opened for input and output together, so writes at seek positions overwrite
    // bytes in place instead of truncating the file.
    std::fstream pack(path, std::ios::binary | std::ios::in | std::ios::out);
    for (const auto& row : kBeachTable) {
        const std::string type = row.type;
        const std::string& bytes = type == "IMAGE" ? png : testsupport::oggBytes();
        // A slot is filled only if its bytes fit inside the file, so a pack cut short, as in the
        // short-pack test, just leaves its tail unwritten. TEXT slots are left to stage9 and to
        // zeros.
        if (type != "TEXT" && row.position + bytes.size() <= size) {
            // Fails the helper if a fixture file outgrows its slot, which would spill into the
            // next asset's bytes.
            ASSERT_LE(bytes.size(), row.length);
            pack.seekp(static_cast<std::streamoff>(row.position));
            pack.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
    // 3555717 is beach_9.json's position in kBeachTable. Only the bytes stage9 holds are written,
    // and the rest of the 1123-byte slot keeps its zeros.
    pack.seekp(3555717);
    pack.write(stage9.data(), static_cast<std::streamsize>(stage9.size()));
}

// Parses the beach manifest, registers the library as "beach" under the registry's root, starts
// the load and polls until the registry is idle. The returned Pending is therefore already settled
// when a test reads it.
std::shared_ptr<engine::Pending<engine::Library>> loadBeach(AssetRegistry& registry) {
    const auto manifest = engine::parsePackManifest(beachManifestJson(), kHandMadeTable);
    registry.addLibrary(std::make_shared<PackLibrary>("beach", manifest, registry.rootPath()));
    auto pending = registry.loadLibrary("beach");
    pollUntilIdle(registry);
    return pending;
}

} // namespace

TEST(PackManifest, ReadsThePlainFieldsAndTakesTheTableFromTheDecoder) {
    const auto manifest = engine::parsePackManifest(beachManifestJson(), kHandMadeTable);
    EXPECT_FALSE(manifest.name);
    EXPECT_FALSE(manifest.rootPath);
    EXPECT_EQ(manifest.version, 2);
    EXPECT_EQ(manifest.packPath, "lib/beach.pak");
    EXPECT_EQ(manifest.packType, "pak");
    EXPECT_EQ(manifest.libraryType, "engine.PackLibrary");
    ASSERT_EQ(manifest.assets.size(), 26u);
    EXPECT_EQ(manifest.assets[0].position, 15u) << "the first slice starts after the 15-byte header";
    // The slices are contiguous: each starts where the one before ends, e.g. 24544 = 15 + 24529.
    for (std::size_t i = 1; i < manifest.assets.size(); ++i)
        EXPECT_EQ(manifest.assets[i].position,
                  manifest.assets[i - 1].position + manifest.assets[i - 1].length)
            << i;
    EXPECT_EQ(manifest.assets[1].type, AssetType::Music);
    EXPECT_EQ(manifest.assets[7].type, AssetType::Sound);
    EXPECT_EQ(manifest.assets[20].type, AssetType::Text);

    // With or without a trailing slash, the root joins the pack path with a single separator.
    for (const char* root : {"data", "data/"}) {
        PackLibrary lib("beach", manifest, root);
        EXPECT_EQ(lib.packPath(), "data/lib/beach.pak");
    }
    EXPECT_EQ(PackLibrary("beach", manifest, AssetRegistry().rootPath()).packPath(), "./lib/beach.pak");
}

TEST(PackManifest, MalformedManifestsAreRejectedWithAReason) {
    const auto withRecord = [](json record) {
        return json{{"assets", json::array({record})}, {"libraryArgs", {"lib/beach.pak", "pak"}}}.dump();
    };
    const auto patched = [](json record, const json& changes) {
        record.update(changes);
        return record;
    };
    const json good = {{"id", "a"}, {"type", "TEXT"}, {"position", 15}, {"length", 3}};
    EXPECT_NO_THROW(engine::parsePackManifest(withRecord(good)));
    // A whole number written as a float (15.0) is accepted as position 15, while 1.5 and the
    // string "3" below are rejected.
    EXPECT_EQ(engine::parsePackManifest(withRecord(patched(good, {{"position", 15.0}}))).assets[0].position,
              15u);

    struct Case {
        std::string json;
        std::string message;
    };
    // Each case must throw a runtime_error whose message contains the given text, which names the
    // broken field or rule. The two "beyond" cases give a position at the uint64 maximum, and a
    // slice from 1 with length 2^63 − 1.
    const std::vector<Case> cases = {
        {"{broken", "not a JSON object"},
        {beachManifestJson(), "no decoder"},
        {json{{"assets", json::array()}}.dump(), "libraryArgs"},
        {json{{"assets", json::array()}, {"libraryArgs", {"lib/beach.pak", "gzip"}}}.dump(), "gzip"},
        {json{{"assets", json::array()}, {"libraryArgs", {"../beach.pak", "pak"}}}.dump(),
         "leaves the asset root"},
        {json{{"assets", json::array()}, {"libraryArgs", {"/tmp/beach.pak", "pak"}}}.dump(), "absolute"},
        {withRecord(patched(good, {{"position", -1}})), "\"position\""},
        {withRecord(patched(good, {{"length", 1.5}})), "\"length\""},
        {withRecord(patched(good, {{"length", "3"}})), "\"length\""},
        {withRecord(patched(good, {{"type", "BINARY"}})), "type"},
        {withRecord(patched(good, {{"id", ""}})), "\"id\""},
        {withRecord(patched(good, {{"position", 18446744073709551615ull}})), "beyond"},
        {withRecord(patched(good, {{"position", 1}, {"length", 9223372036854775807ll}})), "beyond"},
    };
    // A throw skips ADD_FAILURE, so it only runs when a manifest that should be rejected parses.
    for (const auto& c : cases) {
        try {
            engine::parsePackManifest(c.json);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(PackLibrary, AssetsAreTheirSlicesOfThePackFile) {
    TempDir dir;
    std::string stage9 = R"([{"qty": 9, "type": "crab"}])";
    // The JSON is padded to beach_9's full 1123 bytes so the whole slot is valid JSON. The text
    // read back must be the entire slot, trailing spaces included.
    stage9.resize(1123, ' '); // JSON slots are padded with spaces
    writeBeachPack(dir, kBeachEnd, stage9);

    AssetRegistry registry(dir.path().string());
    auto pending = loadBeach(registry);
    // loaded() counts the assets read; 26 is every row of the table.
    ASSERT_TRUE(pending->isComplete()) << pending->error();
    EXPECT_EQ(pending->loaded(), 26u);

    const auto text = registry.text("beach:assets/bundle/beach/stage/beach_9.json");
    EXPECT_EQ(text.size(), 1123u);
    EXPECT_EQ(text, stage9);
    EXPECT_EQ(json::parse(text)[0]["qty"], 9);
    EXPECT_EQ(registry.bytes("beach:assets/bundle/beach/big-beach-parties.ogg")->size(), 3424160u);
    EXPECT_EQ(registry.bytes("beach:assets/bundle/beach/stage/beach_8.json")->size(), 322u);
    auto crab = registry.image("beach:assets/bundle/beach/crab.png");
    // crab's slot holds the 2x2 PNG written in colour 0xFFFFCC00, followed by zeros up to its 619
    // bytes.
    EXPECT_EQ(crab->pixel(0, 0), 0xFFFFCC00u) << "the PNG decodes despite its zero padding";
    // Pack assets are registered under the library name as a prefix, "beach:".
    EXPECT_FALSE(registry.exists("assets/bundle/beach/crab.png")) << "without the prefix it is a default id";
    // Two rows are MUSIC: big-beach-parties.ogg and summer-wont-go-away.ogg.
    EXPECT_EQ(registry.list(AssetType::Music).size(), 2u);
}

TEST(PackLibrary, MissingOrShortPackFailsTheLoadCleanly) {
    TempDir dir;
    // Nothing has been written under the temporary root yet, so this load meets a missing pack.
    AssetRegistry missing(dir.root());
    auto noPack = loadBeach(missing);
    ASSERT_TRUE(noPack->isError());
    EXPECT_NE(noPack->error().find("lib/beach.pak is missing"), std::string::npos) << noPack->error();
    EXPECT_EQ(noPack->loaded(), 0u);

    // One byte short of the last slice's end: nothing is read, nothing is answered.
    writeBeachPack(dir, kBeachEnd - 1, "[]");
    AssetRegistry shortPack(dir.root());
    // Each callback records what it hears, so the order and number of deliveries can be checked.
    std::vector<std::string> events;
    const auto manifest = engine::parsePackManifest(beachManifestJson(), kHandMadeTable);
    shortPack.addLibrary(std::make_shared<PackLibrary>("beach", manifest, shortPack.rootPath()));
    shortPack.loadLibrary("beach")
        ->onProgress([&](std::size_t, std::size_t) { events.push_back("progress"); })
        .onComplete([&](const auto&) { events.push_back("complete"); })
        .onError([&](const std::string& message) { events.push_back(message); });
    pollUntilIdle(shortPack);
    // Only the error callback fired, with no progress and no completion, so the size check ran
    // before any slice was read.
    ASSERT_EQ(events.size(), 1u);
    // The file on disk holds kBeachEnd − 1 = 7973637 bytes, against the 7973638 that the last
    // slice needs.
    EXPECT_NE(events[0].find("is short: 7973637 bytes, its table needs 7973638"), std::string::npos)
        << events[0];
    EXPECT_FALSE(shortPack.exists("beach:assets/bundle/beach/stage/beach_9.json"));
    EXPECT_THROW(shortPack.text("beach:assets/bundle/beach/stage/beach_9.json"), std::runtime_error);
    // Asking again returns a Pending already in error instead of starting a new load.
    EXPECT_TRUE(shortPack.loadLibrary("beach")->isError()) << "a failed load is not retried behind our back";
}

TEST(PackLibrary, APackThatIsNoRegularFileFailsTheLoadWithoutWaitingOnIt) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "lib");
    // A FIFO with no writer would hold a plain open for good: the open itself must not wait, as a FIFO put
    // there after any look at the path would meet it.
    ASSERT_EQ(::mkfifo((dir.path() / "lib" / "beach.pak").c_str(), 0600), 0);
    AssetRegistry registry(dir.root());
    // The watchdog is created before the load; stop() returning true means the load's open was
    // seen waiting on the FIFO.
    testsupport::FifoWatchdog watchdog(dir.path() / "lib" / "beach.pak");
    auto load = loadBeach(registry);
    EXPECT_FALSE(watchdog.stop()) << "the open waited on the FIFO";
    ASSERT_TRUE(load->isError());
    EXPECT_NE(load->error().find("lib/beach.pak is not a regular file"), std::string::npos) << load->error();
}

TEST(PackLibrary, APackThatCannotBeOpenedFailsTheLoadWithTheSystemsReason) {
    // Not "missing": the reason the system gives, never taken for a pack that is simply not there.
    TempDir dir;
    { std::ofstream(dir.path() / "lib") << "a file where the folder should be"; }
    // A plain file named lib sits where the directory should be, so opening lib/beach.pak fails
    // with ENOTDIR, and the error carries that text.
    AssetRegistry underAFile(dir.root());
    auto load = loadBeach(underAFile);
    ASSERT_TRUE(load->isError());
    EXPECT_NE(load->error().find("lib/beach.pak cannot be opened: Not a directory"), std::string::npos)
        << load->error();

    std::filesystem::remove(dir.path() / "lib");
    writeBeachPack(dir, kBeachEnd, "[]");
    // Mode 000 makes the open fail with EACCES for any user but root.
    std::filesystem::permissions(dir.path() / "lib" / "beach.pak", std::filesystem::perms::none);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file of mode 000; the unprivileged pass runs this case";
    AssetRegistry unreadable(dir.root());
    load = loadBeach(unreadable);
    ASSERT_TRUE(load->isError());
    EXPECT_NE(load->error().find("lib/beach.pak cannot be opened: Permission denied"), std::string::npos)
        << load->error();
    EXPECT_EQ(load->loaded(), 0u);
}

TEST(PackLibrary, AnImageWhoseHeaderClaimsAHugeSizeFailsTheLoadNamingIt) {
    TempDir dir;
    writeBeachPack(dir, kBeachEnd, "[]");
    {
        // The crab's slot starts with a header claiming 60000 x 60000 pixels and holds nothing more.
        std::fstream pack(dir.path() / "lib" / "beach.pak", std::ios::binary | std::ios::in | std::ios::out);
        // 3449723 is crab.png's position. The header takes 33 bytes, and zeros fill the rest of
        // the 619-byte slot.
        pack.seekp(3449723);
        const std::string header = testsupport::pngHeaderOnly(60000, 60000) + std::string(619 - 33, '\0');
        pack.write(header.data(), static_cast<std::streamsize>(header.size()));
    }
    AssetRegistry registry(dir.root());
    auto pending = loadBeach(registry);
    ASSERT_TRUE(pending->isError());
    EXPECT_NE(pending->error().find("assets/bundle/beach/crab.png: its header claims 60000 x 60000 pixels"),
              std::string::npos)
        << pending->error();
    // Five rows come before crab in the table, one music file among them, so assets are read in
    // table order and the load stops at the bad one.
    EXPECT_EQ(pending->loaded(), 5u) << "the images before it were read, nothing after";
    // Assets already read before the failure are not registered either.
    EXPECT_FALSE(registry.exists("beach:assets/bundle/beach/castle_large.png"));
}

TEST(PackLibrary, ASlotLargerThanItsKindMayBeFailsTheLoadBeforeAnythingIsRead) {
    TempDir dir;
    // One pass per kind. FONT has no row in the beach table but is still a kind the manifest
    // accepts.
    for (const char* type : {"TEXT", "IMAGE", "SOUND", "FONT", "MUSIC"}) {
        SCOPED_TRACE(type);
        std::string kind = type;
        // assetTypeFromName is given the lower-case name, while the manifest record keeps the
        // upper-case one.
        std::transform(kind.begin(), kind.end(), kind.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const std::uint64_t length = engine::maxAssetBytes(*engine::assetTypeFromName(kind)) + 1;
        // A sparse pack that holds the slot, after a small text that would be read first.
        const auto pack = dir.path() / "lib" / "beach.pak";
        std::filesystem::create_directories(pack.parent_path());
        { std::ofstream(pack, std::ios::binary) << std::string("BRAKMORPAK1\0\0\0\0[]", 17); }
        // The explicit length 17 keeps the header's zero bytes and the "[]" that first.json reads
        // at position 15. The resize leaves the big slot as a run of zeros that need not be
        // written.
        std::filesystem::resize_file(pack, 17 + length);
        const std::vector<Row> table = {{"first.json", "TEXT", 15, 2}, {"big", type, 17, length}};
        const json manifest = {{"assets", records(table)}, {"libraryArgs", {"lib/beach.pak", "pak"}}};

        AssetRegistry registry(dir.root());
        registry.addLibrary(std::make_shared<PackLibrary>("beach", engine::parsePackManifest(manifest.dump()),
                                                          registry.rootPath()));
        auto pending = registry.loadLibrary("beach");
        pollUntilIdle(registry);
        ASSERT_TRUE(pending->isError());
        EXPECT_NE(
            pending->error().find("asset \"big\" is " + std::to_string(length) + " bytes, more than the"),
            std::string::npos)
            << pending->error();
        // Even first.json, which comes first and fits, is not read: every slot's size is checked
        // before any read.
        EXPECT_EQ(pending->loaded(), 0u);
    }
}
