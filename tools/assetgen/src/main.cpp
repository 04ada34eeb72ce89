// Brakmor's asset generator: draws every image, synthesises the sounds and the music, and copies the
// game font, all into the runnable game folder. Run by the build; nothing it writes is committed.
//
//   brakmor_assetgen --game DIR --font FILE --beach-stages DIR [--sheet FILE]
//
// The beach bundle, lib/beach.pak, is laid out by the table in source/BeachBundleFiles.hpp; its stage files
// are hand-written (--beach-stages, tools/assetgen/beach/stage/) and copied into it as they are.
#include "BeachPack.hpp"
#include "ContactSheet.hpp"
#include "ImageAsset.hpp"
#include "IndexedPng.hpp"
#include "audio/Music.hpp"
#include "audio/OggEncoder.hpp"
#include "audio/Sounds.hpp"
#include "engine/ImageIO.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

constexpr int MUSIC_RATE = 32000;
constexpr float MUSIC_QUALITY = 0.2f;
constexpr int SOUND_RATE = 44100;
constexpr float SOUND_QUALITY = 0.4f;

void writeFile(const fs::path& path, const std::vector<unsigned char>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("Cannot write " + path.string());
}

// Reads the whole file as raw bytes through stream iterators. A file that cannot be opened throws,
// which ends the run.
std::vector<unsigned char> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Checks that the image holds its frame grid.
void checkFrames(const ImageAsset& asset, const Canvas& img) {
    // Both sides must divide evenly by the frame size, and the grid must have at least `frames`
    // cells. For example, a 96×32 image with 32×32 frames holds 3×1 = 3 cells, so up to 3 frames
    // pass, while a 100-wide image fails on the remainder.
    if (img.width() % asset.frameWidth != 0 || img.height() % asset.frameHeight != 0 ||
        (img.width() / asset.frameWidth) * (img.height() / asset.frameHeight) < asset.frames)
        throw std::runtime_error(asset.id + " does not hold its frames");
}

/// Decodes a beach image's palette PNG again (on the main thread, as SDL_image wants) to make sure it
/// shows exactly what was drawn.
void checkDecodes(const ImageAsset& asset, const Canvas& img, const std::vector<unsigned char>& png) {
    const auto decoded = engine::decodeImage(png.data(), png.size(), asset.id);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Fully transparent pixels compare as 0 on both sides, so their colour channels may
            // differ. Every other pixel must match exactly, alpha included.
            const Colour want = alphaOf(img.get(x, y)) == 0 ? 0 : img.get(x, y);
            const Colour got = decoded->pixel(x, y);
            if (want != (alphaOf(got) == 0 ? 0 : got))
                throw std::runtime_error(asset.id + " does not decode to what was drawn");
        }
}

/// Path below assets/bundle/beach/ of a beach asset id.
std::string beachPath(const std::string& id) {
    // Only the prefix's length is cut; the prefix text is not checked. For example,
    // "assets/bundle/beach/crab.png" gives "crab.png", and an id shorter than the prefix makes
    // substr throw std::out_of_range.
    const std::string folder = "assets/bundle/beach/";
    return id.substr(folder.size());
}

struct Options {
    fs::path game;
    fs::path font;
    fs::path sheet;
    fs::path beachStages;
};

