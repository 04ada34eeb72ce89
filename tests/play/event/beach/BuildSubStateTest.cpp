/*
 * Drives the beach build phase through the BuildTest helpers. open() puts a BuildSubState with a
 * points budget and the shared castle group over a plain screen, then steps once so the overlay is
 * up. Mouse and touch input is scripted one step at a time, clicks need settle() first, and
 * tinted() reads each living tile's colour transform to learn what the phase shows. Queued items
 * land in buildQueue and raise pointsSpent. onContinue reports a BuildResult through the callback,
 * turns the queue into castles and closes the overlay, taking the phase's two input actions with
 * it.
 */
#include "CastleFixture.hpp"

#include "engine/Text.hpp"
#include "engine/data/Record.hpp"
#include "engine/ui/ClickArea.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

using namespace brakmor;
using castletest::Look;
using castletest::Tinted;

namespace {

using BuildSubStateTest = castletest::BuildTest;

TEST_F(BuildSubStateTest, ThePhaseShowsTheGridTheWaveThePointsAndTheBuildMusic) {
    // The menu track is started before the phase opens, so the test can check that opening stops
    // whatever music was playing.
    const auto menu = sound().playMusic("assets/music/menu.ogg");
    open(11, 3, 10);
    EXPECT_FALSE(menu->playing()) << "the music that played is stopped";
    EXPECT_EQ(build->backgroundColour, 0x00000000u);
    EXPECT_EQ(build->buildGridX, 576);
    EXPECT_EQ(build->buildGridY, 32);
    EXPECT_EQ(build->buildGridHeight, 26);
    // The grid is 12 columns of 26 rows, each tile 16 pixels. The last tile (11, 25) sits at 576 +
    // 16 × 11 = 752 and 32 + 16 × 25 = 432. Any index outside 0..11 or 0..25, negatives included,
    // gives no tile.
    ASSERT_EQ(build->spaceGrid.size(), 12u);
    EXPECT_EQ(build->availableSpace->length(), 12u * 26u);
    const auto last = build->getBuildSpace(11, 25);
    EXPECT_EQ(last->x, 752);
    EXPECT_EQ(last->y, 432);
    EXPECT_EQ(last->width, 16);
    EXPECT_FALSE(build->getBuildSpace(12, 0));
    EXPECT_FALSE(build->getBuildSpace(0, 26));
    EXPECT_FALSE(build->getBuildSpace(-1, 0));

    // The title spans the whole 853-pixel playfield, and the points line shows the full budget
    // because nothing is spent yet.
    EXPECT_EQ(build->waveTitle()->text(), "Wave 3 of 10 cleared");
    EXPECT_EQ(build->waveTitle()->y, 20);
    EXPECT_EQ(build->waveTitle()->fieldWidth(), 853);
    EXPECT_EQ(build->pointsText->text(), "Points available: 11");
    EXPECT_FALSE(build->optionHighlight->visible);
    // No option is chosen on opening, so the highlight stays hidden until a click picks one.
    EXPECT_EQ(build->buildType, BuildType::NONE);

    const auto& button = *build->continueButton();
    // The button is centred on the playfield: (853 − 80) / 2 = 386.5, a half pixel that an integer
    // position would lose.
    EXPECT_EQ(button.x, 386.5);
    EXPECT_EQ(button.y, 360);
    EXPECT_EQ(button.width, 80);
    EXPECT_EQ(button.height, 30);
    EXPECT_EQ(button.labelSprite()->text(), "Continue");

    // audio.track is the name the fake device heard. CastleTest named the beach music's Ogg
    // "summer", so this shows the build track reached the device, looped at full volume.
    EXPECT_EQ(audio.track, "summer");
    EXPECT_EQ(sound().music()->id(), BuildSubState::MUSIC);
    EXPECT_TRUE(sound().music()->looped());
    EXPECT_EQ(sound().music()->volume(), 1.0);
}

TEST_F(BuildSubStateTest, TheSidePanelFadesOutToTheRightAndListsBothOptionsWithTitleCostAndIcon) {
    open(11);
    std::shared_ptr<BuildSubState::Panel> panel;
    std::vector<std::shared_ptr<engine::ui::ClickArea>> areas;
    // Panel and click areas are told apart by dynamic cast over the phase's members. The click
    // areas are expected in option order, Small first.
    for (const auto& member : build->members()) {
        if (auto group = std::dynamic_pointer_cast<BuildSubState::Panel>(member))
            panel = group;
        if (auto area = std::dynamic_pointer_cast<engine::ui::ClickArea>(member))
            areas.push_back(area);
    }
    ASSERT_TRUE(panel);
    const auto& parts = panel->members();
    ASSERT_EQ(parts.size(), 3u + 2 * 3u) << "background, points, highlight, then title, cost, icon twice";

    // A third of the playfield, half transparent: black, fading to nothing over the last 10 columns.
    const auto& background = *parts[0];
    EXPECT_EQ(background.x, 0);
    EXPECT_EQ(background.y, 0);
    // The background is 284 wide, 853 / 3 truncated, while the click areas below keep the
    // unrounded 284.33.
    EXPECT_EQ(background.width, 284);
    EXPECT_EQ(background.height, 480);
    EXPECT_EQ(background.alpha(), 0.5);
    const engine::Image& shade = *background.graphic()->image();
    for (const int y : {0, 240, 479}) {
        EXPECT_EQ(shade.pixel(0, y), 0xFF000000u);
        EXPECT_EQ(shade.pixel(273, y), 0xFF000000u);
        // Starting at 0xFF lets the first fading column, 274, be compared with full opacity. Each
        // later column must be no more opaque than the one before.
        std::uint32_t before = 0xFF;
        for (int x = 274; x < 284; ++x) {
            const std::uint32_t argb = shade.pixel(x, y);
            EXPECT_EQ(argb & 0xFFFFFF, 0u) << x << " stays black";
            EXPECT_LE(argb >> 24, before) << x << " fades";
            before = argb >> 24;
        }
        EXPECT_GE(shade.pixel(274, y) >> 24, 0xE0u);
        EXPECT_LE(shade.pixel(283, y) >> 24, 0x20u);
    }

    EXPECT_EQ(parts[1], build->pointsText);
    EXPECT_EQ(build->pointsText->x, 0);
    EXPECT_EQ(build->pointsText->y, 20);
    EXPECT_EQ(build->pointsText->fieldWidth(), 284);

    // The highlight: 274 × 60, an outline 2 pixels thick along its edges, nothing inside.
    EXPECT_EQ(parts[2], build->optionHighlight);
    const engine::Image& box = *build->optionHighlight->graphic()->image();
    ASSERT_EQ(box.width(), 274);
    ASSERT_EQ(box.height(), 60);
    // Pixels at the corners and at the middle of each edge, at offsets 0 and 1 from it, must be
    // opaque white. The points checked next, at offset 2 and in the centre, must be fully
    // transparent, so the outline is exactly two pixels thick.
    for (const auto& [x, y] : {std::pair{0, 0},
                               {1, 1},
                               {273, 59},
                               {272, 58},
                               {0, 30},
                               {1, 30},
                               {272, 30},
                               {273, 30},
                               {137, 0},
                               {137, 1},
                               {137, 58},
                               {137, 59}})
        EXPECT_EQ(box.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    for (const auto& [x, y] :
         {std::pair{2, 2}, {271, 57}, {2, 30}, {271, 30}, {137, 2}, {137, 57}, {137, 30}})
        EXPECT_EQ(box.pixel(x, y) >> 24, 0u) << x << "," << y;

    // A third of the playfield, about 284.33. Labels take half of it, and icons are centred at 66
    // % of it.
    const double f = 853.0 / 3;
    const struct {
        const char* title;
        const char* cost;
        int size;
        double y;
    } options[] = {{"Small", "2 pts", 16, 50}, {"Large", "10 pts", 32, 120}};
    ASSERT_EQ(areas.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& o = options[i];
        SCOPED_TRACE(o.title);
        EXPECT_EQ(areas[i]->x, 0);
        EXPECT_EQ(areas[i]->y, o.y);
        EXPECT_DOUBLE_EQ(areas[i]->width, f);
        EXPECT_EQ(areas[i]->height, 50);

        const auto title = std::dynamic_pointer_cast<engine::Text>(parts[3 + 3 * i]);
        const auto cost = std::dynamic_pointer_cast<engine::Text>(parts[4 + 3 * i]);
        ASSERT_TRUE(title && cost);
        EXPECT_EQ(title->text(), o.title);
        EXPECT_EQ(cost->text(), o.cost);
        for (const auto& [label, y] : {std::pair{title, o.y}, {cost, o.y + 30}}) {
            EXPECT_EQ(label->x, 10);
            EXPECT_EQ(label->y, y);
            EXPECT_DOUBLE_EQ(label->fieldWidth(), f * 0.5);
            EXPECT_EQ(label->format().font, BuildSubState::FONT);
            EXPECT_EQ(label->format().size, 20);
            EXPECT_EQ(label->format().colour, 0xFFFFFFu);
            EXPECT_EQ(label->format().align, engine::TextAlign::Center);
            EXPECT_EQ(label->format().borderSize, 0);
        }

        const auto& icon = *parts[5 + 3 * i];
        EXPECT_EQ(icon.width, o.size);
        EXPECT_EQ(icon.height, o.size);
        EXPECT_EQ(icon.frame(), 0);
        EXPECT_EQ(icon.graphic()->image()->pixel(0, 0), castletest::kIntact) << "the intact castle";
        // Each icon is centred on that point and in its 50-pixel row. For Small: x = 284.33 × 0.66
        // − 8 ≈ 179.7 and y = 25 − 8 + 50 = 67.
        EXPECT_DOUBLE_EQ(icon.x, f * 0.66 - o.size * 0.5);
        EXPECT_DOUBLE_EQ(icon.y, 25 - o.size * 0.5 + o.y);
    }
}

TEST_F(BuildSubStateTest, PickingAnOptionMovesTheHighlightToItAndSetsTheCost) {
    open(11);
    chooseLarge();
    EXPECT_TRUE(build->optionHighlight->visible);
    EXPECT_EQ(build->optionHighlight->y, 120);
    EXPECT_EQ(build->optionHighlight->x, 0);
    EXPECT_EQ(build->buildType, BuildType::LARGE);
    EXPECT_EQ(build->buildCost, 10);
    chooseSmall();
    EXPECT_EQ(build->optionHighlight->y, 50);
    EXPECT_EQ(build->buildType, BuildType::SMALL);
    EXPECT_EQ(build->buildCost, 2);
    // y 110 falls in the gap between 100 and 120, outside both click areas, so the choice stays
    // Small.
    click(100, 110); // between the two options
    EXPECT_EQ(build->buildType, BuildType::SMALL);
}

TEST_F(BuildSubStateTest, NothingIsHighlightedOrBuiltBeforeThePointerFirstMoves) {
    open(100);
    // The option is set directly, without a click. With the button held, the only thing keeping
    // tiles untinted and the queue empty is that the pointer has not moved yet.
    build->buildType = BuildType::SMALL;
    build->buildCost = 2;
    host.input().scriptButton(engine::MouseButton::Left, true);
    step(3);
    EXPECT_TRUE(tinted().empty());
    EXPECT_EQ(build->buildQueue->length(), 0u);
}

TEST_F(BuildSubStateTest, WithoutAnOptionAFreeTileShowsGreenButNothingIsBuilt) {
    open(100);
    // With no option chosen the tile still turns green, but pressing queues nothing and plays no
    // sand sound.
    pointAt(4, 4, true);
    step(2);
    EXPECT_EQ(tinted(), (std::vector<Tinted>{{4, 4, Look::Valid}}));
    EXPECT_EQ(build->buildQueue->length(), 0u);
    EXPECT_TRUE(soundsPlayed().empty());
}

TEST_F(BuildSubStateTest, OnlyTilesThatALivingCastleCoversArePlacesTaken) {
    // Small castles are 16 pixels. The first three only share an edge with the grid: 560 + 16 =
    // 576 is the grid's left edge, 768 = 752 + 16 is column 11's right edge, and 448 is row 25's
    // bottom. Touching an edge does not take a tile.
    castles->add(std::make_shared<CastleSmall>(560, 32));           // touches the left edge of (0, 0)
    castles->add(std::make_shared<CastleSmall>(768, 48));           // touches the right edge of (11, 1)
    castles->add(std::make_shared<CastleSmall>(576, 448));          // touches the bottom edge of (0, 25)
    castles->add(std::make_shared<CastleSmall>(640, 64));           // exactly (4, 2)
    // The large castle spans x 600..632 and y 100..132. Column 1 is 592..608 and column 3 is
    // 624..640, and rows 4..6 cover 96..144, so partial overlap takes a tile.
    castles->add(std::make_shared<CastleLarge>(castles, 600, 100)); // part of columns 1-3, rows 4-6
    castles->add(std::make_shared<CastleSmall>(700, 300))->kill();  // dead: blocks nothing
    open(0);
    std::set<std::pair<int, int>> taken;
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 26; ++r)
            if (!build->getBuildSpace(c, r)->alive)
                taken.insert({c, r});
    std::set<std::pair<int, int>> expected = {{4, 2}};
    for (int c = 1; c <= 3; ++c)
        for (int r = 4; r <= 6; ++r)
            expected.insert({c, r});
    EXPECT_EQ(taken, expected);
}

TEST_F(BuildSubStateTest, ElevenPointsBuyOneLargeCastleAndThenNothing) {
    open(11);
    chooseLarge();
    pointAt(2, 3);
    // Hovering with the button up already tints the large footprint, columns 2-3 by rows 3-4,
    // listed column by column as tinted() walks them.
    EXPECT_EQ(tinted(),
              (std::vector<Tinted>{
                  {2, 3, Look::Valid}, {2, 4, Look::Valid}, {3, 3, Look::Valid}, {3, 4, Look::Valid}}));
    // Pressing then releasing queues a castle anchored at the pointed tile, columnX(2) = 608 and
    // rowY(3) = 80, and takes all four tiles.
    pointAt(2, 3, true);
    pointAt(2, 3, false);
    ASSERT_EQ(build->buildQueue->length(), 1u);
    const auto& item = *build->buildQueue->at(0);
    EXPECT_EQ(item.type, BuildType::LARGE);
    EXPECT_EQ(item.x, 608);
    EXPECT_EQ(item.y, 80);
    EXPECT_EQ(build->pointsSpent, 10);
    EXPECT_EQ(build->pointsText->text(), "Points available: 1");
    for (const auto& [c, r] : {std::pair{2, 3}, {3, 3}, {2, 4}, {3, 4}})
        EXPECT_FALSE(build->getBuildSpace(c, r)->alive) << c << "," << r;

    // Only 1 point is left, so the large footprint at (6, 6) turns red. The small option, costing
    // 2, is refused as well, and nothing more is queued.
    pointAt(6, 6, true);
    EXPECT_EQ(
        tinted(),
        (std::vector<Tinted>{
            {6, 6, Look::Invalid}, {6, 7, Look::Invalid}, {7, 6, Look::Invalid}, {7, 7, Look::Invalid}}));
    pointAt(6, 6, false);
    chooseSmall();
    pointAt(6, 6, true);
    EXPECT_EQ(tinted(), (std::vector<Tinted>{{6, 6, Look::Invalid}}));
    EXPECT_EQ(build->buildQueue->length(), 1u);
    EXPECT_EQ(build->pointsSpent, 10);
}

TEST_F(BuildSubStateTest, DraggingBuildsOnEveryFreeTilePassedOverWithASandSoundEachUntilThePointsRunOut) {
    castles->add(std::make_shared<CastleSmall>(columnX(1), rowY(5)));
    open(7);
    chooseSmall();
    // One scripted random value is pushed for each of the three builds, and the sounds below come
    // out in build order.
    random->push(0.0); // sand_1
    random->push(0.5); // sand_3
    random->push(0.9); // sand_5
    // 7 points buy three small castles at 2 each. Column 0 is bought, 0 again is skipped because
    // it is queued, and 1 holds a castle. Columns 2 and 3 are bought, leaving 1 point, so 4 and 5
    // are refused.
    pointAt(0, 5, true);
    pointAt(0, 5, true); // held on a tile already built on
    for (int c = 1; c <= 5; ++c)
        pointAt(c, 5, true);
    std::vector<double> built;
    for (const auto& item : build->buildQueue->members()) {
        EXPECT_EQ(item->type, BuildType::SMALL);
        EXPECT_EQ(item->y, rowY(5));
        built.push_back(item->x);
    }
    EXPECT_EQ(built, (std::vector<double>{columnX(0), columnX(2), columnX(3)}));
    EXPECT_EQ(build->pointsSpent, 6);
    EXPECT_EQ(build->pointsText->text(), "Points available: 1");
    EXPECT_EQ(soundsPlayed(), (std::vector<std::pair<std::string, double>>{
                                  {"sand_1", 0.5}, {"sand_3", 0.5}, {"sand_5", 0.5}}));
    // Only the tile under the pointer is tinted. Column 4 went back to idle once the pointer left
    // it, and column 5 shows red for lack of points.
    EXPECT_EQ(tinted(), (std::vector<Tinted>{{5, 5, Look::Invalid}}));
}

TEST_F(BuildSubStateTest, AFingerPicksAnOptionAndBuildsWhereItIsDragged) {
    open(100);
    // settle() lets the option buttons take presses. Finger 1 then taps at (100, 75), inside the
    // Small area.
    settle();
    host.input().scriptTouch(1, 100, 75, true);
    step();
    host.input().scriptTouch(1, 100, 75, false);
    step();
    ASSERT_EQ(build->buildType, BuildType::SMALL);
    // Finger 2, a separate touch id, drags from column 2 to column 3 along row 2, landing on tile
    // centres, and builds on both.
    host.input().scriptTouch(2, columnX(2) + 8, rowY(2) + 8, true);
    step();
    host.input().scriptTouch(2, columnX(3) + 8, rowY(2) + 8, true);
    step();
    host.input().scriptTouch(2, columnX(3) + 8, rowY(2) + 8, false);
    step();
    ASSERT_EQ(build->buildQueue->length(), 2u);
    EXPECT_EQ(build->buildQueue->at(0)->x, columnX(2));
    EXPECT_EQ(build->buildQueue->at(1)->x, columnX(3));
}

TEST_F(BuildSubStateTest, ALargeFootprintLeavingTheGridIsInvalidAndOnlyItsTilesInsideTurnRed) {
    open(100);
    chooseLarge();
    struct Case {
        double x, y;
        std::vector<Tinted> red;
    };
    // Each point is the footprint's top-left tile, and the footprint runs one column right and one
    // row down. Column 12 and row 26 do not exist, so those tiles are just not shown. At x 568 the
    // pointer is one column left of 0, so only column 0 turns red. At 536 the whole footprint lies
    // left of the grid.
    const Case cases[] = {
        {columnX(11) + 8, rowY(3) + 8, {{11, 3, Look::Invalid}, {11, 4, Look::Invalid}}},
        {columnX(4) + 8, rowY(25) + 8, {{4, 25, Look::Invalid}, {5, 25, Look::Invalid}}},
        {columnX(11) + 8, rowY(25) + 8, {{11, 25, Look::Invalid}}},
        {columnX(0) - 8, rowY(7) + 8, {{0, 7, Look::Invalid}, {0, 8, Look::Invalid}}},
        {columnX(0) - 40, rowY(7) + 8, {}},
    };
    for (const Case& c : cases) {
        host.input().scriptMouse(c.x, c.y, true);
        step();
        EXPECT_EQ(tinted(), c.red) << c.x << "," << c.y;
    }
    // The button is held throughout, yet an invalid footprint never queues anything or spends
    // points.
    EXPECT_EQ(build->buildQueue->length(), 0u);
    EXPECT_EQ(build->pointsSpent, 0);
}

TEST_F(BuildSubStateTest, QueuedTilesAreTakenForTheRestOfThePhase) {
    open(100);
    chooseSmall();
    pointAt(3, 3, true);
    pointAt(3, 3, false);
    // The queued tile is no longer alive, so tinted() skips it, and nothing else is tinted.
    EXPECT_TRUE(tinted().empty()) << "a taken tile shows nothing for a small castle";
    chooseLarge();
    pointAt(2, 2, true);
    // (3, 3) is taken, so the large footprint at (2, 2) is invalid. Its three free tiles turn red,
    // and the taken one stays out of the list.
    EXPECT_EQ(tinted(),
              (std::vector<Tinted>{{2, 2, Look::Invalid}, {2, 3, Look::Invalid}, {3, 2, Look::Invalid}}));
    EXPECT_EQ(build->buildQueue->length(), 1u);
}

TEST_F(BuildSubStateTest, ContinueWithNothingQueuedSpendsNothingAndBuildsNothing) {
    // A dead castle at 768, right of the grid. Continue with an empty queue must not revive it.
    castles->add(std::make_shared<CastleSmall>(768, 32))->kill();
    open(50);
    const auto& button = *build->continueButton();
    // The middle of the 80 × 30 button.
    click(button.x + 40, button.y + 15);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].contains("pointsSpent"));
    EXPECT_EQ(results[0]["pointsSpent"], 0);
    EXPECT_EQ(castles->length(), 1u);
    EXPECT_FALSE(castles->at(0)->alive);
    EXPECT_FALSE(play->overlay()) << "the phase closed";
}

