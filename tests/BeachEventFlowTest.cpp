// The beach event from the mode selection: the loading screen of the real beach bundle, then the beach.

#include "MenuFixture.hpp"

#include "ManifestResources.hpp"
#include "ModeSelectState.hpp"
#include "engine/Text.hpp"
#include "play/EnemySpawner.hpp"
#include "play/event/EventLibraryLoadState.hpp"
#include "play/event/beach/BeachPlayState.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brakmor::BeachPlayState;
using brakmor::EventLibraryLoadState;

namespace {

class BeachEventFlowTest : public menutest::MenuTest {
protected:
    /// One frame of the real loop: the asset loads advance, then a step.
    void frame() {
        registry->poll();
        step();
    }
};

} // namespace

TEST_F(BeachEventFlowTest, TheBeachButtonLoadsTheBundleBehindTheLoadingScreenThenStartsTheBeach) {
    brakmor::ManifestResources::registerBeach(*registry); // lib/beach.pak, registered as at start-up
    registry->setLoadBudget(1);                           // one asset per frame
    auto modes = std::make_shared<brakmor::ModeSelectState>();
    host.start(modes);
    click(*buttonWithParam(modes->layout(), "beach"));

    std::shared_ptr<EventLibraryLoadState> loading;
    std::vector<int> percentages;
    std::shared_ptr<BeachPlayState> beach;
    for (int i = 0; i < 600 && !beach; ++i) {
        frame();
        if (auto screen = std::dynamic_pointer_cast<EventLibraryLoadState>(host.screen())) {
            loading = screen;
            if (percentages.empty() || percentages.back() != screen->currentPercent)
                percentages.push_back(screen->currentPercent);
        }
        beach = std::dynamic_pointer_cast<BeachPlayState>(host.screen());
    }
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->library, "beach");
    ASSERT_NE(beach, nullptr) << "the beach play screen follows the load";
    ASSERT_GE(percentages.size(), 3u) << "the loading screen showed progress";
    EXPECT_TRUE(std::is_sorted(percentages.begin(), percentages.end()));
    EXPECT_EQ(loading->progressText->text(), "100%");
    EXPECT_FALSE(loading->failureText());

    // The first wave of the bundle's first stage file walks in before the castle column.
    EXPECT_EQ(beach->shieldGroup->countLiving(), 26);
    EXPECT_NE(std::dynamic_pointer_cast<brakmor::EnemySpawner>(beach->spawner), nullptr);
    EXPECT_EQ(host.globals().sound->music()->id(), BeachPlayState::MUSIC);
    step(120);
    EXPECT_GT(beach->sharedGroups.enemy->countLiving(), 0);
}
