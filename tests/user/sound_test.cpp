// PlaySound: resources and memory images reach the host as PCM; a new sound replaces the playing one;
// anything missing or malformed fails quietly.
#include <cstring>

#include "platform/res/decoders.h"
#include "test_windows.h"

using namespace usertest;

namespace {

class SoundTest : public UserTest {};

// Builds a PCM wave image in memory: 44 header bytes, then dataBytes of samples, so Wave(8000, 1,
// 8, 800) is 844 bytes long. The two lambdas write low byte first, as RIFF requires on any host.
std::vector<std::uint8_t> Wave(int rate, int channels, int bits, std::size_t dataBytes) {
    std::vector<std::uint8_t> f;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        f.push_back(std::uint8_t(v));
        f.push_back(std::uint8_t(v >> 8));
    };
    f.insert(f.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data chunk's header make 36, plus the samples.
    u32(std::uint32_t(36 + dataBytes));
    f.insert(f.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    // Bytes per second, then bytes per frame: 44100 Hz, two channels and 16 bits give 176400 and
    // 4.
    u32(std::uint32_t(rate * channels * bits / 8));
    u16(std::uint16_t(channels * bits / 8));
    u16(std::uint16_t(bits));
    f.insert(f.end(), {'d', 'a', 't', 'a'});
    u32(std::uint32_t(dataBytes));
    for (std::size_t i = 0; i < dataBytes; ++i) f.push_back(std::uint8_t(128 + (i % 16)));
    return f;
}

TEST_F(SoundTest, AResourceWaveIsRecordedWithItsIdAndTime) {
    if (res::FindData(res::Type::Wave, 185).empty()) GTEST_SKIP() << "the program's sounds are not compiled in";
    Advance(250);
    // An integer id and the string form "#187" are two spellings of the same kind of name; both
    // must be recorded with a "#id" label.
    EXPECT_TRUE(PlaySound(MAKEINTRESOURCE(185), nullptr, SND_RESOURCE | SND_ASYNC));
    EXPECT_TRUE(PlaySound("#187", res::ModuleHandle(), SND_RESOURCE | SND_ASYNC));
    ASSERT_EQ(Sounds().size(), 2u);
    EXPECT_EQ(Sounds()[0].label, "#185");
    EXPECT_EQ(Sounds()[0].time, 250u);
    EXPECT_EQ(Sounds()[0].sampleRate, 11025);
    EXPECT_EQ(Sounds()[1].label, "#187");
    EXPECT_EQ(Sounds()[1].sampleRate, 22255);
    EXPECT_TRUE(Host().SoundPlaying());
}

TEST_F(SoundTest, ANewSoundReplacesThePlayingOneAndPurgeStopsIt) {
    const auto first = Wave(8000, 1, 8, 800);
    const auto second = Wave(44100, 2, 16, 4000);
    EXPECT_TRUE(PlaySound(reinterpret_cast<LPCTSTR>(first.data()), nullptr, SND_MEMORY | SND_ASYNC));
    EXPECT_TRUE(PlaySound(reinterpret_cast<LPCTSTR>(second.data()), nullptr, SND_MEMORY | SND_ASYNC));
    ASSERT_EQ(Sounds().size(), 2u);
    EXPECT_EQ(Sounds()[0].frames, 800u);
    EXPECT_EQ(Sounds()[1].channels, 2);
    // 4000 bytes at 4 bytes per frame make 1000 frames; the first wave has one byte per frame,
    // hence 800.
    EXPECT_EQ(Sounds()[1].frames, 1000u);
    EXPECT_TRUE(Host().SoundPlaying());
    EXPECT_TRUE(PlaySound(nullptr, nullptr, SND_PURGE));
    EXPECT_FALSE(Host().SoundPlaying());
}

TEST_F(SoundTest, MissingOrMalformedSoundsFailQuietly) {
    EXPECT_FALSE(PlaySound(MAKEINTRESOURCE(9999), nullptr, SND_RESOURCE | SND_ASYNC));
    EXPECT_FALSE(PlaySound("#x", nullptr, SND_RESOURCE | SND_ASYNC));
    EXPECT_FALSE(PlaySound("ding.wav", nullptr, SND_FILENAME | SND_ASYNC));  // no files are opened
    auto truncated = Wave(8000, 1, 8, 100);
    // Offset 40 holds the low byte of the data chunk's size, so these two writes turn 100 into
    // 65535.
    truncated[40] = 0xFF;  // the data chunk claims far more bytes than there are
    truncated[41] = 0xFF;
    // The result is left open: the sound may be refused or cut short, and only the recorded length
    // is bounded.
    PlaySound(reinterpret_cast<LPCTSTR>(truncated.data()), nullptr, SND_MEMORY | SND_ASYNC);
    if (!Sounds().empty()) {
        EXPECT_LE(Sounds().back().frames, 100u);  // never more than the bytes that are there
    }
    std::vector<std::uint8_t> notRiff(64, 0);
    EXPECT_FALSE(PlaySound(reinterpret_cast<LPCTSTR>(notRiff.data()), nullptr, SND_MEMORY));
    // Only the truncated wave may have left a record; each refused call must leave none.
    EXPECT_TRUE(Sounds().size() <= 1u);
}

}  // namespace
