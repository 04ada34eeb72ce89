// Brakmor's asset generator: draws every image, synthesises the sounds and the music, and copies the
// game font, all into the runnable game folder. Run by the build; nothing it writes is committed.
//
//   brakmor_assetgen --game DIR --font FILE [--sheet FILE]
//
// The beach bundle (lib/beach.pak) will be written by its own step at the end of main().
#include "ContactSheet.hpp"
#include "ImageAsset.hpp"
#include "audio/Music.hpp"
#include "audio/OggEncoder.hpp"
#include "audio/Sounds.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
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

struct Options {
    fs::path game;
    fs::path font;
    fs::path sheet;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--game")
            o.game = argv[i + 1];
        else if (key == "--font")
            o.font = argv[i + 1];
        else if (key == "--sheet")
            o.sheet = argv[i + 1];
        else
            throw std::runtime_error("Unknown option " + key);
    }
    if (o.game.empty() || o.font.empty())
        throw std::runtime_error("usage: brakmor_assetgen --game DIR --font FILE [--sheet FILE]");
    return o;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const auto started = std::chrono::steady_clock::now();
        const Options options = parse(argc, argv);

        // Music takes longest: every track renders and encodes on its own thread.
        std::vector<std::future<void>> jobs;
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
        std::vector<std::future<Canvas>> drawn;
        for (const auto& asset : assets)
            drawn.push_back(std::async(std::launch::async, asset.draw));
        std::vector<DrawnImage> images;
        for (std::size_t i = 0; i < assets.size(); ++i) {
            images.push_back({&assets[i], drawn[i].get()});
            const Canvas& img = images.back().image;
            if (img.width() % assets[i].frameWidth != 0 || img.height() % assets[i].frameHeight != 0 ||
                (img.width() / assets[i].frameWidth) * (img.height() / assets[i].frameHeight) <
                    assets[i].frames)
                throw std::runtime_error(assets[i].id + " does not hold its frames");
            fs::create_directories((options.game / assets[i].id).parent_path());
            savePng(img, (options.game / assets[i].id).string());
        }

        const fs::path fontOut = options.game / "assets/fonts/lunatic.ttf";
        fs::create_directories(fontOut.parent_path());
        fs::copy_file(options.font, fontOut, fs::copy_options::overwrite_existing);

        if (!options.sheet.empty()) {
            savePng(contactSheet(images), options.sheet.string());
            const char* regions[] = {"a", "b", "c", "d", "e", "menu"};
            for (const char* r : regions)
                savePng(mockScene(images, std::string("assets/images/bg_") + r + ".png"),
                        (options.sheet.parent_path() / (std::string("scene_") + r + ".png")).string());
        }
        for (auto& job : jobs)
            job.get();

        // lib/beach.pak: the beach event's bundle is built here once its assets exist.

        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("assetgen: %zu images, 2 sounds, 5 music tracks and the font in %.1f s\n", assets.size(),
                    seconds);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << '\n';
        return 1;
    }
}
