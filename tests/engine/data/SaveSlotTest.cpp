/*
 * Tests SaveSlot against a scratch folder. Binding a slot reads its file from a primary path, or
 * from the storage folder when that is missing, and records a read state, a failure and the source
 * path. flush writes the whole record through AtomicFile: it stages a temporary file beside the
 * save and renames it over, so a failed write leaves the old save. keepCorrupt moves a bad file
 * aside and keepCopy copies a good one, both under timestamped backup names made unique with a
 * counter. removeStaleTemporaries clears leftover temporary files of this slot only.
 */
#include "engine/data/SaveSlot.hpp"
#include "engine/data/AtomicFile.hpp"
#include "engine/data/TaggedTextReader.hpp"
#include "engine/data/TaggedTextWriter.hpp"
#include "support/ScratchDir.hpp"

#include "support/FifoWatchdog.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::data::AtomicFile;
using engine::data::FileFailure;
using engine::data::Record;
using engine::data::SaveSlot;
using engine::data::TaggedTextLimits;
using ReadState = engine::data::SaveSlot::ReadState;

namespace {

// A scratch folder standing in for the user's data folder; the storage folder lies three levels down.
class SaveSlotTest : public ::testing::Test {
protected:
    // Only the storage folder is created here. The primary save folder stays absent, so the first
    // flush must create it.
    void SetUp() override { fs::create_directories(storage); }

    // This is the primary save path: the cleaned folder name and slot name directly under root,
    // three levels above storage.
    fs::path savePath() const { return root / "Orvamet" / "com.orvamet.brakmor.sol"; }
    SaveSlot bind() const { return SaveSlot("com.orvamet.brakmor", "Orvamet", storage); }

    // Reads the file as raw bytes, so exact byte comparisons with the writer's output work.
    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void put(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Lists everything in the save folder except the save itself; tests use it to catch leftover
    // temporaries or to count backups.
    std::vector<fs::path> leftovers() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(savePath().parent_path()))
            if (entry.path() != savePath())
                files.push_back(entry.path());
        return files;
    }

    // Declared before root and storage because members are initialized in declaration order, and
    // both are built from its path.
    testsupport::ScratchDir scratch;
    const fs::path root = scratch.path();
    const fs::path storage = root / "share" / "Orvamet" / "Brakmor";
};

// This record, with a nested object and mixed value kinds, is reused as the known contents in most
// tests.
Record sample() {
    return {{"version", 6}, {"alpha", {{"settings", {{"musicVolume", 0.5}, {"fullScreen", true}}}}}};
}

} // namespace

TEST_F(SaveSlotTest, NamesAreCleanedAndTheFileLiesThreeLevelsAboveTheStorageFolder) {
    const struct {
        const char* in;
        const char* out;
    } names[] = {{"com.orvamet.brakmor", "com.orvamet.brakmor"},
                 {"my slot", "my-slot"},
                 {"a  ~%&\\;:\"',<>?#b", "a-b"},
                 {"a:b;c", "a-b-c"},
                 {"#lead trail?", "-lead-trail-"},
                 {"keep_-.()/", "keep_-.()/"}};
    for (const auto& name : names)
        EXPECT_EQ(SaveSlot::cleanName(name.in), name.out) << name.in;

    // A trailing slash on the storage folder does not change where the file goes; three levels up
    // is still root.
    const SaveSlot slot("my slot", "Orva met", storage.string() + "/");
    EXPECT_EQ(slot.path(), root / "Orva-met" / "my-slot.sol");
    EXPECT_EQ(slot.fallbackPath(), storage / "Orva-met" / "my-slot.sol");
    // With no file at either path, the slot reads as Missing and starts from an empty object.
    EXPECT_EQ(slot.readState(), ReadState::Missing);
    EXPECT_TRUE(slot.data().is_object() && slot.data().empty());
}

