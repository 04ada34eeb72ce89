#pragma once

#include "engine/data/Record.hpp"

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace engine::data {

/// A named slot holding one record, kept as tagged value text in "<name>.sol" inside `folder`, which
/// lies three levels above the application-storage folder ("<storage>/../../../<folder>/<name>.sol",
/// ".." resolved on the text). Binding (the constructor) reads that file, or, when it does not exist,
/// "<storage>/<folder>/<name>.sol"; writes always go to the first path. A flush replaces the whole file
/// through a synced temporary file, so a crash never leaves a torn save; flushes are serialised.
class SaveSlot {
public:
    enum class ReadState {
        Missing,   // no file at either path: the record is empty
        Loaded,    // the record holds what the file held
        Unreadable // a file exists but could not be read or is not a record: the record is empty
    };

    /// Binds slot `name` in `folder` below `storageFolder` and reads it. Name and folder are cleaned
    /// with cleanName first.
    SaveSlot(std::string_view name, std::string_view folder, const std::filesystem::path& storageFolder);
    /// This application's storage folder, which the system derives from `company` and `product`.
    static std::filesystem::path storageFolderOf(const std::string& company, const std::string& product);

    /// Every run of space ~ % & \ ; : " ' , < > ? # replaced by one "-".
    static std::string cleanName(std::string_view name);

    ReadState readState() const { return readState_; }
    /// Why the file was unreadable (empty otherwise).
    const std::string& readError() const { return readError_; }
    /// The file written by flush.
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& fallbackPath() const { return fallbackPath_; }
    /// The file that binding read, or tried to read when unreadable; empty when both were missing.
    const std::filesystem::path& readFrom() const { return readFrom_; }

    /// The slot's record, changed in place by its users.
    Record& data() { return data_; }
    const Record& data() const { return data_; }

    /// Writes the whole record now. False (with a line on stderr) when it fails; the file on disk then
    /// keeps its previous content. The record must be a record, not another kind of value. An
    /// unreadable file is overwritten unless keepUnreadable moved it aside first.
    bool flush();

    /// Moves an unreadable file aside to "<file>.bak" (replacing an older one) so that the next flush
    /// does not destroy it. True when it now lies there; false (with a line on stderr) when the slot
    /// was not unreadable or the move failed.
    bool keepUnreadable();

private:
    void read(const std::filesystem::path& file);

    std::filesystem::path path_;
    std::filesystem::path fallbackPath_;
    std::filesystem::path readFrom_;
    ReadState readState_ = ReadState::Missing;
    std::string readError_;
    Record data_ = Record::object();
    std::mutex flushing_;
};

} // namespace engine::data
