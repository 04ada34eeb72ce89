/*
 * Tests the loading screen that loads a named asset library and shows progress as a rounded
 * percentage. When the load completes it calls a producer and switches to the screen it returns;
 * on failure it shows a failure line, the reason and a hint. TestLibrary supplies text entries one
 * byte long, where one chosen read can throw. EventLoadTest runs the screen as the only screen of
 * a headless host, limits the registry to one asset per poll, and records each producer call and
 * the screen it made.
 */
#include "play/TextsFixture.hpp"
#include "support/MemoryLibrary.hpp"

#include "engine/Globals.hpp"
#include "engine/Text.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "play/EnemySpawner.hpp"
#include "play/event/EventLibraryLoadState.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using brakmor::EventLibraryLoadState;

namespace {

/// A library of `count` small texts whose read of entry `failAt` fails (none when negative).
class TestLibrary : public engine::Library {
public:
    // failAt_ defaults to -1, and an index in int range is never negative, so by default no read
    // fails.
    TestLibrary(std::string name, int count, int failAt = -1)
        : engine::Library(std::move(name)), count_(count), failAt_(failAt) {}

protected:
    // All count_ entries are listed up front, named text_0, text_1 and so on, so the registry
    // knows the total before it reads any of them.
    std::vector<Entry> open() override {
        std::vector<Entry> out;
        for (int i = 0; i < count_; ++i)
            out.push_back({"text_" + std::to_string(i), engine::AssetType::Text});
        return out;
    }
    std::shared_ptr<const engine::AssetBytes> read(std::size_t index) override {
        // Throwing here fails the load midway: with 3 entries and failAt 1, entry 0 loads first,
        // so the screen shows 33% before the error.
        if (static_cast<int>(index) == failAt_)
            throw std::runtime_error("the pack is short");
        // Every entry holds the single byte 'x'; only the number of entries matters for the
        // percentages.
        return std::make_shared<const engine::AssetBytes>(std::vector<std::uint8_t>{'x'});
    }

private:
    int count_;
    int failAt_;
};

/// A loading screen as the only screen of a headless host with the default library (for the font); the
/// next screen is a probe. The registry reads one asset per poll, as the host's loop would with a big pack.
class EventLoadTest : public playtest::TextsTest {
protected:
    // A budget of one asset per poll makes each frame() advance exactly one entry, e.g. 33%, 67%
    // and 100% for three entries.
    EventLoadTest() { registry().setLoadBudget(1); }

    // The registry used is the host's own, reached through the host's globals.
    engine::AssetRegistry& registry() { return *host.globals().assets; }

    std::shared_ptr<EventLibraryLoadState> start(const std::string& library,
                                                 EventLibraryLoadState::Check check = {}) {
        // The producer lambda counts each call in produced and keeps the screen it made in next,
        // so tests can check both that it ran once and that the host switched to that exact
        // screen.
        screen = std::make_shared<EventLibraryLoadState>(
            library,
            [this] {
                ++produced;
                next = std::make_shared<engine::Screen>();
                return next;
            },
            std::move(check));
        // Starting the host runs the screen's create, which can already finish the load when the
        // library is loaded (see ALibraryLoadedAlreadySwitchesDuringCreate).
        host.start(screen);
        return screen;
    }
    /// One frame of the real loop: the registry's poll, then a step.
    void frame() {
        // The poll comes first, so the registry reads and reports before the screen reacts in the
        // step.
        registry().poll();
        host.step();
    }
    // Reads the shown percentage string from the progress text, e.g. "33%".
    std::string percent() const { return screen->progressText->text(); }

    std::shared_ptr<EventLibraryLoadState> screen;
    std::shared_ptr<engine::Screen> next;
    int produced = 0;
};

} // namespace

TEST_F(EventLoadTest, TheTextsAreCentredOnThePlayfieldAtAQuarterAHalfAndThreeQuarters) {
    // Two entries with the first read failing, so the failure appears on the first frame and all
    // three texts exist for the checks.
    registry().addLibrary(std::make_shared<TestLibrary>("event", 2, 0));
    start("event");
    frame(); // the first read fails
    ASSERT_TRUE(screen->failureText());

    // The title is taken as the screen's first member.
    const auto& title = *std::dynamic_pointer_cast<engine::Text>(screen->members()[0]);
    const struct {
        const engine::Text& text;
        const char* content;
        double y;
    } cases[] = {{title, "Loading...", 104},
                 {*screen->progressText, "0%", 224},
                 {*screen->failureText(), "Loading Failed!", 344}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(c.text.text(), c.content);
        EXPECT_DOUBLE_EQ(c.text.x, 0);
        // The three lines sit at y 104, 224 and 344, 120 apart. Each has x 0 and a field 853 wide
        // with centred text, which centres it across the playfield.
        EXPECT_DOUBLE_EQ(c.text.y, c.y);
        EXPECT_DOUBLE_EQ(c.text.fieldWidth(), 853);
        EXPECT_EQ(c.text.format().font, "assets/fonts/lunatic.ttf");
        EXPECT_EQ(c.text.format().size, 32);
        EXPECT_EQ(c.text.format().colour, 0xFFFFFFu);
        EXPECT_EQ(c.text.format().align, engine::TextAlign::Center);
        EXPECT_EQ(c.text.format().borderSize, 0);
    }
}

