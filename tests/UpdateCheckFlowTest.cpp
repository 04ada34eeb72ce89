// The update check inside the running game, headless, against a store on this machine: the host's step
// applies the reply whatever screen shows, and the main menu offers what the check knows.
#include "MenuFixture.hpp"

#include "PauseMenuState.hpp"
#include "SettingsMenuState.hpp"
#include "update/StoreUpdate.hpp"
#include "update/UpdateUtils.hpp"

#include "engine/data/DateTime.hpp"
#include "engine/net/LocalHttpsServer.hpp"
#include "engine/net/TestPki.hpp"
#include "engine/net/TransportSettings.hpp"
#include "support/ScratchDir.hpp"

#include <chrono>
#include <future>
#include <thread>

using brakmor::UpdateUtils;
using engine::data::Record;
using engine::net::test::LocalHttpsServer;

namespace {

/// The store's latest-build service on this machine. It holds the request until the test lets it answer
/// with `reply`. Its own authority is trusted and the update check points at it and is forgotten, as in a
/// new process; all of which is undone at the end.
class LocalStore {
public:
    explicit LocalStore(std::string reply)
        : server_(authority_.issue("localhost"), [released = released_, reply](const std::string&) {
              released.wait();
              return std::optional<std::string>(reply);
          }) {
        settings_.trustedRoots = folder_.write("roots.pem", authority_.certificatePem()).string();
        engine::net::TransportSettings::replaceForTests(settings_);
        brakmor::StoreUpdate::replaceHostForTests("localhost:" + std::to_string(server_.port()));
        UpdateUtils::resetForTests();
    }
    ~LocalStore() {
        answer();
        UpdateUtils::resetForTests();
        brakmor::StoreUpdate::replaceHostForTests(std::nullopt);
        engine::net::TransportSettings::replaceForTests(std::nullopt);
    }
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    /// Lets the store answer.
    void answer() {
        if (!answered_)
            release_.set_value();
        answered_ = true;
    }
    std::size_t requests() const { return server_.requests().size(); }

private:
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    bool answered_ = false;
    engine::net::test::TestAuthority authority_{"Brakmor Test Root"};
    testsupport::ScratchDir folder_;
    engine::net::TransportSettings settings_;
    LocalHttpsServer server_;
};

class UpdateCheckFlowTest : public menutest::MenuTest {
protected:
    /// Steps the host until the check's outcome has been applied. The reply comes from another thread, so
    /// each step also gives it a moment; a generous bound only guards against a hang.
    void stepUntilTheCheckEnds() {
        for (int i = 0; i < 20'000 && UpdateUtils::requestPending(); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(UpdateUtils::requestPending()) << "the request never settled";
    }
    /// The check started as start-up starts it: its outcome goes to the host's step.
    void startTheCheck() { UpdateUtils::init(host.globals().mainThread()); }
};

} // namespace

TEST_F(UpdateCheckFlowTest, AReplyThatArrivesDuringARunIsSavedBeforeTheRunEnds) {
    LocalStore store(LocalHttpsServer::reply(200, R"({"latest":"1.3.0"})"));
    ASSERT_EQ(saved().at("update"), (Record{{"lastCheck", "2023-01-01"}})); // a fresh record
    startTheCheck();
    ASSERT_TRUE(UpdateUtils::requestPending());

    auto menu = std::make_shared<brakmor::MainMenuState>();
    host.start(menu);
    step(5);
    auto run = startNormalRun(*menu);
    ASSERT_NE(run, nullptr);

    // A save during the run, while the store has not answered, keeps the date of the last check that
    // ended: were the game closed now, the next start would ask again.
    pressEscape();
    auto pause = std::dynamic_pointer_cast<brakmor::PauseMenuState>(run->overlay());
    ASSERT_NE(pause, nullptr);
    click(*buttonWithParam(pause->layout(), "settings"));
    auto settings = std::dynamic_pointer_cast<brakmor::SettingsMenuState>(pause->overlay());
    ASSERT_NE(settings, nullptr);
    const std::string beforeBack = saveBytes();
    click(*settings->find<engine::ui::Widget>("btn-back"));
    ASSERT_NE(saveBytes(), beforeBack) << "the settings were saved";
    EXPECT_EQ(saved().at("update"), (Record{{"lastCheck", "2023-01-01"}}));
    click(*buttonWithParam(pause->layout(), "continue"));
    ASSERT_EQ(run->overlay(), nullptr);

    // The store answers while the run goes on: the host's step stores and saves the reply.
    store.answer();
    stepUntilTheCheckEnds();
    EXPECT_EQ(host.screen(), run);
    EXPECT_EQ(run->overlay(), nullptr) << "the run is still going";
    const Record update = saved().at("update");
    EXPECT_EQ(update.at("latest"), "1.3.0");
    const auto lastCheck = engine::data::DateTime::parse(update.at("lastCheck").get<std::string>());
    ASSERT_TRUE(lastCheck.has_value());
    EXPECT_EQ(engine::data::DateTime::wholeDaysBetween(*lastCheck, engine::data::DateTime::now()), 0);

    // The next start within the day, from the file: no request, and the update is offered at once.
    brakmor::Save::init();
    UpdateUtils::resetForTests();
    startTheCheck();
    EXPECT_FALSE(UpdateUtils::requestPending());
    EXPECT_TRUE(UpdateUtils::checked());
    EXPECT_TRUE(UpdateUtils::updateAvailable());
    EXPECT_EQ(store.requests(), 1u);
}

TEST_F(UpdateCheckFlowTest, AFailedCheckLeavesTheMenuToOfferANewerVersionSavedEarlier) {
    const std::string replies[] = {
        "not a reply at all\r\n\r\n",                         // the request fails
        LocalHttpsServer::reply(200, R"({"latest":"soon"})"), // not a version
    };
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply.substr(0, 20));
        LocalStore store(reply);
        edit([](Record& record) { record["update"] = {{"lastCheck", "2023-01-01"}, {"latest", "1.4.0"}}; });
        startTheCheck();
        ASSERT_TRUE(UpdateUtils::requestPending());
        auto menu = std::make_shared<brakmor::MainMenuState>();
        host.globals().switchScreen(menu);
        ASSERT_EQ(stepUntilScreen<brakmor::MainMenuState>(), menu);
        auto button = menu->find("btn-update");
        EXPECT_FALSE(button->visible) << "not before the check is over";

        store.answer();
        stepUntilTheCheckEnds();
        step();
        EXPECT_TRUE(UpdateUtils::checked());
        EXPECT_TRUE(button->visible);
    }
}
