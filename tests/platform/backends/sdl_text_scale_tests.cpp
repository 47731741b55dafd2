// The SDL backend's text and scale rules, which need no display.

#include "backends/sdl/sdl_scale.h"
#include "backends/sdl/sdl_text.h"

#include <gtest/gtest.h>

using namespace platform::sdl;

TEST(SdlTypedCharacters, SplitsIntoCharactersAndDropsWhatIsNoTypedText)
{
    struct Case {
        const char* input;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a", {"a"}},
        {"ab ", {"a", "b", " "}},
        // e-acute, euro sign, push pin
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\x8C", {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x93\x8C"}},
        {"\b\t\r\x1B\x7F", {}},                      // control characters come from the keys only
        {"x\xC2\x85y", {"x", "y"}},                    // a C1 control character
        {"\xC3(\xFF" "a\xE2\x82", {"(", "a"}},        // broken sequences are no characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedCharacters(c.input), c.expected) << c.input;
}

TEST(SdlText, PlatformBytesBecomeValidUtf8ForTheDesktop)
{
    struct Case {
        const char* platform;
        const char* desktop;
    };
    const Case cases[] = {
        {"Stick Pad", "Stick Pad"},
        {"caf\xC3\xA9 \xF0\x9F\x93\x8C", "caf\xC3\xA9 \xF0\x9F\x93\x8C"}, // UTF-8 stays as it is
        {"caf\xE9 \x80\x9F", "caf\xC3\xA9 \xE2\x82\xAC\xC5\xB8"},          // Windows-1252 bytes
        {"\xC3", "\xC3\x83"},                                               // a cut-off sequence
        {"one\r\ntwo\n", "one\r\ntwo\n"},                                 // line breaks are not ours to change
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8FromPlatformText(c.platform), c.desktop) << c.platform;
}

TEST(SdlScale, OwnSettingThenDesktopScaleThenFontResolution)
{
    struct Case {
        const char* own;
        const char* gdk;
        std::optional<int> dpi;
        int expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, std::nullopt, 1},
        {"2", "3", 288, 2},
        {nullptr, "3", 96, 3},
        {"", "", 192, 2},
        {nullptr, nullptr, 144, 2}, // 1.5 rounds up
        {nullptr, nullptr, 120, 1},
        {nullptr, nullptr, 48, 1},
        {nullptr, nullptr, 0, 1},
        {nullptr, nullptr, 2000, MaxScale},
        // Settings that are no whole number from 1 to MaxScale are passed over.
        {"0", nullptr, std::nullopt, 1},
        {"-2", "2", std::nullopt, 2},
        {"1.5", nullptr, 192, 2},
        {"2x", nullptr, std::nullopt, 1},
        {"9", nullptr, std::nullopt, 1},
        {"99999999999", "4", std::nullopt, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseScale(c.own, c.gdk, c.dpi), c.expected)
            << (c.own ? c.own : "-") << " " << (c.gdk ? c.gdk : "-") << " " << c.dpi.value_or(-1);
}

TEST(SdlScale, XftDpiIsReadFromTheResourceDatabase)
{
    EXPECT_EQ(XftDpiFromResources("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), 192);
    EXPECT_EQ(XftDpiFromResources("Xft.dpi: 144.4"), 144);
    EXPECT_EQ(XftDpiFromResources("Xft.dpi:\t96\r\n"), 96);
    EXPECT_EQ(XftDpiFromResources("*.dpi:\t192\nXft.dpix:\t192\n"), std::nullopt);
    EXPECT_EQ(XftDpiFromResources("Xft.dpi:\tlarge\n"), std::nullopt);
    EXPECT_EQ(XftDpiFromResources("Xft.dpi:\n"), std::nullopt);
    EXPECT_EQ(XftDpiFromResources(""), std::nullopt);
    EXPECT_EQ(XftDpiFromResources(nullptr), std::nullopt);
}
