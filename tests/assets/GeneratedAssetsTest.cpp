// Checks the generated assets in the game folder: every image holds the frames the game cuts from it,
// the sounds and music decode, the music carried in the program equals the files, the default
// manifest names exactly what exists, lib/beach.pak loads as the library "beach" with every slice usable,
// and every enemy is drawn where the laser can hit it.
#include "BeachBundleFiles.hpp"
#include "EmbeddedAssets.hpp"
#include "ManifestResources.hpp"
#include "engine/Embedded.hpp"
#include "engine/ImageIO.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "play/enemy/BasicEnemy.hpp"
#include "play/enemy/BossEnemySegment.hpp"
#include "play/enemy/CrabEnemy.hpp"
#include "play/enemy/FastEnemy.hpp"
#include "play/enemy/GiantBossEnemy.hpp"
#include "play/enemy/HermitCrabBossEnemy.hpp"
#include "play/enemy/HermitCrabEnemy.hpp"
#include "play/enemy/LargeEnemy.hpp"
#include "play/enemy/MediumEnemy.hpp"
#include "support/GameFolder.hpp"

#include "../play/PlayFixture.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every test resolves asset paths against this folder, so ids such as "assets/images/beam.png" are
// paths relative to the game folder.
fs::path gameDir() {
    return testsupport::gameFolder();
}

// Reads the whole file as raw bytes. If the file cannot be opened, the stream yields nothing and
// the result is an empty string, which the music test asserts against.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One expected cut of an image. id is relative to the game folder here, but to the bundle folder
// in BEACH_IMAGES. frames is the total number of cells the grid must yield, counted across all
// rows.
struct FrameSpec {
    const char* id;
    int frameWidth, frameHeight, frames;
};

// The frame grids the game cuts the images into.
const FrameSpec IMAGES[] = {
    {"assets/images/beam.png", 1, 5, 1},
    {"assets/images/turret.png", 44, 80, 8},
    {"assets/images/turret_small.png", 36, 61, 11},
    {"assets/images/reticle.png", 51, 59, 1},
    {"assets/images/bg_a.png", 853, 480, 1},
    {"assets/images/bg_b.png", 853, 480, 1},
    {"assets/images/bg_c.png", 853, 480, 1},
    {"assets/images/bg_d.png", 853, 480, 1},
    {"assets/images/bg_e.png", 853, 480, 1},
    {"assets/images/bg_menu.png", 853, 480, 1},
    {"assets/images/wasp.png", 16, 16, 8},
    {"assets/images/spider.png", 16, 16, 11},
    {"assets/images/hornet.png", 24, 24, 8},
    {"assets/images/scarab.png", 16, 16, 11},
    {"assets/images/centipede.png", 16, 16, 64},
    {"assets/images/explosion.png", 24, 24, 8},
    {"assets/images/defense.png", 14, 14, 1},
    {"assets/images/choice_button_dark.png", 50, 43, 3},
    {"assets/images/choice_button_snow.png", 50, 43, 3},
    {"assets/images/choice_button_grass.png", 50, 43, 3},
    {"assets/images/choice_button_sand.png", 50, 43, 3},
    {"assets/images/choice_button_sea.png", 50, 43, 3},
    {"assets/images/choice_selected_dark.png", 50, 43, 1},
    {"assets/images/choice_selected_snow.png", 50, 43, 1},
    {"assets/images/choice_selected_grass.png", 50, 43, 1},
    {"assets/images/choice_selected_sand.png", 50, 43, 1},
    {"assets/images/choice_disabled.png", 50, 43, 1},
    {"assets/images/button.png", 38, 48, 1},
    {"assets/images/logo.png", 352, 84, 1},
    {"assets/images/button_minus.png", 24, 24, 3},
    {"assets/images/button_plus.png", 24, 24, 3},
    {"assets/images/mode_run.png", 208, 96, 1},
    {"assets/images/mode_beach.png", 208, 96, 1},
};

// Each track must exist both as a file and as an embedded blob under the same id. The music and
// manifest tests both loop over this list.
const char* MUSIC[] = {"assets/music/dark.ogg", "assets/music/snow.ogg", "assets/music/grass.ogg",
                       "assets/music/sand.ogg", "assets/music/menu.ogg"};

