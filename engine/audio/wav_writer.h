#pragma once
// Writes 16-bit PCM stereo WAV files at kSampleRate, streaming: the header's sizes are filled in
// by Close (or the destructor). A file that would pass the format's 4 GB limit stops growing at
// it, with a warning, and stays a valid WAV. A write that fails (a full disk) stops the file
// there and keeps the cause for Close to report.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {

class WavWriter {
  public:
    // Throws std::runtime_error naming the file when it cannot be created.
    explicit WavWriter(const std::filesystem::path& path);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Interleaved stereo floats, clamped to -1..1.
    void Write(const float* stereo, int frames);
    // Completes the header. Throws std::runtime_error naming the file and the cause when writing
    // failed, now or earlier.
    void Close();
    uint64_t framesWritten() const { return frames_; }
    // The cause of the first failed write, or empty.
    const std::string& error() const { return error_; }

  private:
    void WriteHeader(uint32_t dataBytes);
    void Put(const char* bytes, size_t size);

    std::filesystem::path path_;
    std::ofstream file_;
    uint64_t frames_ = 0;
    bool full_ = false;
    bool closed_ = false;
    std::string error_;
};

}  // namespace engine