TEST_F(SaveSlotTest, FlushWritesTheWholeRecordAndBindingReadsItBack) {
    {
        SaveSlot slot = bind();
        slot.data() = sample();
        ASSERT_TRUE(slot.flush());
    }
    // The file must equal exactly the writer's text for the record, with nothing added.
    EXPECT_EQ(contents(savePath()), engine::data::TaggedTextWriter::write(sample()));
    EXPECT_TRUE(leftovers().empty());

    SaveSlot again = bind();
    EXPECT_EQ(again.readState(), ReadState::Loaded);
    // readFrom names the file actually read, here the primary path.
    EXPECT_EQ(again.readFrom(), savePath());
    EXPECT_EQ(again.data(), sample());
    again.data()["alpha"]["settings"]["musicVolume"] = 1.0;
    ASSERT_TRUE(again.flush());
    // The 1.0 written back reads back equal to 1, since the writer puts whole floats in that range
    // as whole numbers.
    EXPECT_EQ(bind().data()["alpha"]["settings"]["musicVolume"], 1);
}

TEST_F(SaveSlotTest, AMissingFileFallsBackToTheStorageFolderButWritesGoToTheFirstPath) {
    // Only the fallback copy exists, so binding reads that. The flush then creates the primary
    // file, and later bindings read from there.
    put(storage / "Orvamet" / "com.orvamet.brakmor.sol", engine::data::TaggedTextWriter::write(sample()));
    SaveSlot slot = bind();
    EXPECT_EQ(slot.readState(), ReadState::Loaded);
    EXPECT_EQ(slot.readFrom(), storage / "Orvamet" / "com.orvamet.brakmor.sol");
    EXPECT_EQ(slot.data(), sample());
    slot.data()["version"] = 7;
    ASSERT_TRUE(slot.flush());
    EXPECT_EQ(bind().data()["version"], 7);
    EXPECT_EQ(bind().readFrom(), savePath());
}

TEST_F(SaveSlotTest, CorruptFilesAreMovedAsideEachUnderANameOfItsOwn) {
    put(savePath().string() + ".bak", "an older backup");
    // A backup name is the save name plus .bak-, the date, the time and, when that name is already
    // taken, a counter.
    const std::regex backupName(R"(com\.orvamet\.brakmor\.sol\.bak-\d{8}-\d{6}(-\d+)?)");
    // One byte past the reader's length limit.
    const std::string tooLong(TaggedTextLimits{}.maxLength + 1, 'z');
    // An empty file and a truncated save both count as Corrupt, not Missing.
    const std::vector<std::string> corrupt = {"oy7:versioni6y5:alphao", "garbage", "z", "", tooLong};
    std::map<fs::path, std::string> kept;
    for (const std::string& bytes : corrupt) {
        SCOPED_TRACE(bytes.substr(0, 30));
        put(savePath(), bytes);
        SaveSlot slot = bind();
        EXPECT_EQ(slot.readState(), ReadState::Corrupt);
        ASSERT_TRUE(slot.readFailure());
        EXPECT_EQ(slot.readFailure()->cause, FileFailure::Cause::Other);
        EXPECT_FALSE(slot.readFailure()->text.empty());
        EXPECT_TRUE(slot.data().is_object() && slot.data().empty());

        // keepCorrupt moves the file, so the save path is free afterwards and a fresh flush
        // succeeds within the same loop pass.
        const fs::path backup = slot.keepCorrupt();
        ASSERT_FALSE(backup.empty());
        EXPECT_EQ(backup.parent_path(), savePath().parent_path());
        EXPECT_TRUE(std::regex_match(backup.filename().string(), backupName)) << backup;
        EXPECT_FALSE(fs::exists(savePath()));
        // All five passes run close together, so names falling in the same second must still
        // differ through the counter.
        EXPECT_TRUE(kept.emplace(backup, bytes).second) << "a name used before: " << backup;
        slot.data() = sample();
        ASSERT_TRUE(slot.flush());
        EXPECT_EQ(bind().data(), sample());
    }
    // Every file kept in a row, mostly within one second, is still there as it was.
    for (const auto& [backup, bytes] : kept)
        EXPECT_EQ(contents(backup), bytes) << backup;
    EXPECT_EQ(contents(savePath().string() + ".bak"), "an older backup");
    // A readable or missing slot has nothing to move aside.
    EXPECT_TRUE(bind().keepCorrupt().empty());
}