// Takes the top byte of the packed 32-bit pixel as alpha, so the result runs from 0 (clear) to 255
// (solid).
int alphaAt(const engine::Image& image, int x, int y) {
    return static_cast<int>(image.pixel(x, y) >> 24);
}

/// Frame i of an image cut row by row into w x h cells, as a list of pixels.
std::vector<std::uint32_t> frame(const engine::Image& image, int w, int h, int i) {
    // Frames are numbered row-major. With 4 columns, frame 6 sits in column 6 % 4 = 2 and row 6 /
    // 4 = 1, so its pixels start at (2w, h). w must not exceed the image width, or columns would
    // be zero.
    const int columns = image.width() / w;
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(image.pixel((i % columns) * w + x, (i / columns) * h + y));
    return out;
}

// A pixel counts as opaque from alpha 128 upward. Coverage uses the same cut-off, so "visible"
// means the same thing throughout the file.
int opaquePixels(const std::vector<std::uint32_t>& pixels) {
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) >= 128; }));
}

// Relies on the caller having checked that the grid holds at least spec.frames cells, because
// frame() reads pixels without a bounds check of its own.
void expectNoEmptyFrame(const engine::Image& image, const FrameSpec& spec) {
    for (int i = 0; i < spec.frames; ++i)
        EXPECT_GT(opaquePixels(frame(image, spec.frameWidth, spec.frameHeight, i)), 0)
            << "frame " << i << " is empty";
}

// The ASSERTs stop the whole test at the first image whose size does not fit its grid, so images
// after it in IMAGES go unchecked until it is repaired.
TEST(GeneratedImages, EveryImageHoldsItsFrameGridAndNoFrameIsEmpty) {
    for (const auto& spec : IMAGES) {
        SCOPED_TRACE(spec.id);
        const auto image = engine::loadImageFile((gameDir() / spec.id).string());
        ASSERT_EQ(image->width() % spec.frameWidth, 0);
        ASSERT_EQ(image->height() % spec.frameHeight, 0);
        // The cell count is columns times rows. For example, a 352 x 80 image cut 44 x 80 gives 8
        // x 1 = 8 frames, which must equal spec.frames exactly.
        const int frames = (image->width() / spec.frameWidth) * (image->height() / spec.frameHeight);
        ASSERT_EQ(frames, spec.frames);
        expectNoEmptyFrame(*image, spec);
    }
}

// Each range is inclusive, and every frame in it must differ from the next. Identical neighbours
// would make the animation hold still for a frame.
TEST(GeneratedImages, AnimationsChangeFromFrameToFrame) {
    // name, frame size, and the frame ranges the game plays as animations
    struct Animated {
        const char* id;
        int w, h;
        std::vector<std::pair<int, int>> ranges;
    };
    const Animated animated[] = {
        {"assets/images/turret.png", 44, 80, {{0, 3}, {4, 5}, {6, 7}}},
        {"assets/images/turret_small.png", 36, 61, {{0, 3}, {4, 8}, {9, 10}}},
        {"assets/images/wasp.png", 16, 16, {{0, 7}}},
        {"assets/images/hornet.png", 24, 24, {{0, 7}}},
        {"assets/images/spider.png", 16, 16, {{0, 1}, {2, 5}, {6, 10}}},
        {"assets/images/scarab.png", 16, 16, {{0, 1}, {2, 5}, {6, 10}}},
        {"assets/images/explosion.png", 24, 24, {{0, 7}}},
    };
    for (const auto& a : animated) {
        SCOPED_TRACE(a.id);
        const auto image = engine::loadImageFile((gameDir() / a.id).string());
        // Range {0, 3} compares frames 0-1, 1-2 and 2-3. The last frame of a range is not compared
        // with the first frame of the next range.
        for (const auto& [first, last] : a.ranges)
            for (int i = first; i < last; ++i)
                EXPECT_NE(frame(*image, a.w, a.h, i), frame(*image, a.w, a.h, i + 1))
                    << "frames " << i << ", " << i + 1;
    }
    // The indexing treats the centipede's 64 frames as 16 groups of 4 and compares only the first
    // and third frame of each group, 4k and 4k + 2.
    const auto centipede = engine::loadImageFile((gameDir() / "assets/images/centipede.png").string());
    for (int anim = 0; anim < 16; ++anim)
        EXPECT_NE(frame(*centipede, 16, 16, anim * 4), frame(*centipede, 16, 16, anim * 4 + 2))
            << "animation " << anim;
}

