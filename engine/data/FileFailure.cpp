/*
 * Sorts a failed file operation into a FileFailure cause by its error code, keeping the system's
 * message as the text.
 */
#include "engine/data/FileFailure.hpp"

#include <cerrno>
#include <initializer_list>

namespace engine::data {

namespace {

bool isOneOf(std::error_code error, std::initializer_list<int> values) {
    // The comparison goes through error-condition equivalence, so codes from the system category
    // match their errno value too.
    for (const int value : values)
        if (error == std::error_condition(value, std::generic_category()))
            return true;
    return false;
}

} // namespace

FileFailure FileFailure::of(std::error_code error) {
    Cause cause = Cause::Other;
    if (isOneOf(error, {ENOSPC, EDQUOT, EFBIG}))
        cause = Cause::NoSpace;
    else if (isOneOf(error, {EACCES, EPERM, EROFS}))
        cause = Cause::NoPermission;
    else if (isOneOf(error, {EISDIR, ENXIO, ENODEV})) // ENXIO: opening a socket
        cause = Cause::NotAFile;
    return {cause, error.message()};
}

FileFailure FileFailure::of(const std::exception& error) {
    // std::filesystem::filesystem_error derives from std::system_error, so it is sorted by its
    // code here.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return of(system->code());
    return {Cause::Other, error.what()};
}

FileFailure FileFailure::notAFile() {
    return {Cause::NotAFile, "not a regular file"};
}

} // namespace engine::data
