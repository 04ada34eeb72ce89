#include "engine/data/SaveSlot.hpp"

#include "engine/Desktop.hpp"
#include "engine/data/AtomicFile.hpp"
#include "engine/data/Regex.hpp"
#include "engine/data/TaggedTextReader.hpp"
#include "engine/data/TaggedTextWriter.hpp"
#include "engine/data/WholeFile.hpp"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace engine::data {

namespace {

std::filesystem::path slotFile(const std::string& joined) {
    static const Regex doubledSlash("//+");
    return std::filesystem::path(doubledSlash.replaceAll(joined, "/")).lexically_normal();
}

/// What reading a whole save file gave.
struct Whole {
    bool missing = false;               // neither the file nor one of the folders on its way is there
    std::optional<FileFailure> failure; // why it could not be read
    bool tooLong = false;               // longer than a save can be
    std::string text;
};

/// Reads the whole of `file` through the shared bounded reader, which opens only a regular file and
/// never waits on one that is not (a FIFO would block a plain open until a writer comes).
Whole readWhole(const std::filesystem::path& file, std::size_t limit) {
    Whole whole;
    try {
        const auto bytes = readWholeFile(file, limit, "save");
        whole.text.assign(bytes.begin(), bytes.end());
    } catch (const FileTooLarge&) {
        whole.tooLong = true;
    } catch (const NotARegularFile&) {
        whole.failure = FileFailure::notAFile();
    } catch (const std::system_error& e) {
        whole.missing =
            e.code() == std::errc::no_such_file_or_directory || e.code() == std::errc::not_a_directory;
        if (!whole.missing)
            whole.failure = FileFailure::of(e.code());
    }
    return whole;
}

/// "<file>.bak-<YYYYMMDD>-<hhmmss>" for now in local time, with "-<n>" from the second try on.
std::filesystem::path backupName(const std::filesystem::path& file, const std::string& stamp, int n) {
    // Appended piece by piece: g++ 12 at -O3 reports a false overlap in `"-" + std::to_string(n)`.
    std::filesystem::path name = file;
    name += ".bak-";
    name += stamp;
    if (n > 1) {
        name += "-";
        name += std::to_string(n);
    }
    return name;
}

std::string timeStamp(std::time_t now) {
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

/// Puts `file` aside under the first free backup name for the time `now`, through `place`(name), which
/// returns false when the name is taken and throws on any other failure. Returns the name, or empty
/// (logged, with the cause in `failure`) on failure.
template <class Place>
std::filesystem::path keepAside(const std::filesystem::path& file, std::time_t now, const char* how,
                                std::optional<FileFailure>& failure, Place&& place) {
    constexpr int kTries = 1000;
    try {
        const std::string stamp = timeStamp(now);
        for (int n = 1; n <= kTries; ++n) {
            std::filesystem::path name = backupName(file, stamp, n);
            if (place(name)) {
                std::cerr << "Save slot: " << how << ' ' << file.string() << " as " << name.string() << '\n';
                return name;
            }
        }
        throw std::runtime_error("every backup name of this second is taken");
    } catch (const std::exception& e) {
        std::cerr << "Save slot: cannot keep " << file.string() << ": " << e.what() << '\n';
        failure = FileFailure::of(e);
        return {};
    }
}

} // namespace

SaveSlot::SaveSlot(std::string_view name, std::string_view folder,
                   const std::filesystem::path& storageFolder) {
    const std::string file = cleanName(name) + ".sol";
    const std::string cleanFolder = cleanName(folder);
    const std::string storage = storageFolder.string();
    path_ = slotFile(storage + "/../../../" + cleanFolder + "/" + file);
    fallbackPath_ = slotFile(storage + "/" + cleanFolder + "/" + file);
    read(path_);
    if (readState_ == ReadState::Missing)
        read(fallbackPath_);
}

std::filesystem::path SaveSlot::storageFolderOf(const std::string& company, const std::string& product) {
    return applicationStorageFolder(company, product);
}

std::string SaveSlot::cleanName(std::string_view name) {
    static const Regex invalid(R"([ ~%&\\;:"',<>?#]+)");
    return invalid.replaceAll(name, "-");
}

void SaveSlot::read(const std::filesystem::path& file) {
    const std::size_t limit = TaggedTextLimits{}.maxLength;
    Whole whole = readWhole(file, limit);
    if (whole.missing)
        return;
    readFrom_ = file;
    if (whole.failure) {
        readState_ = ReadState::Unreadable;
        readFailure_ = std::move(whole.failure);
    } else {
        readState_ = ReadState::Corrupt;
        try {
            if (whole.tooLong)
                throw std::runtime_error("the file is longer than a save can be");
            Record record = TaggedTextReader::read(whole.text);
            if (!record.is_object())
                throw std::runtime_error("the file holds no record");
            data_ = std::move(record);
            readState_ = ReadState::Loaded;
        } catch (const std::exception& e) {
            readFailure_ = FileFailure{FileFailure::Cause::Other, e.what()};
        }
    }
    if (readState_ != ReadState::Loaded)
        std::cerr << "Save slot: cannot read " << file.string() << ": " << readFailure_->text << '\n';
}

bool SaveSlot::flush() {
    const std::lock_guard lock(flushing_);
    try {
        if (!data_.is_object())
            throw std::runtime_error("the slot's data is not a record");
        const std::string text = TaggedTextWriter::write(data_);
        std::filesystem::create_directories(path_.parent_path());
        AtomicFile::write(path_, text);
        lastFailure_.reset();
        return true;
    } catch (const std::exception& e) {
        std::cerr << "Save slot: cannot write " << path_.string() << ": " << e.what() << '\n';
        lastFailure_ = FileFailure::of(e);
        return false;
    }
}

std::filesystem::path SaveSlot::keepCorrupt(std::time_t now) {
    if (readState_ != ReadState::Corrupt)
        return {};
    lastFailure_.reset();
    return keepAside(readFrom_, now, "moved", lastFailure_, [&](const std::filesystem::path& name) {
        return AtomicFile::renameNoReplace(readFrom_, name);
    });
}

std::filesystem::path SaveSlot::keepCopy(std::time_t now) {
    if (readFrom_.empty())
        return {};
    lastFailure_.reset();
    Whole whole = readWhole(readFrom_, TaggedTextLimits{}.maxLength);
    if (whole.missing)
        whole.failure = FileFailure::of(std::make_error_code(std::errc::no_such_file_or_directory));
    if (whole.tooLong) // grown since it was read: a cut copy would be no copy
        whole.failure = FileFailure{FileFailure::Cause::Other, "the file is longer than a save can be"};
    if (whole.failure) {
        std::cerr << "Save slot: cannot keep " << readFrom_.string() << ": " << whole.failure->text << '\n';
        lastFailure_ = std::move(whole.failure);
        return {};
    }
    // Staged beside the file, under the slot's own temporary name, then given the first free name.
    std::optional<AtomicFile> copy;
    return keepAside(readFrom_, now, "copied", lastFailure_, [&](const std::filesystem::path& name) {
        if (!copy) {
            copy.emplace(readFrom_);
            copy->stage(whole.text);
        }
        return copy->commitAsNew(name);
    });
}

int SaveSlot::removeStaleTemporaries() const {
    const std::string prefix = path_.filename().string() + ".tmp-";
    constexpr std::size_t kUnique = 6; // the letters and digits that mkstemp puts in place of "XXXXXX"
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(path_.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        const bool ours = name.size() == prefix.size() + kUnique && name.starts_with(prefix) &&
                          std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                      [](unsigned char c) { return std::isalnum(c) != 0; });
        std::error_code kind;
        if (!ours || !it->is_regular_file(kind) || it->is_symlink(kind))
            continue;
        std::error_code gone;
        if (std::filesystem::remove(it->path(), gone))
            ++removed;
        else if (gone)
            std::cerr << "Save slot: cannot remove " << it->path().string() << ": " << gone.message() << '\n';
    }
    if (removed > 0)
        std::cerr << "Save slot: removed " << removed << " unfinished write(s) of " << path_.string() << '\n';
    return removed;
}

} // namespace engine::data
