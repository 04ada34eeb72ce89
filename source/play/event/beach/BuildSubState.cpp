/*
 * Runs the build phase overlay. The constructor adds the aim and build actions to the play
 * screen's action set, create lays out the tile grid, the queue, the wave title, the Continue
 * button and the side panel with two options, and update turns the aim position into a grid cell,
 * tints the footprint and builds on the build input. Tiles double as occupancy: a tile is free
 * while alive, initBuildSpace kills those that living castles overlap, and each placement kills
 * its footprint. Placements only fill buildQueue and pointsSpent; the real castles are made in
 * onContinue after the callback, and destroy removes both actions again.
 */
#include "play/event/beach/BuildSubState.hpp"

#include "RestartMusic.hpp"
#include "TextCatalogue.hpp"
#include "engine/Canvas.hpp"
#include "engine/Globals.hpp"
#include "engine/Graphic.hpp"
#include "engine/Random.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/ui/Catalogue.hpp"
#include "engine/ui/ClickArea.hpp"
#include "engine/ui/Widget.hpp"
#include "input/ActionInputAnalogTouchPosition.hpp"
#include "input/ActionInputDigitalTouch.hpp"
#include "play/GraphicAsset.hpp"
#include "play/event/beach/CastleLarge.hpp"
#include "play/event/beach/CastleSmall.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

namespace brakmor {

using engine::G;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr int kTitleSize = 32;
constexpr int kTitleBorder = 2;
constexpr int kBodySize = 20;
// Volume passed to the sound system for each sand sound.
constexpr double kSandVolume = 0.5;
// The panel: a third of the playfield, fading out over its last 10 pixel columns.
constexpr int kPanelFade = 10;
constexpr double kPanelAlpha = 0.5;
// The outline is taller than an option's 50-pixel click area but shorter than the 70-pixel spacing
// between options, so two option rows never share an outline.
constexpr int kHighlightHeight = 60;
constexpr double kHighlightThickness = 2;
// The Continue button: 80 × 30 cut from the 38 × 48 frame of the button image.
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;
constexpr engine::ui::SliceRect kButtonSlice{13, 16, 24, 32};
constexpr engine::RectI kButtonFrame{0, 0, 38, 48};

} // namespace

// Built once, on first call. The ids carry no library prefix; buildCastle prepends "beach:".
const std::vector<std::string>& BuildSubState::sandSounds() {
    static const std::vector<std::string> ids = {
        "assets/bundle/beach/sand_1.ogg", "assets/bundle/beach/sand_2.ogg", "assets/bundle/beach/sand_3.ogg",
        "assets/bundle/beach/sand_4.ogg", "assets/bundle/beach/sand_5.ogg"};
    return ids;
}

BuildSubState::BuildSubState(BuildContext context, Callback callback)
    : OverlayScreen(0x00000000), context(std::move(context)), callback(std::move(callback)),
      availableSpace(std::make_shared<engine::Group<Tile>>()),
      buildQueue(std::make_shared<engine::Group<BuildItem>>()) {
    // Checked before any action is added, so a rejected context leaves the play screen's action
    // set untouched.
    if (!this->context.actionManager || !this->context.castles)
        throw std::invalid_argument("The build phase needs the play screen's action set and castle group");
    using engine::InputPhase;
    // Aiming follows mouse movement or a moving touch on either axis; the returned action is kept
    // so destroy can remove it.
    aimBuildAction = this->context.actionManager->add(std::make_shared<engine::AnalogAction>("aimBuild"));
    aimBuildAction->addMousePosition(InputPhase::Moved, engine::AnalogAxis::Either)
        .add(std::make_shared<ActionInputAnalogTouchPosition>(InputPhase::Moved, engine::AnalogAxis::Either));
    // Building fires on a left mouse press or a touch press.
    buildAction = this->context.actionManager->add(std::make_shared<engine::DigitalAction>("build"));
    buildAction->addMouse(engine::MouseButton::Left, InputPhase::Pressed)
        .add(std::make_shared<ActionInputDigitalTouch>(InputPhase::Pressed));
}

std::string BuildSubState::uiText(const std::string& key) const {
    // With no registered globals a null catalogue is passed, leaving the fallback to
    // engine::ui::translate.
    const engine::Globals* globals = engine::Globals::find();
    return engine::ui::translate(globals ? globals->catalogue.get() : nullptr, key, "ui");
}

engine::TextFormat BuildSubState::textFormat(int size, std::uint32_t colour) const {
    const engine::Globals* globals = engine::Globals::find();
    const engine::ui::Catalogue* catalogue = globals ? globals->catalogue.get() : nullptr;
    engine::TextFormat format;
    // Font and size go through the catalogue's mapping when there is one, else FONT and the given
    // size are used as they are; all texts are centred.
    format.font = catalogue ? catalogue->font(FONT) : FONT;
    format.size = catalogue ? catalogue->fontSize(FONT, size) : size;
    format.colour = colour;
    format.align = engine::TextAlign::Center;
    return format;
}