TEST_F(BuildSubStateTest, ContinueTurnsTheQueueIntoCastlesRecyclingDeadOnes) {
    // hurt(5) has to leave these castles dead, since they are later checked as revived at health 1
    // and 2.
    auto deadSmall = castles->add(std::make_shared<CastleSmall>(768, 32));
    deadSmall->hurt(5);
    auto scrap = std::make_shared<ShieldGroup>(); // where its pieces went
    // The large castle is built with scrap as its group, so the pieces it breaks into on death go
    // there rather than into castles. Its group is then set back to castles.
    auto deadLarge = std::make_shared<CastleLarge>(scrap, 0, 0);
    castles->add(deadLarge);
    deadLarge->hurt(5);
    deadLarge->group = castles;
    auto living = castles->add(std::make_shared<CastleSmall>(300, 300));
    auto deadSmall2 = castles->add(std::make_shared<CastleSmall>(768, 48));
    deadSmall2->kill();
    open(100);
    chooseSmall();
    pointAt(0, 0, true);
    pointAt(1, 0, true);
    // The pointer jumps from column 1 to column 9 in one step. Only the tiles it lands on are
    // built, so there are four items in all.
    pointAt(9, 0, true);
    pointAt(9, 0, false);
    chooseLarge();
    pointAt(4, 4, true);
    pointAt(4, 4, false);
    ASSERT_EQ(build->buildQueue->length(), 4u);

    build->onContinue();
    // A second Continue must not report again or rebuild.
    build->onContinue(); // counts once
    ASSERT_EQ(results.size(), 1u);
    // Three small castles at 2 points plus one large at 10 = 16.
    EXPECT_EQ(engine::data::toInt(engine::data::field(results[0], "pointsSpent")), 16);

    // The small items revive the dead small castles in group order, then a new one is made; the large
    // item revives the dead large castle.
    ASSERT_EQ(castles->length(), 5u);
    const auto at = [&](std::size_t i) { return std::make_pair(castles->at(i)->x, castles->at(i)->y); };
    // Items are matched in queue order. (0, 0) revives deadSmall at index 0 and (1, 0) revives
    // deadSmall2 at index 3. (9, 0) finds no dead small castle left, so a new one is appended at
    // index 4. The living castle at index 2 is untouched.
    EXPECT_EQ(at(0), std::make_pair(columnX(0), rowY(0)));
    EXPECT_EQ(at(3), std::make_pair(columnX(1), rowY(0)));
    EXPECT_EQ(at(4), std::make_pair(columnX(9), rowY(0)));
    EXPECT_EQ(at(1), std::make_pair(columnX(4), rowY(4)));
    EXPECT_EQ(at(2), std::make_pair(300.0, 300.0));
    EXPECT_EQ(castles->at(0), deadSmall);
    EXPECT_EQ(castles->at(1), deadLarge);
    EXPECT_EQ(castles->at(3), deadSmall2);
    EXPECT_EQ(typeid(*castles->at(4)), typeid(CastleSmall));
    // Revival resets health to the type's full amount, 1 for small and 2 for large, and the frame
    // to intact.
    EXPECT_EQ(deadSmall->health, 1);
    EXPECT_EQ(deadSmall->frame(), 0);
    EXPECT_EQ(deadLarge->health, 2);
    EXPECT_EQ(deadLarge->frame(), 0);
    EXPECT_EQ(castles->countLiving(), 5);
    // The four pieces the large castle broke into stay in scrap: reviving it does not take them
    // back.
    EXPECT_EQ(scrap->length(), 4u);
}

