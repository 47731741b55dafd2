// WritePrivateProfileString against a table of files: what changes, and that
// every other byte stays as it was.

#include "platform/kernel.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

using kerneltest::ReadFile;
using kerneltest::TempFolder;
using kerneltest::WriteFile;

// The file texts are std::string so that they can hold NUL bytes, while section, key and value are
// plain pointers because nullptr has a meaning of its own there.
struct WriteCase {
    const char* what;
    std::string before;
    const char* section;
    const char* key;   // nullptr deletes the section
    const char* value; // nullptr deletes the key
    std::string after;
};

// N counts the literal's closing NUL, so N - 1 keeps exactly the bytes written, NULs included: a
// literal of 3 characters has N = 4. Building the string from a plain pointer would stop at the
// first NUL.
template <size_t N>
std::string Bytes(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

std::string LongLine()
{
    return "blob=" + std::string(1 << 20, 'x');
}

std::vector<WriteCase> WriteCases()
{
    // A new key follows the section's last key, or the header if there is none, so comments and
    // blank lines further down stay with the next section. Deleting a section keeps to the same
    // border, from its header to its last key. A rewritten line keeps its own line end, a new one
    // copies the first in the file: in `[S]\r\na=1\nb=2\n` the added `c=3` ends in CR LF although
    // its neighbour ends in LF. A last line without an end is given one only when something has to
    // follow it.
    return {
        {"replaces a value in an LF file", "[S]\nk=old\nz=1\n", "S", "k", "new", "[S]\nk=new\nz=1\n"},
        {"appends a key in a CR LF file after the section's last key, before its blank lines",
         "[S]\r\na=1\r\n\r\n[T]\r\n", "S", "b", "2", "[S]\r\na=1\r\nb=2\r\n\r\n[T]\r\n"},
        {"keeps comments and blank lines after the last key in place",
         "[S]\na=1\n; about T\n\n[T]\nx=1\n", "S", "b", "2", "[S]\na=1\nb=2\n; about T\n\n[T]\nx=1\n"},
        {"puts a key right after the header of a section without keys", "[S]\n\n[T]\n", "S", "a", "1",
         "[S]\na=1\n\n[T]\n"},
        {"keeps a missing final newline when the last line is rewritten", "[S]\nk=1", "S", "k", "2", "[S]\nk=2"},
        {"ends the old last line when a key is appended after it", "[S]\nk=1", "S", "j", "2", "[S]\nk=1\nj=2\n"},
        {"appends a new section at the end, set off by a blank line", "[S]\nk=1", "T", "x", "1",
         "[S]\nk=1\n\n[T]\nx=1\n"},
        {"adds no second blank line before a new section", "[S]\r\nk=1\r\n\r\n", "T", "x", "1",
         "[S]\r\nk=1\r\n\r\n[T]\r\nx=1\r\n"},
        {"new lines take the style of the first line end", "[S]\r\na=1\nb=2\n", "S", "c", "3",
         "[S]\r\na=1\nb=2\nc=3\r\n"},
        {"matches section and key without regard to case and keeps the stored spelling",
         "[settings]\ntimerseconds=2\n", "Settings", "TimerSeconds", "5", "[settings]\ntimerseconds=5\n"},
        {"spells a new key as the caller does", "[Settings]\n", "SETTINGS", "TimerSeconds", "5",
         "[Settings]\nTimerSeconds=5\n"},
        {"writes the first of duplicate sections", "[S]\nk=1\n[S]\nk=2\n", "S", "k", "3", "[S]\nk=3\n[S]\nk=2\n"},
        {"writes the first of duplicate keys", "[S]\nk=1\nK=2\n", "S", "k", "3", "[S]\nk=3\nK=2\n"},
        {"keeps an empty value as key=", "[S]\nk=1\n", "S", "k", "", "[S]\nk=\n"},
        {"keeps = inside values", "[S]\nurl=a=b\n", "S", "q", "x=y", "[S]\nurl=a=b\nq=x=y\n"},
        {"rewrites a key line that had blanks around it", "  [ S ]  \n  k  =  v  \r\n", "S", "k", "new",
         "  [ S ]  \nk=new\r\n"},
        {"keeps binary bytes and comments that look like keys",
         Bytes("[S]\n\x01\xff\0junk\n;k=1\nk=1\n"), "S", "k", "2", Bytes("[S]\n\x01\xff\0junk\n;k=1\nk=2\n")},
        {"keeps a 1 MB line", "[A]\n" + LongLine() + "\n[S]\nk=1\n", "S", "k", "2",
         "[A]\n" + LongLine() + "\n[S]\nk=2\n"},
        {"deletes a key", "[S]\na=1\nb=2\nc=3", "S", "b", nullptr, "[S]\na=1\nc=3"},
        {"deletes the first section up to its last key, leaving what follows",
         "; top\n[S]\na=1\n; c\nb=2\n; about T\n\n[T]\nb=2\n[S]\nz=9\n", "s", nullptr, nullptr,
         "; top\n; about T\n\n[T]\nb=2\n[S]\nz=9\n"},
        {"finds the first section behind a byte-order mark and adds no second one", "\xEF\xBB\xBF[S]\nk=1\n", "S",
         "j", "2", "\xEF\xBB\xBF[S]\nk=1\nj=2\n"},
        {"keeps the byte-order mark when the first section goes", "\xEF\xBB\xBF[S]\nk=1\n[T]\nx=1\n", "S", nullptr,
         nullptr, "\xEF\xBB\xBF[T]\nx=1\n"},
        {"keeps a lone CR at the end as the rewritten line's end", "[S]\r\nk=1\r", "S", "k", "2", "[S]\r\nk=2\r"},
        {"ends a last line that ends with a lone CR with LF before a new key", "[S]\r\nk=1\r", "S", "j", "2",
         "[S]\r\nk=1\r\nj=2\r\n"},
        {"leaves the file alone when the key to delete is missing", "[S]\na=1", "S", "x", nullptr, "[S]\na=1"},
        {"leaves the file alone when the section to delete is missing", "[S]\na=1", "Q", nullptr, nullptr,
         "[S]\na=1"},
    };
}

TEST(KernelProfileWrite, ChangesOnlyWhatItIsAskedTo)
{
    TempFolder folder;
    const std::string file = folder.File("t.ini");
    for (const WriteCase& c : WriteCases()) {
        SCOPED_TRACE(c.what);
        WriteFile(file, c.before);
        // TRUE is also the answer when there was nothing to delete: the last two cases ask for a
        // missing key and a missing section.
        EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, file.c_str()), TRUE);
        // Compared inside EXPECT_TRUE so that a failure does not print both texts in full, as
        // EXPECT_EQ would; one case has texts of over 1 MB. The first 200 bytes of the result are
        // shown instead.
        EXPECT_TRUE(ReadFile(file) == c.after) << "got:\n" << ReadFile(file).substr(0, 200);
    }
    EXPECT_EQ(folder.EntryCount(), 1u) << "no temporary file is left behind";
}