void BuildSubState::create() {
    OverlayScreen::create();
    const double width = G().width();
    const double height = G().height();

    // The grid is added before it is filled and before the queue, so queued castles come after the
    // tiles they cover in the overlay's members.
    add(availableSpace);
    initBuildSpace();
    add(buildQueue);

    engine::TextFormat titleFormat = textFormat(kTitleSize, kWhite);
    titleFormat.borderColour = kBlack;
    titleFormat.borderSize = kTitleBorder;
    // The title counts the wave just won against the total, e.g. wave 3 of 10 fills <x> with "3"
    // and <y> with "10".
    const std::string title =
        TextCatalogue::replace(uiText("$WAVE_X/Y"), {"<x>", "<y>"},
                               {std::to_string(context.wave), std::to_string(context.waveTotal)});
    waveTitle_ = std::make_shared<engine::Text>(0, 20, width, title, titleFormat);
    add(waveTitle_);

    // Centred horizontally (x = width / 2 − 40) and placed at three quarters of the height.
    continueButton_ = engine::ui::create<engine::ui::Button>(
        width * 0.5 - kButtonWidth * 0.5, height * 0.75, uiText("$CONTINUE"), [this] { onContinue(); },
        false);
    continueButton_->setLabelFormat(textFormat(kBodySize, kBlack));
    continueButton_->loadNineSlice(BUTTON_IMAGE, kButtonSlice, kButtonWidth, kButtonHeight, kButtonFrame);
    continueButton_->centreLabel();
    add(continueButton_);

    auto panel = std::make_shared<Panel>();
    add(panel);
    // Floored so the panel image has whole pixels; e.g. width 640 gives 213.
    const int panelWidth = static_cast<int>(std::floor(width / 3));
    auto background = std::make_shared<engine::Sprite>(0, 0);
    background->loadGraphic(engine::Graphic::makeSolid(panelWidth, static_cast<int>(height), 0x00000000));
    {
        engine::Canvas canvas(background->pixels());
        // With width 213 the solid part is 203 columns and the gradient fills the last 10 from
        // opaque to transparent black; std::max keeps the solid part at 0 for a panel narrower
        // than the fade.
        const int solid = std::max(panelWidth - kPanelFade, 0);
        canvas.fillRect(0, 0, solid, static_cast<int>(height), 0xFF000000);
        canvas.drawGradient(solid, 0, panelWidth - solid, static_cast<int>(height), 0xFF000000, 0x00000000,
                            false);
    }
    // Halves the opacity of the whole background, the gradient included.
    background->setAlpha(kPanelAlpha);
    panel->add(background);

    pointsText = std::make_shared<engine::Text>(0, 20, panelWidth, "", textFormat(kBodySize, kWhite));
    // Called before the text is added so it already shows the starting points.
    showPointsLeft();
    panel->add(pointsText);

    // panelWidth is an int, so this is panelWidth − 10: the outline covers the solid part of the
    // panel, not the fade.
    const int highlightWidth = static_cast<int>(std::floor(panelWidth - kPanelFade + 0.5));
    optionHighlight = std::make_shared<engine::Sprite>(0, 0);
    optionHighlight->loadGraphic(engine::Graphic::makeSolid(highlightWidth, kHighlightHeight, 0x00000000));
    // Drawn 1 pixel in from each edge with thickness 2, leaving the rest of the outline image
    // transparent.
    engine::Canvas(optionHighlight->pixels())
        .drawRect(1, 1, highlightWidth - 2, kHighlightHeight - 2, 0xFFFFFFFF, kHighlightThickness);
    optionHighlight->visible = false;
    panel->add(optionHighlight);

    createOption(*panel, 0, "$SMALL", CASTLE_SMALL_COST, SMALL_IMAGE, CastleSmall::SIZE, BuildType::SMALL);
    createOption(*panel, 1, "$LARGE", CASTLE_LARGE_COST, LARGE_IMAGE, CastleLarge::SIZE, BuildType::LARGE);

    // Starts the build phase's own music; a failure is reported on stderr and the phase goes on.
    restartMusic(MUSIC, "Build phase");
}

