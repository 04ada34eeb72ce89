#include "update/UpdateCheckFixture.hpp"

#include "GameConstants.hpp"
#include "engine/data/DateTime.hpp"
#include "engine/data/TaggedTextReader.hpp"
#include "engine/net/LoopbackSocket.hpp"
#include "support/ScratchDir.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using brakmor::Save;
using brakmor::StoreUpdate;
using brakmor::UpdateUtils;
using engine::data::DateTime;
using engine::data::Record;
using engine::net::test::LocalHttpsServer;
using engine::net::test::TestAuthority;
using namespace std::chrono_literals;

namespace {

class UpdateUtilsTest : public brakmor::test::UpdateCheckFixture {
protected:
    /// After a failed check: the live record dates the check today, and the file still holds `before` (the
    /// date reaches it with the next save of any screen).
    void expectCheckedTodayInMemoryOnly(const std::string& before, const std::string& what) {
        const auto lastCheck =
            DateTime::parse(engine::data::field(updateRecord(), "lastCheck").get<std::string>());
        ASSERT_TRUE(lastCheck.has_value()) << what;
        EXPECT_EQ(DateTime::wholeDaysBetween(*lastCheck, DateTime::now()), 0) << what;
        EXPECT_EQ(saveFile(), before) << what;
    }
    /// Starts the check and applies its outcome; returns what was written to stderr meanwhile.
    static std::string checkAndCaptureStderr() {
        testing::internal::CaptureStderr();
        UpdateUtils::init();
        settle();
        return testing::internal::GetCapturedStderr();
    }
};

constexpr std::int64_t kHour = 3'600'000;

/// The date-time `hours` away from now, as the save record writes it.
std::string hoursFromNow(std::int64_t hours) {
    return DateTime::fromUnixMilliseconds(DateTime::now().unixMilliseconds() + hours * kHour).toString();
}

std::string latestReply(const std::string& json) {
    return LocalHttpsServer::reply(200, json);
}

} // namespace

TEST_F(UpdateUtilsTest, ANewerBuildIsStoredEndsTheCheckAndIsSaved) {
    ASSERT_EQ(brakmor::kVersion, "1.2.0") << "the cases below are written against the running version 1.2.0";
    LocalHttpsServer server(localhost, LocalHttpsServer::always(latestReply(R"({"latest":"1.3.0"})")));
    storeAt(server);
    EXPECT_EQ(updateRecord(), (Record{{"lastCheck", "2023-01-01"}})); // a fresh record

    UpdateUtils::init();
    EXPECT_TRUE(UpdateUtils::requestPending());
    EXPECT_FALSE(UpdateUtils::checked());
    // The date of this check comes with its outcome: a save while the request runs keeps the old one.
    EXPECT_EQ(updateRecord(), (Record{{"lastCheck", "2023-01-01"}}));

    settle();
    const std::string started = updateRecord()["lastCheck"].get<std::string>();
    const auto startedAt = DateTime::parse(started);
    ASSERT_TRUE(startedAt.has_value()) << started;
    EXPECT_EQ(started.size(), 19u);
    EXPECT_EQ(DateTime::wholeDaysBetween(*startedAt, DateTime::now()), 0);
    EXPECT_TRUE(UpdateUtils::checked());
    EXPECT_TRUE(UpdateUtils::updateAvailable());
    EXPECT_EQ(UpdateUtils::latest(), "1.3.0");
    EXPECT_EQ(updateRecord(), (Record{{"lastCheck", started}, {"latest", "1.3.0"}}));
    const Record onDisk = engine::data::TaggedTextReader::read(saveFile());
    EXPECT_EQ(onDisk["alpha"]["update"], updateRecord());

    const auto heads = server.requests();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(
        heads[0].rfind("GET /api/1/x/wharf/latest?target=orvamet/brakmor&channel_name=linux HTTP/1.1\r\n", 0),
        0u)
        << heads[0];
    EXPECT_NE(heads[0].find("Host: localhost:" + std::to_string(server.port()) + "\r\n"), std::string::npos);
}