TEST(GeneratedImages, PivotsAndAnchorsSitWhereTheGameTurnsAndAimsThem) {
    // The beam's axis is row 2: its brightest, fully opaque row.
    const auto beam = engine::loadImageFile((gameDir() / "assets/images/beam.png").string());
    // Only column 0 is sampled. Row 2 must be fully solid and row 0 must not be, so the brightest
    // row marks the axis.
    EXPECT_EQ(alphaAt(*beam, 0, 2), 255);
    EXPECT_LT(alphaAt(*beam, 0, 0), 255);

    // The reticle's aim point is opaque.
    const auto reticle = engine::loadImageFile((gameDir() / "assets/images/reticle.png").string());
    // (25, 29) is the middle pixel of the 51 x 59 reticle: 51 / 2 = 25 and 59 / 2 = 29 in integer
    // division.
    EXPECT_EQ(alphaAt(*reticle, 25, 29), 255);

    // Turrets turn about their pivot, barrel straight up: the pivot is solid and the highest solid
    // pixel of every frame lies on the pivot's column.
    struct Turret {
        const char* id;
        int w, h, pivotX, pivotY;
    };
    // Frames are counted as width / w, so only the top row of the sheet is walked. This assumes
    // the turret frames lie in a single horizontal strip.
    for (const Turret t : {Turret{"assets/images/turret.png", 44, 80, 21, 50},
                           Turret{"assets/images/turret_small.png", 36, 61, 18, 40}}) {
        SCOPED_TRACE(t.id);
        const auto image = engine::loadImageFile((gameDir() / t.id).string());
        for (int f = 0; f < image->width() / t.w; ++f) {
            // The pivot pixel of frame f sits at x = f * w + pivotX. For the large turret's frame
            // 2, that is 2 * 44 + 21 = 109, at row 50.
            EXPECT_EQ(alphaAt(*image, f * t.w + t.pivotX, t.pivotY), 255);
            int top = -1;
            // Scans the pivot column downward from row 0 and stops at the first fully opaque
            // pixel. The row where it stops is taken as the barrel tip.
            for (int y = 0; y < t.h && top < 0; ++y)
                if (alphaAt(*image, f * t.w + t.pivotX, y) == 255)
                    top = y;
            // A frame whose pivot column has no solid pixel at all ends the test here, before the
            // top-row check.
            ASSERT_GE(top, 0);
            EXPECT_LT(top, 8) << "frame " << f << ": the barrel must reach the top";
        }
    }

    // Route cells point up: solid below the apex at the top middle, clear in the top corners.
    for (const char* id : {"assets/images/choice_button_dark.png", "assets/images/choice_button_sea.png",
                           "assets/images/choice_selected_sand.png", "assets/images/choice_disabled.png"}) {
        SCOPED_TRACE(id);
        const auto image = engine::loadImageFile((gameDir() / id).string());
        for (int f = 0; f < image->height() / 43; ++f) {
            EXPECT_GT(alphaAt(*image, 25, f * 43 + 8), 0);
            EXPECT_EQ(alphaAt(*image, 2, f * 43 + 3), 0);
            EXPECT_EQ(alphaAt(*image, 47, f * 43 + 3), 0);
            EXPECT_GT(alphaAt(*image, 3, f * 43 + 40), 0);
        }
    }
}

// Opens the mixer once for the whole suite at 44100 Hz, native-order signed 16-bit, mono. Loaded
// chunks are converted to this format, which is why later code reads abuf as int16 samples and why
// 44100 bytes equals half a second.
class GeneratedAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    // Closes down in the reverse order of SetUpTestSuite.
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

