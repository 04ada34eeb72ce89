/*
 * Tests PNG saving and loading: a saved image reads back with the same straight-alpha pixels, and
 * decodeImage checks the signature, the header's claimed size and the chunk layout before
 * decoding. Each refusal throws runtime_error naming the source and a specific reason.
 * loadImageFile reports the same header errors for files and refuses files over the image asset
 * size limit without reading them. Test PNGs come from support helpers that build whole files,
 * header-only files and single chunks.
 */
#include "engine/ImageIO.hpp"
#include "engine/assets/AssetType.hpp"
#include "support/PngBytes.hpp"
#include "support/ScratchDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

TEST(ImageIO, PngRoundTripKeepsStraightAlphaAndRejectsGarbage) {
    // The pixels with alpha 0xFF and 0x80 must come back bit for bit; the untouched pixel is only
    // required to keep alpha 0.
    engine::Image image(3, 2, 0x00000000);
    image.setPixel(0, 0, 0xFF102030);
    image.setPixel(2, 1, 0x80FF0000);
    const testsupport::ScratchDir scratch;
    const auto path = (scratch.path() / "image.png").string();
    engine::savePng(image, path);

    auto back = engine::loadImageFile(path);
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(back->pixel(2, 1), 0x80FF0000u);
    // Only the alpha byte is compared here, since nothing is asserted about the colour of a fully
    // transparent pixel.
    EXPECT_EQ(back->pixel(1, 0) >> 24, 0u);

    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first third of the saved file, a PNG cut short, must throw rather than yield an image.
    EXPECT_THROW(engine::decodeImage(bytes.data(), bytes.size() / 3, "short.png"), std::runtime_error);
}

TEST(ImageIO, TheHeaderIsCheckedBeforeDecodingAndOversizedImagesAreRefused) {
    // Files that are only a header: a decoder that went on would fail on the missing data instead (or
    // allocate the claimed size first), so the error says what refused them.
    struct Case {
        std::uint32_t width, height;
        const char* message;
    };
    // Each case is a PNG signature and header with no image data; the text is the fragment of the
    // message that names the claimed size in decimal, as 0xFFFFFFFF becomes 4294967295.
    const Case cases[] = {
        {60000, 60000, "claims 60000 x 60000 pixels"},
        {8193, 1, "claims 8193 x 1 pixels"},
        {1, 8193, "claims 1 x 8193 pixels"},
        {0xFFFFFFFF, 1, "claims 4294967295 x 1 pixels"},
        {0, 16, "claims 0 x 16 pixels, so it has no pixels"},
        {16, 0, "claims 16 x 0 pixels, so it has no pixels"},
    };
    for (const Case& c : cases) {
        const std::string header = testsupport::pngHeaderOnly(c.width, c.height);
        try {
            // If decodeImage returns at all the case fails; otherwise the message must name both
            // the source path and the reason.
            engine::decodeImage(header.data(), header.size(), "assets/images/huge.png");
            ADD_FAILURE() << "decoded " << c.message;
        } catch (const std::runtime_error& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("assets/images/huge.png"), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }

    // Not a PNG at all (formats other than PNG are not decoded), or cut inside the header.
    const std::string full = testsupport::pngBytes(engine::Image(2, 2, 0xFF000000));
    // The bytes in bmp, the first 20 bytes of a real PNG and a GIF signature must all fail the
    // same not-a-PNG check.
    const std::string bmp = "BM" + std::string(60, '\0');
    for (const std::string& bytes : {bmp, full.substr(0, 20), std::string("GIF89a")}) {
        try {
            engine::decodeImage(bytes.data(), bytes.size(), "odd.png");
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("odd.png: it is not a PNG file"), std::string::npos)
                << e.what();
        }
    }

    // The limit itself is allowed.
    const std::string wide = testsupport::pngBytes(engine::Image(engine::kMaxImageSide, 1, 0xFF102030));
    // A width of exactly kMaxImageSide decodes, so the bound is inclusive, unlike the rejected
    // 8193 cases above.
    EXPECT_EQ(engine::decodeImage(wide.data(), wide.size(), "wide.png")->width(), engine::kMaxImageSide);

    // Files go through the same check.
    const testsupport::ScratchDir scratch;
    // scratch.write stores the header-only bytes and returns the file's path; the error must name
    // that path followed by the header reason.
    const auto path = scratch.write("huge.png", testsupport::pngHeaderOnly(60000, 60000)).string();
    try {
        engine::loadImageFile(path);
        ADD_FAILURE() << "decoded the file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": its header claims 60000 x 60000"), std::string::npos)
            << e.what();
    }
    // A file larger than an image may be is not read at all (sparse: it takes no disk).
    std::filesystem::resize_file(path, engine::maxAssetBytes(engine::AssetType::Image) + 1);
    try {
        engine::loadImageFile(path);
        ADD_FAILURE() << "read the file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("image (" + path + ") is larger than 16 MiB"), std::string::npos)
            << e.what();
    }
}

