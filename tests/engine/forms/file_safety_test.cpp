// Sequential files and LoadPicture against what can go wrong outside: a disk
// that fails mid-write, files the user protected, links, FIFOs and devices,
// sizes far past what a file holds.

#include "forms_fixture.h"

#include "engine/files.h"
#include "engine/picture.h"
#include "platform/headless.h"
#include "platform/replacement_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

using engine::RuntimeError;

namespace {

// The run-time error the body raised, 0 for none. Any other exception
// escapes and fails the test.
int32_t ErrorOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const RuntimeError& error) {
        return error.Number();
    }
    return 0;
}

// Runs `body` where permission bits apply: directly for an ordinary user, in
// a child that has dropped root otherwise. The body's answer; -1 when there
// was no such child.
int WithoutRoot(const std::function<int()>& body)
{
    if (geteuid() != 0)
        return body();
    pid_t child = fork();
    if (child == 0) {
        const gid_t nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(255);
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

// The bytes of address space the process holds now.
size_t AddressSpaceInUse()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return size_t(pages) * size_t(sysconf(_SC_PAGESIZE));
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

} // namespace

class FileSafetyTest : public FormsTest {
protected:
    size_t EntryCount() const
    {
        return size_t(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator{}));
    }
    const std::string m_good = std::string(20000, 'g');
};

TEST_F(FileSafetyTest, AFailedWriteNeverReplacesTheTarget)
{
    struct Case {
        const char* what;
        int error;
        size_t written; // bytes written before the failure shows
        bool atEnd;     // ended by CloseAll instead of Close
        int32_t number;
    } cases[] = {
        {"a full disk, seen when a small text reaches the disk at Close", ENOSPC, 6000, false, 61},
        {"a full disk, seen at once by a big write", ENOSPC, 100000, false, 61},
        {"a failing disk", EIO, 100000, false, 57},
        {"a quota", EDQUOT, 6000, true, 61},
        {"another failure", EBADF, 100000, true, 75},
    };
    WriteFile("7", m_good);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::OpenForOutput(PathOf("7"), 1);
        platform::FailNextFileWrites(1, c.error);
        int32_t raised = ErrorOf([&] { engine::Write(1, std::string(c.written, 'n')); });
        if (raised) {
            EXPECT_EQ(raised, c.number);
            EXPECT_EQ(ErrorOf([&] { engine::Write(1, "more"); }), c.number) << "the lost file takes no more";
        }
        if (c.atEnd)
            EXPECT_EQ(ErrorOf([] { engine::CloseAll(); }), c.number);
        else
            EXPECT_EQ(ErrorOf([] { engine::Close(1); }), c.number);
        platform::FailNextFileWrites(0, 0);
        EXPECT_EQ(ReadFile("7"), m_good);
        EXPECT_EQ(EntryCount(), 1u) << "the temporary file is removed";
        EXPECT_EQ(engine::FreeFile(), 1) << "the number is free again";
    }
}

TEST_F(FileSafetyTest, ARealWriteFailureLeavesTheTarget)
{
    // A file size limit stops the temporary file halfway, as a full disk
    // would, without any hook.
    WriteFile("7", m_good);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 6000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    engine::OpenForOutput(PathOf("7"), 1);
    int32_t write = ErrorOf([] {
        for (int i = 0; i < 100; ++i)
            engine::Write(1, std::string(2000, 'n'));
    });
    int32_t close = ErrorOf([] { engine::Close(1); });
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(write, 61);
    EXPECT_EQ(close, 61);
    EXPECT_EQ(ReadFile("7"), m_good);
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(FileSafetyTest, AbandonLeavesTheTargetAndNoTemporaryFile)
{
    WriteFile("7", m_good);
    engine::OpenForOutput(PathOf("7"), 3);
    engine::Write(3, std::string(100000, 'n'));
    engine::Abandon(3);
    EXPECT_EQ(ReadFile("7"), m_good);
    EXPECT_EQ(EntryCount(), 1u);
    EXPECT_EQ(ErrorOf([] { engine::Close(3); }), 52) << "the number is closed";
    EXPECT_EQ(ErrorOf([] { engine::Abandon(3); }), 52);
    engine::OpenForOutput(PathOf("7"), 3);
    engine::Close(3);
    EXPECT_EQ(ReadFile("7"), "") << "the number can be used again";
}

TEST_F(FileSafetyTest, TheTemporaryFileIsHiddenAndFitsTheLongestName)
{
    engine::OpenForOutput(PathOf("7"), 1);
    ASSERT_EQ(EntryCount(), 1u);
    const std::string temporary = std::filesystem::directory_iterator(m_dir)->path().filename().string();
    EXPECT_EQ(temporary.substr(0, 4), ".7.~") << temporary;
    EXPECT_EQ(temporary.size(), 10u) << temporary;
    engine::Close(1);

    for (size_t length : {249, 250, 254, 255}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        engine::OpenForOutput(PathOf(name), 1);
        engine::Write(1, "x");
        engine::Close(1);
        EXPECT_EQ(ReadFile(name), "x");
    }
    EXPECT_EQ(EntryCount(), 5u);
}

TEST_F(FileSafetyTest, InputNeverTakesMoreThanTheFileHolds)
{
    WriteFile("7", "abc");
    engine::OpenForInput(PathOf("7"), 1);
    // With 1 GB of address space left, making room first would fail.
    rlimit previous {};
    getrlimit(RLIMIT_AS, &previous);
    rlimit limited = previous;
    limited.rlim_cur = rlim_t(AddressSpaceInUse() + (size_t(1) << 30));
    ASSERT_LE(limited.rlim_cur, previous.rlim_max);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    int32_t huge = ErrorOf([] { engine::Input(1, 4000000000u); });
    int32_t larger = ErrorOf([] { engine::Input(1, SIZE_MAX / 2); });
    setrlimit(RLIMIT_AS, &previous);
    EXPECT_EQ(huge, 62);
    EXPECT_EQ(larger, 62);
    EXPECT_EQ(engine::Input(1, 3), "abc") << "nothing was taken by the reads past the end";
    engine::Close(1);
}

TEST_F(FileSafetyTest, InputRefusesWhatIsNotARegularFileAtOnce)
{
    ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0644), 0);
    alarm(20); // an open that waits for a writer ends the test program instead of hanging it
    for (const std::string& path : {PathOf("fifo"), m_dir, std::string("/dev/zero")}) {
        EXPECT_EQ(ErrorOf([&] { engine::OpenForInput(path, 1); }), 75) << path;
        EXPECT_EQ(ErrorOf([&] { engine::LoadPicture(path); }), 75) << path;
    }
    alarm(0);
    EXPECT_EQ(engine::FreeFile(), 1);
}