void BuildSubState::createOption(Panel& panel, int index, const std::string& titleKey, int cost,
                                 const std::string& graphic, int size, BuildType type) {
    // Unfloored third of the width, unlike panelWidth in create, so option layout can differ from
    // the panel image by a fraction of a pixel.
    const double f = G().width() / 3.0;
    // Option 0 starts at y 50 and option 1 at y 120.
    const double y = 70.0 * index + 50;

    // The click area sits on the overlay, not in the panel, spans the panel's width and is 50
    // pixels tall; it ignores clicks after Continue and selects this option's type and cost for
    // update.
    add(std::make_shared<engine::ui::ClickArea>(0, y, f, 50, [this, y, type, cost] {
        if (continued_)
            return;
        optionHighlight->visible = true;
        optionHighlight->y = y;
        buildType = type;
        buildCost = cost;
    }));

    const engine::TextFormat format = textFormat(kBodySize, kWhite);
    panel.add(std::make_shared<engine::Text>(10, y, f * 0.5, uiText(titleKey), format));
    panel.add(std::make_shared<engine::Text>(10, y + 30, f * 0.5, std::to_string(cost) + " pts", format));

    auto icon = std::make_shared<engine::Sprite>();
    icon->loadGraphic(graphicAsset(graphic, size, size));
    icon->setFrame(0);
    // The icon is centred at 0.66 of the panel width and on the middle of the click area; e.g. a
    // 16-pixel icon of option 0 gets y = 25 − 8 + 50 = 67.
    icon->x = f * 0.66 - icon->width * 0.5;
    icon->y = 25 - icon->height * 0.5 + y;
    panel.add(icon);
}

void BuildSubState::initBuildSpace() {
    // One transparent image with a green square inset by 1 pixel, shared by every tile through a
    // single graphic.
    auto image = std::make_shared<engine::Image>(TILE_SIZE, TILE_SIZE, 0x00000000);
    engine::Canvas(*image).fillRect(1, 1, TILE_SIZE - 2, TILE_SIZE - 2, TILE_COLOUR);
    const auto graphic = std::make_shared<engine::Graphic>(image);

    // Twelve 16-pixel columns span 192 pixels, so the grid runs from width − 277 to 85 pixels
    // before the right edge.
    buildGridX = G().width() - 277;
    buildGridY = 32;
    // One row per 16 pixels of height, minus 4; e.g. height 480 gives 26 rows, from y 32 to 448.
    buildGridHeight = static_cast<int>(std::floor(G().height() * 0.0625)) - 4;

    for (int c = 0; c < BUILD_GRID_WIDTH; ++c) {
        spaceGrid.emplace_back();
        for (int r = 0; r < buildGridHeight; ++r) {
            auto tile = std::make_shared<Tile>(buildGridX + TILE_SIZE * c, buildGridY + TILE_SIZE * r);
            tile->loadGraphic(graphic);
            tile->setAlpha(IDLE_ALPHA);
            availableSpace->add(tile);
            bool covered = false;
            // A tile any living castle overlaps starts dead, so it can never pass isSpaceValid.
            context.castles->forEachAlive([&](const std::shared_ptr<AbstractShield>& castle) {
                covered = covered || engine::Overlap::boxesOverlap(*tile, *castle);
            });
            if (covered)
                tile->kill();
            // Dead tiles are stored too, so a tile's indices always match its grid column and row.
            spaceGrid.back().push_back(tile);
        }
    }
}

BuildSubState::TilePtr BuildSubState::getBuildSpace(int column, int row) const {
    if (column < 0 || column >= BUILD_GRID_WIDTH || row < 0 || row >= buildGridHeight)
        return nullptr;
    // Guards calls made before initBuildSpace has filled the grid.
    if (static_cast<std::size_t>(column) >= spaceGrid.size())
        return nullptr;
    const auto& tiles = spaceGrid[static_cast<std::size_t>(column)];
    return static_cast<std::size_t>(row) < tiles.size() ? tiles[static_cast<std::size_t>(row)] : nullptr;
}

long long BuildSubState::pointsLeft() const {
    // Computed in long long so the subtraction cannot overflow int.
    return static_cast<long long>(context.points) - pointsSpent;
}

bool BuildSubState::canAfford(int cost) const {
    return pointsLeft() >= cost;
}

void BuildSubState::adjustSpace(const TilePtr& tile, double alpha, int red, int green) {
    if (!tile)
        return;
    // Red and green are set to the given offsets (0 by default, clearing a previous tint); blue
    // and alpha offsets are kept.
    tile->setAlpha(alpha);
    const engine::ColorTransform& now = tile->colorTransform();
    tile->setColorOffsets(red, green, now.blueOffset, now.alphaOffset);
}

int BuildSubState::cellOf(double offset) {
    // Multiplying by 0.0625 divides by the 16-pixel tile size; e.g. offset 37 gives cell 2 and
    // offset −5 gives −1.
    const double cell = std::floor(offset * 0.0625);
    // Two cells before the grid are as far out as a footprint can reach in from.
    if (!(cell > -2))
        return -2;
    // Clamped so the cast to int cannot overflow; such a cell is outside the grid anyway.
    if (cell > 1e6)
        return 1000000;
    return static_cast<int>(cell);
}