TEST_F(EventLoadTest, ProgressShowsTheRoundedPercentageAndOnlyAChangeRendersAgain) {
    // One entry is enough here, because the cases call onProgress directly instead of loading
    // anything.
    registry().addLibrary(std::make_shared<TestLibrary>("event", 1));
    start("event");
    const struct {
        std::size_t loaded, total;
        const char* shown;
        bool renders;
    } cases[] = {
        {1, 3, "33%", true},  {1, 2, "50%", true},  {2, 4, "50%", false},
        {2, 3, "67%", true},  {0, 0, "67%", false}, // no total: nothing known, nothing changes
        {1, 200, "1%", true}, {1, 201, "0%", true}, {5, 3, "100%", true}, // never beyond 100
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loaded) + " of " + std::to_string(c.total));
        const int renders = screen->progressText->renderCount();
        // Each case reports loaded of total directly. For example, 2 of 3 is 66.7% and rounds to
        // 67; 1 of 201 is 0.497% and rounds to 0; 5 of 3 is capped at 100.
        screen->onProgress(c.loaded, c.total);
        EXPECT_EQ(percent(), c.shown);
        // renderCount goes up by one only when the shown text changes, so 2 of 4 shows 50% again
        // and renders nothing.
        EXPECT_EQ(screen->progressText->renderCount(), renders + (c.renders ? 1 : 0));
    }
}

TEST_F(EventLoadTest, ALoadReportsItsProgressThenSwitchesToTheProducedScreenAt100) {
    registry().addLibrary(std::make_shared<TestLibrary>("event", 3));
    start("event");
    EXPECT_EQ(percent(), "0%");
    std::vector<std::string> shown;
    // The ten-frame bound makes a load that never completes fail the test instead of looping
    // forever.
    while (produced == 0 && shown.size() < 10) {
        frame();
        shown.push_back(percent());
    }
    // With three entries read one per frame, the frames report 1/3, 2/3 and 3/3, and the producer
    // runs on the third.
    EXPECT_EQ(shown, (std::vector<std::string>{"33%", "67%", "100%"}));
    EXPECT_EQ(screen->currentPercent, 100);
    EXPECT_EQ(produced, 1);
    // The switch to the produced screen happens on the next step, not within the frame in which
    // the producer ran.
    host.step();
    EXPECT_EQ(host.screen(), next);
    // Switching away destroys the loading screen, but the library stays loaded in the registry.
    EXPECT_TRUE(screen->destroyed());
    EXPECT_TRUE(registry().library("event")->loaded()) << "nothing unloads the library";
}

TEST_F(EventLoadTest, ALibraryLoadedAlreadySwitchesDuringCreate) {
    // This library is installed before the screen starts, so create finds nothing left to read.
    auto library = std::make_shared<testsupport::MemoryLibrary>("event");
    library->text("a", "1").text("b", "2").text("c", "3");
    testsupport::MemoryLibrary::install(registry(), library);

    start("event");
    EXPECT_EQ(produced, 1) << "the producer ran inside create";
    EXPECT_EQ(percent(), "100%");
    host.step();
    EXPECT_EQ(host.screen(), next);
    // Further frames must not call the producer a second time.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(produced, 1);
}

TEST_F(EventLoadTest, CompletionShows100WhateverTheLastReport) {
    registry().addLibrary(std::make_shared<TestLibrary>("event", 1));
    start("event");
    // A completion after a report of 1 of 3 still shows 100% and calls the producer once.
    screen->onProgress(1, 3);
    screen->onComplete();
    EXPECT_EQ(percent(), "100%");
    EXPECT_EQ(produced, 1);
}

