/*
 * Loads a whole file into memory, checks its RIFF header, then walks the chunks, taking the format
 * from one and the samples from another. Chunks with other names are skipped, and a file that
 * breaks a checked rule throws with its path in the message.
 */
#pragma once
// Reads back the 16-bit PCM WAV files the game writes, by the format's own rules (chunks found by
// name, not by offset), into floats per channel, for tests that listen to a run.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace game::testing {

struct WavFile {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<float> left, right;  // right is empty for mono

    static WavFile Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // memcpy reads a number at any offset, aligned or not. The bytes are taken in the host's
        // order, which must be little-endian to match the format.
        auto u32 = [&](size_t at) {
            uint32_t v;
            std::memcpy(&v, bytes.data() + at, 4);
            return v;
        };
        auto u16 = [&](size_t at) {
            uint16_t v;
            std::memcpy(&v, bytes.data() + at, 2);
            return v;
        };
        // The length is tested first so that the names can be read. A file that cannot be opened
        // yields no bytes and ends here too.
        if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 4) != "WAVE")
            throw std::runtime_error(path.string() + ": not a WAV file");
        // The stored size leaves out the first 8 bytes: a 48-byte file must say 40.
        if (u32(4) != bytes.size() - 8) throw std::runtime_error(path.string() + ": RIFF size is not the file's");
        WavFile wav;
        for (size_t at = 12; at + 8 <= bytes.size();) {
            const std::string id(bytes.data() + at, 4);
            const uint32_t size = u32(at + 4);
            const size_t body = at + 8;
            if (body + size > bytes.size()) throw std::runtime_error(path.string() + ": chunk " + id + " is cut");
            if (id == "fmt ") {
                if (u16(body) != 1) throw std::runtime_error(path.string() + ": not PCM");
                wav.channels = u16(body + 2);
                wav.sampleRate = static_cast<int>(u32(body + 4));
                wav.bitsPerSample = u16(body + 14);
            } else if (id == "data") {
                // The depth is 0 until the format chunk has been read, so samples that come before
                // it are refused here, ahead of the division by channels.
                if (wav.bitsPerSample != 16) throw std::runtime_error(path.string() + ": not 16-bit");
                // With 2 channels, 8 bytes make 2 frames: 8 / (2 * 2).
                const size_t frames = size / (2 * static_cast<size_t>(wav.channels));
                for (size_t i = 0; i < frames; ++i) {
                    auto sample = [&](int c) {
                        int16_t v;
                        std::memcpy(&v, bytes.data() + body + (i * wav.channels + c) * 2, 2);
                        // 32767 becomes 1.0, while -32768 falls just below -1.0.
                        return static_cast<float>(v) / 32767.0f;
                    };
                    wav.left.push_back(sample(0));
                    if (wav.channels > 1) wav.right.push_back(sample(1));
                }
            }
            // Chunks start on even offsets, so an odd size is followed by a pad byte it does not
            // count: a body at 20 of size 5 puts the next chunk at 26.
            at = body + size + (size & 1);
        }
        return wav;
    }
};

}  // namespace game::testing
