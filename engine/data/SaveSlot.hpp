#pragma once

#include "engine/data/FileFailure.hpp"
#include "engine/data/Record.hpp"

#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine::data {

/// A named slot holding one record, kept as tagged value text in "<name>.sol" inside `folder`, which
/// lies three levels above the application-storage folder ("<storage>/../../../<folder>/<name>.sol",
/// ".." resolved on the text). Binding (the constructor) reads that file, or, when it does not exist,
/// "<storage>/<folder>/<name>.sol"; writes always go to the first path. A flush replaces the whole file
/// through a synced temporary file ("<name>.sol.tmp-XXXXXX"), so a crash never leaves a torn save;
/// flushes are serialised.
///
/// Only a regular file is read: a FIFO, a socket, a device or a folder at either path is never opened in
/// a way that waits, and counts as a file that cannot be read.
///
/// Backups: a file kept aside (keepCorrupt, keepCopy) gets a name of its own beside the file it comes
/// from, "<file>.bak-<YYYYMMDD>-<hhmmss>" in local time, with "-2", "-3", ... added when that name is
/// taken. No backup ever replaces another file, and the slot deletes none.
class SaveSlot {
public:
    enum class ReadState {
        Missing,   // no file at either path: the record is empty
        Loaded,    // the record holds what the file held
        Corrupt,   // the file was read but is no record (or longer than any record may be): the record
                   // is empty
        Unreadable // the file is there but could not be read (no permission, an I/O error, not a regular
                   // file): the record is empty
    };

    /// Binds slot `name` in `folder` below `storageFolder` and reads it. Name and folder are cleaned
    /// with cleanName first.
    SaveSlot(std::string_view name, std::string_view folder, const std::filesystem::path& storageFolder);
    /// This application's storage folder, which the system derives from `company` and `product`.
    static std::filesystem::path storageFolderOf(const std::string& company, const std::string& product);

    /// Every run of space ~ % & \ ; : " ' , < > ? # replaced by one "-".
    static std::string cleanName(std::string_view name);

    ReadState readState() const { return readState_; }
    /// Why the file was corrupt (cause Other, with what was wrong with it) or could not be read (its
    /// cause, with the system's text for it); empty when it loaded or was missing.
    const std::optional<FileFailure>& readFailure() const { return readFailure_; }
    /// Why the last flush, keepCorrupt or keepCopy that did anything failed; empty after one that
    /// succeeded.
    const std::optional<FileFailure>& lastFailure() const { return lastFailure_; }
    /// The file written by flush.
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& fallbackPath() const { return fallbackPath_; }
    /// The file that binding read, or tried to read when corrupt or unreadable; empty when both were
    /// missing.
    const std::filesystem::path& readFrom() const { return readFrom_; }

    /// The slot's record, changed in place by its users.
    Record& data() { return data_; }
    const Record& data() const { return data_; }

    /// Writes the whole record now. False (with a line on stderr) when it fails; the file on disk then
    /// keeps its previous content. The record must be a record, not another kind of value. A corrupt
    /// or unreadable file is overwritten unless keepCorrupt moved it aside first.
    bool flush();

    /// Moves a corrupt file aside to a backup name of its own for the time `now`, so that the next flush
    /// does not destroy it. Returns where it now lies; empty (with a line on stderr) when the slot was not
    /// corrupt or the move failed, and the file then stays where it was.
    std::filesystem::path keepCorrupt(std::time_t now = std::time(nullptr));
    /// Copies the file that binding read to a backup name of its own for the time `now`. Returns the
    /// copy's path; empty (with a line on stderr) when nothing was read or the copy failed.
    std::filesystem::path keepCopy(std::time_t now = std::time(nullptr));
    /// Removes this slot's temporary files ("<name>.sol.tmp-" and six letters or digits) that writes
    /// which never finished left in the folder of path(); other files are not touched. Returns how many
    /// went.
    int removeStaleTemporaries() const;

private:
    void read(const std::filesystem::path& file);

    std::filesystem::path path_;
    std::filesystem::path fallbackPath_;
    std::filesystem::path readFrom_;
    ReadState readState_ = ReadState::Missing;
    std::optional<FileFailure> readFailure_;
    std::optional<FileFailure> lastFailure_;
    Record data_ = Record::object();
    std::mutex flushing_;
};

} // namespace engine::data