/// True when stepping from the last sample back to the first is no larger a step than the sound makes
/// anywhere inside itself: the loop has no click.
bool loopsWithoutSeam(const Mix_Chunk& chunk) {
    // Valid only for chunks in the suite's 16-bit mono format, where every two bytes of abuf make
    // one sample. The differences are taken after promotion to int, so they cannot overflow int16.
    // For example, samples 0, 100, 50, 20 have a largest step of 100, and the wrap step |0 - 20| =
    // 20 fits within it, so the result is true.
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk.abuf);
    const std::size_t n = chunk.alen / 2;
    // A chunk with fewer than two samples has no steps to compare against, so it is reported as
    // not looping cleanly.
    if (n < 2)
        return false;
    int largestStep = 0;
    for (std::size_t i = 1; i < n; ++i)
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    return std::abs(samples[0] - samples[n - 1]) <= largestStep;
}

TEST_F(GeneratedAudio, SoundsDecodeAndTheLaserLoopHasNoSeam) {
    Mix_Chunk* explosion = Mix_LoadWAV((gameDir() / "assets/sounds/explosion.ogg").string().c_str());
    ASSERT_NE(explosion, nullptr) << Mix_GetError();
    // 44100 bytes is 22050 samples, which is half a second at 44100 Hz.
    EXPECT_GT(explosion->alen, 44100u); // longer than half a second of 16-bit mono
    Mix_FreeChunk(explosion);

    Mix_Chunk* laser = Mix_LoadWAV((gameDir() / "assets/sounds/laser.ogg").string().c_str());
    ASSERT_NE(laser, nullptr) << Mix_GetError();
    EXPECT_TRUE(loopsWithoutSeam(*laser));
    Mix_FreeChunk(laser);
}

TEST_F(GeneratedAudio, MusicLastsAMinuteLoopsCleanlyAndTheProgramCarriesTheFilesBytesPlayableFromMemory) {
    // Registration must come before findEmbedded, or every lookup below returns null.
    brakmor_register_embedded_assets();
    for (const char* id : MUSIC) {
        SCOPED_TRACE(id);
        const std::string file = readBytes(gameDir() / id);
        ASSERT_FALSE(file.empty());

        const engine::EmbeddedBlob* blob = engine::findEmbedded(id);
        ASSERT_NE(blob, nullptr);
        // The size is checked before std::equal, because std::equal reads file.size() bytes from
        // the blob.
        ASSERT_EQ(blob->size, file.size());
        EXPECT_TRUE(std::equal(file.begin(), file.end(), reinterpret_cast<const char*>(blob->data)));

        // The RWops reads the blob in place, and the 1 hands it to the mixer to close. The blob
        // itself must therefore stay alive while the music exists.
        Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(blob->data, static_cast<int>(blob->size)), 1);
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_GE(Mix_MusicDuration(music), 60.0);
        // -1 loops the music without end. It is halted before being freed so that the mixer no
        // longer holds the track.
        EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        Mix_HaltMusic();
        Mix_FreeMusic(music);

        // The music object does not expose its samples, so the same bytes are decoded again as a
        // chunk to check the loop seam.
        Mix_Chunk* decoded = Mix_LoadWAV_RW(SDL_RWFromConstMem(blob->data, static_cast<int>(blob->size)), 1);
        ASSERT_NE(decoded, nullptr) << Mix_GetError();
        EXPECT_TRUE(loopsWithoutSeam(*decoded));
        Mix_FreeChunk(decoded);
    }
    // No blob may be registered under this id; only the tracks in MUSIC are expected in the
    // program.
    EXPECT_EQ(engine::findEmbedded("assets/music/boss.ogg"), nullptr);
}

TEST(DefaultManifest, TheWholeDefaultLibraryLoadsThroughTheAssetSystem) {
    brakmor_register_embedded_assets();
    engine::AssetRegistry registry(gameDir().string());
    // Loading runs asynchronously. The bounded poll loop keeps a stuck load from hanging the test,
    // and the assertion then reports either the load's error or "still loading".
    auto pending = engine::loadManifestLibrary(registry);
    for (int polls = 0; registry.loading() && polls < 10000; ++polls)
        registry.poll();
    ASSERT_TRUE(pending->isComplete()) << (pending->isError() ? pending->error() : "still loading");

    for (const auto& spec : IMAGES) {
        SCOPED_TRACE(spec.id);
        // The registry must cut each image with the same grid used in the file checks above,
        // yielding the same frame count and width.
        const auto graphic = registry.graphic(spec.id, spec.frameWidth, spec.frameHeight);
        EXPECT_EQ(graphic->frameCount(), spec.frames);
        EXPECT_EQ(graphic->frameWidth(), spec.frameWidth);
    }
    for (const char* id : {"assets/sounds/laser.ogg", "assets/sounds/explosion.ogg"})
        EXPECT_GT(registry.bytes(id)->size(), 0u) << id;
    // This compares pointers, not contents: for music, the registry must hand out the embedded
    // blob's own memory instead of reading the file.
    for (const char* id : MUSIC)
        EXPECT_EQ(registry.bytes(id)->data(), engine::findEmbedded(id)->data)
            << id << " is read from the program";
    EXPECT_GT(registry.font("assets/fonts/lunatic.ttf")->size(), 0u);
}

