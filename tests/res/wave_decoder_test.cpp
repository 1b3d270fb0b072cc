// The WAVE decoder: PCM formats come out as they went in; anything truncated or inconsistent gives nothing.
#include <gtest/gtest.h>

#include "file_builders.h"
#include "platform/res/decoders.h"

using namespace res_test;

namespace {

// Bits are per sample of one channel, so a frame takes channels * bits / 8 bytes.
struct Format {
    int channels, rate, bits;
};

class WaveFormats : public testing::TestWithParam<Format> {};

TEST_P(WaveFormats, FormatAndSamplesRoundTrip) {
    const auto [channels, rate, bits] = GetParam();
    Bytes pcm;
    // Four frames, which is 16 bytes for 16-bit stereo. The cast wraps the values modulo 256 (15 *
    // 37 = 555 becomes 43), and as 37 is odd no two of these bytes are equal, so swapped or
    // shifted samples show.
    for (int i = 0; i < 4 * channels * bits / 8; ++i) pcm.push_back(std::uint8_t(i * 37));
    for (bool extraChunk : {false, true}) {
        const Bytes file = Wave(channels, rate, bits, pcm, extraChunk);
        auto w = res::DecodeWave(file);
        // Stops the test here on failure, because the lines below dereference the result.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->channels, channels);
        EXPECT_EQ(w->sampleRate, rate);
        EXPECT_EQ(w->bitsPerSample, bits);
        EXPECT_EQ(Bytes(w->pcm.begin(), w->pcm.end()), pcm);
    }
}

INSTANTIATE_TEST_SUITE_P(PcmKinds, WaveFormats,
                         testing::Values(Format{1, 8000, 8}, Format{2, 11025, 8}, Format{1, 22255, 16},
                                         Format{2, 44100, 16}));

TEST(WaveDecoder, APartialFrameAtTheEndIsDropped) {
    auto w = res::DecodeWave(Wave(2, 8000, 16, Bytes(10, 0x55)));  // two whole 4-byte frames and half a frame
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pcm.size(), 8u);
}

TEST(WaveDecoder, EveryTruncationIsRefused) {
    const Bytes good = Wave(1, 8000, 8, Bytes(9, 0x80));
    // Runs from the empty input up to one byte short of the whole file.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(res::DecodeWave(std::span(good).first(n))) << "length " << n;
}

TEST(WaveDecoder, InconsistentHeadersAreRefused) {
    const Bytes good = Wave(1, 8000, 8, Bytes(8, 0x80));
    // Offsets in the file: RIFF size 4, fmt at 12, its fields from 20, data size at 40.
    struct Case {
        const char* fault;
        std::size_t at;
        std::uint32_t value;
        // Tells the width of the field to overwrite. Writing 32 bits at offset 22 would also
        // change the low half of the rate at 24, and the case would no longer test a single fault.
        bool sixteenBits;
    };
    // The good file has 8 data bytes, so a size of 9 is one too many. 0xFFFFFFFF added to the
    // data's offset 44 in 32 bits gives 43, which a careless bounds check would accept.
    const Case cases[] = {
        {"RIFF size past the end", 4, 1000, false},
        {"not PCM", 20, 3, true},
        {"three channels", 22, 3, true},
        {"zero rate", 24, 0, false},
        {"absurd rate", 24, 0x7FFFFFFF, false},
        {"block align not channels times bytes", 32, 2, true},
        {"12-bit samples", 34, 12, true},
        {"data size past the end", 40, 9, false},
        {"data size that would wrap", 40, 0xFFFFFFFF, false},
        {"fmt chunk shorter than its fields", 16, 8, false},
    };
    for (const auto& c : cases) {
        Bytes bad = good;
        if (c.sixteenBits) {
            // WAVE fields are little-endian: 12 is stored as 0x0C, 0x00.
            bad[c.at] = c.value & 0xFF;
            bad[c.at + 1] = c.value >> 8;
        } else {
            Poke32(bad, c.at, c.value);
        }
        EXPECT_FALSE(res::DecodeWave(bad)) << c.fault;
    }
    Bytes noData = good;
    // The chunk's name takes the four bytes before its size at 40, so it starts at 36.
    noData[36] = 'x';  // the data chunk becomes an unknown chunk
    EXPECT_FALSE(res::DecodeWave(noData)) << "no data chunk";
}

}  // namespace