TEST_F(SaveSlotTest, ACopyOfAReadableFileGoesToANewNameAndTheFileStays) {
    const std::string bytes = engine::data::TaggedTextWriter::write(sample());
    put(savePath(), bytes);
    SaveSlot slot = bind();
    // Two copies in a row, within one second, must get different names.
    const fs::path first = slot.keepCopy();
    const fs::path second = slot.keepCopy();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(contents(first), bytes);
    EXPECT_EQ(contents(second), bytes);
    EXPECT_EQ(contents(savePath()), bytes);
    EXPECT_EQ(leftovers().size(), 2u) << "no temporary file stays behind";

    fs::remove(savePath());
    // A missing file yields an empty path rather than a backup.
    EXPECT_TRUE(bind().keepCopy().empty()) << "nothing was read";
}

TEST_F(SaveSlotTest, BackupsWithinOneSecondCountOnFromTwoAndSkipTakenNames) {
    // Backups are named in local time: UTC here, so that the names are known.
    const char* zone = std::getenv("TZ");
    // TZ is saved as an optional, so a variable that was unset is unset again rather than set to
    // empty.
    const std::optional<std::string> savedZone = zone ? std::optional<std::string>(zone) : std::nullopt;
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    constexpr std::time_t kNow = 1700000000; // 2023-11-14 22:13:20 UTC
    const std::string base = savePath().string() + ".bak-20231114-221320";

    const std::string bytes = engine::data::TaggedTextWriter::write(sample());
    put(savePath(), bytes);
    SaveSlot slot = bind();
    // The first backup takes the bare timestamp name. The stranger's file then occupies -2, so the
    // next copy skips to -3, and the corrupt file moved in the same second gets -4.
    const fs::path first = slot.keepCopy(kNow);
    put(base + "-2", "a stranger's file");
    const fs::path second = slot.keepCopy(kNow);
    put(savePath(), "corrupt");
    SaveSlot corrupt = bind();
    const fs::path third = corrupt.keepCorrupt(kNow);

    // The zone is put back before any check, since only the three backup calls need UTC.
    if (savedZone)
        ::setenv("TZ", savedZone->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(first, base);
    EXPECT_EQ(second, base + "-3");
    EXPECT_EQ(third, base + "-4");
    EXPECT_EQ(contents(first), bytes);
    EXPECT_EQ(contents(second), bytes);
    EXPECT_EQ(contents(third), "corrupt");
    // The file under the taken name is left exactly as it was.
    EXPECT_EQ(contents(base + "-2"), "a stranger's file");
}

TEST_F(SaveSlotTest, AFileThatCannotBeReadIsNotCorruptAndStaysWhereItIs) {
    // Anything but a regular file at the save's path is left alone, and read by nobody: a FIFO would block
    // a plain open until a writer comes, a device may never end. Each is checked for root as well.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    };
    // Each case builds a non-regular entry at the save path, and type is what fs::status must
    // still report afterwards. The device case is a symbolic link to /dev/zero, which fs::status
    // follows and reports as a character device.
    const Case cases[] = {
        {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); },
         fs::file_type::directory},
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"a socket",
         [](const fs::path& at) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // A Unix socket path must fit in sun_path with its terminating zero, hence the strict
             // comparison.
             ASSERT_LT(at.string().size(), sizeof address.sun_path);
             std::strcpy(address.sun_path, at.c_str());
             // Binding creates the socket file; closing the descriptor leaves that file in place.
             ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         fs::file_type::socket},
        {"a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
         fs::file_type::character},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(savePath().parent_path());
        c.make(savePath());
        // A watchdog runs only for the FIFO. A true result from stop() is taken as the binding
        // having waited on it.
        std::optional<testsupport::FifoWatchdog> watchdog;
        if (c.type == fs::file_type::fifo)
            watchdog.emplace(savePath());
        SaveSlot slot = bind();
        if (watchdog) {
            EXPECT_FALSE(watchdog->stop()) << "the read waited on the FIFO";
        }
        EXPECT_EQ(slot.readState(), ReadState::Unreadable);
        // value_or lets the check run, and print the failure text, even when no failure was
        // recorded.
        EXPECT_EQ(slot.readFailure().value_or(FileFailure{}).cause, FileFailure::Cause::NotAFile)
            << slot.readFailure().value_or(FileFailure{}).text;
        EXPECT_EQ(slot.readFrom(), savePath());
        // An unreadable entry is not corrupt, so nothing is moved aside; the type check below
        // confirms it is still there.
        EXPECT_TRUE(slot.keepCorrupt().empty());
        EXPECT_EQ(fs::status(savePath()).type(), c.type);
        fs::remove_all(savePath());
    }

    // Root reads a mode-000 file anyway, so the permission case is skipped for root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "a file of mode 000 is readable by root; the cases above ran";
    put(savePath(), engine::data::TaggedTextWriter::write(sample()));
    fs::permissions(savePath(), fs::perms::none);
    const SaveSlot locked = bind();
    // Permissions are given back right after binding; the slot keeps what it found when it was
    // bound.
    fs::permissions(savePath(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(locked.readState(), ReadState::Unreadable);
    ASSERT_TRUE(locked.readFailure());
    // The failure text is the system's message for EACCES, and the cause is classed as a
    // permission problem.
    EXPECT_EQ(locked.readFailure()->text, std::generic_category().message(EACCES));
    EXPECT_EQ(locked.readFailure()->cause, FileFailure::Cause::NoPermission);
}

TEST_F(SaveSlotTest, OnlyTheSlotsOwnUnfinishedWritesAreRemoved) {
    const fs::path folder = savePath().parent_path();
    // Only the save name plus .tmp- and exactly six letters or digits counts as one of the slot's
    // own temporary files.
    const std::vector<std::string> stale = {"com.orvamet.brakmor.sol.tmp-a1B2c3",
                                            "com.orvamet.brakmor.sol.tmp-ZZZZZZ"};
    // Each of these misses that form and must stay: five or seven characters, a symbol, the .bak-
    // suffix, another save's name, or an extra extension.
    const std::vector<std::string> others = {"com.orvamet.brakmor.sol",
                                             "com.orvamet.brakmor.sol.tmp-a1B2c",
                                             "com.orvamet.brakmor.sol.tmp-a1B2c3d",
                                             "com.orvamet.brakmor.sol.tmp-a1B2c!",
                                             "com.orvamet.brakmor.sol.bak-x1y2z3",
                                             "other.sol.tmp-a1B2c3",
                                             "com.orvamet.brakmor.sol.tmp-a1B2c3.png"};
    for (const auto& name : stale)
        put(folder / name, "partial");
    for (const auto& name : others)
        put(folder / name, "not ours to remove");
    // A folder with a matching name is not removed.
    fs::create_directories(folder / "com.orvamet.brakmor.sol.tmp-Dir123");
    // The slot only cleans the primary folder, so the matching file in the fallback folder stays.
    put(storage / "Orvamet" / "com.orvamet.brakmor.sol.tmp-a1B2c3", "the other folder is not written");

    // The return value counts files removed, here the two stale ones.
    EXPECT_EQ(bind().removeStaleTemporaries(), 2);
    for (const auto& name : stale)
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const auto& name : others)
        EXPECT_EQ(contents(folder / name), "not ours to remove") << name;
    EXPECT_TRUE(fs::is_directory(folder / "com.orvamet.brakmor.sol.tmp-Dir123"));
    EXPECT_TRUE(fs::exists(storage / "Orvamet" / "com.orvamet.brakmor.sol.tmp-a1B2c3"));
    fs::remove_all(folder);
    // Without a save folder there is nothing to scan, so the count is zero.
    EXPECT_EQ(bind().removeStaleTemporaries(), 0) << "no folder yet";
}

