/*
 * Tests Save, which keeps one record in a file with the record under alpha beside a version
 * number. SetUp points BRAKMOR_SAVE_DIR at a scratch folder, so init reads, migrates or repairs
 * the file there and writes it back. get and withRecord reach the live record, save writes it, and
 * takeNotice hands out what the player should be told. The fixture writes raw bytes or records at
 * the save path, runs init, reads the result back with the tagged-text reader, and lists backups
 * and stray files beside it to check what was kept or left over.
 */
#include "Save.hpp"

#include "engine/assets/AssetFixture.hpp"
#include "engine/data/TaggedTextReader.hpp"
#include "engine/data/TaggedTextWriter.hpp"
#include "support/FileSizeLimit.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <thread>
#include <unistd.h>

namespace brakmor {
// Lets gtest print a Notice when an EXPECT_EQ fails. Kind and cause are printed as numbers, and
// the cause only when a failure is set.
void PrintTo(const Save::Notice& notice, std::ostream* out) {
    *out << "{kind " << static_cast<int>(notice.kind) << ", " << notice.file;
    if (notice.failure)
        *out << ", cause " << static_cast<int>(notice.failure->cause) << " \"" << notice.failure->text << '"';
    *out << '}';
}
} // namespace brakmor

namespace fs = std::filesystem;
using brakmor::Save;
using engine::data::FileFailure;
using engine::data::Record;

namespace {

// BRAKMOR_SAVE_DIR points at a scratch folder standing in for "~/.local"; the save lands in its "Orvamet".
class SaveTest : public ::testing::Test {
protected:
    // The third argument 1 overwrites any value already set, so each test uses its own scratch
    // folder.
    void SetUp() override { ::setenv("BRAKMOR_SAVE_DIR", root.c_str(), 1); }
    void TearDown() override { ::unsetenv("BRAKMOR_SAVE_DIR"); }

    fs::path savePath() const { return root / "Orvamet" / "com.example.turret.sol"; }
    /// The backups beside the save ("….sol.bak-<date>-<time>…"), by name.
    std::set<fs::path> backups() const {
        // Empty while the folder does not exist yet, so it can be called before the first init.
        std::set<fs::path> files;
        if (fs::exists(savePath().parent_path()))
            for (const auto& entry : fs::directory_iterator(savePath().parent_path()))
                if (entry.path().filename().string().starts_with("com.example.turret.sol.bak-"))
                    files.insert(entry.path());
        return files;
    }
    /// The one backup that `before` lacks.
    fs::path newBackup(const std::set<fs::path>& before) const {
        // Expects exactly one new backup. With none it returns an empty path, so the caller's
        // checks on it fail rather than read an unrelated file.
        std::vector<fs::path> added;
        for (const auto& file : backups())
            if (!before.contains(file))
                added.push_back(file);
        EXPECT_EQ(added.size(), 1u);
        return added.empty() ? fs::path() : added.front();
    }

    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Writes through the scratch folder at the path savePath() names under root.
    void put(const std::string& bytes) const { scratch.write("Orvamet/com.example.turret.sol", bytes); }
    void putRecord(const Record& data) const { put(engine::data::TaggedTextWriter::write(data)); }
    Record onDisk() const { return engine::data::TaggedTextReader::read(contents(savePath())); }
    /// Starts the game over `data` and returns what it wrote back.
    Record startWith(const Record& data) const {
        // Writes the record as the game would, runs init, and reads back whatever init wrote over
        // it.
        putRecord(data);
        Save::init();
        return onDisk();
    }
    std::vector<fs::path> strayFiles() const {
        // Everything in the folder besides the save itself, used to show that no backup or
        // temporary file was left.
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(savePath().parent_path()))
            if (entry.path() != savePath())
                files.push_back(entry.path());
        return files;
    }

    assets_test::TempDir scratch;
    // Declared after scratch, so scratch is constructed first and its path exists when root is
    // set.
    const fs::path root = scratch.path();
};

FileFailure failure(std::errc error) {
    return FileFailure::of(std::make_error_code(error));
}

// The settings a fresh start is expected to write; records are compared whole, so a change in any
// default key breaks these tests.
const Record kSettings = {
    {"musicVolume", 0.2}, {"mainVolume", 1.0}, {"soundVolume", 1.0}, {"fullScreen", false}};
