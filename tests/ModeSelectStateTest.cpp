/*
 * Tests the mode selection screen on the headless host; the fixture starts a ModeSelectState and
 * press clicks the layout button found by its first parameter. The normal mode must go through the
 * shop only while the saved points are above nought, otherwise straight into a run. Back must lead
 * to a new main menu, and unknown events or parameters must leave the screen as it is with no
 * transition.
 */
#include "MenuFixture.hpp"

#include "MainMenuState.hpp"
#include "ModeSelectState.hpp"
#include "UpgradeMenuState.hpp"
#include "play/PlayState.hpp"

using brakmor::ModeSelectState;
using engine::data::Record;

namespace {

class ModeSelectTest : public menutest::MenuTest {
protected:
    void SetUp() override { host.start(modes); }
    void press(const char* param) { click(*buttonWithParam(modes->layout(), param)); }

    std::shared_ptr<ModeSelectState> modes = std::make_shared<ModeSelectState>();
};

} // namespace

TEST_F(ModeSelectTest, TheNormalModeGoesThroughTheShopOnlyWhileThePointsAreAboveNought) {
    struct Case {
        const char* name;
        Record points; // null: the field is absent
        bool shop;
    };
    // The cases split on the value being above nought, not on its kind: 0.5 opens the shop, while
    // 0.0, an absent field and -5 start the run.
    const Case cases[] = {{"fresh record", 0, false},
                          {"Float nought", 0.0, false},
                          {"absent", Record(), false},
                          {"negative", -5, false},
                          {"one", 1, true},
                          {"Float half", 0.5, true},
                          {"below a level", 49, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit([&](Record& record) {
            if (c.points.is_null())
                record["mainMode"].erase("points");
            else
                record["mainMode"]["points"] = c.points;
        });
        // A new screen for each case, so it reads the record as just edited.
        modes = std::make_shared<ModeSelectState>();
        host.globals().switchScreen(modes);
        ASSERT_EQ(stepUntilScreen<ModeSelectState>(), modes);

        press("normal");
        // Forty frames let the screen switch finish before the current screen is read.
        step(40);
        const bool inShop = std::dynamic_pointer_cast<brakmor::UpgradeMenuState>(host.screen()) != nullptr;
        const bool inRun = std::dynamic_pointer_cast<brakmor::PlayState>(host.screen()) != nullptr;
        EXPECT_EQ(inShop, c.shop);
        EXPECT_EQ(inRun, !c.shop) << "no points to spend: the run starts at once";
    }
}

TEST_F(ModeSelectTest, BackLeadsToANewMainMenu) {
    press("back");
    EXPECT_NE(stepUntilScreen<brakmor::MainMenuState>(), nullptr);
}

TEST_F(ModeSelectTest, OtherEventsAndParamsChangeNothing) {
    // A hover event, an empty parameter list and an unknown parameter must neither switch screens
    // nor start a transition.
    modes->getEvent("hover", nullptr, nullptr, {"normal"});
    modes->onClickButton({});
    modes->onClickButton({"bogus"});
    step(40);
    EXPECT_EQ(host.screen(), modes);
    EXPECT_FALSE(host.inTransition());
}
