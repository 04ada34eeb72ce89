/*
 * Checks audio bytes by opening them with the Vorbis decoder through callbacks that read from
 * memory. A MemoryStream pairs the bytes with a read position, and the read, seek and tell
 * callbacks share it. The decoder is cleared before the stream on the stack goes away.
 */
#include "engine/assets/AudioCheck.hpp"

// The header's ready-made callbacks read from C files; these read from memory.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

struct MemoryStream {
    const AssetBytes& bytes;
    std::size_t at = 0;
};

// Only whole items are copied. With size 4 and 10 bytes left, 2 items (8 bytes) are copied and 2
// bytes stay unread; at the end of the bytes it returns 0.
std::size_t readStream(void* out, std::size_t size, std::size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0)
        return 0;
    const std::size_t items = std::min(count, (stream.bytes.size() - stream.at) / size);
    std::memcpy(out, stream.bytes.data() + stream.at, items * size);
    stream.at += items * size;
    return items;
}

int seekStream(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(stream.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream.at)
                             : whence == SEEK_END ? size
                                                  : -1;
    // A target outside 0 to size is refused and the position does not move. Seeking exactly to the
    // end is allowed. An unknown whence gives a base of -1, so it fails.
    if (base < 0 || offset < -base || offset > size - base)
        return -1;
    stream.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long tellStream(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

const char* describe(int error) {
    switch (error) {
    case OV_EREAD:
        return "it cannot be read";
    case OV_ENOTVORBIS:
        return "no Vorbis stream in it";
    case OV_EVERSION:
        return "an unknown Vorbis version";
    case OV_EBADHEADER:
        return "a damaged Vorbis header";
    case OV_EBADLINK:
        return "a damaged link between its streams";
    default:
        return "the decoder failed";
    }
}

} // namespace

void checkAudio(const AssetBytes& bytes, const std::string& what) {
    MemoryStream stream{bytes};
    // There is no close callback: the bytes belong to the caller's AssetBytes.
    const ov_callbacks callbacks{readStream, seekStream, nullptr, tellStream};
    OggVorbis_File file;
    // A failed open has closed the decoder itself.
    if (const int error = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks); error < 0)
        throw std::runtime_error(what + ": it is not Ogg Vorbis audio (" + describe(error) + ")");
    // Only the headers were read; clearing frees the decoder state.
    ov_clear(&file);
}

} // namespace engine
