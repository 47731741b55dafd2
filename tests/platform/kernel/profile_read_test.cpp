// GetPrivateProfileInt and GetPrivateProfileString: the reading rules.

#include "platform/kernel.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using kerneltest::TempFolder;
using kerneltest::WriteFile;

// One file serves the number, string and list tests, so it mixes line ends, blanks, comments and
// repeats. Changing a key here also changes the byte counts in ListsSectionsAndKeys.
const char* const Sample =
    "; comment=1\n"
    "orphan=before any section\n"
    "[Settings]\r\n"
    "Top=abc\n"
    "Left=-120\n"
    "Width= 2355\n"
    "  Height\t=\t 77 twips \t\n"
    "Empty=\n"
    "Minus=- 5\n"
    "Big=70000\n"
    "Url=http://x/?a=b\n"
    ";Hidden=3\n"
    "Dup=first\n"
    "DUP=second\n"
    "[ Spaced ]  trailing words\n"
    "k=v\n"
    "[settings]\n"
    "Later=not seen: the first section counts\n";

class KernelProfileRead : public ::testing::Test {
protected:
    void SetUp() override { WriteFile(m_file, Sample); }
    const char* File() const { return m_file.c_str(); }
    // Narrowing to 16 signed bits lets negative answers be compared as plain ints: -120 in the
    // file and a default of -3 both come back as written. It also cuts larger numbers to their low
    // 16 bits, so Big=70000 gives 70000 - 65536 = 4464.
    int16_t Int(const char* section, const char* key, int fallback = 999)
    {
        return static_cast<int16_t>(GetPrivateProfileInt(section, key, fallback, File()));
    }
    std::string Text(const char* section, const char* key, const char* fallback = "(default)", int size = 255)
    {
        // The fill of '#' gives the length check its force: strlen equals the returned count only
        // if the call itself put a NUL right behind the bytes it copied.
        std::vector<char> buffer(size_t(size) + 1, '#');
        int count = GetPrivateProfileString(section, key, fallback, buffer.data(), size, File());
        EXPECT_EQ(size_t(count), std::strlen(buffer.data())) << "the answer counts the bytes copied";
        return buffer.data();
    }

    TempFolder m_folder;
    // Built from m_folder, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    std::string m_file = m_folder.File("stickpad.ini");
};

TEST_F(KernelProfileRead, Integers)
{
    struct Case {
        const char* key;
        int expected;
    };
    // A key that is present does not get the default, even when its value holds no number: Top,
    // Empty and Url read as 0. Digits are taken up to the first other character, so `77 twips` is
    // 77, and the blank after the sign in `- 5` ends the number before it has a digit.
    for (Case c : {Case{"Top", 0}, Case{"Left", -120}, Case{"Width", 2355}, Case{"HEIGHT", 77}, Case{"Empty", 0},
                   Case{"Minus", 0}, Case{"Big", int16_t(70000 & 0xFFFF)}, Case{"Url", 0}, Case{"Missing", 999},
                   Case{"Hidden", 999}, Case{"Later", 999}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Int("settings", c.key), c.expected);
    }
    EXPECT_EQ(Int("Nowhere", "Top", -3), -3);
    EXPECT_EQ(GetPrivateProfileInt("Settings", "Top", 5, m_folder.File("missing.ini").c_str()), 5);
}

TEST_F(KernelProfileRead, Strings)
{
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Blanks and tabs around a value are dropped while those inside stay, which turns `\t 77 twips
    // \t` into `77 twips`. Empty answers "" and not the default, because the key is there. A line
    // before the first header belongs to no section.
    for (Case c : {Case{"Settings", "Height", "77 twips"}, Case{"SETTINGS", "url", "http://x/?a=b"},
                   Case{"Settings", "Empty", ""}, Case{"Settings", "dup", "first"}, Case{"Spaced", "K", "v"},
                   Case{"Settings", "orphan", "(default)"}, Case{"Settings", ";Hidden", "(default)"},
                   Case{"Settings", "Later", "(default)"}, Case{"Nowhere", "k", "(default)"}}) {
        SCOPED_TRACE(std::string(c.section) + "." + c.key);
        EXPECT_EQ(Text(c.section, c.key), c.expected);
    }
    EXPECT_EQ(Text("Settings", "Missing", nullptr), "") << "a NULL default reads as empty";
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(GetPrivateProfileString("S", "k", "dflt", buffer, 8, m_folder.File("missing.ini").c_str()), 4);
    EXPECT_STREQ(buffer, "dflt");
}

TEST_F(KernelProfileRead, LongValuesAreCutToTheBuffer)
{
    WriteFile(m_file, "[Index]\nItemLenList1=" + std::string(300, '7') + "\n");
    EXPECT_EQ(Text("Index", "ItemLenList1"), std::string(254, '7'));
    EXPECT_EQ(Text("Index", "ItemLenList1", "", 1), "");
    EXPECT_EQ(Text("Index", "ItemLenList1", "", 2), "7");
}

