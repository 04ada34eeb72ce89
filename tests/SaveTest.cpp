#include "Save.hpp"

#include "engine/assets/AssetFixture.hpp"
#include "engine/data/TaggedTextReader.hpp"
#include "engine/data/TaggedTextWriter.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using brakmor::Save;
using engine::data::Record;

namespace {

// BRAKMOR_SAVE_DIR points at a scratch folder standing in for "~/.local"; the save lands in its "Orvamet".
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("BRAKMOR_SAVE_DIR", root.c_str(), 1); }
    void TearDown() override { ::unsetenv("BRAKMOR_SAVE_DIR"); }

    fs::path savePath() const { return root / "Orvamet" / "com.example.turret.sol"; }
    fs::path backupPath() const { return root / "Orvamet" / "com.example.turret.sol.bak"; }

    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void put(const std::string& bytes) const { scratch.write("Orvamet/com.example.turret.sol", bytes); }
    void putRecord(const Record& data) const { put(engine::data::TaggedTextWriter::write(data)); }
    Record onDisk() const { return engine::data::TaggedTextReader::read(contents(savePath())); }
    /// Starts the game over `data` and returns what it wrote back.
    Record startWith(const Record& data) const {
        putRecord(data);
        Save::init();
        return onDisk();
    }
    std::vector<fs::path> strayFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(savePath().parent_path()))
            if (entry.path() != savePath())
                files.push_back(entry.path());
        return files;
    }

    assets_test::TempDir scratch;
    const fs::path root = scratch.path();
};

const Record kSettings = {
    {"musicVolume", 0.2}, {"mainVolume", 1.0}, {"soundVolume", 1.0}, {"fullScreen", false}};
const Record kUpdate = {{"lastCheck", "2023-01-01"}};
const Record kBeachMode = {{"bestScore", 0}, {"bestStage", 0}, {"complete", false}};

Record mainMode(int points, int turretStrength = 0, int turretEfficiency = 0, int pointsBonus = 0,
                int luck = 0, int defenseStrength = 0) {
    return {{"points", points},
            {"turretStrength", turretStrength},
            {"turretEfficiency", turretEfficiency},
            {"pointsBonus", pointsBonus},
            {"luck", luck},
            {"defenseStrength", defenseStrength},
            {"bestScore", 0},
            {"bestStage", 0},
            {"complete", false}};
}

} // namespace

TEST_F(SaveTest, AFirstStartWritesTheDefaultsAndALaterStartReadsThemBack) {
    Save::init();
    ASSERT_TRUE(fs::exists(savePath()));
    const std::string text = contents(savePath());
    EXPECT_TRUE(text.starts_with("oy7:versioni6y5:alphaoy6:updateoy9:lastChecky10:2023-01-01gy8:settingsoy11:"
                                 "musicVolumed0.2y10:mainVolumei1"))
        << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);

    const Record expected = {
        {"update", kUpdate}, {"settings", kSettings}, {"mainMode", mainMode(0)}, {"beachMode", kBeachMode}};
    EXPECT_EQ(Save::get(), expected);
    EXPECT_EQ(onDisk(), (Record{{"version", 6}, {"alpha", expected}}));

    // get() is the live record: a change made through it is what save() writes.
    Save::get()["settings"]["musicVolume"] = 0.5;
    Save::get()["mainMode"]["points"] = 120.0;
    ASSERT_TRUE(Save::save());
    EXPECT_NE(contents(savePath()).find("y11:musicVolumed0.5"), std::string::npos);
    Save::init();
    EXPECT_EQ(Save::get()["settings"]["musicVolume"], 0.5);
    EXPECT_EQ(Save::get()["mainMode"]["points"], 120);
    EXPECT_FALSE(fs::exists(backupPath()));
}