const Record kUpdate = {{"lastCheck", "2023-01-01"}};
const Record kBeachMode = {{"bestScore", 0}, {"bestStage", 0}, {"complete", false}};

// A main-mode sub-record with the upgrade levels given and the best scores at their defaults;
// mainMode(0) is the fresh default.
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
    // Only a prefix of the written bytes is pinned; the file must also contain no newline.
    EXPECT_TRUE(text.starts_with("oy7:versioni6y5:alphaoy6:updateoy9:lastChecky10:2023-01-01gy8:settingsoy11:"
                                 "musicVolumed0.2y10:mainVolumei1"))
        << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);

    const Record expected = {
        {"update", kUpdate}, {"settings", kSettings}, {"mainMode", mainMode(0)}, {"beachMode", kBeachMode}};
    EXPECT_EQ(Save::get(), expected);
    // On disk the record sits under alpha beside version 6, while get() returns the alpha part
    // alone.
    EXPECT_EQ(onDisk(), (Record{{"version", 6}, {"alpha", expected}}));

    // get() is the live record: a change made through it is what save() writes.
    Save::get()["settings"]["musicVolume"] = 0.5;
    Save::get()["mainMode"]["points"] = 120.0;
    ASSERT_TRUE(Save::save());
    EXPECT_NE(contents(savePath()).find("y11:musicVolumed0.5"), std::string::npos);
    Save::init();
    EXPECT_EQ(Save::get()["settings"]["musicVolume"], 0.5);
    // Points saved as 120.0 read back equal to the integer 120.
    EXPECT_EQ(Save::get()["mainMode"]["points"], 120);
    // A clean start makes no backup and leaves no notice.
    EXPECT_TRUE(backups().empty());
    EXPECT_EQ(Save::takeNotice(), std::nullopt) << "nothing to tell the player";
}

TEST_F(SaveTest, OlderRecordsAreMigratedToVersion6AndWrittenBack) {
    // Version 1: only the points; every later step runs.
    Record data = startWith({{"version", 1}, {"alpha", {{"points", 12}}}});
    // From version 1 the flat points move into mainMode, so 12 gives mainMode(12). Defaults fill
    // every other sub-record, and the old top-level keys stay beside them.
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
    // 4.9 is treated as 4, not 5: the update record is replaced and the settings kept, whereas
    // version 5 keeps its update.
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
    // Version 5 levels are cut toward zero: points 99.9 becomes 99 and turretStrength 3.7 becomes
    // 3. defenseStrength given as the text "7" ends at 0, as mainMode(99, 3) shows.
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
    // A version-7 record comes back equal, unknown keys included, and is not lowered to 6.
    EXPECT_EQ(startWith(current), current);
    EXPECT_TRUE(backups().empty());
}

TEST_F(SaveTest, TwoCorruptSavesInARowLeaveBothOriginalsUnderBackupNames) {
    // A plain .bak file has no date part, so backups() does not list it; it must survive both
    // faults untouched.
    scratch.write("Orvamet/com.example.turret.sol.bak", "a backup of an older version");
    std::set<fs::path> before = backups();
    const std::string corrupt = "oy7:versioni6y5:alphaoy6:upd";
    put(corrupt);
    // The truncated record cannot be read. Its bytes go to a new backup, the defaults are written
    // in its place, and a Reset notice names the backup.
    Save::init();
    const fs::path first = newBackup(before);
    EXPECT_EQ(contents(first), corrupt);
    EXPECT_EQ(onDisk()["alpha"], Save::defaults());
    EXPECT_EQ(Save::get(), Save::defaults());
    EXPECT_EQ(Save::takeNotice(), (Save::Notice{Save::Notice::Kind::Reset, first, {}}));
    EXPECT_TRUE(Save::save());
    // takeNotice hands out a notice once, and a successful save adds none.
    EXPECT_EQ(Save::takeNotice(), std::nullopt);

    // The next fault, a moment later, keeps its file too: the first backup is untouched.
    before = backups();
    // The second corrupt file gets a backup name of its own, so the first backup still holds the
    // first corrupt bytes.
    put("i42");
    Save::init();
    const fs::path second = newBackup(before);
    EXPECT_EQ(contents(second), "i42");
    EXPECT_EQ(contents(first), corrupt);
    EXPECT_EQ(contents(savePath().string() + ".bak"), "a backup of an older version");
    EXPECT_EQ(onDisk()["version"], 6);
    EXPECT_EQ(Save::takeNotice(), (Save::Notice{Save::Notice::Kind::Reset, second, {}}));
}

