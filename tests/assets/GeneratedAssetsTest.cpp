// Checks the generated assets in the game folder: every image holds the frames the game cuts from it,
// the sounds and music decode, the music carried in the program equals the files, and the default
// manifest names exactly what exists.
#include "EmbeddedAssets.hpp"
#include "engine/Embedded.hpp"
#include "engine/ImageIO.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path gameDir() {
    return BRAKMOR_GAME_DIR;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

const char* MUSIC[] = {"assets/music/dark.ogg", "assets/music/snow.ogg", "assets/music/grass.ogg",
                       "assets/music/sand.ogg", "assets/music/menu.ogg"};

int alphaAt(const engine::Image& image, int x, int y) {
    return static_cast<int>(image.pixel(x, y) >> 24);
}

/// Frame i of an image cut row by row into w x h cells, as a list of pixels.
std::vector<std::uint32_t> frame(const engine::Image& image, int w, int h, int i) {
    const int columns = image.width() / w;
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(image.pixel((i % columns) * w + x, (i / columns) * h + y));
    return out;
}

TEST(GeneratedImages, EveryImageHoldsItsFrameGridAndNoFrameIsEmpty) {
    for (const auto& spec : IMAGES) {
        SCOPED_TRACE(spec.id);
        const auto image = engine::loadImageFile((gameDir() / spec.id).string());
        ASSERT_EQ(image->width() % spec.frameWidth, 0);
        ASSERT_EQ(image->height() % spec.frameHeight, 0);
        const int frames = (image->width() / spec.frameWidth) * (image->height() / spec.frameHeight);
        ASSERT_EQ(frames, spec.frames);
        for (int i = 0; i < frames; ++i) {
            const auto pixels = frame(*image, spec.frameWidth, spec.frameHeight, i);
            EXPECT_TRUE(
                std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) >= 128; }))
                << "frame " << i << " is empty";
        }
    }
}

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
        for (const auto& [first, last] : a.ranges)
            for (int i = first; i < last; ++i)
                EXPECT_NE(frame(*image, a.w, a.h, i), frame(*image, a.w, a.h, i + 1))
                    << "frames " << i << ", " << i + 1;
    }
    const auto centipede = engine::loadImageFile((gameDir() / "assets/images/centipede.png").string());
    for (int anim = 0; anim < 16; ++anim)
        EXPECT_NE(frame(*centipede, 16, 16, anim * 4), frame(*centipede, 16, 16, anim * 4 + 2))
            << "animation " << anim;
}