TEST(DefaultManifest, ListsEveryGeneratedAssetAndOnlyFilesThatExist) {
    brakmor_register_embedded_assets();
    const auto manifest = nlohmann::json::parse(readBytes(gameDir() / "manifest/default.json"));
    EXPECT_EQ(manifest.at("name"), "default");
    // The only asset types a manifest entry may have.
    const std::set<std::string> types{"image", "sound", "music", "font", "text"};
    std::set<std::string> ids;
    for (const auto& asset : manifest.at("assets")) {
        const std::string id = asset.at("id");
        SCOPED_TRACE(id);
        // insert returns false for an id already seen, so the same id listed twice fails here.
        EXPECT_TRUE(ids.insert(id).second) << "listed twice";
        EXPECT_TRUE(types.count(asset.at("type").get<std::string>()));
        // An entry without "embedded" counts as a file entry. An embedded entry must have no path
        // and must be registered in the program; any other entry must name a regular file under
        // the game folder.
        if (asset.value("embedded", false)) {
            EXPECT_FALSE(asset.contains("path"));
            EXPECT_NE(engine::findEmbedded(id), nullptr);
        } else {
            EXPECT_TRUE(fs::is_regular_file(gameDir() / asset.at("path").get<std::string>()));
        }
    }
    // Everything the generator wrote is listed.
    for (const char* dir : {"assets/images", "assets/sounds", "assets/music", "assets/fonts"})
        for (const auto& entry : fs::directory_iterator(gameDir() / dir))
            EXPECT_TRUE(ids.count(fs::relative(entry.path(), gameDir()).generic_string()))
                << entry.path() << " is not in the manifest";
    // Every image the tests cut must also be listed in the manifest, not merely exist on disk.
    for (const auto& spec : IMAGES)
        EXPECT_TRUE(ids.count(spec.id)) << spec.id;
}

// --- the beach bundle -----------------------------------------------------------------------------

/// The real pack of the game folder, registered by ManifestResources and loaded as the game loads it.
void loadBeach(engine::AssetRegistry& registry) {
    // An ASSERT in this helper only returns from the helper itself. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so that a failed load also stops the test.
    brakmor::ManifestResources::registerBeach(registry);
    auto pending = registry.loadLibrary("beach");
    for (int polls = 0; registry.loading() && polls < 10000; ++polls)
        registry.poll();
    ASSERT_TRUE(pending->isComplete()) << (pending->isError() ? pending->error() : "still loading");
}

std::string beachId(const std::string& path) {
    // Builds ids of the form "beach:" + BEACH_BUNDLE_FOLDER + path, so beachId("crab.png") names
    // crab.png inside the bundle folder of the library "beach".
    return "beach:" + std::string(brakmor::BEACH_BUNDLE_FOLDER) + path;
}

// The frame grids the beach screens cut the beach images into (the palms and the coconut are single
// pictures that no code names).
const FrameSpec BEACH_IMAGES[] = {
    {"beach_background.png", 853, 480, 1},
    {"crab.png", 26, 15, 8},
    {"hermit.png", 21, 15, 16},
    {"castle_small.png", 16, 16, 2},
    {"castle_large.png", 32, 32, 2},
    {"coconut.png", 10, 10, 1},
    {"tree_large.png", 40, 40, 1},
    {"tree_large_coconuts.png", 40, 40, 1},
    {"tree_small.png", 28, 28, 1},
    {"tree_small_coconut.png", 28, 28, 1},
};

