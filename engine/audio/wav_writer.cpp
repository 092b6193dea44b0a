/*
 * Turns float samples into 16-bit little-endian PCM behind a 44-byte header. The constructor
 * writes that header with zero sizes to reserve its place, Write appends samples after it, and
 * Close seeks back to fill in the real sizes. All bytes pass through Put, which records the first
 * failure in error_; from then on Put and Write do nothing, and Close throws with that cause. The
 * destructor calls Close too, so an explicit call is needed only to receive the failure as an
 * exception.
 */
#include "engine/audio/wav_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/audio/audio_format.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr uint32_t kBytesPerFrame = 2 * kOutputChannels;
// The 36 is the part of the header that the RIFF size also counts: 44 bytes less the 8 of the
// "RIFF" tag and the size itself.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;  // what the RIFF sizes can still count

// Takes the cursor by reference and moves it on, so successive calls lay fields end to end.
// Shifting fixes the byte order whatever the host's: 0x1234 is stored as 34 12.
void Put16(char*& at, uint16_t v) {
    *at++ = static_cast<char>(v & 0xFF);
    *at++ = static_cast<char>(v >> 8);
}
void Put32(char*& at, uint32_t v) {
    Put16(at, static_cast<uint16_t>(v & 0xFFFF));
    Put16(at, static_cast<uint16_t>(v >> 16));
}

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& path) : path_(path) {
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) throw std::runtime_error(fmt::format("{}: cannot be written", path.string()));
    WriteHeader(0);
}

WavWriter::~WavWriter() {
    // An exception leaving a destructor would end the program, so a failure here is only logged.
    try {
        Close();
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
}

void WavWriter::WriteHeader(uint32_t dataBytes) {
    std::array<char, 44> header{};
    char* at = header.data();
    std::memcpy(at, "RIFF", 4);
    at += 4;
    Put32(at, 36 + dataBytes);
    std::memcpy(at, "WAVEfmt ", 8);
    at += 8;
    Put32(at, 16);  // PCM format chunk size
    Put16(at, 1);   // PCM
    Put16(at, kOutputChannels);
    Put32(at, kSampleRate);
    Put32(at, kSampleRate * kBytesPerFrame);
    Put16(at, kBytesPerFrame);
    Put16(at, 16);
    std::memcpy(at, "data", 4);
    at += 4;
    Put32(at, dataBytes);
    file_.seekp(0);
    Put(header.data(), header.size());
}

void WavWriter::Put(const char* bytes, size_t size) {
    if (!error_.empty()) return;
    // Cleared first so that an old errno is not reported as this write's cause. The stream
    // buffers, so a full disk may show only in a later Put or in Close.
    errno = 0;
    file_.write(bytes, static_cast<std::streamsize>(size));
    if (file_.fail()) error_ = errno ? std::strerror(errno) : "a write failed";
}

void WavWriter::Write(const float* stereo, int frames) {
    if (closed_ || full_ || !error_.empty() || frames <= 0) return;
    // Whole frames still free. frames_ never passes the limit, so the subtraction cannot wrap.
    const uint64_t room = (kMaxDataBytes / kBytesPerFrame) - frames_;
    if (static_cast<uint64_t>(frames) > room) {
        frames = static_cast<int>(room);
        full_ = true;
        Log::Warning("{}: the WAV format holds no more than 4 GB; the rest of the run is not written",
                     path_.string());
    }
    std::array<char, 4096> buffer;
    size_t used = 0;
    for (int i = 0; i < frames * kOutputChannels; ++i) {
        // NaN and infinities become silence, since clamp would let a NaN through to lround.
        const float x = std::isfinite(stereo[i]) ? std::clamp(stereo[i], -1.0f, 1.0f) : 0.0f;
        // 0.5 gives 16383.5, rounded to 16384 and stored as 00 40; -1 gives -32767, so -32768 is
        // never produced.
        const auto v = static_cast<int16_t>(std::lround(x * 32767.0f));
        buffer[used++] = static_cast<char>(v & 0xFF);
        buffer[used++] = static_cast<char>((v >> 8) & 0xFF);
        // The buffer's size is even and each sample adds two bytes, so it fills exactly between
        // samples.
        if (used == buffer.size()) {
            Put(buffer.data(), used);
            used = 0;
        }
    }
    Put(buffer.data(), used);
    // Frames past a failed write are not in the file, and the caller stops making them.
    if (error_.empty()) frames_ += static_cast<uint64_t>(frames);
}

void WavWriter::Close() {
    if (closed_) return;
    // Set before anything can throw, so the destructor does not report the same failure again
    // after a Close that threw.
    closed_ = true;
    if (error_.empty()) WriteHeader(static_cast<uint32_t>(frames_ * kBytesPerFrame));
    errno = 0;
    file_.close();  // writes what is buffered
    if (file_.fail() && error_.empty()) error_ = errno ? std::strerror(errno) : "closing the file failed";
    if (!error_.empty())
        throw std::runtime_error(fmt::format("{}: writing the sound failed: {}", path_.string(), error_));
}

}  // namespace engine
