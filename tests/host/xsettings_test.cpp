// The desktop's timings read out of an XSETTINGS manager's property: both byte orders, the settings the window
// floor follows among others, and property bytes that are cut short or malformed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/x11_desktop.h"

namespace {

// The _XSETTINGS_SETTINGS property as a settings manager writes it.
class Settings {
public:
    // The header is 12 bytes: the byte order mark with three bytes of padding, the serial, and the
    // count at offset 8, which Count rewrites.
    explicit Settings(bool bigEndian) : big_(bigEndian) {
        bytes_ = {std::uint8_t(big_ ? 1 : 0), 0, 0, 0};
        Card32(7);  // serial
        Card32(0);  // the count, set as settings are added
    }
    Settings& Int(const std::string& name, std::int32_t value) {
        Head(0, name);
        Card32(std::uint32_t(value));
        return Count();
    }
    Settings& Text(const std::string& name, const std::string& value) {
        Head(1, name);
        // The length is that of the text alone; the padding after it is not counted.
        Card32(std::uint32_t(value.size()));
        Padded(value);
        return Count();
    }
    // Carries eight bytes of value, so a parser must know the size of this kind to reach the
    // settings after it.
    Settings& Colour(const std::string& name) {
        Head(2, name);
        for (int i = 0; i < 8; ++i) bytes_.push_back(0x7F);
        return Count();
    }
    std::vector<std::uint8_t> bytes_;

private:
    void Card32(std::uint32_t v) {
        // 7 is written 00 00 00 07 in big-endian order and 07 00 00 00 in little-endian.
        for (int i = 0; i < 4; ++i) bytes_.push_back(std::uint8_t(v >> (big_ ? 8 * (3 - i) : 8 * i)));
    }
    // Padding is counted from the start of the buffer, which works because each piece before it
    // ends on a multiple of four. "Net/ThemeName" has 13 bytes and gets 3 zeros.
    void Padded(const std::string& s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        while (bytes_.size() % 4) bytes_.push_back(0);
    }
    void Head(std::uint8_t kind, const std::string& name) {
        bytes_.push_back(kind);
        bytes_.push_back(0);
        const auto n = std::uint16_t(name.size());
        bytes_.push_back(std::uint8_t(big_ ? n >> 8 : n & 0xFF));
        bytes_.push_back(std::uint8_t(big_ ? n & 0xFF : n >> 8));
        Padded(name);
        Card32(3);  // last change
    }
    // Keeps the header's count equal to the settings added so far, so `bytes_` is a complete
    // property after every call in a chain.
    Settings& Count() {
        ++count_;
        const std::uint32_t c = count_;
        for (int i = 0; i < 4; ++i) bytes_[8 + std::size_t(i)] = std::uint8_t(c >> (big_ ? 8 * (3 - i) : 8 * i));
        return *this;
    }
    bool big_;
    std::uint32_t count_ = 0;
};

TEST(XSettings, TheTimingsComeOutOfEitherByteOrderAmongOtherSettings) {
    for (const bool big : {false, true}) {
        Settings s(big);
        // The theme name, the colour and the DPI are there to be stepped over; a wrong step would
        // lose the blink time behind them.
        s.Text("Net/ThemeName", "Adwaita").Int("Net/DoubleClickTime", 250).Colour("Gtk/Colour");
        s.Int("Net/CursorBlinkTime", 1000).Int("Xft/DPI", 98304);
        const host::DesktopTimings t = host::x11::ParseXSettings(s.bytes_);
        EXPECT_EQ(t.doubleClickMs, 250u) << big;
        EXPECT_EQ(t.caretBlinkMs, 500u) << "a whole blink of a second: shown half of it";
        EXPECT_TRUE(t.caretBlinks);
    }
}

TEST(XSettings, ASteadyCaretIsAskedForByCursorBlinkOff) {
    Settings s(false);
    s.Int("Net/CursorBlink", 0);
    const host::DesktopTimings t = host::x11::ParseXSettings(s.bytes_);
    EXPECT_FALSE(t.caretBlinks);
    EXPECT_EQ(t.doubleClickMs, 0u) << "not set: today's value holds";
}

TEST(XSettings, BytesCutShortOrMalformedGiveWhatWasReadBeforeThemAndNoMore) {
    Settings s(false);
    s.Int("Net/DoubleClickTime", 300).Int("Net/CursorBlinkTime", 800);
    std::vector<std::uint8_t> bytes = s.bytes_;
    // Two of the last value's four bytes are gone, while the first setting is still whole.
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 2);
    EXPECT_EQ(host::x11::ParseXSettings(cut).doubleClickMs, 300u);
    EXPECT_EQ(host::x11::ParseXSettings(cut).caretBlinkMs, 0u) << "the last value is cut";
    // Offset 12 is the kind byte of the first setting, right after the header, so even the
    // double-click time is lost.
    bytes[12] = 9;  // no such kind of setting: the rest cannot be walked
    EXPECT_EQ(host::x11::ParseXSettings(bytes).doubleClickMs, 0u);
    EXPECT_EQ(host::x11::ParseXSettings({}).doubleClickMs, 0u);
    Settings absurd(false);
    // A negative time is refused, and so is a blink of 1 ms.
    absurd.Int("Net/DoubleClickTime", -5).Int("Net/CursorBlinkTime", 1);
    EXPECT_EQ(host::x11::ParseXSettings(absurd.bytes_).doubleClickMs, 0u) << "values no desktop means are left";
    EXPECT_EQ(host::x11::ParseXSettings(absurd.bytes_).caretBlinkMs, 0u);
}

}  // namespace