Options parse(int argc, char** argv) {
    Options o;
    // Arguments are read as key/value pairs. A trailing key with no value after it is ignored, and
    // a repeated key keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--game")
            o.game = argv[i + 1];
        else if (key == "--font")
            o.font = argv[i + 1];
        else if (key == "--sheet")
            o.sheet = argv[i + 1];
        else if (key == "--beach-stages")
            o.beachStages = argv[i + 1];
        else
            throw std::runtime_error("Unknown option " + key);
    }
    // --sheet may be left out; the other three options are required.
    if (o.game.empty() || o.font.empty() || o.beachStages.empty())
        throw std::runtime_error(
            "usage: brakmor_assetgen --game DIR --font FILE --beach-stages DIR [--sheet FILE]");
    return o;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const auto started = std::chrono::steady_clock::now();
        const Options options = parse(argc, argv);

        // The beach bundle's files by path below assets/bundle/beach/, filled by the jobs below.
        std::map<std::string, std::vector<unsigned char>> beach;
        std::mutex beachLock;
        // The beach map is filled from several threads, so every write goes through this lock. A
        // repeated path replaces the bytes stored before it.
        auto addBeach = [&](const std::string& path, std::vector<unsigned char> bytes) {
            const std::lock_guard<std::mutex> lock(beachLock);
            beach[path] = std::move(bytes);
        };

        // Music takes longest: every track renders and encodes on its own thread.
        std::vector<std::future<void>> jobs;
        // Each Track is moved into its own lambda, which leaves the vector returned by
        // beachTracks() holding moved-from tracks.
        for (Track& track : beachTracks())
            jobs.push_back(std::async(std::launch::async, [track = std::move(track), &addBeach] {
                addBeach(beachPath(track.id), encodeOgg(track.song.render(MUSIC_RATE, 7), MUSIC_QUALITY));
            }));
        // The five sand sounds, sand_1.ogg to sand_5.ogg, go into the bundle rather than the game
        // folder. With laser and explosion they make the 7 sounds counted in the summary.
        jobs.push_back(std::async(std::launch::async, [&addBeach] {
            for (int i = 1; i <= 5; ++i)
                addBeach("sand_" + std::to_string(i) + ".ogg",
                         encodeOgg(sandSound(SOUND_RATE, i), SOUND_QUALITY));
        }));
        // These tracks are written straight into the game folder, using each track's id as the
        // path below it.
        for (Track& track : musicTracks())
            jobs.push_back(std::async(std::launch::async, [track = std::move(track), &options] {
                writeFile(options.game / track.id,
                          encodeOgg(track.song.render(MUSIC_RATE, 7), MUSIC_QUALITY));
            }));
        jobs.push_back(std::async(std::launch::async, [&options] {
            writeFile(options.game / "assets/sounds/laser.ogg",
                      encodeOgg(laserLoop(SOUND_RATE), SOUND_QUALITY));
            writeFile(options.game / "assets/sounds/explosion.ogg",
                      encodeOgg(explosionSound(SOUND_RATE), SOUND_QUALITY));
        }));

        const std::vector<ImageAsset> assets = imageAssets();
        const std::vector<ImageAsset> beachAssets = beachImageAssets();
        std::vector<std::future<Canvas>> drawn;
        for (const auto& asset : assets)
            drawn.push_back(std::async(std::launch::async, asset.draw));
        std::vector<std::future<std::pair<Canvas, std::vector<unsigned char>>>> drawnBeach;
        for (const auto& asset : beachAssets)
            drawnBeach.push_back(std::async(std::launch::async, [&asset] {
                Canvas img = asset.draw();
                checkFrames(asset, img);
                auto png = encodeIndexedPng(img);
                return std::make_pair(std::move(img), std::move(png));
            }));
        std::vector<DrawnImage> images;
        for (std::size_t i = 0; i < assets.size(); ++i) {
            // images keeps pointers into assets, which is const and never resized, so the pointers
            // stay valid.
            images.push_back({&assets[i], drawn[i].get()});
            checkFrames(assets[i], images.back().image);
            fs::create_directories((options.game / assets[i].id).parent_path());
            savePng(images.back().image, (options.game / assets[i].id).string());
        }
        for (std::size_t i = 0; i < beachAssets.size(); ++i) {
            // get() rethrows any exception from the worker's draw, checkFrames or
            // encodeIndexedPng.
            auto [img, png] = drawnBeach[i].get();
            checkDecodes(beachAssets[i], img, png);
            images.push_back({&beachAssets[i], std::move(img)});
            addBeach(beachPath(beachAssets[i].id), std::move(png));
        }
        // Only .json files are taken, copied byte for byte under stage/. The directory order does
        // not matter because the map keeps its keys sorted. A missing folder makes
        // directory_iterator throw.
        for (const auto& entry : fs::directory_iterator(options.beachStages))
            if (entry.path().extension() == ".json")
                addBeach("stage/" + entry.path().filename().string(), readFile(entry.path()));

        const fs::path fontOut = options.game / "assets/fonts/lunatic.ttf";
        fs::create_directories(fontOut.parent_path());
        // The font always lands under one fixed name, replacing any earlier copy.
        fs::copy_file(options.font, fontOut, fs::copy_options::overwrite_existing);

        // The contact sheet and the mock scenes are drawn only with --sheet. They are saved beside
        // the sheet file and use both plain and beach images.
        if (!options.sheet.empty()) {
            savePng(contactSheet(images), options.sheet.string());
            const char* regions[] = {"a", "b", "c", "d", "e", "menu"};
            for (const char* r : regions)
                savePng(mockScene(images, std::string("assets/images/bg_") + r + ".png"),
                        (options.sheet.parent_path() / (std::string("scene_") + r + ".png")).string());
            savePng(beachScene(images), (options.sheet.parent_path() / "scene_beach.png").string());
        }
        // Joining here rethrows any audio job's failure. It also ensures every addBeach call has
        // finished before beach is read below without the lock.
        for (auto& job : jobs)
            job.get();

        const std::vector<unsigned char> pack = buildBeachPack(beach);
        writeFile(options.game / "lib/beach.pak", pack);

        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // The counts of sounds and tracks are fixed text, not derived from the jobs.
        std::printf("assetgen: %zu images, 7 sounds, 7 music tracks, the font and lib/beach.pak in %.1f s\n",
                    assets.size() + beachAssets.size(), seconds);
        std::printf("assetgen: lib/beach.pak, %zu bytes, %zu files in their slots:\n%s", pack.size(),
                    beach.size(), beachPackReport(beach).c_str());
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << '\n';
        return 1;
    }
}