TEST(BeachPack, LoadsAsTheLibraryBeachWithEverySliceOfTheTableAndNothingAfterIt) {
    engine::AssetRegistry registry(gameDir().string());
    ASSERT_NO_FATAL_FAILURE(loadBeach(registry));
    // The pack is a header followed by the slices back to back. Starting from the header size and
    // adding every slice length must give exactly the pack's size, which means no bytes trail the
    // last slice.
    std::uint64_t end = brakmor::BEACH_BUNDLE_HEADER_SIZE;
    for (const auto& file : brakmor::BEACH_BUNDLE_FILES) {
        SCOPED_TRACE(file.path);
        ASSERT_TRUE(registry.exists(beachId(file.path)));
        EXPECT_EQ(registry.bytes(beachId(file.path))->size(), file.length);
        end += file.length;
    }
    EXPECT_EQ(fs::file_size(gameDir() / brakmor::BEACH_BUNDLE_PACK), end);
    // Pins one slice's decoded text to an exact length of 1123 bytes.
    EXPECT_EQ(registry.text(beachId("stage/beach_9.json")).size(), 1123u);
}

TEST(BeachPack, EveryImageDecodesWithTheFrameGridTheGameCutsAndNoEmptyFrame) {
    engine::AssetRegistry registry(gameDir().string());
    ASSERT_NO_FATAL_FAILURE(loadBeach(registry));
    for (const auto& spec : BEACH_IMAGES) {
        SCOPED_TRACE(spec.id);
        const auto graphic = registry.graphic(beachId(spec.id), spec.frameWidth, spec.frameHeight);
        EXPECT_EQ(graphic->frameCount(), spec.frames);
        const auto image = registry.image(beachId(spec.id));
        // Beach images are single horizontal strips, so width = frameWidth * frames. For example,
        // crab.png must be 26 * 8 = 208 pixels wide and 15 high.
        ASSERT_EQ(image->width(), spec.frameWidth * spec.frames) << "frames lie left to right in one strip";
        ASSERT_EQ(image->height(), spec.frameHeight);
        expectNoEmptyFrame(*image, spec);
    }
}

TEST(BeachPack, AnimationsMoveAndCastlesShowTheirDamage) {
    engine::AssetRegistry registry(gameDir().string());
    ASSERT_NO_FATAL_FAILURE(loadBeach(registry));
    // Frame lists the beach enemies play, and the castles' intact and damaged frames: neighbours differ.
    struct Sequence {
        const char* id;
        int w, h;
        std::vector<int> frames;
    };
    // Each list is played in order and neighbours are compared. A list ending on 0 also checks the
    // step back to the start; the castle pairs compare the intact frame with the damaged one.
    const Sequence sequences[] = {
        {"crab.png", 26, 15, {0, 1}},
        {"crab.png", 26, 15, {0, 2, 3, 4, 0}},
        {"crab.png", 26, 15, {0, 5, 6, 7}},
        {"hermit.png", 21, 15, {0, 1, 2}},
        {"hermit.png", 21, 15, {3, 4, 5, 6, 7, 8, 3}},
        {"hermit.png", 21, 15, {0, 9, 10, 11, 12, 13}},
        {"hermit.png", 21, 15, {13, 14, 15, 9, 0}},
        {"castle_small.png", 16, 16, {0, 1}},
        {"castle_large.png", 32, 32, {0, 1}},
    };
    for (const auto& s : sequences) {
        SCOPED_TRACE(s.id);
        const auto image = registry.image(beachId(s.id));
        for (std::size_t i = 0; i + 1 < s.frames.size(); ++i)
            EXPECT_NE(frame(*image, s.w, s.h, s.frames[i]), frame(*image, s.w, s.h, s.frames[i + 1]))
                << "frames " << s.frames[i] << ", " << s.frames[i + 1];
    }
    // The crab's body covers the middle of its hitbox (18 x 9 at (2, 6)) in every frame.
    const auto crab = registry.image(beachId("crab.png"));
    // The sample point (11, 10) in each frame is near the middle of the hitbox: 2 + 18 / 2 = 11
    // across and 6 + 9 / 2 = 10.5 down.
    for (int f = 0; f < 8; ++f)
        EXPECT_EQ(alphaAt(*crab, f * 26 + 11, 10), 255) << "frame " << f;
    // A damaged castle has lost sand: fewer opaque pixels than the intact one.
    for (const auto& [id, size] : {std::pair{"castle_small.png", 16}, std::pair{"castle_large.png", 32}}) {
        const auto image = registry.image(beachId(id));
        // Frame 1 is the damaged castle and frame 0 the intact one, cut as square cells of the
        // given size.
        EXPECT_LT(opaquePixels(frame(*image, size, size, 1)), opaquePixels(frame(*image, size, size, 0)))
            << id;
    }
}