TEST(GeneratedImages, PivotsAndAnchorsSitWhereTheGameTurnsAndAimsThem) {
    // The beam's axis is row 2: its brightest, fully opaque row.
    const auto beam = engine::loadImageFile((gameDir() / "assets/images/beam.png").string());
    EXPECT_EQ(alphaAt(*beam, 0, 2), 255);
    EXPECT_LT(alphaAt(*beam, 0, 0), 255);

    // The reticle's aim point is opaque.
    const auto reticle = engine::loadImageFile((gameDir() / "assets/images/reticle.png").string());
    EXPECT_EQ(alphaAt(*reticle, 25, 29), 255);

    // Turrets turn about their pivot, barrel straight up: the pivot is solid and the highest solid
    // pixel of every frame lies on the pivot's column.
    struct Turret {
        const char* id;
        int w, h, pivotX, pivotY;
    };
    for (const Turret t : {Turret{"assets/images/turret.png", 44, 80, 21, 50},
                           Turret{"assets/images/turret_small.png", 36, 61, 18, 40}}) {
        SCOPED_TRACE(t.id);
        const auto image = engine::loadImageFile((gameDir() / t.id).string());
        for (int f = 0; f < image->width() / t.w; ++f) {
            EXPECT_EQ(alphaAt(*image, f * t.w + t.pivotX, t.pivotY), 255);
            int top = -1;
            for (int y = 0; y < t.h && top < 0; ++y)
                if (alphaAt(*image, f * t.w + t.pivotX, y) == 255)
                    top = y;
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

class GeneratedAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

/// True when stepping from the last sample back to the first is no larger a step than the sound makes
/// anywhere inside itself: the loop has no click.
bool loopsWithoutSeam(const Mix_Chunk& chunk) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk.abuf);
    const std::size_t n = chunk.alen / 2;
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
    EXPECT_GT(explosion->alen, 44100u); // longer than half a second of 16-bit mono
    Mix_FreeChunk(explosion);

    Mix_Chunk* laser = Mix_LoadWAV((gameDir() / "assets/sounds/laser.ogg").string().c_str());
    ASSERT_NE(laser, nullptr) << Mix_GetError();
    EXPECT_TRUE(loopsWithoutSeam(*laser));
    Mix_FreeChunk(laser);
}

TEST_F(GeneratedAudio, MusicLastsAMinuteLoopsCleanlyAndTheProgramCarriesTheFilesBytesPlayableFromMemory) {
    brakmor_register_embedded_assets();
    for (const char* id : MUSIC) {
        SCOPED_TRACE(id);
        const std::string file = readBytes(gameDir() / id);
        ASSERT_FALSE(file.empty());

        const engine::EmbeddedBlob* blob = engine::findEmbedded(id);
        ASSERT_NE(blob, nullptr);
        ASSERT_EQ(blob->size, file.size());
        EXPECT_TRUE(std::equal(file.begin(), file.end(), reinterpret_cast<const char*>(blob->data)));

        Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(blob->data, static_cast<int>(blob->size)), 1);
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_GE(Mix_MusicDuration(music), 60.0);
        EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        Mix_HaltMusic();
        Mix_FreeMusic(music);

        Mix_Chunk* decoded = Mix_LoadWAV_RW(SDL_RWFromConstMem(blob->data, static_cast<int>(blob->size)), 1);
        ASSERT_NE(decoded, nullptr) << Mix_GetError();
        EXPECT_TRUE(loopsWithoutSeam(*decoded));
        Mix_FreeChunk(decoded);
    }
    EXPECT_EQ(engine::findEmbedded("assets/music/boss.ogg"), nullptr);
}

TEST(DefaultManifest, TheWholeDefaultLibraryLoadsThroughTheAssetSystem) {
    brakmor_register_embedded_assets();
    engine::AssetRegistry registry(gameDir().string());
    auto pending = engine::loadManifestLibrary(registry);
    for (int polls = 0; registry.loading() && polls < 10000; ++polls)
        registry.poll();
    ASSERT_TRUE(pending->isComplete()) << (pending->isError() ? pending->error() : "still loading");

    for (const auto& spec : IMAGES) {
        SCOPED_TRACE(spec.id);
        const auto graphic = registry.graphic(spec.id, spec.frameWidth, spec.frameHeight);
        EXPECT_EQ(graphic->frameCount(), spec.frames);
        EXPECT_EQ(graphic->frameWidth(), spec.frameWidth);
    }
    for (const char* id : {"assets/sounds/laser.ogg", "assets/sounds/explosion.ogg"})
        EXPECT_GT(registry.bytes(id)->size(), 0u) << id;
    for (const char* id : MUSIC)
        EXPECT_EQ(registry.bytes(id)->data(), engine::findEmbedded(id)->data)
            << id << " is read from the program";
    EXPECT_GT(registry.font("assets/fonts/lunatic.ttf")->size(), 0u);
}

TEST(DefaultManifest, ListsEveryGeneratedAssetAndOnlyFilesThatExist) {
    brakmor_register_embedded_assets();
    const auto manifest = nlohmann::json::parse(readBytes(gameDir() / "manifest/default.json"));
    EXPECT_EQ(manifest.at("name"), "default");
    const std::set<std::string> types{"image", "sound", "music", "font", "text"};
    std::set<std::string> ids;
    for (const auto& asset : manifest.at("assets")) {
        const std::string id = asset.at("id");
        SCOPED_TRACE(id);
        EXPECT_TRUE(ids.insert(id).second) << "listed twice";
        EXPECT_TRUE(types.count(asset.at("type").get<std::string>()));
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
    for (const auto& spec : IMAGES)
        EXPECT_TRUE(ids.count(spec.id)) << spec.id;
}

} // namespace
