#pragma once

#include "engine/Embedded.hpp"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace sound_test {

/// Bytes carried "in the program" for the life of the test; the table is emptied afterwards.
class EmbeddedBlobs {
public:
    EmbeddedBlobs() = default;
    ~EmbeddedBlobs() { engine::setEmbeddedBlobs(nullptr, 0); }
    EmbeddedBlobs(const EmbeddedBlobs&) = delete;
    EmbeddedBlobs& operator=(const EmbeddedBlobs&) = delete;

    void add(std::string id, const std::string& bytes) {
        add(std::move(id), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    void add(std::string id, std::vector<std::uint8_t> bytes) {
        ids_.push_back(std::move(id));
        data_.push_back(std::move(bytes));
        table_.clear();
        for (std::size_t i = 0; i < ids_.size(); ++i)
            table_.push_back({ids_[i], data_[i].data(), data_[i].size()});
        engine::setEmbeddedBlobs(table_.data(), table_.size());
    }

private:
    std::deque<std::string> ids_;
    std::deque<std::vector<std::uint8_t>> data_;
    std::vector<engine::EmbeddedBlob> table_;
};

/// A mono 16-bit PCM WAV file of `seconds` of silence: the mixer reads it both as a sound and as music.
inline std::vector<std::uint8_t> silentWav(double seconds, int rate = 22050) {
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::vector<std::uint8_t> out;
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(s[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

} // namespace sound_test
