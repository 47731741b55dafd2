// Reads of an unchanged profile file come from the parse kept of it; every
// way the file can change under it must be seen at the next read: in place by
// hand (even within the same second, at the same size, with the modification
// time put back), replaced by a rename, removed, or written by us.

#include "platform/kernel.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using kerneltest::TempFolder;
using kerneltest::WriteFile;

std::string Read(const std::string& file, const char* key = "k")
{
    char buffer[64];
    GetPrivateProfileString("S", key, "(none)", buffer, sizeof buffer, file.c_str());
    return buffer;
}

// Long enough for the file's times to lie safely behind the clock, so that
// the next read keeps the parse and later reads are answered from it.
void LetTheFileSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(120)); }

timespec ModifiedTime(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mtim;
}

// Rewrites the file's bytes in place: same inode, same size.
void RewriteInPlace(const std::string& path, const std::string& bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    ::close(fd);
}

void SetModifiedTime(const std::string& path, timespec when)
{
    timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(KernelProfileCache, AChangeInPlaceIsSeenWhateverTheTimesSay)
{
    struct Case {
        const char* name;
        bool keepSeconds;     // the modification time put back to its second
        bool keepNanoseconds; // ... and to its nanosecond: only the change time tells
    };
    const Case cases[] = {
        {"a later modification time", false, false},
        {"the same second, other nanoseconds", true, false},
        {"the very same modification time", true, true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string file = folder.File("a.ini");
        WriteFile(file, "[S]\nk=1\n");
        LetTheFileSettle();
        ASSERT_EQ(Read(file), "1") << c.name;
        ASSERT_EQ(Read(file), "1") << c.name << ": answered from the kept parse";
        timespec before = ModifiedTime(file);
        RewriteInPlace(file, "[S]\nk=2\n");
        if (c.keepSeconds) {
            timespec back = before;
            if (!c.keepNanoseconds)
                back.tv_nsec = (before.tv_nsec + 1) % 1000000000;
            SetModifiedTime(file, back);
        }
        EXPECT_EQ(Read(file), "2") << c.name;
    }
}

TEST(KernelProfileCache, AReplacedOrRemovedFileIsSeen)
{
    TempFolder folder;
    const std::string file = folder.File("a.ini");
    WriteFile(file, "[S]\nk=1\n");
    LetTheFileSettle();
    ASSERT_EQ(Read(file), "1");

    // Another program's way of writing: a new file renamed over the old,
    // with the same size and the old modification time.
    timespec before = ModifiedTime(file);
    const std::string other = folder.File("other.tmp");
    WriteFile(other, "[S]\nk=3\n");
    SetModifiedTime(other, before);
    ASSERT_EQ(std::rename(other.c_str(), file.c_str()), 0);
    EXPECT_EQ(Read(file), "3");

    LetTheFileSettle();
    ASSERT_EQ(Read(file), "3");
    ASSERT_EQ(std::remove(file.c_str()), 0);
    EXPECT_EQ(Read(file), "(none)");
    WriteFile(file, "[S]\nk=4\n");
    EXPECT_EQ(Read(file), "4");
}

TEST(KernelProfileCache, OurWritesAndAHandEditAfterThemAreSeen)
{
    TempFolder folder;
    const std::string file = folder.File("a.ini");
    WriteFile(file, "[S]\nk=1\nother=x\n");
    LetTheFileSettle();
    ASSERT_EQ(Read(file), "1");
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "5", file.c_str()));
    EXPECT_EQ(Read(file), "5");
    ASSERT_TRUE(WritePrivateProfileString("S", "added", "6", file.c_str()));
    EXPECT_EQ(Read(file, "added"), "6");
    EXPECT_EQ(Read(file), "5");

    // A hand edit right after our write (same size, the time put back).
    timespec written = ModifiedTime(file);
    RewriteInPlace(file, "[S]\nk=7\nother=x\nadded=6\n");
    SetModifiedTime(file, written);
    EXPECT_EQ(Read(file), "7");
    LetTheFileSettle();
    ASSERT_EQ(Read(file), "7");
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "8", file.c_str()));
    EXPECT_EQ(kerneltest::ReadFile(file), "[S]\nk=8\nother=x\nadded=6\n") << "the write started from the file as it was";
}

} // namespace