void BuildSubState::update(double elapsed) {
    OverlayScreen::update(elapsed);
    // After Continue the grid is left as it is and no input is read.
    if (continued_)
        return;

    // Every free tile returns to idle each frame, so only the current footprint stays highlighted.
    availableSpace->forEachAlive([](const TilePtr& tile) { adjustSpace(tile, IDLE_ALPHA); });

    // Kept between frames, so the footprint stays under a pointer that does not move.
    if (aimBuildAction->triggered())
        aimPoint = {aimBuildAction->x(), aimBuildAction->y()};

    const int column = cellOf(aimPoint.x - buildGridX);
    const int row = cellOf(aimPoint.y - buildGridY);
    // Cells outside the grid give nullptr, which makes the footprint invalid. A large castle adds
    // the cells to the right, below and diagonally below-right of the aimed top-left cell.
    std::vector<TilePtr> footprint{getBuildSpace(column, row)};
    if (buildType == BuildType::LARGE) {
        footprint.push_back(getBuildSpace(column + 1, row));
        footprint.push_back(getBuildSpace(column, row + 1));
        footprint.push_back(getBuildSpace(column + 1, row + 1));
    }
    // With nothing selected buildCost is 0, so a free tile can show as valid, but the check below
    // still prevents building.
    const bool valid = canAfford(buildCost) && std::all_of(footprint.begin(), footprint.end(), isSpaceValid);

    for (const TilePtr& tile : footprint) {
        if (valid)
            adjustSpace(tile, VALID_ALPHA);
        else
            adjustSpace(tile, INVALID_ALPHA, 255, -255);
    }

    if (buildAction->triggered() && valid && buildType != BuildType::NONE) {
        // Killing the footprint marks it taken, so later placements this phase fail on it.
        for (const TilePtr& tile : footprint)
            tile->kill();
        // The castle snaps to the aimed cell; e.g. aim at buildGridX + 37 gives column 2 and x =
        // buildGridX + 32.
        buildCastle(buildType, buildGridX + TILE_SIZE * column, buildGridY + TILE_SIZE * row, buildCost);
    }
}

void BuildSubState::buildCastle(BuildType type, double x, double y, int cost) {
    if (type == BuildType::NONE)
        return;
    if (auto& sound = G().sound) {
        // A missing random source is thrown and caught here, so the castle is still queued and
        // charged without a sound.
        try {
            if (!G().random)
                throw std::logic_error("no random source to pick a sand sound");
            sound->play("beach:" + G().random->pick(sandSounds()), kSandVolume);
        } catch (const std::exception& e) {
            std::cerr << "Build phase: no sand sound: " << e.what() << '\n';
        }
    }
    buildQueue->add(std::make_shared<BuildItem>(x, y, type));
    // Charged at once, so canAfford already counts this placement on the next frame.
    pointsSpent += cost;
    showPointsLeft();
}

void BuildSubState::showPointsLeft() {
    // Does nothing until create has made the text.
    if (pointsText)
        pointsText->setText(
            TextCatalogue::replace(uiText("$AVAILABLE_POINTS_X"), {"<x>"}, {std::to_string(pointsLeft())}));
}

void BuildSubState::onContinue() {
    // Only the first Continue acts; later clicks before the overlay closes are ignored.
    if (continued_)
        return;
    continued_ = true;
    // The callback runs before the queued castles become real castles, so the play screen receives
    // the points spent first.
    if (callback) {
        BuildResult result;
        result["pointsSpent"] = pointsSpent;
        callback(result);
    }
    const std::shared_ptr<BuildContext::ShieldGroup> castles = context.castles;
    buildQueue->forEachAlive([&castles](const std::shared_ptr<BuildItem>& item) {
        std::shared_ptr<AbstractShield> castle;
        switch (item->type) {
        case BuildType::SMALL:
            // recycleExact is given a factory for when no castle of that exact type can be reused.
            castle = castles->recycleExact<CastleSmall>([] { return std::make_shared<CastleSmall>(); });
            break;
        case BuildType::LARGE:
            castle = castles->recycleExact<CastleLarge>(
                [&castles] { return std::make_shared<CastleLarge>(castles); });
            break;
        case BuildType::NONE:
            // Returns only from this item's lambda; buildCastle never queues NONE items.
            return;
        }
        castle->setPosition(item->x, item->y);
        // The previous position is set to the new one as well.
        castle->last = {item->x, item->y};
    });
    close();
}

void BuildSubState::destroy() {
    if (context.actionManager) {
        // Both actions are removed from the same set they were added to, before the base destroy.
        context.actionManager->remove(aimBuildAction);
        context.actionManager->remove(buildAction);
    }
    OverlayScreen::destroy();
}

} // namespace brakmor