TEST_F(SaveTest, ACorruptSaveThatCannotBeKeptIsNeverOverwritten) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may move files out of a read-only folder; "
                        "AnUnreadableSaveIsLeftInPlaceAndNeverOverwritten covers the held-back save";
    put("not a save");
    // Without write permission on the folder the corrupt file cannot be moved aside. init leaves
    // it in place, runs on defaults in memory and reports NoBackup with permission_denied.
    fs::permissions(savePath().parent_path(), fs::perms::owner_write, fs::perm_options::remove);
    Save::init();
    // Write permission is restored at once, so the later checks and the scratch cleanup work on a
    // writable folder.
    fs::permissions(savePath().parent_path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(contents(savePath()), "not a save");
    EXPECT_TRUE(backups().empty());
    EXPECT_EQ(Save::get(), Save::defaults()) << "the game still runs, on the defaults";
    EXPECT_EQ(Save::takeNotice(), (Save::Notice{Save::Notice::Kind::NoBackup, savePath(),
                                                failure(std::errc::permission_denied)}));
    Save::get()["mainMode"]["points"] = 50;
    // While no backup could be made, save refuses to write, so the original bytes are never
    // replaced.
    EXPECT_FALSE(Save::save());
    EXPECT_EQ(contents(savePath()), "not a save");
}

TEST_F(SaveTest, ASaveThatNeedsACopyWhichTheFullDiskRefusesIsNeverOverwritten) {
    // Read, but a value of the wrong kind must go, and no copy fits on the disk: for root as well.
    const std::string before =
        engine::data::TaggedTextWriter::write(Record{{"version", 6}, {"alpha", {{"settings", "loud"}}}});
    put(before);
    {
        // FileSizeLimit(16) caps written files at 16 bytes for this block, so the copy fails with
        // file_too_large.
        const testsupport::FileSizeLimit fullDisk(16);
        Save::init();
    }
    const Save::Notice noBackup{Save::Notice::Kind::NoBackup, savePath(), failure(std::errc::file_too_large)};
    EXPECT_EQ(Save::takeNotice(), noBackup);
    EXPECT_EQ(contents(savePath()), before);
    // Neither a partial backup nor a temporary file may remain after the refused copy.
    EXPECT_TRUE(strayFiles().empty()) << "no backup, no temporary file";
    // The refusal lasts after the limit is lifted: save returns false and repeats the same
    // NoBackup notice.
    EXPECT_FALSE(Save::save()) << "though the disk has room again";
    EXPECT_EQ(contents(savePath()), before);
    EXPECT_EQ(Save::takeNotice(), noBackup);
}

TEST_F(SaveTest, AKeptCopyIsToldWithTheCauseOfTheSaveThatFailedAfterIt) {
    const std::string corrupt = "oy7:versioni6y5:alphaoy6:upd";
    put(corrupt);
    {
        const testsupport::FileSizeLimit fullDisk(16);
        // Under the limit the corrupt file still ends up under a backup name, but the defaults do
        // not fit. No save file remains, and the Reset notice carries the failed write's cause.
        Save::init();
        EXPECT_FALSE(Save::save());
    }
    const fs::path kept = newBackup({});
    EXPECT_EQ(contents(kept), corrupt);
    EXPECT_FALSE(fs::exists(savePath())) << "moved aside; the defaults did not fit";
    EXPECT_EQ(Save::takeNotice(),
              (Save::Notice{Save::Notice::Kind::Reset, kept, failure(std::errc::file_too_large)}));

    // A save that succeeds before the notice is taken leaves only the kept copy to tell.
    const std::set<fs::path> earlier = backups();
    put(corrupt);
    {
        const testsupport::FileSizeLimit fullDisk(16);
        Save::init();
    }
    // Once a later save succeeds, the notice still names the backup but carries no cause.
    EXPECT_TRUE(Save::save());
    EXPECT_EQ(Save::takeNotice(), (Save::Notice{Save::Notice::Kind::Reset, newBackup(earlier), {}}));
}