TEST_F(EventLoadTest, AFailedLoadShowsTheFailureLineAndStaysWithItsLastPercentage) {
    // Two ways to fail: a read error in a registered library, and a name the registry does not
    // know.
    for (const char* library : {"event", "no such library"}) {
        SCOPED_TRACE(library);
        // The failing library (3 entries, index 1 failing) is added only on the first pass; the
        // second pass starts an unknown name while it stays registered.
        if (!registry().library("event"))
            registry().addLibrary(std::make_shared<TestLibrary>("event", 3, 1));
        start(library);
        for (int i = 0; i < 120; ++i)
            frame();
        ASSERT_TRUE(screen->failureText());
        EXPECT_EQ(screen->failureText()->text(), "Loading Failed!");
        // The failing library loads entry 0 first, giving 33%, while the unknown library never
        // reports progress and stays at 0%.
        EXPECT_EQ(percent(), std::string(library) == "event" ? "33%" : "0%");
        EXPECT_EQ(host.screen(), screen);
        // On failure the screen neither switches nor starts a transition; it stays put.
        EXPECT_FALSE(host.inTransition());
        EXPECT_EQ(produced, 0);
    }
}

TEST_F(EventLoadTest, ALoadThatSettlesAfterTheScreenWasLeftReachesNothing) {
    registry().addLibrary(std::make_shared<TestLibrary>("event", 2));
    start("event");
    auto other = std::make_shared<engine::Screen>();
    // The screen is left before the load settles: switchScreen followed by a step destroys the
    // loading screen.
    host.globals().switchScreen(other);
    host.step();
    ASSERT_TRUE(screen->destroyed());
    // The registry still finishes the load in later frames, but the destroyed screen does not call
    // the producer.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_TRUE(registry().library("event")->loaded());
    EXPECT_EQ(produced, 0);
    EXPECT_EQ(host.screen(), other);
}