TEST(KernelProfileWrite, CreatesTheFileAndReadsBackWhatItWrote)
{
    TempFolder folder;
    const std::string file = folder.File("new.ini");
    EXPECT_EQ(WritePrivateProfileString("Settings", "Top", " 2355", file.c_str()), TRUE);
    EXPECT_EQ(WritePrivateProfileString("Index", "ItemLenList1", " 3 4", file.c_str()), TRUE);
    // The blank in front of the value is stored as given, and the number read below skips it. A
    // new file gets LF line ends, and the second section is set off by a blank line.
    EXPECT_EQ(ReadFile(file), "[Settings]\nTop= 2355\n\n[Index]\nItemLenList1= 3 4\n");
    EXPECT_EQ(GetPrivateProfileInt("settings", "top", 7, file.c_str()), 2355);

    // Deleting from a file that is not there creates nothing.
    const std::string absent = folder.File("absent.ini");
    EXPECT_EQ(WritePrivateProfileString("S", "k", nullptr, absent.c_str()), TRUE);
    EXPECT_FALSE(std::filesystem::exists(absent));
}

TEST(KernelProfileWrite, RefusesTextThatWouldChangeTheFilesMeaning)
{
    // A line break in a value would add lines of its own (a key or section
    // the caller never wrote); a key with `=` or a section with `]` could
    // never be read back.
    TempFolder folder;
    const std::string file = folder.File("t.ini");
    WriteFile(file, "[S]\nk=1\n");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // A key that begins with `;` would turn into a comment, and an empty or blank one leaves
    // nothing to look up. A null section is refused here because a key comes with it; with all
    // three null the call is answered TRUE below.
    for (Case c : {Case{"S", "k", "1\n[Evil]\nx=2"}, Case{"S", "k", "a\rb"}, Case{"S", "a=b", "1"},
                   Case{"S]x", "k", "1"}, Case{"S", ";k", "1"}, Case{"S", "", "1"}, Case{"S", "  ", "1"},
                   Case{"S\n", "k", "1"}, Case{nullptr, "k", "1"}}) {
        // Only the section can be null in this table, so only it needs the guard; a std::string
        // must not be built from a null pointer.
        SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + "/" + c.key + "/" + c.value);
        EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, file.c_str()), FALSE);
    }
    EXPECT_EQ(ReadFile(file), "[S]\nk=1\n");
    EXPECT_EQ(WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()), TRUE) << "a flush request";
    EXPECT_EQ(WritePrivateProfileString("S", "k", "1", nullptr), FALSE);
}

} // namespace