TEST_F(KernelProfileRead, ListsSectionsAndKeys)
{
    auto list = [&](const char* section, int size, int* answer) {
        std::vector<char> buffer(size_t(size), '#');
        *answer = GetPrivateProfileString(section, nullptr, "", buffer.data(), size, File());
        // The length is given because the list has NULs inside it; a string built from the pointer
        // alone would end at the first name. Bytes the call left untouched stay visible as '#'.
        return std::string(buffer.data(), size_t(size));
    };
    int answer = 0;
    std::string keys = list("settings", 200, &answer);
    // Nine names with a NUL after each make 46 bytes, which is the answer; the closing NUL is the
    // 47th and is not counted.
    const std::string allKeys("Top\0Left\0Width\0Height\0Empty\0Minus\0Big\0Url\0Dup\0\0", 47);
    EXPECT_EQ(answer, 46) << "every key once, the first spelling of duplicates";
    EXPECT_EQ(keys.substr(0, 47), allKeys);

    // A list that does not fit is cut and still ends with two NULs.
    keys = list("settings", 10, &answer);
    // With room for 10 the answer is 10 - 2 = 8, the bytes of `Top\0Left`, and the two NULs fill
    // the rest.
    EXPECT_EQ(answer, 8);
    EXPECT_EQ(keys, std::string("Top\0Left\0\0", 10));

    std::string sections = list(nullptr, 100, &answer);
    EXPECT_EQ(sections.substr(0, size_t(answer) + 1), std::string("Settings\0Spaced\0\0", 17));

    // Two NULs are written for a section that is not there; the six '#' show that the rest of the
    // buffer is left alone.
    EXPECT_EQ(list("Nowhere", 8, &answer), std::string("\0\0######", 8));
    EXPECT_EQ(answer, 0);
}

TEST_F(KernelProfileRead, AwkwardFilesStillGiveTheirValues)
{
    struct Case {
        const char* what;
        std::string file;
        const char* key;
        std::string expected;
    };
    const std::string big(1 << 20, 'x');
    const Case cases[] = {
        {"binary bytes and a NUL on the lines before", std::string("\x01\xff\0junk\n[S]\n\x7f\0=z\nk=v\n", 21), "k",
         "v"},
        {"a 1 MB line before the key", "[S]\nblob=" + big + "\nk=v\n", "k", "v"},
        {"a 1 MB value cut to the buffer", "[S]\nk=" + big + "\n", "k", std::string(254, 'x')},
        {"no final newline", "[S]\nk=v", "k", "v"},
        {"CR LF line ends are not part of the value", "[S]\r\nk=v\r\nj=w\r\n", "k", "v"},
        {"a lone CR at the end of the file is not part of the last value", "[S]\r\nk=v\r", "k", "v"},
        {"a UTF-8 byte-order mark before the first section", "\xEF\xBB\xBF[S]\r\nk=v\r\n", "k", "v"},
        {"= inside the value", "[S]\nk=a=b=c\n", "k", "a=b=c"},
        {"the first of duplicate keys in duplicate sections", "[S]\nk=1\n[s]\nk=2\nj=3\n", "k", "1"},
        {"a key of a later duplicate section is not found", "[S]\nk=1\n[s]\nj=3\n", "j", "(default)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(m_file, c.file);
        EXPECT_EQ(Text("s", c.key), c.expected);
    }
}

TEST_F(KernelProfileRead, WhatIsNotASettingsFileAnswersTheDefaultAtOnce)
{
    // A FIFO would block an open that waits for a writer, a device never
    // ends, a sparse file claims more than memory holds: none is read.
    alarm(20); // a read that blocks ends the test program instead of hanging it
    const std::string fifo = m_folder.File("fifo.ini");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string sparse = m_folder.File("sparse.ini");
    // The file opens with a good section and key, so reading even its start would answer `v`. The
    // default can come only from refusing the file for its size of 200 GiB.
    WriteFile(sparse, "[S]\nk=v\n");
    ASSERT_EQ(truncate(sparse.c_str(), off_t(200) << 30), 0);
    const std::string justTooBig = m_folder.File("big.ini");
    WriteFile(justTooBig, "[S]\nk=v\n");
    ASSERT_EQ(truncate(justTooBig.c_str(), off_t(64 << 20) + 1), 0);

    for (const std::string& path : {fifo, std::string("/dev/zero"), m_folder.Path(), sparse, justTooBig}) {
        SCOPED_TRACE(path);
        char buffer[16] = "";
        EXPECT_EQ(GetPrivateProfileString("S", "k", "dflt", buffer, sizeof buffer, path.c_str()), 4);
        EXPECT_STREQ(buffer, "dflt");
        EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, path.c_str()), 9u);
        EXPECT_EQ(WritePrivateProfileString("S", "k", "w", path.c_str()), FALSE) << "nothing replaces it";
    }
    // Takes back the alarm; left running, it could end the program during a later test.
    alarm(0);
    struct stat info {};
    ASSERT_EQ(stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(stat(sparse.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, off_t(200) << 30);

    // At the bound itself the file is still read.
    ASSERT_EQ(truncate(justTooBig.c_str(), off_t(64 << 20)), 0);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, justTooBig.c_str()), 0u) << "found: v reads as 0";
}

TEST_F(KernelProfileRead, EveryCallReadsTheFileAnew)
{
    EXPECT_EQ(Text("Spaced", "k"), "v");
    WriteFile(m_file, "[Spaced]\nk=changed\n");
    EXPECT_EQ(Text("Spaced", "k"), "changed");
    std::filesystem::remove(m_file);
    EXPECT_EQ(Text("Spaced", "k"), "(default)");
}

} // namespace