TEST_F(UpdateUtilsTest, ValidRepliesAreKeptButOnlyANewerOneOffersTheUpdate) {
    struct Case {
        const char* latest;
        bool available;
    };
    const Case cases[] = {
        {"1.2.0", false},      {"1.2.0+build.9", false}, {"1.1.0", false},
        {"1.2.0-beta", false}, {"1.3.0-beta", true},     {"1.2.1", true},
    };
    for (const auto& [latest, available] : cases) {
        startWith({{"lastCheck", "2023-01-01"}, {"latest", "1.1.5"}});
        LocalHttpsServer server(localhost,
                                LocalHttpsServer::always(latestReply(Record{{"latest", latest}}.dump())));
        storeAt(server);
        UpdateUtils::init();
        settle();
        EXPECT_TRUE(UpdateUtils::checked()) << latest;
        EXPECT_EQ(UpdateUtils::updateAvailable(), available) << latest;
        EXPECT_EQ(UpdateUtils::latest(), latest);
        EXPECT_EQ(updateRecord()["latest"], latest);
        EXPECT_EQ(engine::data::TaggedTextReader::read(saveFile())["alpha"]["update"]["latest"], latest);
    }
}

TEST_F(UpdateUtilsTest, RepliesWithoutAValidLatestVersionLeaveTheSavedOneToDecide) {
    const std::string bodies[] = {
        R"({"latest":"v1.3.0"})",
        R"({"latest":"1.3"})",
        R"({"latest":"1.3.0\n"})",
        R"({"latest":""})",
        R"({"latest":130})",
        R"({"latest":null})",
        R"({"latest":["1.3.0"]})",
        R"({"newest":"1.3.0"})",
        R"(["1.3.0"])",
        R"({"latest":"1.3.0")",
        "not json",
        "",
        std::string(400'000, '[') + std::string(400'000, ']'), // deep nesting
    };
    for (const std::string& body : bodies) {
        // A saved latest from an earlier check: a bad reply ends the check, and the saved one is offered.
        startWith({{"lastCheck", "2023-01-01"}, {"latest", "1.4.0"}});
        const std::string before = saveFile();
        LocalHttpsServer server(localhost, LocalHttpsServer::always(latestReply(body)));
        storeAt(server);
        const std::string logged = checkAndCaptureStderr();
        const std::string what = body.substr(0, 40);
        EXPECT_EQ(logged, "") << what << ": ignored, not logged";
        EXPECT_EQ(server.requests().size(), 1u) << what;
        EXPECT_TRUE(UpdateUtils::checked()) << what;
        EXPECT_TRUE(UpdateUtils::updateAvailable()) << what;
        EXPECT_EQ(UpdateUtils::latest(), "1.4.0") << what;
        EXPECT_EQ(updateRecord()["latest"], "1.4.0") << what;
        expectCheckedTodayInMemoryOnly(before, what);
    }
}

TEST_F(UpdateUtilsTest, RefusedAndFailedRequestsEndTheCheckWithNothingNew) {
    const TestAuthority stranger("Stranger Root");
    const std::string newer = latestReply(R"({"latest":"1.3.0"})");
    LocalHttpsServer untrusted(stranger.issue("localhost"), LocalHttpsServer::always(newer));
    LocalHttpsServer otherHost(authority.issue("store.example.com"), LocalHttpsServer::always(newer));
    LocalHttpsServer slow(localhost, [](const std::string&) { return std::optional<std::string>(); });
    LocalHttpsServer oversized(localhost,
                               LocalHttpsServer::always(latestReply(R"({"latest":"1.3.0","pad":")" +
                                                                    std::string(9000, 'x') + R"("})")));
    LocalHttpsServer missing(localhost, LocalHttpsServer::always(LocalHttpsServer::reply(404, "{}")));
    // A redirect whose body names a newer build: not followed, so its body is not the store's answer.
    const auto redirect = [](int status) {
        const std::string body = R"({"latest":"1.3.0"})";
        return "HTTP/1.1 " + std::to_string(status) + " Moved\r\nLocation: https://elsewhere.example/\r\n" +
               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    LocalHttpsServer moved(localhost, LocalHttpsServer::always(redirect(302)));
    LocalHttpsServer movedForGood(localhost, LocalHttpsServer::always(redirect(301)));
    settings.readTimeout = 2s; // long enough for a handshake on a busy machine; only "slow" waits it out
    settings.maxReplyBytes = 4096;
    useSettings();

    // As offline: nothing answers at the store's address.
    const engine::net::test::LoopbackSocket nobody;

    struct Case {
        const char* what;
        const LocalHttpsServer* server; // none: the connection is refused
        std::size_t requestsSeen;       // a refused certificate ends the handshake before the request is sent
    };
    const Case cases[] = {
        {"untrusted", &untrusted, 0},     {"another host", &otherHost, 0}, {"slow", &slow, 1},
        {"oversized", &oversized, 1},     {"status 404", &missing, 1},     {"status 302", &moved, 1},
        {"status 301", &movedForGood, 1}, {"unreachable", nullptr, 0},
    };
    for (const auto& [what, server, requestsSeen] : cases) {
        startWith({{"lastCheck", "2023-01-01"}});
        const std::string before = saveFile();
        if (server)
            storeAt(*server);
        else
            StoreUpdate::replaceHostForTests("localhost:" + std::to_string(nobody.port()));
        EXPECT_EQ(checkAndCaptureStderr(), "") << what << ": ignored, not logged";
        if (server) {
            EXPECT_EQ(server->requests().size(), requestsSeen) << what;
        }
        EXPECT_TRUE(UpdateUtils::checked()) << what;
        EXPECT_FALSE(UpdateUtils::updateAvailable()) << what;
        EXPECT_EQ(UpdateUtils::latest(), std::nullopt) << what;
        EXPECT_TRUE(engine::data::field(updateRecord(), "latest").is_null()) << what;
        expectCheckedTodayInMemoryOnly(before, what);
    }
}

TEST_F(UpdateUtilsTest, OnlyACheckADayOrMoreAwayAsksTheStore) {
    LocalHttpsServer server(localhost, LocalHttpsServer::always(latestReply(R"({"latest":"1.4.0"})")));
    storeAt(server);
    const std::string anHourAgo = hoursFromNow(-1);
    const std::string stamped = anHourAgo.substr(0, 10) + "T" + anHourAgo.substr(11) + ".250Z";

    struct Case {
        Record lastCheck;
        bool asks;
    };
    const Case cases[] = {
        {hoursFromNow(-23), false},
        {hoursFromNow(23), false}, // a day in either direction
        {stamped, false},
        {hoursFromNow(-25), true},
        {hoursFromNow(49), true}, // the clock was set back
        {"2023-01-01", true},
        // Not a date in any accepted form: as if there had been no check.
        {"yesterday", true},
        {"2023-02-30", true},
        {hoursFromNow(-1) + " ", true},
        {"2023-01-01 24:00:00", true},
        {42, true},
        {nullptr, true},
    };
    std::size_t requests = 0;
    for (const auto& [lastCheck, asks] : cases) {
        Record update = {{"latest", "1.3.0"}};
        if (!lastCheck.is_null())
            update["lastCheck"] = lastCheck;
        startWith(update);
        UpdateUtils::init();
        EXPECT_EQ(UpdateUtils::requestPending(), asks) << lastCheck;
        if (asks) {
            settle();
            ++requests;
        } else {
            // Over at once, with the latest version of the earlier check still offered.
            EXPECT_EQ(updateRecord()["lastCheck"], lastCheck);
        }
        EXPECT_EQ(server.requests().size(), requests) << lastCheck;
        EXPECT_TRUE(UpdateUtils::checked()) << lastCheck;
        EXPECT_TRUE(UpdateUtils::updateAvailable()) << lastCheck;
        EXPECT_EQ(UpdateUtils::latest(), asks ? "1.4.0" : "1.3.0") << lastCheck;
    }
}

TEST_F(UpdateUtilsTest, TheCheckRunsOncePerStartAndADayApart) {
    LocalHttpsServer server(localhost, LocalHttpsServer::always(latestReply(R"({"latest":"1.3.0"})")));
    storeAt(server);
    UpdateUtils::init();
    settle();
    const Record afterFirst = updateRecord();

    UpdateUtils::init(); // the same process
    EXPECT_FALSE(UpdateUtils::requestPending());
    EXPECT_EQ(updateRecord(), afterFirst);

    UpdateUtils::resetForTests(); // the next start, within the day
    UpdateUtils::init();
    EXPECT_FALSE(UpdateUtils::requestPending());
    EXPECT_TRUE(UpdateUtils::checked());
    EXPECT_TRUE(UpdateUtils::updateAvailable());
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(UpdateUtilsTest, VersionPrecedenceAgainstTheRunningVersion) {
    // Through a saved latest version and a check that is not due, so no request is involved.
    const std::pair<const char*, bool> valid[] = {
        {"1.3.0", true},           {"1.2.0", false},   {"1.2.0+build.5", false}, // build metadata only
        {"1.3.0-beta", true},  // a pre-release of a later version
        {"1.2.0-beta", false}, // a pre-release of the running version
        {"1.2.0-rc.1+b.2", false}, {"1.1.9", false},   {"1.2.1", true},
        {"1.10.0", true}, // numbers, not text
        {"2.0.0-alpha", true},     {"0.99.99", false},
    };
    // Not a valid version, or none: as if nothing were saved.
    const Record invalid[] = {"v1.3.0", "1.3", "01.3.0", "1.3.0 ", "", 130, Record{{"version", "1.3.0"}},
                              nullptr};

    auto startWithSaved = [&](const Record& saved) {
        Record update = {{"lastCheck", hoursFromNow(-1)}};
        if (!saved.is_null())
            update["latest"] = saved;
        startWith(update);
        UpdateUtils::init();
        EXPECT_TRUE(UpdateUtils::checked()) << saved;
        EXPECT_FALSE(UpdateUtils::requestPending()) << saved;
    };
    for (const auto& [saved, available] : valid) {
        startWithSaved(saved);
        EXPECT_EQ(UpdateUtils::updateAvailable(), available) << saved;
        EXPECT_EQ(UpdateUtils::latest(), saved);
    }
    for (const Record& saved : invalid) {
        startWithSaved(saved);
        EXPECT_FALSE(UpdateUtils::updateAvailable()) << saved;
        EXPECT_EQ(UpdateUtils::latest(), std::nullopt) << saved;
    }
}

TEST_F(UpdateUtilsTest, TheReplyIsAppliedOnTheMainThreadAtItsNextPoll) {
    LocalHttpsServer server(localhost, LocalHttpsServer::always(latestReply(R"({"latest":"1.3.0"})")));
    storeAt(server);
    const std::string before = saveFile();
    const auto others = brakmor::test::threadIds();
    UpdateUtils::init();
    // The request's worker has delivered its reply and ended; nothing of it shows until the main thread
    // polls.
    ASSERT_TRUE(brakmor::test::awaitEnd(brakmor::test::threadsSince(others)));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(UpdateUtils::requestPending());
    EXPECT_FALSE(UpdateUtils::checked());
    EXPECT_EQ(UpdateUtils::latest(), std::nullopt);
    EXPECT_TRUE(engine::data::field(updateRecord(), "latest").is_null());
    EXPECT_EQ(saveFile(), before);

    UpdateUtils::poll(); // the host's step
    EXPECT_TRUE(UpdateUtils::checked());
    EXPECT_FALSE(UpdateUtils::requestPending());
    EXPECT_EQ(UpdateUtils::latest(), "1.3.0");
    EXPECT_NE(saveFile(), before);
}

namespace {

// The program's exit, as the death test below stages it.
struct Exiting {
    std::promise<void> release; // lets the server answer
    std::set<std::string> workers;
};
Exiting* exiting = nullptr;

void answerWhileExiting() {
    exiting->release.set_value();
    if (!brakmor::test::awaitEnd(exiting->workers))
        std::_Exit(3);
}

} // namespace

TEST(UpdateCheckExit, AReplyArrivingAfterTheCheckIsGoneTouchesNothingFreed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The handler registered first runs last: after the check's state (made later) has been destroyed by
    // the exit. Only then does the server answer, and the worker delivers its reply. The address
    // sanitizer ends the program with 1 if the worker touches anything freed.
    EXPECT_EXIT(
        {
            exiting = new Exiting;
            std::atexit(answerWhileExiting);
            auto scratch = std::make_unique<assets_test::TempDir>();
            ::setenv("BRAKMOR_SAVE_DIR", scratch->path().c_str(), 1);
            Save::init();
            auto folder = std::make_unique<testsupport::ScratchDir>();
            const TestAuthority authority("Brakmor Test Root");
            engine::net::TransportSettings settings;
            settings.trustedRoots = folder->write("roots.pem", authority.certificatePem()).string();
            engine::net::TransportSettings::replaceForTests(settings);
            auto* server = new LocalHttpsServer(
                authority.issue("localhost"),
                [answer = exiting->release.get_future().share()](const std::string&) {
                    answer.wait();
                    return std::optional<std::string>(LocalHttpsServer::reply(200, R"({"latest":"1.3.0"})"));
                });
            StoreUpdate::replaceHostForTests("localhost:" + std::to_string(server->port()));

            const auto others = brakmor::test::threadIds();
            UpdateUtils::init();
            exiting->workers = brakmor::test::threadsSince(others);
            while (server->requests().empty())
                std::this_thread::sleep_for(1ms);
            scratch.reset();
            folder.reset();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
