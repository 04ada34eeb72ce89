/*
 * Writes a file's new content to a temporary file and then renames it into place. stage() writes
 * to a mkostemp file beside the target and syncs it. commit() renames it over the target, and
 * commitAsNew() renames it to a name that is not yet taken; both then sync the folder. temporary_
 * holds the staged file until it is renamed, and the destructor unlinks whatever is still there.
 */
#include "engine/data/AtomicFile.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine::data {

namespace {

[[noreturn]] void raise(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    // write() may store only part of the bytes, so the loop goes on with the rest; an interrupted
    // call is retried.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            raise(errno, "Cannot write " + path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Best effort: once the rename is done the new content is in place, and a folder that cannot be synced
// only weakens durability after a power cut.
void syncFolder(const std::filesystem::path& folder) {
    // A target given as a bare file name has an empty parent path, so the current folder is
    // synced.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void AtomicFile::stage(std::string_view bytes) {
    // Staging again throws away the earlier temporary file.
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
    std::string pattern = target_.string() + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkostemp replaces the six X's with a unique name and creates the file exclusively, so two
    // writers never share a temporary file.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        raise(errno, "Cannot create a temporary file beside " + target_.string());
    temporary_ = name.data();
    try {
        writeAll(fd, bytes, temporary_.string());
        if (::fsync(fd) != 0)
            raise(errno, "Cannot sync " + temporary_.string());
    } catch (...) {
        ::close(fd);
        ::unlink(temporary_.c_str());
        // Cleared so the destructor does not unlink a name that is already gone.
        temporary_.clear();
        throw;
    }
    if (::close(fd) != 0) {
        // errno is saved before unlink, which may overwrite it.
        const int error = errno;
        ::unlink(temporary_.c_str());
        temporary_.clear();
        raise(error, "Cannot close " + target_.string());
    }
}

void AtomicFile::commit() {
    if (temporary_.empty())
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "Nothing staged for " + target_.string());
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        raise(errno, "Cannot replace " + target_.string()); // the destructor removes the temporary file
    temporary_.clear();
    syncFolder(target_.parent_path());
}

bool AtomicFile::commitAsNew(const std::filesystem::path& name) {
    if (temporary_.empty())
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "Nothing staged for " + name.string());
    // A taken name returns false with temporary_ kept, so the caller can try another name.
    if (!renameNoReplace(temporary_, name))
        return false;
    temporary_.clear();
    syncFolder(name.parent_path());
    return true;
}

bool AtomicFile::renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The kernel refuses the replace itself, so there is no gap between checking and renaming.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // EINVAL or ENOSYS means the flag or the call is not supported; only then does the lstat
    // fallback run.
    if (errno != EINVAL && errno != ENOSYS)
        raise(errno, "Cannot rename " + from.string() + " to " + to.string());
    // A file system that cannot refuse to replace in the rename itself: look first.
    struct stat existing {};
    // lstat, not stat, so a dangling symbolic link at `to` also counts as taken.
    if (::lstat(to.c_str(), &existing) == 0)
        return false;
    if (errno != ENOENT)
        raise(errno, "Cannot look at " + to.string());
    if (::rename(from.c_str(), to.c_str()) != 0)
        raise(errno, "Cannot rename " + from.string() + " to " + to.string());
    return true;
}

void AtomicFile::write(const std::filesystem::path& target, std::string_view bytes) {
    // If commit() throws, the destructor of `file` removes the staged file.
    AtomicFile file(target);
    file.stage(bytes);
    file.commit();
}

} // namespace engine::data
