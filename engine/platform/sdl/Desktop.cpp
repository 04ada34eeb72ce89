/*
 * Wraps two SDL desktop calls: the per-user storage folder, copied out of SDL's buffer before that
 * buffer is freed, and opening a link, which is true when SDL reports success.
 */
#include "engine/Desktop.hpp"

#include <SDL.h>

#include <stdexcept>

namespace engine {

std::string applicationStorageFolder(const std::string& company, const std::string& product) {
    char* path = SDL_GetPrefPath(company.c_str(), product.c_str());
    if (!path)
        throw std::runtime_error(std::string("No application storage folder: ") + SDL_GetError());
    std::string folder(path);
    SDL_free(path);
    return folder;
}

bool openUrl(const std::string& address) {
    return SDL_OpenURL(address.c_str()) == 0;
}

} // namespace engine