TEST(ImageIO, APngWhoseChunksRunPastItsEndIsRefusedBeforeDecoding) {
    // A sound file as a pack slot holds it: the writer's PNG with an ancillary chunk after IHDR, and zero
    // padding after IEND.
    const std::string plain = testsupport::pngBytes(engine::Image(3, 2, 0xFF336699));
    // first is the offset just past the 8-byte signature and the 25-byte IHDR chunk, which is why
    // the inserted gAMA chunk sits at byte 33 in every message below.
    const std::size_t first = testsupport::kPngAfterHeader;
    const std::string sound = plain.substr(0, first) +
                              testsupport::pngChunk("gAMA", std::string("\0\0\xB1\x8F", 4)) +
                              plain.substr(first);
    const std::string padded = sound + std::string(64, '\0');
    // Zero padding after IEND is accepted: decoding stops at IEND and the last pixel keeps its
    // colour.
    EXPECT_EQ(engine::decodeImage(padded.data(), padded.size(), "sound.png")->pixel(2, 1), 0xFF336699u);

    // idat is the offset of the IDAT chunk's length field, 4 bytes before its type; iend is the
    // start of the 12-byte IEND chunk (length, type and CRC with no data).
    const std::size_t idat = sound.find("IDAT") - 4;
    const std::size_t iend = sound.size() - 12;
    ASSERT_EQ(sound.substr(iend + 4, 4), "IEND");
    // withLength rewrites the big-endian length field of the gAMA chunk at offset first and leaves
    // every other byte of sound as it was.
    const auto withLength = [&](std::uint32_t length) {
        std::string bytes = sound;
        for (int i = 0; i < 4; ++i)
            bytes[first + i] = static_cast<char>((length >> (24 - 8 * i)) & 0xFF);
        return bytes;
    };
    struct Case {
        std::string bytes;
        std::string fault;
    };
    // Cuts at first + 2 and + 6 fall inside the 8 bytes of length and type; + 10 and + 14 fall
    // inside gAMA's 16 bytes (8 of header, 4 of data, 4 of CRC). A length of 0x7FFFFFFF needs
    // 2147483647 + 12 = 2147483659 bytes, while 0xFFFFFFFF is past the format's chunk limit and
    // reported as such.
    std::vector<Case> cases = {
        {sound.substr(0, first + 2), "it ends inside the length and type of the chunk at byte 33"},
        {sound.substr(0, first + 6), "it ends inside the length and type of the chunk at byte 33"},
        {sound.substr(0, first + 10),
         "it ends inside the gAMA chunk at byte 33, which needs 16 bytes and has 10"},
        {sound.substr(0, first + 14),
         "it ends inside the gAMA chunk at byte 33, which needs 16 bytes and has 14"},
        {sound.substr(0, idat + 12), "it ends inside the IDAT chunk at byte " + std::to_string(idat)},
        {sound.substr(0, sound.size() - 2), "it ends inside the IEND chunk"},
        {sound.substr(0, iend), "it ends without an IEND chunk"},
        // Without IEND the padding reads as a chunk of no type.
        {sound.substr(0, iend) + std::string(64, '\0'),
         "the chunk at byte " + std::to_string(iend) + " has no valid type"},
        {withLength(0xFFFFFFFF),
         "the gAMA chunk at byte 33 claims 4294967295 bytes, beyond the format's limit"},
        {withLength(0x7FFFFFFF), "it ends inside the gAMA chunk at byte 33, which needs 2147483659 bytes"},
    };
    // The header of an ancillary chunk (length 4) and nothing after it: the decoder would read on for good.
    for (const char* type : {"gAMA", "pHYs", "tEXt", "tRNS"})
        cases.push_back({plain.substr(0, first) + testsupport::pngChunk(type, "abcd").substr(0, 8),
                         std::string("it ends inside the ") + type +
                             " chunk at byte 33, which needs 16 bytes and has 8"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            engine::decodeImage(c.bytes.data(), c.bytes.size(), "assets/images/turret.png");
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& e) {
            // Every damaged case shares the prefix naming the source and saying it is damaged,
            // followed by the specific fault.
            EXPECT_NE(std::string(e.what()).find(
                          "Cannot decode image assets/images/turret.png: it is damaged: " + c.fault),
                      std::string::npos)
                << e.what();
        }
    }
}
