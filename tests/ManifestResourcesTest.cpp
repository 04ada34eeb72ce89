/*
 * Tests the beach manifest built from a table. They check its exact JSON text and tagged asset
 * list, and that its 26 assets sit back to back from byte 15 to kPackEnd. They also register and
 * load the beach library against a sparse pack file written into a scratch folder. Registration
 * never touches the pack, so a missing file shows up only as an error on the pending load.
 */
#include "ManifestResources.hpp"

#include "engine/assets/AssetFixture.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/assets/PackLibrary.hpp"
#include "engine/data/TaggedTextReader.hpp"
#include "support/OggBytes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using assets_test::TempDir;
using brakmor::ManifestResources;
using engine::AssetType;

namespace {

// Test two checks that the running position after all 26 assets lands exactly here, and
// writeBeachPack sizes the file to it, so every slot lies inside the file.
constexpr std::uint64_t kPackEnd = 7973001 + 637; // the last asset's position plus its length

/// A sparse pack as long as the table needs, with a small PNG at every image slot and a short Ogg Vorbis
/// file at every sound and music slot (they are decoded or opened when the library loads) and `stage9` in
/// beach_9.json's slot.
void writeBeachPack(const TempDir& dir, const std::string& stage9) {
    const auto path = dir.path() / "lib" / "beach.pak";
    std::filesystem::create_directories(path.parent_path());
    { std::ofstream(path, std::ios::binary) << "BRAKMOR-BEACH-1"; }
    // Resizing pads the file with zero bytes up to kPackEnd. The 15-character header fills bytes 0
    // to 14, which is why the first asset starts at position 15.
    std::filesystem::resize_file(path, kPackEnd);
    const std::string png = assets_test::pngBytes(dir, 2, 2, 0xFF20C0E0);
    std::fstream pack(path, std::ios::binary | std::ios::in | std::ios::out);
    for (const auto& asset : ManifestResources::beachManifest().assets) {
        // Text slots get nothing in this loop and stay zero-filled; only beach_9.json is filled,
        // after the loop.
        const std::string& bytes = asset.type == AssetType::Image ? png : testsupport::oggBytes();
        if (asset.type != AssetType::Text) {
            pack.seekp(static_cast<std::streamoff>(asset.position));
            pack.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
    // 3555717 is beach_9.json's position, as record 20 of the asset list states.
    pack.seekp(3555717);
    pack.write(stage9.data(), static_cast<std::streamsize>(stage9.size()));
}

} // namespace

TEST(ManifestResources, TheBeachManifestIsBuiltFromTheTableToTheCharacter) {
    const std::string& json = ManifestResources::beachManifestText();
    const std::string& list = ManifestResources::beachAssetList();
    // Exact sizes pin the text to the character, so any change to the table or its serialisation
    // shows up here.
    EXPECT_EQ(json.size(), 2130u);
    EXPECT_EQ(list.size(), 1993u);
    EXPECT_TRUE(
        json.starts_with(R"({"name":null,"assets":"aoy8:positioni15y4:sizezy4:typey5:IMAGEy2:idy46:)"
                         R"(assets%2Fbundle%2Fbeach%2Fbeach_background.pngy6:lengthi24529goR0i24544)"))
        << json.substr(0, 200);
    EXPECT_TRUE(json.ends_with(R"(gh","rootPath":null,"version":2,"libraryArgs":["lib/beach.pak","pak"],)"
                               R"("libraryType":"engine.assets.PackFileLibrary"})"))
        << json.substr(json.size() - 200);

    // ordered_json keeps the document's key order, so the comparison below checks the order the
    // fields are written in, not just their presence.
    const auto fields = nlohmann::ordered_json::parse(json);
    std::vector<std::string> keys;
    for (const auto& [key, value] : fields.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "assets", "rootPath", "version", "libraryArgs",
                                              "libraryType"}));
    // The "assets" field is a string holding the tagged-text list itself, not a nested JSON array.
    EXPECT_EQ(fields["assets"], list);

    const auto records = engine::data::TaggedTextReader::read(list);
    ASSERT_EQ(records.size(), 26u);
    EXPECT_EQ(records[20], (engine::data::Record{{"position", 3555717},
                                                 {"size", 0},
                                                 {"type", "TEXT"},
                                                 {"id", "assets/bundle/beach/stage/beach_9.json"},
                                                 {"length", 1123}}));
}