TEST_F(SaveTest, AnUnreadableSaveIsLeftInPlaceAndNeverOverwritten) {
    // A folder where the save goes is no regular file, for root as well.
    fs::create_directories(savePath() / "inside");
    Save::init();
    EXPECT_EQ(Save::get(), Save::defaults()) << "the game runs on the defaults in memory";
    EXPECT_TRUE(fs::is_directory(savePath() / "inside"));
    EXPECT_TRUE(backups().empty()) << "nothing is moved";
    const Save::Notice heldBack{Save::Notice::Kind::HeldBack, savePath(), FileFailure::notAFile()};
    EXPECT_EQ(Save::takeNotice(), heldBack);
    Save::get()["mainMode"]["points"] = 50;
    EXPECT_FALSE(Save::save());
    EXPECT_TRUE(fs::is_directory(savePath() / "inside"));
    EXPECT_EQ(Save::takeNotice(), heldBack) << "each save held back is told";
}

TEST_F(SaveTest, ASaveOfMode000IsLeftInPlaceAndNeverOverwritten) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file of mode 000; AnUnreadableSaveIsLeftInPlaceAndNeverOverwritten "
                        "covers the unreadable save";
    const std::string progress = engine::data::TaggedTextWriter::write(
        Record{{"version", 6}, {"alpha", {{"mainMode", mainMode(900, 4)}}}});
    put(progress);
    // Mode 000 makes the file unreadable to its owner. init runs on defaults in memory, and save
    // is refused, so the progress bytes survive unmoved.
    fs::permissions(savePath(), fs::perms::none);
    Save::init();
    Save::get()["mainMode"]["points"] = 50;
    const bool saved = Save::save();
    // Read permission is given back before the checks so contents() can read the file.
    fs::permissions(savePath(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(saved);
    EXPECT_EQ(contents(savePath()), progress);
    EXPECT_TRUE(backups().empty());
    EXPECT_EQ(Save::get()["mainMode"]["turretStrength"], 0) << "the defaults, in memory only";
    EXPECT_EQ(Save::takeNotice(), (Save::Notice{Save::Notice::Kind::HeldBack, savePath(),
                                                failure(std::errc::permission_denied)}));
}

TEST_F(SaveTest, StartUpRemovesTheSlotsUnfinishedWritesOnly) {
    Save::init();
    // Files named after this slot with .tmp- and any suffix, including an empty one, are removed
    // by init. The tmp file of another slot must be kept.
    scratch.write("Orvamet/com.example.turret.sol.tmp-Qw3rT9", "oy7:versi");
    scratch.write("Orvamet/com.example.turret.sol.tmp-000000", "");
    scratch.write("Orvamet/other.game.sol.tmp-Qw3rT9", "another slot's");
    Save::init();
    EXPECT_FALSE(fs::exists(root / "Orvamet" / "com.example.turret.sol.tmp-Qw3rT9"));
    EXPECT_FALSE(fs::exists(root / "Orvamet" / "com.example.turret.sol.tmp-000000"));
    EXPECT_EQ(contents(root / "Orvamet" / "other.game.sol.tmp-Qw3rT9"), "another slot's");
    EXPECT_EQ(Save::get(), Save::defaults());
}

TEST_F(SaveTest, MissingSubRecordsOfACurrentRecordGetTheirDefaults) {
    const Record settings = {
        {"musicVolume", 0.5}, {"mainVolume", 0.7}, {"soundVolume", 0.3}, {"fullScreen", true}};
    // Sub-records missing from a version-6 record are filled with defaults. The settings present
    // are kept and no backup is made, since nothing was dropped.
    Record data = startWith({{"version", 6}, {"alpha", {{"settings", settings}}}});
    EXPECT_EQ(data["alpha"], (Record{{"settings", settings},
                                     {"update", kUpdate},
                                     {"mainMode", mainMode(0)},
                                     {"beachMode", kBeachMode}}));
    EXPECT_TRUE(backups().empty()) << "nothing was dropped";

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
    // Each case holds a value of the wrong kind that init replaces. Before that it keeps the
    // original bytes in a new backup, reports Repaired and writes version 6 with all four
    // sub-records as objects.
    const Case cases[] = {
        {"alpha is a number", {{"version", 6}, {"alpha", 5}}},
        {"alpha is text in an old record", {{"version", 2}, {"alpha", "points"}}},
        {"a sub-record is text",
         {{"version", 6}, {"alpha", {{"settings", "loud"}, {"mainMode", mainMode(9)}}}}},
        {"no version, but an alpha", {{"alpha", {{"mainMode", mainMode(9)}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::set<fs::path> earlier = backups();
        const std::string before = engine::data::TaggedTextWriter::write(c.data);
        const Record data = startWith(c.data);
        const fs::path kept = newBackup(earlier);
        EXPECT_EQ(contents(kept), before);
        EXPECT_EQ(Save::takeNotice(), (Save::Notice{Save::Notice::Kind::Repaired, kept, {}}));
        EXPECT_EQ(data["version"], 6);
        for (const char* sub : {"update", "settings", "mainMode", "beachMode"})
            EXPECT_TRUE(data["alpha"][sub].is_object()) << sub;
    }
    // After the last case the record without a version does not keep mainMode(9): it starts from
    // the defaults.
    EXPECT_EQ(Save::get()["mainMode"], mainMode(0)) << "without a version the record starts afresh";
}

TEST_F(SaveTest, AFailedWriteLeavesTheOldFileAndReportsFailure) {
    Save::init();
    const std::string old = contents(savePath());
    Save::get()["mainMode"]["points"] = 500;

    {
        const testsupport::FileSizeLimit fullDisk(16);
        // The write fails under the limit. The old file stays whole with no temporary file beside
        // it, and the notice is Failed with file_too_large.
        EXPECT_FALSE(Save::save());
    }
    EXPECT_EQ(contents(savePath()), old);
    EXPECT_TRUE(strayFiles().empty());
    EXPECT_EQ(Save::takeNotice(),
              (Save::Notice{Save::Notice::Kind::Failed, savePath(), failure(std::errc::file_too_large)}));

    // A folder without write permission also makes save fail and keeps the old file, but only for
    // a user other than root.
    if (::geteuid() != 0) { // permissions do not stop root
        fs::permissions(savePath().parent_path(), fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_FALSE(Save::save());
        EXPECT_EQ(contents(savePath()), old);
        fs::permissions(savePath().parent_path(), fs::perms::owner_write, fs::perm_options::add);
    }

    // The record in memory outlives the failures: the next save writes the 500 points and leaves
    // no notice.
    EXPECT_TRUE(Save::save()) << "the record in memory is still there to be saved";
    EXPECT_EQ(Save::takeNotice(), std::nullopt);
    EXPECT_EQ(onDisk()["alpha"]["mainMode"]["points"], 500);
}

TEST_F(SaveTest, WithoutAUsableFolderTheGameRunsOnTheDefaults) {
    { std::ofstream(root / "Orvamet") << "a file where the folder goes"; }
    Save::init();
    EXPECT_EQ(Save::get(), Save::defaults());
    EXPECT_EQ(Save::takeNotice(),
              (Save::Notice{Save::Notice::Kind::Failed, savePath(), failure(std::errc::not_a_directory)}))
        << "start-up could not write it";
    EXPECT_FALSE(Save::save());
    EXPECT_EQ(contents(root / "Orvamet"), "a file where the folder goes");
}

TEST_F(SaveTest, WritersOnAnotherThreadTakeTheLock) {
    Save::init();
    // The worker sets update.latest and saves 200 times, while this thread sets points and
    // bestStage together inside withRecord.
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
        // Read under lock(), the two fields must match, which holds only if withRecord makes both
        // writes while holding that same lock.
        const auto held = Save::lock();
        EXPECT_EQ(Save::get()["mainMode"]["points"], Save::get()["mainMode"]["bestStage"]);
    }
    worker.join();
    // The final values come from the last pass of each loop: 1.199.0 from the worker and 199 from
    // this thread.
    ASSERT_TRUE(Save::save());
    EXPECT_EQ(onDisk()["alpha"]["update"]["latest"], "1.199.0");
    EXPECT_EQ(onDisk()["alpha"]["mainMode"]["points"], 199);
}
