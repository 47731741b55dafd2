// The run-time services: numbers in text, sequential files, pictures, the
// program's directory, the running-copy test and the clipboard.

#include "forms_fixture.h"

#include "engine/files.h"
#include "engine/number_text.h"
#include "engine/picture.h"
#include "engine/runtime.h"
#include "platform/headless.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

using engine::RuntimeError;

namespace {

// Gives 0 when the body throws nothing, so a missing error shows up as a mismatch with the
// expected number. Exceptions of other types pass through and fail the test.
template <typename Body>
int32_t ErrorOf(Body body)
{
    try {
        body();
    } catch (const RuntimeError& error) {
        return error.Number();
    }
    return 0;
}

} // namespace

TEST(NumberText, ValReadsTheNumberAtTheStartOfTheText)
{
    // Blanks, tabs and line ends are skipped even between digits, so "1 2 3" is 123. Reading stops
    // at the first character that can't continue the number: "75abc" is 75, and "1e" is 1 because
    // its exponent has no digits. Four hex digits are taken as a signed 16-bit value, so &HFFFF is
    // -1 while &HFF stays 255.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"2", 2},     {" 2355", 2355}, {"-120", -120}, {"05", 5},   {"2.5", 2.5},   {"75abc", 75},
        {"abc", 0},   {"", 0},         {"-", 0},       {" - 3", -3}, {"1 2 3", 123}, {"&HFF", 255},
        {"&HFFFF", -1}, {"&O17", 15},  {"1E3", 1000},  {"1e", 1},   {".5", 0.5},    {"\t\n7", 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(engine::Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, StrPutsABlankBeforeANonNegativeNumber)
{
    // The blank stands where a minus sign would. NumberText gives the same digits without it, and
    // turns to exponent form for a number as large as 1e15.
    EXPECT_EQ(engine::Str(5), " 5");
    EXPECT_EQ(engine::Str(0), " 0");
    EXPECT_EQ(engine::Str(-1), "-1");
    EXPECT_EQ(engine::Str(32767), " 32767");
    EXPECT_EQ(engine::NumberText(2), "2");
    EXPECT_EQ(engine::NumberText(2.5), "2.5");
    EXPECT_EQ(engine::NumberText(-3), "-3");
    EXPECT_EQ(engine::NumberText(1e15), "1E+15");
    // What Str writes, Val reads back.
    for (double n : {0.0, 7.0, -120.0, 2355.0, 65535.0})
        EXPECT_DOUBLE_EQ(engine::Val(engine::Str(n)), n);
}

TEST_F(FormsTest, SequentialFilesWriteWholeOrNotAtAll)
{
    // AppPath is the test's folder, so ReadFile("7") below reads this same file.
    const std::string path = engine::JoinPath(engine::AppPath(), "7");
    int f = engine::FreeFile();
    engine::OpenForOutput(path, f);
    engine::Write(f, "abc");
    // Write adds no separator or line end: the pieces join to 3 + 4 = 7 bytes.
    engine::Write(f, "x\r\ny");
    engine::Write(f, "");
    // Until Close the old file (here: none) is what is on disk.
    EXPECT_FALSE(std::filesystem::exists(path));
    // The number f is taken as soon as the file is open, so the next free one follows it.
    EXPECT_EQ(engine::FreeFile(), f + 1);
    engine::Close(f);
    // Counting the folder's entries would also reveal a leftover under an unknown name.
    EXPECT_EQ(ReadFile("7"), "abcx\r\ny");
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}), 1);

    engine::OpenForInput(path, f);
    EXPECT_EQ(engine::Input(f, 3), "abc");
    // CR and LF count as one character each, so this piece is 4 long.
    EXPECT_EQ(engine::Input(f, 4), "x\r\ny");
    EXPECT_EQ(engine::Input(f, 0), "");
    EXPECT_TRUE(engine::Eof(f));
    // Reading past the end is error 62, though the read of 0 characters at the same place was
    // fine.
    EXPECT_EQ(ErrorOf([&] { engine::Input(f, 1); }), 62);
    engine::Close(f);

    // Rewriting replaces the contents at Close.
    engine::OpenForOutput(path, f);
    engine::Write(f, "new");
    // The new text is written but not yet closed, so readers still get the old file whole.
    EXPECT_EQ(ReadFile("7"), "abcx\r\ny");
    engine::Close(f);
    EXPECT_EQ(ReadFile("7"), "new");

    engine::Kill(path);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FormsTest, SequentialFileErrors)
{
    const std::string missing = PathOf("missing");
    // Several cases use number 1 in turn, so a failed open must leave its number free; the
    // successful open after the loop relies on this as well.
    struct Case {
        const char* what;
        std::function<void()> body;
        int32_t error;
    } cases[] = {
        {"input of a missing file", [&] { engine::OpenForInput(missing, 1); }, 53},
        {"deleting a missing file", [&] { engine::Kill(missing); }, 53},
        {"output into a missing folder", [&] { engine::OpenForOutput(PathOf("nofolder/1"), 1); }, 76},
        {"output onto a folder", [&] { engine::OpenForOutput(m_dir, 1); }, 75},
        {"a number not open", [&] { engine::Write(9, "x"); }, 52},
        {"a number out of range", [&] { engine::OpenForInput(missing, 0); }, 52},
        {"closing a number not open", [&] { engine::Close(3); }, 52},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.body), c.error) << c.what;

    // With number 1 open for output, opening it again is error 55 and reading from it is error 54.
    // The second open fails before "b" matters.
    engine::OpenForOutput(PathOf("a"), 1);
    EXPECT_EQ(ErrorOf([&] { engine::OpenForOutput(PathOf("b"), 1); }), 55);
    EXPECT_EQ(ErrorOf([&] { engine::Input(1, 1); }), 54);
    engine::Close(1);

    // A folder that cannot be written: 75, and the old file stays.
    if (geteuid() != 0) {
        // Skipped for root, whom permission bits don't stop. The old file itself stays writable;
        // it is the folder that refuses new entries, which is enough to make the open fail.
        std::filesystem::create_directory(PathOf("locked"));
        WriteFile("locked/1", "old");
        chmod(PathOf("locked").c_str(), 0555);
        EXPECT_EQ(ErrorOf([&] { engine::OpenForOutput(PathOf("locked/1"), 2); }), 75);
        EXPECT_EQ(ReadFile("locked/1"), "old");
        // Write permission comes back so that TearDown can delete the file inside.
        chmod(PathOf("locked").c_str(), 0755);
    }
}

