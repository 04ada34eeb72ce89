#include "engine/data/SaveSlot.hpp"
#include "engine/data/AtomicFile.hpp"
#include "engine/data/TaggedTextWriter.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using engine::data::AtomicFile;
using engine::data::Record;
using engine::data::SaveSlot;
using ReadState = engine::data::SaveSlot::ReadState;

namespace {

// A scratch folder standing in for the user's data folder; the storage folder lies three levels down.
class SaveSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brakmor-slot-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        storage = root / "share" / "Orvamet" / "Brakmor";
        fs::create_directories(storage);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path savePath() const { return root / "Orvamet" / "com.orvamet.brakmor.sol"; }
    SaveSlot bind() const { return SaveSlot("com.orvamet.brakmor", "Orvamet", storage); }

    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void put(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::vector<fs::path> leftovers() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(savePath().parent_path()))
            if (entry.path() != savePath())
                files.push_back(entry.path());
        return files;
    }

    fs::path root;
    fs::path storage;
};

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

    const SaveSlot slot("my slot", "Orva met", storage.string() + "/");
    EXPECT_EQ(slot.path(), root / "Orva-met" / "my-slot.sol");
    EXPECT_EQ(slot.fallbackPath(), storage / "Orva-met" / "my-slot.sol");
    EXPECT_EQ(slot.readState(), ReadState::Missing);
    EXPECT_TRUE(slot.data().is_object() && slot.data().empty());
}

TEST_F(SaveSlotTest, FlushWritesTheWholeRecordAndBindingReadsItBack) {
    {
        SaveSlot slot = bind();
        slot.data() = sample();
        ASSERT_TRUE(slot.flush());
    }
    EXPECT_EQ(contents(savePath()), engine::data::TaggedTextWriter::write(sample()));
    EXPECT_TRUE(leftovers().empty());

    SaveSlot again = bind();
    EXPECT_EQ(again.readState(), ReadState::Loaded);
    EXPECT_EQ(again.readFrom(), savePath());
    EXPECT_EQ(again.data(), sample());
    again.data()["alpha"]["settings"]["musicVolume"] = 1.0;
    ASSERT_TRUE(again.flush());
    EXPECT_EQ(bind().data()["alpha"]["settings"]["musicVolume"], 1);
}

TEST_F(SaveSlotTest, AMissingFileFallsBackToTheStorageFolderButWritesGoToTheFirstPath) {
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

TEST_F(SaveSlotTest, ACorruptFileIsReportedAndCanBeKeptAsBak) {
    for (const std::string corrupt : {"oy7:versioni6y5:alphao", "garbage", "z", ""}) {
        put(savePath(), corrupt);
        SaveSlot slot = bind();
        EXPECT_EQ(slot.readState(), ReadState::Unreadable) << corrupt;
        EXPECT_FALSE(slot.readError().empty());
        EXPECT_TRUE(slot.data().is_object() && slot.data().empty());

        ASSERT_TRUE(slot.keepUnreadable());
        EXPECT_EQ(contents(savePath().string() + ".bak"), corrupt);
        slot.data() = sample();
        ASSERT_TRUE(slot.flush());
        EXPECT_EQ(bind().data(), sample());
        EXPECT_EQ(contents(savePath().string() + ".bak"), corrupt);
        fs::remove(savePath().string() + ".bak");
    }
    // A readable or missing slot has nothing to keep.
    EXPECT_FALSE(bind().keepUnreadable());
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
        EXPECT_EQ(file.temporary().parent_path(), savePath().parent_path());
        EXPECT_EQ(contents(savePath()), old);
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

    Record tooDeep = 1;
    for (int i = 0; i < 100; ++i)
        tooDeep = Record::array({tooDeep});
    slot.data()["alpha"]["deep"] = tooDeep;
    EXPECT_FALSE(slot.flush());
    slot.data() = "not a record";
    EXPECT_FALSE(slot.flush());
    EXPECT_EQ(contents(savePath()), old);
    EXPECT_TRUE(leftovers().empty());

    // A rename that fails (a folder sits where the file goes) removes its temporary file.
    const fs::path blocked = root / "blocked.sol";
    fs::create_directories(blocked / "inside");
    AtomicFile file(blocked);
    file.stage("z");
    EXPECT_THROW(file.commit(), std::system_error);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
}

TEST_F(SaveSlotTest, TheApplicationStorageFolderComesFromTheSystemsUserDataFolder) {
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
    const fs::path folder = SaveSlot::storageFolderOf("Orvamet", "Brakmor");
    if (before)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(fs::path(folder).lexically_normal(),
              (root / "share" / "Orvamet" / "Brakmor" / "").lexically_normal());
    EXPECT_EQ(SaveSlot("com.orvamet.brakmor", "Orvamet", folder).path(), savePath());
}
