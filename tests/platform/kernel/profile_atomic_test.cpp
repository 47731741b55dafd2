// A profile write replaces the file whole or not at all.

#include "platform/kernel.h"
#include "platform/replacement_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using kerneltest::ReadFile;
using kerneltest::TempFolder;
using kerneltest::WriteFile;

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(KernelProfileAtomicWrite, KeepsThePermissionBits)
{
    TempFolder folder;
    const std::string file = folder.File("t.ini");
    WriteFile(file, "[S]\nk=1\n");
    chmod(file.c_str(), 0640);
    ASSERT_EQ(WritePrivateProfileString("S", "k", "2", file.c_str()), TRUE);
    EXPECT_EQ(ModeOf(file), 0640u);

    mode_t mask = umask(022);
    const std::string fresh = folder.File("fresh.ini");
    ASSERT_EQ(WritePrivateProfileString("S", "k", "2", fresh.c_str()), TRUE);
    umask(mask);
    EXPECT_EQ(ModeOf(fresh), 0644u) << "a new file gets the usual bits, not the temporary file's 0600";
}

TEST(KernelProfileAtomicWrite, FailsWhereTheFolderCannotTakeAFile)
{
    TempFolder folder;
    WriteFile(folder.File("plain"), "not a folder");
    for (const std::string& path : {folder.File("missing/t.ini"), folder.File("plain/t.ini")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(WritePrivateProfileString("S", "k", "1", path.c_str()), FALSE);
    }
    EXPECT_EQ(ReadFile(folder.File("plain")), "not a folder");
    EXPECT_EQ(folder.EntryCount(), 1u);

    // A folder where the file should be: it cannot be read, so it is not replaced.
    std::filesystem::create_directory(folder.File("dir.ini"));
    EXPECT_EQ(WritePrivateProfileString("S", "k", "1", folder.File("dir.ini").c_str()), FALSE);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("dir.ini")));
}

// Runs `body` where folder permissions apply: here when the tests run as an
// ordinary user, and in a child process that has given up root otherwise
// (permission bits do not stop root, and CI often runs as root). Answers the
// body's answer; -1 when the child could not drop its rights.
template <typename Body>
int WithoutRoot(Body body)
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

TEST(KernelProfileAtomicWrite, FailsInAFolderWithoutWritePermission)
{
    TempFolder folder;
    const std::string file = folder.File("t.ini");
    WriteFile(file, "[S]\nk=1\n");
    chmod(file.c_str(), 0644);
    chmod(folder.Path().c_str(), 0555);
    // The file can still be read there, so the failure is the write's own.
    int outcome = WithoutRoot([&] {
        char value[8] = "";
        GetPrivateProfileString("S", "k", "", value, sizeof value, file.c_str());
        if (std::string(value) != "1")
            return 2;
        // Also when the file already holds the value: the store cannot be written.
        for (const char* value : {"2", "1"})
            if (WritePrivateProfileString("S", "k", value, file.c_str()) != FALSE)
                return 1;
        return 0;
    });
    chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(outcome, 0) << "1: the write answered TRUE; 2: the file could not be read; -1: no child";
    EXPECT_EQ(ReadFile(file), "[S]\nk=1\n");
    EXPECT_EQ(folder.EntryCount(), 1u) << "nothing was left in the folder";
}

TEST(KernelProfileAtomicWrite, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    // A file size limit makes the write of the temporary file fail halfway,
    // as a full disk would.
    TempFolder folder;
    const std::string file = folder.File("t.ini");
    const std::string old = "[S]\nk=1\n";
    WriteFile(file, old);

    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    BOOL written = WritePrivateProfileString("S", "k", std::string(100000, 'v').c_str(), file.c_str());
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(written, FALSE);
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_EQ(folder.EntryCount(), 1u) << "the temporary file is removed";
}

TEST(KernelProfileAtomicWrite, WritesThroughASymbolicLink)
{
    TempFolder folder;
    const std::string target = folder.File("real.ini");
    const std::string link = folder.File("link.ini");
    WriteFile(target, "[S]\nk=1\n");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(WritePrivateProfileString("S", "k", "2", link.c_str()), TRUE);
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link is not replaced by a plain file";
    EXPECT_EQ(ReadFile(target), "[S]\nk=2\n");
}

TEST(KernelProfileAtomicWrite, WritesThroughADanglingLinkOrAChainOfLinks)
{
    TempFolder folder;
    ASSERT_EQ(symlink("real.ini", folder.File("dangling.ini").c_str()), 0);
    ASSERT_EQ(symlink("dangling.ini", folder.File("chain.ini").c_str()), 0);
    ASSERT_EQ(WritePrivateProfileString("S", "k", "1", folder.File("chain.ini").c_str()), TRUE);
    ASSERT_EQ(WritePrivateProfileString("S", "j", "2", folder.File("dangling.ini").c_str()), TRUE);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("chain.ini")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("dangling.ini")));
    EXPECT_EQ(ReadFile(folder.File("real.ini")), "[S]\nk=1\nj=2\n");
    EXPECT_EQ(folder.EntryCount(), 3u);
}