TEST_F(FileSafetyTest, OutputKeepsTheFileAsTheUserSetIt)
{
    WriteFile("7", m_good);
    chmod(PathOf("7").c_str(), 0640);
    engine::OpenForOutput(PathOf("7"), 1);
    engine::Write(1, "new");
    engine::Close(1);
    EXPECT_EQ(ModeOf(PathOf("7")), 0640u);
    EXPECT_EQ(ReadFile("7"), "new");

    // A link, also one to a file not yet there, is written through and stays.
    ASSERT_EQ(symlink("7", PathOf("link").c_str()), 0);
    ASSERT_EQ(symlink("8", PathOf("dangling").c_str()), 0);
    for (const char* link : {"link", "dangling"}) {
        engine::OpenForOutput(PathOf(link), 1);
        engine::Write(1, link);
        engine::Close(1);
        EXPECT_TRUE(std::filesystem::is_symlink(PathOf(link))) << link;
    }
    EXPECT_EQ(ReadFile("7"), "link");
    EXPECT_EQ(ReadFile("8"), "dangling");

    if (geteuid() == 0) {
        ASSERT_EQ(chown(PathOf("7").c_str(), 65534, 65534), 0);
        engine::OpenForOutput(PathOf("7"), 1);
        engine::Close(1);
        struct stat info {};
        ASSERT_EQ(stat(PathOf("7").c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, 65534u);
    }
}

TEST_F(FileSafetyTest, OutputRefusesAFileItMayNotWrite)
{
    WriteFile("7", m_good);
    chmod(PathOf("7").c_str(), 0444);
    if (geteuid() == 0)
        chown(PathOf("7").c_str(), 65534, 65534);
    chmod(m_dir.c_str(), 0777); // the folder would let the rename through
    int outcome = WithoutRoot([&] {
        int32_t error = ErrorOf([&] { engine::OpenForOutput(PathOf("7"), 1); });
        return error == 75 ? 0 : 1;
    });
    chmod(m_dir.c_str(), 0700);
    EXPECT_EQ(outcome, 0) << "1: the open did not answer 75; -1: no child";
    EXPECT_EQ(ReadFile("7"), m_good);
    EXPECT_EQ(ModeOf(PathOf("7")), 0444u);
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(FileSafetyTest, LoadPictureLooksAtTheHeaderFirstAndNeverTakesAHugeFileWhole)
{
    // Sparse files: they claim 200 GB and hold almost nothing, so reading
    // one whole would take the memory, not the disk.
    const off_t huge = off_t(200) << 30;
    WriteFile("huge.txt", "not a picture");
    ASSERT_EQ(truncate(PathOf("huge.txt").c_str(), huge), 0);
    WriteFile("huge.bmp", "BM");
    ASSERT_EQ(truncate(PathOf("huge.bmp").c_str(), huge), 0);
    alarm(60);
    EXPECT_EQ(ErrorOf([&] { engine::LoadPicture(PathOf("huge.txt")); }), 481);
    int32_t bmp = ErrorOf([&] { engine::LoadPicture(PathOf("huge.bmp")); });
    alarm(0);
    EXPECT_TRUE(bmp == 481 || bmp == 7) << bmp;
}

TEST_F(FileSafetyTest, AFormIconIsReadOnlyFromARegularFileAndNeverWhole)
{
    ASSERT_EQ(mkfifo(PathOf("fifo.ico").c_str(), 0644), 0);
    // A good icon at the front of a sparse file that claims 200 GB: its first
    // bytes are the icon, and the rest is never read.
    WriteFile("huge.ico", MakeIco(32, Rgb(255, 0, 0)));
    ASSERT_EQ(truncate(PathOf("huge.ico").c_str(), off_t(200) << 30), 0);
    const struct {
        std::string icon;
        bool shown;
    } cases[] = {
        {"fifo.ico", false}, // in the program's directory
        {m_dir, false},
        {"/dev/zero", false},
        {"huge.ico", true},
    };
    alarm(60); // a read that waits or takes the whole file ends the test program instead of hanging it
    int number = 0;
    for (const auto& c : cases) {
        engine::FormLayout layout = MakeForm("frmIcon" + std::to_string(++number));
        layout.window.icon = c.icon;
        engine::Form& form = Add(layout);
        form.Show();
        EXPECT_EQ(headless::NativeHasIcon(form.Window()), c.shown) << c.icon;
    }
    alarm(0);
}
