/*
 * Encodes an AudioBuffer as Ogg Vorbis entirely in memory and returns the bytes. The encoder is
 * set up for variable bit rate, the three header packets are flushed onto their own pages, and
 * then the audio is fed in 4096-frame chunks. Each chunk is split into per-channel arrays, and
 * blocks are drained into packets and pages until the end-of-stream page appears. Finally all
 * libogg and libvorbis state is freed.
 */
#include "OggEncoder.hpp"

#include <vorbis/vorbisenc.h>

#include <cstring>
#include <stdexcept>

namespace assetgen {

std::vector<unsigned char> encodeOgg(const AudioBuffer& audio, float quality) {
    std::vector<unsigned char> out;
    auto write = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    // On refusal only info has been initialised, so only info is cleared before throwing.
    if (vorbis_encode_init_vbr(&info, audio.channels(), audio.rate(), quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis encoder refused the format");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "brakmor assetgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x42524b4d);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing here forces the headers out in full, so the audio data begins on a new page.
    while (ogg_stream_flush(&stream, &page) != 0)
        write(page);

    const std::size_t chunk = 4096;
    std::size_t done = 0;
    bool eos = false;
    while (!eos) {
        // n becomes 0 once every frame has been submitted. The encoder is then told the input has
        // ended, which is what eventually yields the end-of-stream page.
        const std::size_t n = std::min(chunk, audio.frames() - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i)
                for (int ch = 0; ch < audio.channels(); ++ch)
                    buffer[ch][i] = audio.at(done + i, ch);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                // The eos check stops page writing right after the final page. It also ends the
                // outer loop, even for an empty buffer.
                while (!eos && ogg_stream_pageout(&stream, &page) != 0) {
                    write(page);
                    eos = ogg_page_eos(&page) != 0;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace assetgen