TEST(KernelProfileAtomicWrite, RefusesToReplaceAFileItMayNotWrite)
{
    // The folder lets anyone make files, so only the file's own bits can
    // stop the rename that would swap a read-only file for a writable one.
    TempFolder folder;
    const std::string file = folder.File("t.ini");
    WriteFile(file, "[S]\nk=1\n");
    chmod(file.c_str(), 0444);
    chmod(folder.Path().c_str(), 0777);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0); // the user's own file, made read-only
    }
    int outcome = WithoutRoot([&] {
        for (const char* value : {"2", "1"})
            if (WritePrivateProfileString("S", "k", value, file.c_str()) != FALSE)
                return 1;
        return 0;
    });
    chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(outcome, 0) << "1: the write answered TRUE; -1: no child";
    EXPECT_EQ(ReadFile(file), "[S]\nk=1\n");
    EXPECT_EQ(ModeOf(file), 0444u);
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(KernelProfileAtomicWrite, AValueWrittenAgainLeavesTheFileUntouched)
{
    TempFolder folder;
    const std::string file = folder.File("t.ini");
    WriteFile(file, "[S]\nk=1\n");
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    ASSERT_EQ(WritePrivateProfileString("S", "k", "1", file.c_str()), TRUE);
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced although nothing changed";
    // A value that differs is written, and the next same value then is not.
    ASSERT_EQ(WritePrivateProfileString("S", "k", "2", file.c_str()), TRUE);
    EXPECT_EQ(ReadFile(file), "[S]\nk=2\n");
}

TEST(KernelProfileAtomicWrite, KeepsTheOwnerAndGroup)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may make a file that another user owns";
    TempFolder folder;
    const std::string file = folder.File("t.ini");
    WriteFile(file, "[S]\nk=1\n");
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    chmod(file.c_str(), 02660); // the set-group bit is cleared by a change of owner unless put back
    ASSERT_EQ(WritePrivateProfileString("S", "k", "2", file.c_str()), TRUE);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 02660u);
    EXPECT_EQ(ReadFile(file), "[S]\nk=2\n");
}

TEST(KernelProfileAtomicWrite, WritesFileNamesUpToTheLongestAllowed)
{
    TempFolder folder;
    for (size_t length : {249, 250, 253, 254, 255}) {
        SCOPED_TRACE(length);
        const std::string file = folder.File(std::string(length - 4, 'n') + ".ini");
        ASSERT_EQ(WritePrivateProfileString("S", "k", "1", file.c_str()), TRUE);
        ASSERT_EQ(WritePrivateProfileString("S", "k", "2", file.c_str()), TRUE);
        EXPECT_EQ(ReadFile(file), "[S]\nk=2\n");
    }
    EXPECT_EQ(folder.EntryCount(), 5u) << "no temporary file is left behind";
}

TEST(KernelProfileAtomicWrite, ADoneRenameIsASuccessEvenWhenTheFolderCannotBeFlushed)
{
    // A folder that may be written but not read: the rename works, the
    // folder's fsync cannot even open it.
    TempFolder folder;
    const std::string file = folder.File("t.ini");
    WriteFile(file, "[S]\nk=1\n");
    chmod(file.c_str(), 0666);
    chmod(folder.Path().c_str(), 0333);
    int outcome = WithoutRoot([&] { return WritePrivateProfileString("S", "k", "2", file.c_str()) == TRUE ? 0 : 1; });
    chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(outcome, 0) << "1: the write answered FALSE; -1: no child";
    EXPECT_EQ(ReadFile(file), "[S]\nk=2\n");
}

TEST(KernelProfileAtomicWrite, AFailingDiskAnswersFalseAndLeavesTheOldFile)
{
    TempFolder folder;
    const std::string file = folder.File("t.ini");
    WriteFile(file, "[S]\nk=1\n");
    for (int error : {ENOSPC, EIO}) {
        platform::FailNextFileWrites(1, error);
        EXPECT_EQ(WritePrivateProfileString("S", "k", "2", file.c_str()), FALSE);
    }
    EXPECT_EQ(ReadFile(file), "[S]\nk=1\n");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(KernelProfileAtomicWrite, TwoProcessesWritingOneFileLoseNoKey)
{
    TempFolder folder;
    const std::string file = folder.File("stickpad.ini");
    constexpr int KeysEach = 300;
    pid_t children[2] = {};
    for (int p = 0; p < 2; ++p) {
        children[p] = fork();
        if (children[p] == 0) {
            platform::SetFileSyncEnabled(false); // the race is the same without waiting for the disk
            int failed = 0;
            for (int k = 0; k < KeysEach; ++k) {
                std::string key = "p" + std::to_string(p) + "k" + std::to_string(k);
                failed += WritePrivateProfileString("Index", key.c_str(), "1", file.c_str()) == TRUE ? 0 : 1;
            }
            _exit(failed == 0 ? 0 : 1);
        }
        ASSERT_GT(children[p], 0);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every write answered TRUE";
    }
    int kept = 0;
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < KeysEach; ++k) {
            std::string key = "p" + std::to_string(p) + "k" + std::to_string(k);
            kept += GetPrivateProfileInt("Index", key.c_str(), 0, file.c_str()) == 1 ? 1 : 0;
        }
    EXPECT_EQ(kept, 2 * KeysEach);
    EXPECT_TRUE(std::filesystem::exists(folder.File(".stickpad.ini.lock")));
    EXPECT_EQ(folder.EntryCount(), 1u);
}

} // namespace