TEST_F(FormsTest, FilesStillOpenAtTheEndAreClosedWithTheirContents)
{
    engine::OpenForOutput(PathOf("late"), 4);
    engine::Write(4, "kept");
    // No Close was called, so destroying the Program is what puts the text on disk.
    m_program.reset(); // the program ends
    EXPECT_EQ(ReadFile("late"), "kept");
    // Gives the fixture a live Program again, as SetUp left it.
    m_program = std::make_unique<engine::Program>();
}

TEST(Paths, JoinNeverDoublesTheSeparator)
{
    // A separator is added only where the folder doesn't already end in one, which covers the root
    // too.
    EXPECT_EQ(engine::JoinPath("/", "stickpad.ini"), "/stickpad.ini");
    EXPECT_EQ(engine::JoinPath("/opt/sp", "stickpad.ini"), "/opt/sp/stickpad.ini");
    EXPECT_EQ(engine::JoinPath("/opt/sp/", "7"), "/opt/sp/7");
}

TEST_F(FormsTest, TheProgramDirectoryIsTheExecutablesFolderUnlessSet)
{
    EXPECT_EQ(engine::AppPath(), m_dir);
    // A trailing separator is dropped, so "/tmp/" reads back as "/tmp"; the root keeps its own, as
    // nothing would be left without it. TearDown still removes the right folder because it uses
    // m_dir.
    engine::SetAppPath("/");
    EXPECT_EQ(engine::AppPath(), "/");
    engine::SetAppPath("/tmp/");
    EXPECT_EQ(engine::AppPath(), "/tmp");
}

