#pragma once

#include "engine/Group.hpp"
#include "engine/OverlayScreen.hpp"
#include "engine/Point.hpp"
#include "engine/Sprite.hpp"
#include "engine/Text.hpp"
#include "engine/input/AnalogAction.hpp"
#include "engine/input/DigitalAction.hpp"
#include "engine/ui/Button.hpp"
#include "play/event/beach/BuildContext.hpp"
#include "play/event/beach/BuildItem.hpp"
#include "play/event/beach/BuildResult.hpp"
#include "play/event/beach/BuildType.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brakmor {

/// The build phase between two beach waves, over the beach play screen: a grid of free 16-pixel tiles just
/// left of the castle column, a side panel with the points left and the two castle options, the wave title
/// and a Continue button. The player picks an option, points at a tile (mouse or first touch) and builds
/// with the build input (held: dragging builds on every valid tile passed over); each placement is queued
/// as a BuildItem and charged at once. Continue hands the points spent to the callback, turns the queued
/// items into castles of the play screen's shield group and closes the overlay.
///
/// Rules chosen here:
/// - The aim and build actions live in the play screen's action set (updated while this overlay is open)
///   and are removed, and so destroyed, in `destroy`.
/// - Option click areas and the Continue button click on release over them (the toolkit's Clickable).
/// - Continue counts once: after it, further clicks and build inputs do nothing until the overlay closes.
/// - Music or a sand sound that cannot be played is reported on stderr; the phase goes on without it.
class BuildSubState : public engine::OverlayScreen {
public:
    using Tile = engine::Sprite;
    using TilePtr = std::shared_ptr<Tile>;
    using Panel = engine::Group<engine::Sprite>;
    using Callback = std::function<void(const BuildResult&)>;

    /// Columns of the build grid.
    static constexpr int BUILD_GRID_WIDTH = 12;
    static constexpr int CASTLE_SMALL_COST = 2;
    static constexpr int CASTLE_LARGE_COST = 10;
    /// Side of a build tile in pixels.
    static constexpr int TILE_SIZE = 16;
    /// The tiles' green square, drawn inside a transparent 1-pixel margin.
    static constexpr std::uint32_t TILE_COLOUR = 0xFF00FF00;
    static constexpr double IDLE_ALPHA = 0.2;
    static constexpr double VALID_ALPHA = 1.0;
    static constexpr double INVALID_ALPHA = 0.5;
    static constexpr const char* FONT = "assets/fonts/lunatic.ttf";
    static constexpr const char* BUTTON_IMAGE = "assets/images/button.png";
    static constexpr const char* MUSIC = "beach:assets/bundle/beach/summer-wont-go-away.ogg";
    static constexpr const char* SMALL_IMAGE = "beach:assets/bundle/beach/castle_small.png";
    static constexpr const char* LARGE_IMAGE = "beach:assets/bundle/beach/castle_large.png";
    /// The five sand sounds, one picked per placement.
    static const std::vector<std::string>& sandSounds();

    /// Adds the aim and build actions to `context.actionManager`. Throws std::invalid_argument when the
    /// context lacks the action set or the castle group.
    BuildSubState(BuildContext context, Callback callback);

    BuildContext context;
    /// Called once, on Continue.
    Callback callback;
    /// Points charged in this phase.
    int pointsSpent = 0;
    /// Outline over the selected option; hidden until an option is picked.
    std::shared_ptr<engine::Sprite> optionHighlight;
    BuildType buildType = BuildType::NONE;
    int buildCost = 0;
    std::shared_ptr<engine::Text> pointsText;
    std::shared_ptr<engine::AnalogAction> aimBuildAction;
    std::shared_ptr<engine::DigitalAction> buildAction;
    /// Last aim position; (0, 0) until the pointer first moves.
    engine::Point aimPoint;
    /// Every build tile; a tile is free while it is alive.
    std::shared_ptr<engine::Group<Tile>> availableSpace;
    /// The tiles by column, then row.
    std::vector<std::vector<TilePtr>> spaceGrid;
    double buildGridX = 0;
    double buildGridY = 0;
    int buildGridHeight = 0;
    /// The castles placed in this phase.
    std::shared_ptr<engine::Group<BuildItem>> buildQueue;

    void create() override;
    void update(double elapsed) override;
    /// Removes the aim and build actions from the play screen's set, then the overlay's destroy.
    void destroy() override;

    /// Builds the grid: free tiles, except those that a living castle covers with positive area.
    void initBuildSpace();
    /// The tile at (column, row), or nullptr outside the grid.
    TilePtr getBuildSpace(int column, int row) const;
    static bool isSpaceValid(const TilePtr& tile) { return tile && tile->alive; }
    bool canAfford(int cost) const;
    /// Points not spent yet: `points` − `pointsSpent`.
    long long pointsLeft() const;
    /// Sets the tile's alpha and its red and green colour offsets; nothing for nullptr.
    static void adjustSpace(const TilePtr& tile, double alpha, int red = 0, int green = 0);
    /// Queues a castle of `type` at (x, y) with a sand sound and charges `cost`; nothing for NONE.
    void buildCastle(BuildType type, double x, double y, int cost);
    /// One option of the side panel: its click area (on the overlay), title, cost and icon (in `panel`).
    void createOption(Panel& panel, int index, const std::string& titleKey, int cost,
                      const std::string& graphic, int size, BuildType type);
    /// The Continue button's click handler.
    void onContinue();

    /// The wave title; made in `create`.
    const std::shared_ptr<engine::Text>& waveTitle() const { return waveTitle_; }
    /// The Continue button; made in `create`.
    const std::shared_ptr<engine::ui::Button>& continueButton() const { return continueButton_; }

private:
    std::string uiText(const std::string& key) const;
    engine::TextFormat textFormat(int size, std::uint32_t colour) const;
    void showPointsLeft();
    /// Grid cell of a coordinate relative to the grid's edge; far-off values stay just outside the grid.
    static int cellOf(double offset);

    std::shared_ptr<engine::Text> waveTitle_;
    std::shared_ptr<engine::ui::Button> continueButton_;
    bool continued_ = false;
};

} // namespace brakmor
