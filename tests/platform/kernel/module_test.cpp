/*
 * Loads small test modules and checks the loader's handles, reference counts, error codes and
 * messages. The modules report runs of their start-up routine (LibMain) and exit routine (WEP)
 * into a shared event list, which the tests compare with what the calls answered. The fixture
 * empties the list and starts the platform before each test and shuts it down afterwards. A load
 * that answers 32 or more gave a handle; a smaller answer is an error code.
 */
#include "module_events.h"
#include "platform/kernel.h"
#include "platform/platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

namespace {

using kerneltest::CountEvents;
using kerneltest::ModuleEvents;
using kerneltest::TempFolder;

// The link is resolved to the real path, so that the result can be compared with the paths
// GetModuleFileName answers.
std::string ProgramFolder()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

class KernelModules : public ::testing::Test {
protected:
    // The modules run under a started platform, as in a program, and its
    // shut-down frees every module still loaded.
    void SetUp() override
    {
        // The shut-down after the previous test may have run exit routines that recorded events,
        // so the list is emptied here and not only at the end of a test body.
        ModuleEvents().clear();
        ASSERT_TRUE(PlatformInit({.backend = BackendKind::Headless}));
    }
    // Some tests have already shut the platform down themselves, so this may be the second call in
    // a row.
    void TearDown() override { PlatformShutdown(); }
};

TEST_F(KernelModules, LoadCountsReferencesAndRunsStartUpAndExitOnce)
{
    HINSTANCE module = LoadLibrary("KTCOUNT.VBX");
    ASSERT_GE(module, 32) << GetLastLoadError();
    ASSERT_EQ(ModuleEvents().size(), 2u);
    EXPECT_EQ(ModuleEvents()[0], (kerneltest::ModuleEvent{"counting LibMain", module}));
    // The module reports the length of its command line, or -1 for a null pointer, so 0 also
    // proves that the pointer was not null.
    EXPECT_EQ(ModuleEvents()[1].second, 0) << "the command line is empty";

    // The same file, by name and by full path, is the same module.
    const std::string fullPath = ProgramFolder() + "/KTCOUNT.VBX";
    EXPECT_EQ(LoadLibrary(fullPath.c_str()), module);
    EXPECT_EQ(LoadLibrary("KTCOUNT.VBX"), module);
    EXPECT_EQ(CountEvents("counting LibMain"), 1);

    // Three loads made three references. These two frees leave one, the next free runs the exit
    // routine, and the fourth finds no module.
    FreeLibrary(module);
    FreeLibrary(module);
    EXPECT_EQ(CountEvents("counting WEP"), 0) << "one reference is left";
    EXPECT_EQ(GetModuleHandle("KTCOUNT.VBX"), module);

    FreeLibrary(module);
    EXPECT_EQ(CountEvents("counting WEP"), 1);
    EXPECT_EQ(ModuleEvents().back(), (kerneltest::ModuleEvent{"counting WEP", 0}));
    EXPECT_EQ(GetModuleHandle("KTCOUNT.VBX"), 0);
    FreeLibrary(module);
    EXPECT_EQ(CountEvents("counting WEP"), 1) << "a freed module is not freed twice";
}

TEST_F(KernelModules, NamesAndEntriesOfALoadedModule)
{
    HINSTANCE module = LoadLibrary("KTCOUNT.VBX");
    ASSERT_GE(module, 32) << GetLastLoadError();

    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, "CountingAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(module, "NoSuchEntry"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "GlobalAlloc"), nullptr) << "the platform's entries are not the module's";

    char path[PATH_MAX];
    int length = GetModuleFileName(module, path, sizeof path);
    EXPECT_EQ(std::string(path, size_t(length)), ProgramFolder() + "/KTCOUNT.VBX");
    char small[5];
    // Five bytes hold four characters and the terminating zero; the answer counts the characters
    // without the zero.
    EXPECT_EQ(GetModuleFileName(module, small, sizeof small), 4);
    EXPECT_EQ(std::string(small), std::string(path, 4));

    // The lookup ignores case, the folder and a missing extension, but the name itself must match
    // whole: "KTCOUN" finds nothing.
    for (const char* name : {"KTCOUNT.VBX", "ktcount.vbx", "KtCount", "/any/folder/KTCOUNT.VBX"})
        EXPECT_EQ(GetModuleHandle(name), module) << name;
    EXPECT_EQ(GetModuleHandle("KTCOUN"), 0);
}

TEST_F(KernelModules, AStartUpThatAnswersZeroFailsTheLoadWithoutExit)
{
    HINSTANCE answer = LoadLibrary("KTFAIL.VBX");
    EXPECT_EQ(answer, LOADERR_INIT_FAILED);
    EXPECT_EQ(CountEvents("failing LibMain"), 1);
    EXPECT_EQ(GetModuleHandle("KTFAIL.VBX"), 0);
    EXPECT_NE(std::string(GetLastLoadError()).find("KTFAIL.VBX"), std::string::npos) << GetLastLoadError();

    // Loading again runs the start-up again: nothing of the failed load remains.
    EXPECT_EQ(LoadLibrary("KTFAIL.VBX"), LOADERR_INIT_FAILED);
    EXPECT_EQ(CountEvents("failing LibMain"), 2);
    // Shut-down runs the exit routine of modules still loaded, so a leftover of the failed loads
    // would show up as a "failing WEP" event.
    PlatformShutdown();
    EXPECT_EQ(CountEvents("failing WEP"), 0);
}

// Each module frees itself from its own routine; before the loader kept it
// mapped while it ran, the process died returning into unmapped code.
TEST_F(KernelModules, AStartUpThatFreesItsModuleFailsTheLoadAndRunsTheExitOnce)
{
    // LibMain gives up the only reference and then returns 1, yet the load fails because no
    // reference is left. The event recorded after the free shows that the code stayed mapped until
    // the routine returned.
    EXPECT_EQ(LoadLibrary("KTSFREE.VBX"), LOADERR_INIT_FAILED);
    EXPECT_NE(std::string(GetLastLoadError()).find("freed itself"), std::string::npos) << GetLastLoadError();
    EXPECT_EQ(CountEvents("self LibMain after its free"), 1);
    EXPECT_EQ(CountEvents("self WEP"), 1);
    EXPECT_EQ(GetModuleHandle("KTSFREE.VBX"), 0);

    // Nothing of it remains: it loads (and frees itself) again.
    EXPECT_EQ(LoadLibrary("KTSFREE.VBX"), LOADERR_INIT_FAILED);
    // CountEvents compares whole names, so "self LibMain after its free" is not counted here.
    EXPECT_EQ(CountEvents("self LibMain"), 2);
    EXPECT_EQ(CountEvents("self WEP"), 2);
}

TEST_F(KernelModules, AStartUpThatFreesAndReloadsItsModuleKeepsOneModule)
{
    HINSTANCE module = LoadLibrary("KTSRELD.VBX");
    ASSERT_GE(module, 32) << GetLastLoadError();
    // Inside LibMain the count goes from one to zero and back to one, and the module gets the same
    // handle again.
    EXPECT_EQ(CountEvents("self LibMain"), 1) << "the reload takes a reference, it runs no second start-up";
    ASSERT_EQ(CountEvents("self LibMain reloaded"), 1);
    EXPECT_EQ(ModuleEvents().back().second, module);
    EXPECT_EQ(CountEvents("self WEP"), 0);

    FreeLibrary(module);
    // One free is enough to run the exit routine, so the reload left exactly one reference.
    EXPECT_EQ(CountEvents("self WEP"), 1);
    EXPECT_EQ(GetModuleHandle("KTSRELD.VBX"), 0);
}

TEST_F(KernelModules, AnExitRoutineCanNeitherFreeNorReloadItsModule)
{
    HINSTANCE module = LoadLibrary("KTSEXIT.VBX");
    ASSERT_GE(module, 32) << GetLastLoadError();
    FreeLibrary(module);
    EXPECT_EQ(CountEvents("self WEP"), 1) << "the free from inside the exit routine is not a second free";
    ASSERT_EQ(CountEvents("self WEP reloaded"), 1);
    EXPECT_EQ(ModuleEvents().back().second, LOADERR_INIT_FAILED) << "a module on its way out is not loaded again";
    EXPECT_EQ(GetModuleHandle("KTSEXIT.VBX"), 0);

    // At shut-down as well.
    ASSERT_GE(LoadLibrary("KTSEXIT.VBX"), 32) << GetLastLoadError();
    PlatformShutdown();
    // One exit came from the FreeLibrary above and one from the shut-down. The event list belongs
    // to the test program and can still be read after the platform is gone.
    EXPECT_EQ(CountEvents("self WEP"), 2);
    EXPECT_EQ(ModuleEvents().back().second, LOADERR_INIT_FAILED);
}

TEST_F(KernelModules, FilesThatCannotBeLoaded)
{
    TempFolder folder;
    kerneltest::WriteFile(folder.File("TEXT.VBX"), "this is not a shared object\n");
    // The start of a real module: an ELF header whose body is missing.
    std::string module = kerneltest::ReadFile(ProgramFolder() + "/KTCOUNT.VBX");
    kerneltest::WriteFile(folder.File("CUT.VBX"), module.substr(0, 200));

    struct Case {
        std::string path;
        HINSTANCE answer;
        // A piece of text that GetLastLoadError must contain, not the whole message.
        const char* errorMentions;
    };
    const Case cases[] = {
        {"NOSUCH.VBX", LOADERR_FILE_NOT_FOUND, "NOSUCH.VBX"},
        {"", LOADERR_FILE_NOT_FOUND, "no file name"},
        {folder.File("nowhere/X.VBX"), LOADERR_PATH_NOT_FOUND, "nowhere"},
        {folder.File("TEXT.VBX"), LOADERR_BAD_FORMAT, "not a shared object"},
        {folder.File("CUT.VBX"), LOADERR_BAD_FORMAT, "CUT.VBX: "}, // followed by the loader's own words
        {folder.Path(), LOADERR_FILE_NOT_FOUND, "not a file"},
        // A library of the system, by bare name, is not looked for on the system's path.
        {"libm.so.6", LOADERR_FILE_NOT_FOUND, "libm.so.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LoadLibrary(c.path.c_str()), c.answer);
        EXPECT_NE(std::string(GetLastLoadError()).find(c.errorMentions), std::string::npos) << GetLastLoadError();
    }
    // A null name stands outside the table because the path there is a std::string, which cannot
    // hold null.
    EXPECT_EQ(LoadLibrary(nullptr), LOADERR_FILE_NOT_FOUND);
}

TEST_F(KernelModules, ABareNameIsFoundInTheCurrentFolderAfterTheProgramsFolder)
{
    TempFolder folder;
    std::filesystem::copy_file(ProgramFolder() + "/KTCOUNT.VBX", folder.File("HERE.VBX"));
    char previous[PATH_MAX];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    HINSTANCE copy = LoadLibrary("HERE.VBX");
    // The current folder is the temporary one, which holds only HERE.VBX, so this load shows that
    // the program's folder is searched wherever the process stands.
    HINSTANCE original = LoadLibrary("KTCOUNT.VBX");
    // A failed ASSERT leaves the test at once, so the old folder is restored before the handles
    // are checked. Otherwise later tests would run in the temporary folder.
    ASSERT_EQ(chdir(previous), 0);

    ASSERT_GE(copy, 32) << GetLastLoadError();
    ASSERT_GE(original, 32) << GetLastLoadError();
    // The two files have the same contents, so modules are told apart by their file and not by
    // what is in it.
    EXPECT_NE(copy, original) << "another file is another module";
    char path[PATH_MAX];
    GetModuleFileName(copy, path, sizeof path);
    EXPECT_EQ(std::string(path), std::filesystem::canonical(folder.File("HERE.VBX")).string());
}

TEST_F(KernelModules, ShutdownRunsEveryExitRoutineAndForgetsTheModules)
{
    HINSTANCE module = LoadLibrary("KTCOUNT.VBX");
    // The second reference shows that shut-down unloads a module whatever its count is, and still
    // runs the exit routine only once.
    LoadLibrary("KTCOUNT.VBX");
    ASSERT_GE(module, 32);
    PlatformShutdown();
    EXPECT_EQ(CountEvents("counting WEP"), 1);
    EXPECT_EQ(GetModuleHandle("KTCOUNT.VBX"), 0);
    EXPECT_EQ(GetProcAddress(module, "CountingAnswer"), nullptr);
}

TEST_F(KernelModules, TheProgramHasAnEntryOfItsOwn)
{
    HINSTANCE program = GetProgramInstance();
    EXPECT_GE(program, 32);
    EXPECT_EQ(GetProgramInstance(), program);
    EXPECT_EQ(GetModuleHandle(nullptr), program);
    EXPECT_EQ(GetModuleHandle(std::filesystem::canonical("/proc/self/exe").filename().c_str()), program);

    char path[PATH_MAX];
    // Handle 0 stands for the program here and in GetProcAddress below, just as a null name does
    // for GetModuleHandle.
    GetModuleFileName(0, path, sizeof path);
    EXPECT_EQ(std::string(path), std::filesystem::canonical("/proc/self/exe").string());
    EXPECT_NE(GetProcAddress(0, "KernelTestRecord"), nullptr) << "the program's own exports";

    FreeLibrary(program);
    EXPECT_EQ(GetProgramInstance(), program) << "the program cannot be freed";
}

} // namespace
