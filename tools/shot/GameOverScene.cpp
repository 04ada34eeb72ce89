/*
 * Registers two result scenes built by one helper; they differ only in the complete flag passed to
 * GameOverBackdrop. Each start loads the assets, builds an en-GB text catalogue from them and
 * stores it in the globals, then starts the backdrop, with 30 steps and frame 29.
 */
#include "GameOverScene.hpp"

#include "GameAssets.hpp"
#include "GameOverBackdrop.hpp"
#include "SceneRegistry.hpp"

#include "TextCatalogue.hpp"
#include "engine/Globals.hpp"

#include <memory>

namespace shot {

namespace {

Scene resultScene(const char* name, const char* description, bool complete) {
    Scene scene;
    scene.name = name;
    scene.description = description;
    scene.start = [complete](engine::GameHost& host) {
        host.globals().assets = loadGameAssets();
        auto texts = std::make_shared<brakmor::TextCatalogue>();
        // The catalogue reads from the registry loaded just above, so the assets must come first.
        texts->init(*host.globals().assets, "en-GB", {});
        host.globals().catalogue = texts;
        host.start(std::make_shared<GameOverBackdrop>(complete));
    };
    scene.steps = 30;
    scene.frames = {29};
    return scene;
}

} // namespace

void registerGameOverScenes(SceneRegistry& registry) {
    registry.add(resultScene(
        "gameover", "a lost run: the result overlay over a breached shield wall, bonus below zero", false));
    registry.add(resultScene(
        "gamecomplete", "a completed run: the result overlay over the boss region, bonus above zero", true));
}

} // namespace shot
