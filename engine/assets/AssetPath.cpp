/*
 * Normalises an asset root to end in '/', rejects paths that are empty, absolute, contain NUL or
 * have a ".." segment, and splits ids at their first colon into library and path.
 */
#include "engine/assets/AssetPath.hpp"

#include <stdexcept>

namespace engine {

std::string normaliseRootPath(std::string root) {
    if (root.empty())
        return "./";
    if (root.back() != '/')
        root += '/';
    return root;
}

void checkPathBelowRoot(std::string_view path, std::string_view what) {
    const auto fail = [&](const char* why) {
        throw std::runtime_error(std::string(what) + ": path \"" + std::string(path) + "\" " + why);
    };
    if (path.empty())
        fail("is empty");
    if (path.find('\0') != std::string_view::npos)
        fail("contains a NUL byte");
    if (path.front() == '/')
        fail("is absolute; paths are relative to the asset root");
    std::size_t start = 0;
    // Each segment between slashes is checked, so "a/../b" fails while "a..b" passes.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (path.substr(start, end - start) == "..")
            fail("leaves the asset root");
        start = end + 1;
    }
}

AssetIdParts splitAssetId(std::string_view id) {
    const auto colon = id.find(':');
    if (colon == std::string_view::npos)
        return {kDefaultLibrary, id};
    // "ui:fonts/a:b" gives library "ui" and path "fonts/a:b".
    return {id.substr(0, colon), id.substr(colon + 1)};
}

} // namespace engine