TEST_F(SaveTest, OlderRecordsAreMigratedToVersion6AndWrittenBack) {
    // Version 1: only the points; every later step runs.
    Record data = startWith({{"version", 1}, {"alpha", {{"points", 12}}}});
    EXPECT_EQ(data["version"], 6);
    EXPECT_EQ(data["alpha"]["mainMode"], mainMode(12));
    EXPECT_EQ(data["alpha"]["settings"], kSettings);
    EXPECT_EQ(data["alpha"]["update"], kUpdate);
    EXPECT_EQ(data["alpha"]["beachMode"], kBeachMode);
    EXPECT_EQ(data["alpha"]["points"], 12) << "old keys stay";
    EXPECT_EQ(data["alpha"]["turretStrength"], 0);
    EXPECT_EQ(data["alpha"]["luck"], 0);
    EXPECT_EQ(Save::get(), data["alpha"]);

    // Version 4 (and 4.9, cut to 4): the settings stay, the update record is replaced.
    const Record settings = {
        {"musicVolume", 0.5}, {"mainVolume", 0.7}, {"soundVolume", 0}, {"fullScreen", true}};
    for (const double version : {4.0, 4.9}) {
        data = startWith({{"version", version},
                          {"alpha",
                           {{"points", 40},
                            {"turretStrength", 2},
                            {"luck", 5},
                            {"settings", settings},
                            {"update", {{"lastCheck", "2024-05-05 10:00:00"}, {"latest", "1.3.0"}}}}}});
        EXPECT_EQ(data["version"], 6);
        EXPECT_EQ(data["alpha"]["settings"], settings);
        EXPECT_EQ(data["alpha"]["update"], kUpdate);
        EXPECT_EQ(data["alpha"]["mainMode"], mainMode(40, 2, 0, 0, 5));
        EXPECT_EQ(data["alpha"]["beachMode"], kBeachMode);
    }

    // Version 5: levels are cut toward zero; settings and update stay.
    const Record update = {{"lastCheck", "2024-05-05"}, {"latest", "1.2.1"}};
    data = startWith({{"version", 5},
                      {"alpha",
                       {{"points", 99.9},
                        {"turretStrength", 3.7},
                        {"defenseStrength", "7"},
                        {"settings", settings},
                        {"update", update}}}});
    EXPECT_EQ(data["alpha"]["mainMode"], mainMode(99, 3));
    EXPECT_EQ(data["alpha"]["settings"], settings);
    EXPECT_EQ(data["alpha"]["update"], update);

    // Version 6 and above are used as they are.
    const Record current = {{"version", 7},
                            {"alpha",
                             {{"update", update},
                              {"settings", settings},
                              {"mainMode", mainMode(3, 1, 2, 3, 4, 5)},
                              {"beachMode", kBeachMode},
                              {"extra", "kept"}}}};
    EXPECT_EQ(startWith(current), current);
    EXPECT_FALSE(fs::exists(backupPath()));
}

TEST_F(SaveTest, ACorruptSaveIsKeptAsBakAndTheDefaultsAreWritten) {
    const std::string corrupt = "oy7:versioni6y5:alphaoy6:upd";
    put(corrupt);
    Save::init();
    EXPECT_EQ(contents(backupPath()), corrupt);
    EXPECT_EQ(onDisk()["alpha"], Save::defaults());
    EXPECT_EQ(Save::get(), Save::defaults());
    EXPECT_TRUE(Save::save());

    // A save that is not a record at all goes the same way, replacing the older .bak.
    put("i42");
    Save::init();
    EXPECT_EQ(contents(backupPath()), "i42");
    EXPECT_EQ(onDisk()["version"], 6);
}

TEST_F(SaveTest, ACorruptSaveThatCannotBeKeptIsNeverOverwritten) {
    put("not a save");
    fs::create_directories(backupPath() / "in-the-way"); // the move to .bak fails
    Save::init();
    EXPECT_EQ(contents(savePath()), "not a save");
    EXPECT_EQ(Save::get(), Save::defaults()) << "the game still runs, on the defaults";
    Save::get()["mainMode"]["points"] = 50;
    EXPECT_FALSE(Save::save());
    EXPECT_EQ(contents(savePath()), "not a save");
}