TEST_F(SaveSlotTest, ACrashBeforeTheRenameLeavesTheOldSaveIntact) {
    {
        SaveSlot slot = bind();
        slot.data() = sample();
        ASSERT_TRUE(slot.flush());
    }
    const std::string old = contents(savePath());
    {
        // Stop between writing the temporary file and renaming it, as a crash there would.
        AtomicFile file(savePath());
        file.stage("oy7:versioni7y5:alphaog" /* the new save, never committed */);
        ASSERT_TRUE(fs::exists(file.temporary()));
        // The temporary file sits beside the save, in the folder that removeStaleTemporaries
        // scans.
        EXPECT_EQ(file.temporary().parent_path(), savePath().parent_path());
        EXPECT_EQ(contents(savePath()), old);
        // A binding made while the stage is pending still reads the old save.
        EXPECT_EQ(bind().data(), sample());

        // A stale temporary file does not disturb later writes.
        SaveSlot slot = bind();
        slot.data()["version"] = 8;
        ASSERT_TRUE(slot.flush());
        EXPECT_EQ(bind().data()["version"], 8);
    }
    EXPECT_TRUE(leftovers().empty()); // an abandoned stage removes its temporary file
}

TEST_F(SaveSlotTest, AFailedWriteReportsFailureAndKeepsTheOldFile) {
    SaveSlot slot = bind();
    slot.data() = sample();
    ASSERT_TRUE(slot.flush());
    const std::string old = contents(savePath());

    // Builds a value nested 100 lists deep. It is past the writer's depth limit, so the write
    // fails before anything is renamed.
    Record tooDeep = 1;
    for (int i = 0; i < 100; ++i)
        tooDeep = Record::array({tooDeep});
    slot.data()["alpha"]["deep"] = tooDeep;
    EXPECT_FALSE(slot.flush());
    // A top-level value that is not an object is refused as well.
    slot.data() = "not a record";
    EXPECT_FALSE(slot.flush());
    // Both failed flushes left the old bytes in place and no temporary file.
    EXPECT_EQ(contents(savePath()), old);
    EXPECT_TRUE(leftovers().empty());

    // A rename that fails (a folder sits where the file goes) removes its temporary file.
    const fs::path blocked = root / "blocked.sol";
    fs::create_directories(blocked / "inside");
    AtomicFile file(blocked);
    file.stage("z");
    // commit reports the failed rename by throwing, not by returning, and the folder in the way
    // survives.
    EXPECT_THROW(file.commit(), std::system_error);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
}

TEST_F(SaveSlotTest, TheApplicationStorageFolderComesFromTheSystemsUserDataFolder) {
    const char* before = std::getenv("XDG_DATA_HOME");
    // The variable's old value is kept so it can be put back afterwards, or unset if it was
    // absent.
    const std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
    const fs::path folder = SaveSlot::storageFolderOf("Orvamet", "Brakmor");
    // Restored straight after the call, since only storageFolderOf needs the changed environment.
    if (before)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");

    // Both sides are normalized because the result may end in a separator.
    EXPECT_EQ(fs::path(folder).lexically_normal(),
              (root / "share" / "Orvamet" / "Brakmor" / "").lexically_normal());
    // A slot bound to this folder lands at the same primary path as the fixture's slot.
    EXPECT_EQ(SaveSlot("com.orvamet.brakmor", "Orvamet", folder).path(), savePath());
}
