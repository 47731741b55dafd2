// The settings file's reader and writer: both reading modes, the number
// form, the 254-character limit, and the message of a failed write.

#include "stickpad_fixture.h"

#include "stick_pad.h"

#include <sys/stat.h>

using stickpad::ReadIniValue;
using stickpad::WriteIniValue;

// The integer passed in picks the mode. With -1 the value comes back in it and the text is left
// alone; with 0 the text is filled and the integer stays 0.
TEST_F(StickPadTest, ReadIniValueReadsIntegersAndTexts)
{
    WriteIni("[Settings]\nTop=abc\nLeft=-120\nWidth= 2355\nEmpty=\nLong=" + std::string(300, 'x') + "\n");
    const std::string ini = PathOf("stickpad.ini");
    struct Case {
        const char* key;
        double numericDefault;
        int16_t integer;
    };
    // A key with an empty or non-numeric value reads as 0, and only a missing key gives the
    // default. The default is wrapped to 16 bits: 40000 - 65536 = -25536.
    for (const Case& c : {Case{"Top", 77, 0}, Case{"Left", 77, -120}, Case{"Width", 77, 2355},
                          Case{"Empty", 77, 0}, Case{"Missing", 77, 77}, Case{"Missing", 40000, -25536}}) {
        SCOPED_TRACE(c.key);
        std::string text = "untouched";
        int16_t integer = -1;
        ReadIniValue("settings", c.key, c.numericDefault, "", text, integer, ini);
        EXPECT_EQ(integer, c.integer);
        EXPECT_EQ(text, "untouched");
    }
    std::string text;
    int16_t mode = 0;
    ReadIniValue("Settings", "Long", 5, "", text, mode, ini);
    EXPECT_EQ(text, std::string(254, 'x'));
    EXPECT_EQ(mode, 0);
    ReadIniValue("Settings", "Missing", 5, "fallback", text, mode, ini);
    EXPECT_EQ(text, "fallback");
    ReadIniValue("Settings", "Missing", 5, "", text, mode, ini);
    EXPECT_EQ(text, "");
}

TEST_F(StickPadTest, WriteIniValueReplacesAKeyWhateverItsCase)
{
    WriteIni("[Settings]\ntimerseconds=2\n");
    Start();
    const std::string ini = PathOf("stickpad.ini");
    WriteIniValue("Settings", ini, "TimerSeconds", "7");
    EXPECT_EQ(IniValue("Settings", "timerseconds"), "7");
    // IniValue ignores case, so the raw file is searched to show that the key kept its old
    // spelling.
    EXPECT_EQ(ReadFile("stickpad.ini").find("TimerSeconds"), std::string::npos);
    // An empty value is stored as an empty key; it does not remove the key.
    WriteIniValue("Index", ini, "ItemLenList9", "");
    EXPECT_EQ(IniValue("Index", "ItemLenList9"), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StickPadTest, AFailedWriteIsToldOncePerKey)
{
    // AnswerBoxes does nothing until a program exists, so Start has to come before the writes that
    // show boxes.
    Start();
    const std::string ini = PathOf("missing-folder/stickpad.ini");
    WriteIniValue("Settings", ini, "Top", " 1");
    WriteIniValue("Settings", ini, "Left", " 2");
    ASSERT_EQ(boxes.size(), 2u);
    for (const ShownBox& box : boxes) {
        EXPECT_EQ(box.caption, "ERROR!");
        EXPECT_EQ(box.text, "Error updating INI file!");
    }
}
