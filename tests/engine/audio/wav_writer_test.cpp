// Tests: engine/audio/wav_writer.cpp
#include "engine/audio/wav_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "support/temp_dir.h"
#include "support/wav_file.h"

namespace engine {
namespace {

TEST(WavWriterTest, WritesStereoPcmThatReadsBackClampedWithBadSamplesMuted) {
    game::TempDir dir;
    const auto path = dir.path() / "out.wav";
    {
        WavWriter wav(path);
        // Samples are interleaved left, right, so four values are two frames, and Write takes the
        // count of frames. 1.5 and -2 come back as 1 and -1.
        const std::vector<float> first = {0.5f, -0.5f, 1.5f, -2.0f};
        // Infinity is muted like NaN and not clamped to full scale as 1.5 is.
        const std::vector<float> second = {NAN, 0.25f, INFINITY, 0};
        wav.Write(first.data(), 2);
        wav.Write(second.data(), 2);
        EXPECT_EQ(wav.framesWritten(), 4u);
    }  // the destructor completes the header
    const auto read = game::testing::WavFile::Read(path);
    EXPECT_EQ(read.channels, 2);
    EXPECT_EQ(read.sampleRate, 48000);
    EXPECT_EQ(read.bitsPerSample, 16);
    const std::vector<float> left = {0.5f, 1, 0, 0}, right = {-0.5f, -1, 0.25f, 0};
    ASSERT_EQ(read.left.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // One step of 16-bit PCM is about 3e-5, so rounding to it stays within this tolerance.
        EXPECT_NEAR(read.left[i], left[i], 1e-4f) << i;
        EXPECT_NEAR(read.right[i], right[i], 1e-4f) << i;
    }
}

TEST(WavWriterTest, AFileThatCannotBeCreatedIsNamed) {
    game::TempDir dir;
    try {
        WavWriter wav(dir.path() / "missing" / "out.wav");
        FAIL() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing/out.wav: cannot be written"), std::string::npos)
            << e.what();
    }
}

// A full disk: the first failed write stops the file there, and closing it names the cause.
TEST(WavWriterTest, AFailedWriteStopsTheFileAndCloseSaysWhy) {
    // On Linux this device opens like any file but fails each write for lack of space, so the
    // constructor succeeds and the error first shows in Write.
    WavWriter wav("/dev/full");
    const std::vector<float> samples(2 * 48000, 0.1f);
    wav.Write(samples.data(), 48000);  // more than the stream buffers
    EXPECT_EQ(wav.error(), "No space left on device");
    // The count at the failure is the baseline: a later Write must return quietly and leave it
    // alone.
    const uint64_t written = wav.framesWritten();
    wav.Write(samples.data(), 48000);
    EXPECT_EQ(wav.framesWritten(), written) << "went on after the failure";
    try {
        // Close reports the failure by throwing. The destructor still runs afterwards at the end
        // of the test, so it must cope with a file whose Close threw.
        wav.Close();
        ADD_FAILURE() << "closed as if written";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "/dev/full: writing the sound failed: No space left on device");
    }
}

}  // namespace
}  // namespace engine
