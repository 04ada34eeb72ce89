/*
 * Gives each process one private folder under the system temporary folder. The folder is made on
 * the first call to scratchFolder and deleted, with its contents, when static objects are
 * destroyed at exit.
 */
#include "ScratchFolder.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace shot {

namespace {

class RunFolder {
public:
    RunFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brakmor-shot-XXXXXX").string();
        // mkdtemp fills in the six X's in place, so it needs the string's writable buffer; on
        // failure errno holds the reason.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        path_ = pattern;
    }
    ~RunFolder() {
        // Removal errors are swallowed so this destructor, which runs at exit, cannot throw.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

const std::filesystem::path& scratchFolder() {
    static const RunFolder folder; // destroyed at exit, after the scene and its host are gone
    return folder.path();
}

} // namespace shot