TEST_F(GeneratedAudio, BeachSoundsAndMusicDecodeFromTheirPaddedSlices) {
    engine::AssetRegistry registry(gameDir().string());
    ASSERT_NO_FATAL_FAILURE(loadBeach(registry));
    // The bounds are in bytes of 16-bit mono: 44100 / 5 = 8820 bytes is 4410 samples, and 44100 *
    // 2 = 88200 bytes is 44100 samples. Each sound is decoded only from the bytes the registry
    // returns for its slice.
    for (int i = 1; i <= 5; ++i) {
        const std::string id = beachId("sand_" + std::to_string(i) + ".ogg");
        SCOPED_TRACE(id);
        const auto bytes = registry.bytes(id);
        Mix_Chunk* chunk =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_GT(chunk->alen, 44100u / 5) << "longer than a tenth of a second";
        EXPECT_LT(chunk->alen, 44100u * 2) << "shorter than a second";
        Mix_FreeChunk(chunk);
    }
    // The same duration, playback and seam checks as the embedded menu and level music, applied to
    // the bundle's tracks.
    for (const char* path : {"big-beach-parties.ogg", "summer-wont-go-away.ogg"}) {
        SCOPED_TRACE(path);
        const auto bytes = registry.bytes(beachId(path));
        Mix_Music* music =
            Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_GE(Mix_MusicDuration(music), 60.0);
        EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        Mix_HaltMusic();
        Mix_FreeMusic(music);

        Mix_Chunk* decoded =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        ASSERT_NE(decoded, nullptr) << Mix_GetError();
        EXPECT_TRUE(loopsWithoutSeam(*decoded));
        Mix_FreeChunk(decoded);
    }
}

TEST(BeachPack, TheNineStageFilesAreListsOfCrabAndHermitWaves) {
    engine::AssetRegistry registry(gameDir().string());
    ASSERT_NO_FATAL_FAILURE(loadBeach(registry));
    // A share is any number from 0 to 1 inclusive. Strings, nulls and negative values fail.
    auto share = [](const nlohmann::json& v) {
        return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1;
    };
    for (int n = 1; n <= 9; ++n) {
        const std::string id = beachId("stage/beach_" + std::to_string(n) + ".json");
        SCOPED_TRACE(id);
        const auto waves = nlohmann::json::parse(registry.text(id));
        ASSERT_TRUE(waves.is_array());
        ASSERT_FALSE(waves.empty());
        for (const auto& wave : waves) {
            SCOPED_TRACE(wave.dump());
            ASSERT_TRUE(wave.is_object());
            EXPECT_TRUE(wave.at("type") == "crab" || wave.at("type") == "hermit");
            EXPECT_TRUE(wave.at("qty").is_number_integer() && wave.at("qty").get<int>() > 0);
            EXPECT_TRUE(share(wave.at("density")));
            EXPECT_TRUE(share(wave.at("complete")));
            // width and shift must appear together or not at all, and when present they must fit
            // inside 0..1 together. The 1e-9 allows for rounding when the two decimals add up to
            // exactly one.
            EXPECT_EQ(wave.contains("width"), wave.contains("shift")) << "a band is placed whole";
            if (wave.contains("width")) {
                EXPECT_TRUE(share(wave["width"]) && share(wave["shift"]));
                EXPECT_LE(wave["width"].get<double>() + wave["shift"].get<double>(), 1.0 + 1e-9);
            }
            // Rejects any key outside the six listed, so a misspelt field fails instead of being
            // ignored.
            for (const auto& [key, value] : wave.items())
                EXPECT_TRUE(std::set<std::string>({"qty", "type", "density", "width", "shift", "complete"})
                                .count(key))
                    << key;
        }
    }
}

