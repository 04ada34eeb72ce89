/*
 * Checks that checkAudio accepts bytes holding an Ogg Vorbis stream that opens, even with zeros
 * after it, and rejects everything else with a runtime_error of the form "<asset id>: it is not
 * Ogg Vorbis audio (<reason>)". Each case runs inside a scoped trace that names it, and a throw is
 * expected exactly when the case gives a reason.
 */
#include "engine/assets/AudioCheck.hpp"

#include "engine/SoundFixture.hpp"
#include "support/OggBytes.hpp"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

namespace {

std::string noise(std::size_t size) {
    // A fixed seed of 7 gives the same bytes on every run, so a failing case can be reproduced.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (auto& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

} // namespace

TEST(AudioCheck, OggVorbisThatOpensPassesAndAnythingElseFailsNamingTheAsset) {
    const std::string& ogg = testsupport::oggBytes();
    std::string damagedHeader = ogg; // the page of the comment and setup headers (the codebooks)
    // Bytes 100 to 199 become 'x', so the file keeps its length but the header inside that range
    // is broken.
    damagedHeader.replace(100, 100, 100, 'x');
    const auto wav = sound_test::silentWav(0.5);
    const struct {
        const char* what;
        std::string bytes;
        const char* failure; // nullptr: it passes
    } cases[] = {
        {"an Ogg Vorbis file", ogg, nullptr},
        {"one padded with zeros to its pack slot", ogg + std::string(5000, '\0'), nullptr},
        {"random bytes", noise(20000), "(no Vorbis stream in it)"},
        {"an empty pack slot", std::string(20000, '\0'), "(no Vorbis stream in it)"},
        {"a damaged setup header", damagedHeader, "(a damaged Vorbis header)"},
        {"a file cut inside its headers", ogg.substr(0, 200), "(no Vorbis stream in it)"},
        {"a WAV file, which is not Ogg Vorbis", std::string(wav.begin(), wav.end()),
         "(no Vorbis stream in it)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::AssetBytes bytes(std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
        try {
            engine::checkAudio(bytes, "sfx/zap.ogg");
            EXPECT_EQ(c.failure, nullptr) << "it passed";
        } catch (const std::runtime_error& e) {
            // The first case that throws when it should pass stops the test, and its message is
            // printed.
            ASSERT_NE(c.failure, nullptr) << e.what();
            EXPECT_EQ(std::string(e.what()),
                      std::string("sfx/zap.ogg: it is not Ogg Vorbis audio ") + c.failure);
        }
    }
}
