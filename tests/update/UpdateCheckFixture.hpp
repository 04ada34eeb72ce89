#pragma once

#include "Save.hpp"
#include "engine/assets/AssetFixture.hpp"
#include "engine/data/Record.hpp"
#include "http/HttpClientFixture.hpp"
#include "update/StoreUpdate.hpp"
#include "update/UpdateUtils.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

namespace brakmor::test {

/// The ids of this process's threads.
inline std::set<std::string> threadIds() {
    std::set<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(entry.path().filename().string());
    return ids;
}

/// The threads started since `before` was taken.
inline std::set<std::string> threadsSince(const std::set<std::string>& before) {
    std::set<std::string> started;
    for (const auto& id : threadIds())
        if (!before.contains(id))
            started.insert(id);
    return started;
}

/// Waits (with a generous bound against a hang) until every thread of `threads` has ended.
inline bool awaitEnd(const std::set<std::string>& threads) {
    for (int i = 0; i < 20'000; ++i) {
        const auto live = threadIds();
        if (std::none_of(threads.begin(), threads.end(), [&](const auto& id) { return live.contains(id); }))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

/// A fresh save record in a scratch folder, the store host pointed at a local server, the test's CA
/// trusted and the update check forgotten, as in a new process.
class UpdateCheckFixture : public HttpClientFixture {
protected:
    void SetUp() override {
        HttpClientFixture::SetUp();
        ::setenv("BRAKMOR_SAVE_DIR", scratch.path().c_str(), 1);
        Save::init();
        UpdateUtils::resetForTests();
    }
    void TearDown() override {
        UpdateUtils::resetForTests();
        StoreUpdate::replaceHostForTests(std::nullopt);
        ::unsetenv("BRAKMOR_SAVE_DIR");
        HttpClientFixture::TearDown();
    }

    /// Starts over as a new process would, with `update` as the saved record of the last check.
    void startWith(const engine::data::Record& update) const {
        UpdateUtils::resetForTests();
        Save::withRecord([&](engine::data::Record& record) { record["update"] = update; });
        ASSERT_TRUE(Save::save());
    }
    static void storeAt(const engine::net::test::LocalHttpsServer& server) {
        StoreUpdate::replaceHostForTests("localhost:" + std::to_string(server.port()));
    }

    /// Polls as the host's step does, until the request's outcome has been applied; returns the number of
    /// polls. A generous bound only guards against a hang.
    static int settle() {
        int polls = 0;
        while (UpdateUtils::requestPending() && polls < 20'000) {
            UpdateUtils::poll();
            ++polls;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(UpdateUtils::requestPending()) << "the request never settled";
        return polls;
    }

    /// A copy of the live `update` record.
    static engine::data::Record updateRecord() {
        return Save::withRecord(
            [](const engine::data::Record& record) { return engine::data::field(record, "update"); });
    }
    /// The save file's bytes.
    std::string saveFile() const {
        std::ifstream in(scratch.path() / "Orvamet" / "com.example.turret.sol", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    assets_test::TempDir scratch;
};

} // namespace brakmor::test