// --- enemies against their hitboxes ---------------------------------------------------------------

/// A headless host with the default library and the real lib/beach.pak loaded, as the game has them.
class EnemyImages : public playtest::AssetTest {
protected:
    // Adds the beach library on top of the host's assets before the test body runs, so the beach
    // enemies constructed there can reach their images.
    EnemyImages() {
        auto& registry = *host.globals().assets;
        brakmor::ManifestResources::registerBeach(registry);
        registry.finish(*registry.loadLibrary("beach"), "beach library");
    }
};

// Both counts come from one sweep of the drawn area. The test compares outside against a per-kind
// share of visible.
struct Coverage {
    int visible = 0; // pixels of the shown frame with an alpha of 128 or more, as drawn in the world
    int outside = 0; // of those, the ones outside the hitbox, which the laser's hit test never walks
};

/// The shown frame sampled at every world pixel centre it covers, through the sprite's own pixel lookup
/// (position, offset, origin, scale), against the sprite's hitbox.
Coverage coverage(const engine::Sprite& sprite) {
    // Covers every whole pixel the draw bounds touch. For example, x = 99.5 with w = 3 gives
    // columns 99 to 102, sampled at centres 99.5 to 102.5.
    const auto drawn = sprite.drawBounds();
    Coverage c;
    for (int y = static_cast<int>(std::floor(drawn.y)); y < std::ceil(drawn.y + drawn.h); ++y)
        for (int x = static_cast<int>(std::floor(drawn.x)); x < std::ceil(drawn.x + drawn.w); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            if (sprite.alphaAtWorld(px, py) < 128)
                continue;
            ++c.visible;
            // The hitbox edges count as inside, so a centre lying exactly on an edge is not
            // counted as outside.
            if (px < sprite.x || px > sprite.x + sprite.width || py < sprite.y ||
                py > sprite.y + sprite.height)
                ++c.outside;
        }
    return c;
}

TEST_F(EnemyImages, EveryFrameOfEveryEnemyIsDrawnWhereTheLaserCanHitIt) {
    // A beam stops only inside an enemy's hitbox, so what the player sees of an enemy must lie there. The
    // crab's hitbox is smaller than its frame: only thin eye stalks and a snapping claw tip may leave it.
    struct Kind {
        const char* name;
        std::shared_ptr<brakmor::AbstractEnemy> enemy;
        double outsideShare; // the most of the visible pixels that may lie outside the hitbox
    };
    const Kind kinds[] = {
        {"wasp", std::make_shared<brakmor::BasicEnemy>(), 0},
        {"spider", std::make_shared<brakmor::MediumEnemy>(), 0},
        {"hornet", std::make_shared<brakmor::LargeEnemy>(), 0},
        {"scarab", std::make_shared<brakmor::FastEnemy>(), 0},
        {"giant spider", std::make_shared<brakmor::GiantBossEnemy>(), 0},
        {"centipede", std::make_shared<brakmor::BossEnemySegment>(nullptr, 0, 0, nullptr), 0},
        {"crab", std::make_shared<brakmor::CrabEnemy>(), 0.1},
        {"hermit crab", std::make_shared<brakmor::HermitCrabEnemy>(), 0},
        {"beach boss", std::make_shared<brakmor::HermitCrabBossEnemy>(), 0},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        brakmor::AbstractEnemy& enemy = *kind.enemy;
        // All kinds are placed at the same world position, and each of their frames is then shown
        // in turn.
        enemy.setPosition(100, 50);
        for (int f = 0; f < enemy.frameCount(); ++f) {
            enemy.setFrame(f);
            const Coverage c = coverage(enemy);
            // A frame with nothing visible stops the test, because the share check below would
            // pass trivially for it.
            ASSERT_GT(c.visible, 0) << "frame " << f;
            // The bound scales with the frame. A crab frame with 200 visible pixels may have at
            // most 20 outside its hitbox; every other kind may have none.
            EXPECT_LE(c.outside, kind.outsideShare * c.visible)
                << "frame " << f << ": " << c.outside << " of " << c.visible << " pixels outside the hitbox";
        }
    }
}

} // namespace
