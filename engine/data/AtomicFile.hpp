#pragma once

#include <filesystem>
#include <string_view>

namespace engine::data {

/// Replaces a file's whole content so that a crash at any moment leaves either the old or the new
/// content, never a mix: the bytes go to a fresh temporary file in the same folder, which is synced to
/// disk and then renamed over the target; the folder is synced after the rename. A temporary file that
/// was staged but never committed is removed when the AtomicFile goes away.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Writes `bytes` to a new temporary file beside the target and syncs it. The target is untouched.
    /// Throws std::system_error on failure (the temporary file is removed then).
    void stage(std::string_view bytes);
    /// Renames the staged file over the target and syncs the folder. Throws std::system_error on
    /// failure, leaving the target as it was.
    void commit();
    /// Renames the staged file to `name` (in the same folder) unless a file of that name is there; the
    /// target is not touched. False when the name is taken (the file stays staged); throws
    /// std::system_error on any other failure.
    bool commitAsNew(const std::filesystem::path& name);

    /// stage() then commit().
    static void write(const std::filesystem::path& target, std::string_view bytes);
    /// Renames `from` to `to` unless a file of that name is there, which is never replaced. False when
    /// the name is taken; throws std::system_error on any other failure.
    static bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

    const std::filesystem::path& target() const { return target_; }
    /// The staged temporary file; empty before stage() and after commit().
    const std::filesystem::path& temporary() const { return temporary_; }

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
};

} // namespace engine::data
