#pragma once

#include <exception>
#include <string>
#include <system_error>

namespace engine::data {

/// Why an operation on a file failed, sorted into the few causes a user can act on, with the system's
/// short text for it ("Input/output error") or, for a failure that is no system error, its own words.
struct FileFailure {
    enum class Cause {
        NoSpace,      // the disk or the user's quota is full, or the file may grow no further
        NoPermission, // no permission, or a read-only file system
        NotAFile,     // a folder, a FIFO, a socket or a device where a regular file was wanted
        Other
    };

    Cause cause = Cause::Other;
    std::string text;

    static FileFailure of(std::error_code error);
    /// A std::system_error (std::filesystem::filesystem_error too) by its code; anything else is Other.
    static FileFailure of(const std::exception& error);
    static FileFailure notAFile();

    bool operator==(const FileFailure&) const = default;
};

} // namespace engine::data