TEST_F(FormsTest, TheRunningCopyTestLocksTheProgramDirectory)
{
    EXPECT_FALSE(engine::PrevInstance()); // we are the first copy: we now hold the lock
    // Asking again must not mistake our own lock for another copy's.
    EXPECT_FALSE(engine::PrevInstance());
    // Another process (here: another open of the folder) cannot take it.
    int other = open(m_dir.c_str(), O_RDONLY | O_DIRECTORY);
    // A flock lock belongs to the open file, not to the process, so a second open in this same
    // process conflicts just as another program's would.
    ASSERT_GE(other, 0);
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);

    // A second copy finds it held.
    engine::ReleaseInstanceLock();
    // The engine has to let go first; then the outside descriptor takes the lock and plays the
    // earlier copy.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(engine::PrevInstance());
    close(other); // the first copy ends: the system drops its lock
    engine::ReleaseInstanceLock();
    EXPECT_FALSE(engine::PrevInstance());

    // A folder that cannot be written is no obstacle.
    std::filesystem::create_directory(PathOf("ro"));
    chmod(PathOf("ro").c_str(), 0555);
    // A directory can be opened for reading and locked without write permission, so the answer is
    // still "no other copy".
    engine::SetAppPath(PathOf("ro"));
    EXPECT_FALSE(engine::PrevInstance());
    chmod(PathOf("ro").c_str(), 0755);
}

TEST_F(FormsTest, LoadPictureReadsIconsAndBitmaps)
{
    // A 1 x 1 24-bit BMP: a blue pixel.
    const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                 0,   0,   1,  0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0,   0,   0,  0, 0, 0, 255, 0, 0, 0};
    // The size is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    WriteFile("dot.bmp", std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
    {
        engine::Picture picture = engine::LoadPicture(PathOf("dot.bmp"));
        EXPECT_EQ(picture.Info().type, HOST_PICTURE_BITMAP);
        EXPECT_EQ(picture.Info().width, 1);
        // The copy shares the loaded picture, so the count stays at 1. It falls to 0 only when the
        // block ends and both holders are gone.
        engine::Picture copy = picture;
        EXPECT_EQ(engine::LivePictureCount(), 1u);
    }
    EXPECT_EQ(engine::LivePictureCount(), 0u);
    EXPECT_TRUE(engine::LoadPicture("").IsEmpty());

    WriteFile("pin.ico", MakeIco(32, Rgb(0, 128, 0)));
    engine::Picture icon = engine::LoadPicture(PathOf("pin.ico"));
    EXPECT_EQ(icon.Info().type, HOST_PICTURE_ICON);
    EXPECT_EQ(icon.Info().width, 32);
    EXPECT_EQ(icon.Info().height, 32);

    WriteFile("bad.ico", "not a picture");
    // The numbers tell apart a file that is missing (53), one whose contents are no picture (481)
    // and a path that can't be read as a file (75).
    struct Case {
        std::string path;
        int32_t error;
    } cases[] = {{PathOf("none.ico"), 53}, {PathOf("bad.ico"), 481}, {m_dir, 75}};
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { engine::LoadPicture(c.path); }), c.error) << c.path;

    // A bare name is looked up in the current directory.
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
    EXPECT_FALSE(engine::LoadPicture("dot.bmp").IsEmpty());
    // The current directory belongs to the whole process, so it is put back before TearDown
    // deletes the folder; later tests would otherwise start in a directory that no longer exists.
    std::filesystem::current_path(before);
}

TEST_F(FormsTest, TheClipboardsText)
{
    // Each direction is checked against the platform's own clipboard, so the engine can't pass by
    // merely remembering what it set.
    engine::ClipboardSetText("copied");
    EXPECT_EQ(headless::ClipboardText(), "copied");
    headless::SetClipboardText("from outside");
    EXPECT_EQ(engine::ClipboardGetText(), "from outside");
    engine::ClipboardClear();
    EXPECT_EQ(engine::ClipboardGetText(), "");
    // The screen is measured in units of 15 to a pixel: the 1024 x 768 set up by the fixture gives
    // 15360 x 11520.
    EXPECT_EQ(engine::ScreenWidth(), 1024 * 15);
    EXPECT_EQ(engine::ScreenHeight(), 768 * 15);
    // Compared with the count before the call, as earlier beeps may already be included.
    int beeps = headless::BeepCount();
    engine::Beep();
    EXPECT_EQ(headless::BeepCount(), beeps + 1);
}
