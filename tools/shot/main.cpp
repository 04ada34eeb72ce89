// shot: runs a scene headless for a number of steps with scripted input and writes chosen frames as PNG.
//   shot --scene demo [--steps N] [--frames 10,60,119] [--out DIR] [--input "STEP CMD ARGS; ..."]
//   shot --list
//   shot --help
//   shot --scene demo --play [--window 1280x720] [--steps N]   (a live window; quits after N steps if given)
// Frame k is the picture drawn right after step k (steps count from 0).
// A scene's own script presses only where the game takes the press then, as a player who waits for the
// screen to settle: a scripted press the game would refuse (too soon after a change of screen or overlay,
// see GameHost's frame rules) fails the scene. A script given with --input is only warned about.
// Exits with 0 when the scene ran, with 255 when it failed (stderr says why).

#include "InputScript.hpp"
#include "SceneRegistry.hpp"

#include "engine/GameHost.hpp"
#include "engine/ImageIO.hpp"
#include "engine/RunGuarded.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string scene;
    int steps = -1;
    std::vector<int> frames;
    bool framesGiven = false;
    std::string out = "shots";
    std::string input;
    bool inputGiven = false;
    bool list = false;
    bool help = false;
    bool play = false;
    int windowWidth = 0, windowHeight = 0;
};

int toInt(const std::string& text, const std::string& what) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size() && value >= 0)
            return value;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("Bad " + what + ": '" + text + "'");
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--scene") {
            o.scene = value();
        } else if (arg == "--steps") {
            o.steps = toInt(value(), "step count");
        } else if (arg == "--frames") {
            std::stringstream list(value());
            for (std::string item; std::getline(list, item, ',');)
                if (!item.empty())
                    o.frames.push_back(toInt(item, "frame"));
            o.framesGiven = true;
        } else if (arg == "--out") {
            o.out = value();
        } else if (arg == "--input") {
            o.input = value();
            o.inputGiven = true;
        } else if (arg == "--play") {
            o.play = true;
        } else if (arg == "--window") {
            const std::string size = value();
            const auto x = size.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument("Bad window size '" + size + "' (use WxH)");
            o.windowWidth = toInt(size.substr(0, x), "window width");
            o.windowHeight = toInt(size.substr(x + 1), "window height");
        } else if (arg == "--list") {
            o.list = true;
        } else if (arg == "--help") {
            o.help = true;
        } else {
            throw std::invalid_argument("Unknown option " + arg);
        }
    }
    return o;
}

/// Starts `scene` on `host`; what the scene keeps alive while it runs.
std::shared_ptr<void> startScene(const shot::Scene& scene, engine::GameHost& host) {
    if (scene.startKeeping)
        return scene.startKeeping(host);
    scene.start(host);
    return nullptr;
}

/// The scene in a real window with the real loop and real input.
int play(const shot::Scene& scene, const Options& options) {
    engine::HostConfig config;
    config.display.title = "shot: " + scene.name;
    config.display.windowWidth = options.windowWidth;
    config.display.windowHeight = options.windowHeight;
    engine::GameHost host(config);
    const std::shared_ptr<void> kept = startScene(scene, host);
    if (options.steps >= 0)
        host.globals().timers().start(options.steps * host.stepSeconds(),
                                      [](engine::Timer&) { engine::G().quit(0); });
    return host.run();
}

const char* const USAGE =
    "shot --scene NAME [--steps N] [--frames A,B,...] [--out DIR] [--input \"STEP CMD ARGS; ...\"]\n"
    "    runs the scene headless for N steps and writes frame k (drawn after step k, counted from 0) as\n"
    "    DIR/NAME-kkkk.png; without --steps, --frames or --input the scene's own defaults apply (a press\n"
    "    of the scene's own script that the game would refuse fails the run; one given with --input is\n"
    "    warned of)\n"
    "shot --scene NAME --play [--window WxH] [--steps N]\n"
    "    the scene in a live window; quits after N steps if given\n"
    "shot --list\n"
    "    the scenes and what they show\n";

int run(int argc, char** argv) {
    const Options options = parse(argc, argv);
    if (options.help) {
        std::cout << USAGE;
        return 0;
    }
    shot::SceneRegistry registry;
    shot::registerScenes(registry);
    if (options.list || options.scene.empty()) {
        for (const auto& [name, scene] : registry.all())
            std::cout << name << "\t" << scene.description << "\n";
        return options.list ? 0 : 1;
    }
    const shot::Scene* scene = registry.find(options.scene);
    if (!scene)
        throw std::invalid_argument("Unknown scene " + options.scene + " (see --list)");

    if (options.play)
        return play(*scene, options);

    const int steps = options.steps >= 0 ? options.steps : scene->steps;
    const std::vector<int> frameList = options.framesGiven ? options.frames : scene->frames;
    const std::set<int> frames(frameList.begin(), frameList.end());
    const shot::InputScript script =
        shot::InputScript::parse(options.inputGiven ? options.input : scene->input);
    std::filesystem::create_directories(options.out);

    engine::HostConfig config;
    config.display.headless = true;
    engine::GameHost host(config);
    const std::shared_ptr<void> kept = startScene(*scene, host);
    for (int step = 0; step < steps && !host.quitRequested(); ++step) {
        // As the real loop does: asset loads advance once per frame.
        if (host.globals().assets)
            host.globals().assets->poll();
        for (const engine::Point& at : script.pressesAt(step)) {
            if (host.takesPressAt(at))
                continue;
            std::ostringstream refused;
            refused << "the press at step " << step << " on (" << at.x << ", " << at.y
                    << ") comes while the game refuses presses there (too soon after a change of screen "
                       "or overlay)";
            if (!options.inputGiven)
                throw std::runtime_error("Scene " + scene->name + ": " + refused.str());
            std::cerr << "Warning: " << refused.str() << "\n";
        }
        script.apply(step, host.input());
        host.step();
        if (!frames.count(step))
            continue;
        host.draw();
        char name[64];
        std::snprintf(name, sizeof name, "%s-%04d.png", scene->name.c_str(), step);
        const std::string path = (std::filesystem::path(options.out) / name).string();
        engine::savePng(host.readFrame(), path);
        std::cout << path << "\n";
    }
    for (int f : frames)
        if (f >= steps)
            std::cerr << "frame " << f << " lies beyond the last step " << steps - 1 << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Frames are made headless: no window and no sound card needed.
    const bool live = std::find_if(argv, argv + argc,
                                   [](const char* a) { return std::string(a) == "--play"; }) != argv + argc;
    if (!live)
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return engine::runGuarded([&] { return run(argc, argv); });
}