TEST_F(BuildSubStateTest, ContinueMakesNewCastlesWhenNoneAreDeadAndANewLargeOneBreaksIntoTheGroup) {
    open(100);
    chooseSmall();
    pointAt(0, 0, true);
    pointAt(0, 0, false);
    chooseLarge();
    pointAt(4, 4, true);
    pointAt(4, 4, false);
    const auto& button = *build->continueButton();
    click(button.x + 40, button.y + 15);
    ASSERT_EQ(castles->length(), 2u);
    EXPECT_EQ(typeid(*castles->at(0)), typeid(CastleSmall));
    auto large = std::dynamic_pointer_cast<CastleLarge>(castles->at(1));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->x, columnX(4));
    EXPECT_EQ(large->health, 2);
    // Health 2 and hurt(2) destroys it. 2 + 4 = 6 shows its four pieces join the group the phase
    // built it in.
    large->hurt(2);
    EXPECT_EQ(castles->length(), 6u) << "its pieces join the play screen's castles";
}

TEST_F(BuildSubStateTest, ClosingRemovesTheAimAndBuildActionsFromThePlayScreensSet) {
    open(10);
    // The play screen's set holds fire, then the phase's aim and build actions, in that order.
    ASSERT_EQ(actions->actions().size(), 3u);
    const auto aim = build->aimBuildAction;
    const auto buildInput = build->buildAction;
    EXPECT_EQ(actions->actions()[1], aim);
    EXPECT_EQ(actions->actions()[2], buildInput);
    build->onContinue();
    step();
    EXPECT_FALSE(play->overlay());
    // Closing removes and destroys only the phase's two actions. fire, added by the screen's own
    // setup, stays and is not destroyed.
    EXPECT_EQ(actions->actions(), (std::vector<std::shared_ptr<engine::Action>>{fire}));
    EXPECT_TRUE(aim->destroyed());
    EXPECT_TRUE(buildInput->destroyed());
    EXPECT_FALSE(fire->destroyed());
}

} // namespace