TEST(ManifestResources, TheBeachAssetsFollowOneAnotherFromByte15) {
    const auto manifest = ManifestResources::beachManifest();
    EXPECT_FALSE(manifest.name);
    EXPECT_FALSE(manifest.rootPath);
    EXPECT_EQ(manifest.version, 2);
    EXPECT_EQ(manifest.packPath, "lib/beach.pak");
    EXPECT_EQ(manifest.packType, "pak");
    ASSERT_EQ(manifest.assets.size(), 26u);
    std::uint64_t position = 15;
    std::map<AssetType, int> kinds;
    for (const auto& asset : manifest.assets) {
        SCOPED_TRACE(asset.id);
        EXPECT_TRUE(asset.id.starts_with("assets/bundle/beach/"));
        EXPECT_EQ(asset.position, position);
        position += asset.length;
        ++kinds[asset.type];
    }
    // Each position is the previous one plus its length, so reaching kPackEnd means no gaps or
    // overlaps anywhere in the table.
    EXPECT_EQ(position, kPackEnd);
    EXPECT_EQ(
        kinds,
        (std::map<AssetType, int>{
            {AssetType::Image, 10}, {AssetType::Music, 2}, {AssetType::Sound, 5}, {AssetType::Text, 9}}));
    EXPECT_EQ(manifest.assets[1].id, "assets/bundle/beach/big-beach-parties.ogg");
    EXPECT_EQ(manifest.assets[1].length, 3424160u);
    // Asset 21 follows beach_9 directly: 3555717 + 1123 = 3556840.
    EXPECT_EQ(manifest.assets[21].position, 3556840u);
}

TEST(ManifestResources, Beach9IsItsSliceOfThePackFile) {
    TempDir dir;
    std::string stage9 = R"([{"qty": 12, "type": "crab", "density": 0.5}])";
    // Padding with spaces to 1123 bytes, beach_9's length, makes its whole slice equal this string
    // while it still parses as JSON.
    stage9.resize(1123, ' ');
    writeBeachPack(dir, stage9);

    // The root is given with and without a trailing separator, and both must produce the same pack
    // path.
    for (const std::string& root : {dir.path().string(), dir.root()}) {
        engine::AssetRegistry registry(root);
        const auto library = ManifestResources::registerBeach(registry);
        EXPECT_EQ(library->packPath(), dir.root() + "lib/beach.pak") << "one \"/\" after the root";
        EXPECT_EQ(registry.library("beach"), library);
        EXPECT_FALSE(library->loaded()) << "registered, not loaded";
        // A second registration under the same library name is rejected.
        EXPECT_THROW(ManifestResources::registerBeach(registry), std::invalid_argument);

        auto pending = registry.loadLibrary("beach");
        assets_test::pollUntilIdle(registry);
        ASSERT_TRUE(pending->isComplete()) << pending->error();
        const std::string text = registry.text("beach:assets/bundle/beach/stage/beach_9.json");
        EXPECT_EQ(text, stage9);
        EXPECT_EQ(nlohmann::json::parse(text)[0]["qty"], 12);
        EXPECT_EQ(registry.image("beach:assets/bundle/beach/crab.png")->pixel(0, 0), 0xFF20C0E0u);
        // Without the "beach:" prefix an id is looked up in the default library, which does not
        // hold the beach assets.
        EXPECT_FALSE(registry.exists("assets/bundle/beach/stage/beach_9.json")) << "a default-library id";
    }
    engine::AssetRegistry unconfigured;
    // With no root configured, the pack path falls back to being relative to the current
    // directory.
    EXPECT_EQ(ManifestResources::registerBeach(unconfigured)->packPath(), "./lib/beach.pak");
}

TEST(ManifestResources, AMissingPackFailsOnlyWhenTheBeachLoads) {
    TempDir dir;
    engine::AssetRegistry registry(dir.root());
    ASSERT_NO_THROW(ManifestResources::registerBeach(registry));
    auto pending = registry.loadLibrary("beach");
    assets_test::pollUntilIdle(registry);
    ASSERT_TRUE(pending->isError());
    // The load error must name the pack path so a missing file can be traced.
    EXPECT_NE(pending->error().find("lib/beach.pak"), std::string::npos) << pending->error();
}