TEST_F(SaveTest, MissingSubRecordsOfACurrentRecordGetTheirDefaults) {
    const Record settings = {
        {"musicVolume", 0.5}, {"mainVolume", 0.7}, {"soundVolume", 0.3}, {"fullScreen", true}};
    Record data = startWith({{"version", 6}, {"alpha", {{"settings", settings}}}});
    EXPECT_EQ(data["alpha"], (Record{{"settings", settings},
                                     {"update", kUpdate},
                                     {"mainMode", mainMode(0)},
                                     {"beachMode", kBeachMode}}));
    EXPECT_FALSE(fs::exists(backupPath())) << "nothing was dropped";

    data = startWith({{"version", 6}});
    EXPECT_EQ(data["alpha"], Save::defaults());

    // A version-3 record without its alpha is migrated from scratch.
    data = startWith({{"version", 3}});
    EXPECT_EQ(data["alpha"]["mainMode"], mainMode(0));
    EXPECT_EQ(data["alpha"]["settings"], kSettings);
}

TEST_F(SaveTest, ValuesOfTheWrongKindAreReplacedOnlyAfterTheFileIsKept) {
    struct Case {
        const char* what;
        Record data;
    };
    const Case cases[] = {
        {"alpha is a number", {{"version", 6}, {"alpha", 5}}},
        {"alpha is text in an old record", {{"version", 2}, {"alpha", "points"}}},
        {"a sub-record is text",
         {{"version", 6}, {"alpha", {{"settings", "loud"}, {"mainMode", mainMode(9)}}}}},
        {"no version, but an alpha", {{"alpha", {{"mainMode", mainMode(9)}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(backupPath());
        const std::string before = engine::data::TaggedTextWriter::write(c.data);
        const Record data = startWith(c.data);
        EXPECT_EQ(contents(backupPath()), before);
        EXPECT_EQ(data["version"], 6);
        for (const char* sub : {"update", "settings", "mainMode", "beachMode"})
            EXPECT_TRUE(data["alpha"][sub].is_object()) << sub;
    }
    EXPECT_EQ(Save::get()["mainMode"], mainMode(0)) << "without a version the record starts afresh";
}

TEST_F(SaveTest, AFailedWriteLeavesTheOldFileAndReportsFailure) {
    Save::init();
    const std::string old = contents(savePath());
    Save::get()["mainMode"]["points"] = 500;

    {
        // A full disk: no file may grow beyond 16 bytes.
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 16;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool saved = Save::save();
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        // The limit holds for every file of the process: with stderr sent to a file, the save's report
        // failed as well and left the stream failed for every later test.
        std::cerr.clear();
        EXPECT_FALSE(saved);
    }
    EXPECT_EQ(contents(savePath()), old);
    EXPECT_TRUE(strayFiles().empty());

    if (::geteuid() != 0) { // permissions do not stop root
        fs::permissions(savePath().parent_path(), fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_FALSE(Save::save());
        EXPECT_EQ(contents(savePath()), old);
        fs::permissions(savePath().parent_path(), fs::perms::owner_write, fs::perm_options::add);
    }

    EXPECT_TRUE(Save::save()) << "the record in memory is still there to be saved";
    EXPECT_EQ(onDisk()["alpha"]["mainMode"]["points"], 500);
}

TEST_F(SaveTest, WithoutAUsableFolderTheGameRunsOnTheDefaults) {
    { std::ofstream(root / "Orvamet") << "a file where the folder goes"; }
    Save::init();
    EXPECT_EQ(Save::get(), Save::defaults());
    EXPECT_FALSE(Save::save());
    EXPECT_EQ(contents(root / "Orvamet"), "a file where the folder goes");
}

TEST_F(SaveTest, WritersOnAnotherThreadTakeTheLock) {
    Save::init();
    std::thread worker([] {
        for (int i = 0; i < 200; ++i) {
            Save::withRecord(
                [i](Record& record) { record["update"]["latest"] = "1." + std::to_string(i) + ".0"; });
            Save::save();
        }
    });
    for (int i = 0; i < 200; ++i) {
        Save::withRecord([i](Record& record) {
            record["mainMode"]["points"] = i;
            record["mainMode"]["bestStage"] = i;
        });
        const auto held = Save::lock();
        EXPECT_EQ(Save::get()["mainMode"]["points"], Save::get()["mainMode"]["bestStage"]);
    }
    worker.join();
    ASSERT_TRUE(Save::save());
    EXPECT_EQ(onDisk()["alpha"]["update"]["latest"], "1.199.0");
    EXPECT_EQ(onDisk()["alpha"]["mainMode"]["points"], 199);
}