TEST_F(EventLoadTest, WhateverTheCheckThrowsFailsTheLoadWithItsReason) {
    // std::invalid_argument (an unknown enemy kind, say) is no std::runtime_error.
    const struct {
        const char* what;
        // Whatever this check throws must fail the load, and the reason shown depends on the type
        // thrown.
        std::function<void()> check;
        std::string reason;
    } cases[] = {
        {"runtime_error", [] { throw std::runtime_error("stage 3 is broken"); }, "stage 3 is broken"},
        {"logic_error", [] { throw std::invalid_argument("Unknown enemy type: x"); },
         "Unknown enemy type: x"},
        {"no exception", [] { throw 7; }, EventLibraryLoadState::UNKNOWN_CHECK_FAILURE},
    };
    // Throwing the int 7, which is no std::exception, gives the screen's fixed
    // UNKNOWN_CHECK_FAILURE as the reason.
    registry().addLibrary(std::make_shared<TestLibrary>("event", 2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // stderr is captured so the logged line, "loading failed: " followed by the reason, can be
        // searched.
        testing::internal::CaptureStderr();
        start("event", c.check);
        for (int i = 0; i < 10; ++i)
            frame();
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(screen->failureText());
        EXPECT_EQ(screen->failureText()->text(), "Loading Failed!");
        // The reason is shown as its own text under the failure line.
        EXPECT_EQ(screen->reasonText()->text(), c.reason);
        EXPECT_NE(log.find("loading failed: " + c.reason), std::string::npos) << log;
        EXPECT_EQ(produced, 0);
        EXPECT_EQ(host.screen(), screen);
    }
}

TEST_F(EventLoadTest, TheWholeReasonIsWrappedToTheScreenBetweenTheFailureLineAndTheHint) {
    registry().addLibrary(std::make_shared<TestLibrary>("event", 3));
    start("event");
    // A click while loading leaves the screen in place.
    host.input().scriptMouse(400, 300, true); // no way back while loading: the screen takes no input
    host.step();
    host.input().scriptMouse(400, 300, false);
    host.step();
    EXPECT_EQ(host.screen(), screen);

    // The reason a broken stage file of the beach bundle gives, as the check reports it.
    std::string brokenStage;
    try {
        // This stage text stops mid-object, so EnemySpawner::parse throws, and its message serves
        // as a realistic long reason.
        std::string text = R"([{"qty": 3, "type": "crab", "density": 0.2,)";
        text.resize(554, ' '); // its slot's padding
        // Set before the parse, so a parse that does not throw leaves "no error", which the size
        // check below rejects.
        brokenStage = "no error";
        brakmor::EnemySpawner::parse(text, "beach:assets/bundle/beach/stage/beach_5.json");
    } catch (const std::runtime_error& error) {
        brokenStage = error.what();
    }
    // The reason must exceed 200 characters so that wrapping it across lines is tested.
    ASSERT_GT(brokenStage.size(), 200u) << brokenStage;
    // 80 'd's give a path that still fits on one line; 200 give one wider than a line.
    const std::string longPath = "/tmp/" + std::string(80, 'd') + "/lib/beach.pak";
    const std::string widePath = "/tmp/" + std::string(200, 'd') + "/lib/beach.pak";
    // One 30-character word followed by 80 short words gives a reason longer than the screen can
    // show, so it is cut at a word.
    const std::string manyWords = std::string(30, 'w') + " " + [] {
        std::string words;
        for (int i = 0; i < 80; ++i)
            words += "word" + std::to_string(i) + " ";
        return words;
    }();
    const struct {
        std::string reason;
        std::string shown; // empty: longer than any reason, cut at a word
    } cases[] = {
        {"Pack file ./lib/beach.pak is missing", "Pack file ./lib/beach.pak is missing"},
        {"Cannot load library \"beach\": pack file /home/player/games/brakmor/lib/beach.pak is short: "
         "3986818 "
         "bytes, its table needs 7973638",
         "Cannot load library \"beach\": pack file /home/player/games/brakmor/lib/beach.pak is short: "
         "3986818 "
         "bytes, its table needs 7973638"},
        {brokenStage, brokenStage},
        // A path that fits a line shows whole; one wider than a line shows its end, where the file name is.
        {"Cannot load library \"beach\": Pack file " + longPath + " is missing",
         "Cannot load library \"beach\": Pack file " + longPath + " is missing"},
        {"Pack file " + widePath + " is missing", ""},
        {manyWords, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // A fresh screen for each case, so texts from the previous case do not carry over.
        start("event");
        testing::internal::CaptureStderr();
        // onError is called directly, skipping the load; the reason must be logged whole even when
        // the screen shows it cut.
        screen->onError(c.reason);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.reason), std::string::npos) << "logged whole";
        const engine::Text& failed = *screen->failureText();
        const engine::Text& reason = *screen->reasonText();
        const engine::Text& back = *screen->backText();
        EXPECT_EQ(failed.text(), "Loading Failed!");
        EXPECT_DOUBLE_EQ(failed.y, 344);
        EXPECT_EQ(back.text(), "Click, tap or press Escape to return to the menu");
        EXPECT_EQ(reason.format().size, 16);
        for (const engine::Text* text : {&reason, &back}) {
            EXPECT_EQ(text->format().font, "assets/fonts/lunatic.ttf");
            EXPECT_EQ(text->format().align, engine::TextAlign::Center);
            EXPECT_TRUE(text->wordWrap());
            EXPECT_GE(text->x, 0);
            // Each text's field lies within the 853 px playfield, and its text width within the
            // field.
            EXPECT_LE(text->x + text->fieldWidth(), 853);
            EXPECT_LE(text->textWidth(), text->fieldWidth()) << "every line inside the field";
        }
        // Stacked: failure line, reason, hint, all on the screen; the reason's every line is drawn.
        EXPECT_GE(reason.y, failed.y + failed.height);
        // The hint lies below the reason, and its bottom stays within the 480 px screen height.
        EXPECT_GE(back.y, reason.y + reason.height);
        EXPECT_LE(back.y + back.height, 480);
        // One line is 24 high and each further line adds 19, e.g. 3 lines give 2 · 19 + 24 = 62.
        EXPECT_DOUBLE_EQ(reason.height, (reason.lineCount() - 1) * 19 + 24) << "lines 19 apart";
        if (c.reason == "Pack file " + widePath + " is missing") {
            const std::string& shown = reason.text();
            // A path wider than a line is cut from the front with "...", keeping the end where the
            // file name is.
            ASSERT_TRUE(shown.starts_with("Pack file ...")) << shown;
            ASSERT_TRUE(shown.ends_with("/lib/beach.pak is missing")) << shown;
            EXPECT_EQ(reason.lineCount(), 3) << "the path's end on a line of its own";
            // 13 is the length of "Pack file ..." and 11 that of " is missing", so what lies
            // between them must be a suffix of the path.
            EXPECT_TRUE(widePath.ends_with(shown.substr(13, shown.size() - 13 - 11)));
        } else if (c.shown.empty()) {
            // A reason too long overall ends in " ...", and everything before those 4 characters
            // must be a prefix of the full reason.
            EXPECT_TRUE(reason.text().ends_with(" ...")) << reason.text();
            EXPECT_EQ(c.reason.rfind(reason.text().substr(0, reason.text().size() - 4), 0), 0u);
        } else {
            EXPECT_EQ(reason.text(), c.shown) << "whole";
        }
    }
}
