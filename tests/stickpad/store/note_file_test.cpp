// Note files on disk: reads that never block and tell unreadable from
// missing, writes that replace a file whole or not at all.

#include "store_folder_fixture.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace stickpad::store;

namespace {

class NoteFileTest : public storetest::StoreFolderTest {};

} // namespace

TEST_F(NoteFileTest, ReadsAWholeFileAndTellsMissing)
{
    Put("7", std::string("abc\0x\r\ny", 8));
    FileRead read = ReadNoteFile(Path("7"));
    EXPECT_EQ(read.state, FileState::Read);
    EXPECT_EQ(read.bytes, std::string("abc\0x\r\ny", 8));
    EXPECT_EQ(ProbeFile(Path("7")), FileState::Read);

    Put("8", "");
    EXPECT_EQ(ReadNoteFile(Path("8")).state, FileState::Read);

    EXPECT_EQ(ReadNoteFile(Path("9")).state, FileState::Missing);
    EXPECT_EQ(ReadNoteFile(Path("7/9")).state, FileState::Missing); // a file on the way
    EXPECT_EQ(ProbeFile(Path("9")), FileState::Missing);
}

TEST_F(NoteFileTest, FilesThatCannotBeReadWholeAreUnreadable)
{
    // A FIFO without a writer would block an ordinary open or read forever.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(Path("dir").c_str(), 0700), 0);
    // Over the bound, made sparse so the test writes nothing.
    {
        int fd = ::open(Path("huge").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t(MaxNoteFileBytes + 1)), 0);
        ::close(fd);
    }
    for (const char* name : {"fifo", "dir", "huge"}) {
        FileRead read = ReadNoteFile(Path(name));
        EXPECT_EQ(read.state, FileState::Unreadable) << name;
        EXPECT_TRUE(read.bytes.empty()) << name;
        EXPECT_NE(read.error.find(Path(name)), std::string::npos) << name << ": " << read.error;
        EXPECT_EQ(ProbeFile(Path(name)), FileState::Unreadable) << name;
    }
    EXPECT_NE(ReadNoteFile(Path("dir")).error.find("not a regular file"), std::string::npos);
    EXPECT_NE(ReadNoteFile(Path("huge")).error.find("larger than"), std::string::npos);
}

TEST_F(NoteFileTest, ExactlyTheBoundIsRead)
{
    int fd = ::open(Path("7").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(MaxNoteFileBytes)), 0);
    ::close(fd);
    EXPECT_EQ(ProbeFile(Path("7")), FileState::Read);
}

TEST_F(NoteFileTest, WritesTheTextsOneAfterTheOther)
{
    Put("7", "old contents that are longer");
    std::string multiLine = "x\r\ny";
    WriteResult result = WriteNoteFile(Path("7"), {"abc", multiLine, "", std::string_view("\0z", 2)});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Get("7"), std::string("abcx\r\ny\0z", 9));
    EXPECT_EQ(EntryCount(), 1u) << "no temporary file left behind";

    ASSERT_TRUE(WriteNoteFile(Path("8"), {}).ok);
    EXPECT_EQ(ReadNoteFile(Path("8")).state, FileState::Read);
    EXPECT_EQ(Get("8"), "");
}

TEST_F(NoteFileTest, AFailedOpenSaysWhyAndChangesNothing)
{
    WriteResult missingFolder = WriteNoteFile(Path("no-such-folder/7"), {"abc"});
    EXPECT_FALSE(missingFolder.ok);
    EXPECT_NE(missingFolder.error.find("no-such-folder/7"), std::string::npos) << missingFolder.error;

    ASSERT_EQ(::mkdir(Path("7").c_str(), 0700), 0);
    WriteResult directory = WriteNoteFile(Path("7"), {"abc"});
    EXPECT_FALSE(directory.ok);
    EXPECT_FALSE(directory.error.empty());
    EXPECT_EQ(EntryCount(), 1u);
}

// Disabled until the engine's Close discards the temporary file after a
// failed Write; until then it renames the partly written file into place.
TEST_F(NoteFileTest, AWriteThatFailsMidwayLeavesTheOldFileWhole)
{
    // A file-size limit makes the write itself fail (EFBIG) after some bytes,
    // as a full disk would.
    Put("7", "the old notes");
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 100000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string big(1 << 20, 'n');
    WriteResult result = WriteNoteFile(Path("7"), {big});
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    const std::string after = Get("7");
    EXPECT_TRUE(after == "the old notes") << "the note file now holds " << after.size() << " bytes";
    EXPECT_EQ(EntryCount(), 1u) << "no temporary file left behind";
}

TEST_F(NoteFileTest, RemovingAMissingFileIsNoError)
{
    Put("7", "abc");
    EXPECT_TRUE(RemoveNoteFile(Path("7")).ok);
    EXPECT_EQ(ReadNoteFile(Path("7")).state, FileState::Missing);
    EXPECT_TRUE(RemoveNoteFile(Path("7")).ok);
    EXPECT_TRUE(RemoveNoteFile(Path("no-such-folder/7")).ok);

    ASSERT_EQ(::mkdir(Path("8").c_str(), 0700), 0);
    WriteResult directory = RemoveNoteFile(Path("8"));
    EXPECT_FALSE(directory.ok);
    EXPECT_NE(directory.error.find(Path("8")), std::string::npos) << directory.error;
}
