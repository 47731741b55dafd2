// The program's open files. An output file is a platform ReplacementFile: its
// text goes to a temporary file beside the target (so the rename stays on one
// file system) and replaces the target only at a Close after which every
// byte reached the disk. A write that failed marks the file lost: its Close
// (or CloseAll) removes the temporary file and raises the write's error
// again, so a partial text never takes the place of a whole one. An input
// file is read as it is on disk, never past what it holds.
//
// No exception but RuntimeError leaves these functions: each public one runs
// its body through Guarded, which turns a failed allocation into error 7.

#include "engine/files.h"

#include "engine/error_numbers.h"
#include "engine/runtime_error.h"
#include "host/errors.h"
#include "platform/replacement_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

enum class Mode { Input, Output };

// Output is gathered up to this size before it goes to the disk, so a file
// written in many small pieces costs few system calls.
constexpr size_t OutputChunkBytes = 64 * 1024;

struct OpenFile {
    Mode mode = Mode::Input;
    std::string target; // the file the program named
    // Input.
    std::FILE* stream = nullptr;
    // Output.
    platform::ReplacementFile output;
    std::string pending;  // written by the program, not yet given to the disk
    int32_t lostWith = 0; // the error of a failed write; the file can only be discarded
};

std::array<std::unique_ptr<OpenFile>, MaxFileNumber + 1> g_files;

// The error number for an errno of opening, writing or replacing.
int32_t ErrorOfErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return ErrPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrDiskFull;
    case EIO: return ErrDeviceIO;
    default: return ErrPathFileAccess;
    }
}

[[noreturn]] void Fail(int32_t number, const std::string& path)
{
    throw RuntimeError(number, std::string(StandardErrorText(number)) + ": " + path);
}

template <typename Body>
auto Guarded(Body body) -> decltype(body())
{
    try {
        return body();
    } catch (const RuntimeError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw RuntimeError(HOST_ERR_OUT_OF_MEMORY);
    } catch (const std::exception&) {
        throw RuntimeError(ErrDeviceIO);
    }
}

OpenFile& Opened(int number)
{
    if (number < 1 || number > MaxFileNumber || !g_files[size_t(number)])
        throw RuntimeError(ErrBadFileNumber);
    return *g_files[size_t(number)];
}

void CheckFree(int number)
{
    if (number < 1 || number > MaxFileNumber)
        throw RuntimeError(ErrBadFileNumber);
    if (g_files[size_t(number)])
        throw RuntimeError(ErrFileAlreadyOpen);
}

// Gives the pending text to the disk; a failure loses the file.
void FlushPending(OpenFile& file)
{
    if (file.pending.empty())
        return;
    bool written = file.output.Write(file.pending);
    file.pending.clear();
    if (!written) {
        file.lostWith = ErrorOfErrno(file.output.Error());
        Fail(file.lostWith, file.target);
    }
}

// Ends an output file: the temporary file becomes the target, or goes.
void Commit(OpenFile& file)
{
    if (file.lostWith) {
        file.output.Abandon();
        Fail(file.lostWith, file.target);
    }
    try {
        FlushPending(file);
    } catch (const RuntimeError&) {
        file.output.Abandon();
        throw;
    }
    if (!file.output.Commit())
        Fail(ErrorOfErrno(file.output.Error()), file.target);
}

// Takes the file out of the table, so that it is gone whatever its end raises.
std::unique_ptr<OpenFile> TakeOpened(int number)
{
    Opened(number);
    return std::move(g_files[size_t(number)]);
}

} // namespace

std::string JoinPath(std::string_view directory, std::string_view name)
{
    return Guarded([&] {
        std::string path(directory);
        if (path.empty() || path.back() != '/')
            path += '/';
        while (!name.empty() && name.front() == '/')
            name.remove_prefix(1);
        path += name;
        return path;
    });
}

int FreeFile()
{
    for (int number = 1; number <= MaxFileNumber; ++number)
        if (!g_files[size_t(number)])
            return number;
    throw RuntimeError(ErrTooManyFiles);
}

void OpenForOutput(const std::string& path, int number)
{
    Guarded([&] {
        CheckFree(number);
        if (path.empty())
            Fail(ErrBadFileNumber, path);
        auto file = std::make_unique<OpenFile>();
        file->mode = Mode::Output;
        file->target = path;
        if (!file->output.Open(path))
            Fail(ErrorOfErrno(file->output.Error()), path);
        file->pending.reserve(OutputChunkBytes);
        g_files[size_t(number)] = std::move(file);
    });
}

void OpenForInput(const std::string& path, int number)
{
    Guarded([&] {
        CheckFree(number);
        // O_NONBLOCK: a FIFO at the path must not wait for a writer; what is
        // not a regular file is refused before anything is read from it.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            int error = errno;
            Fail(error == ENOENT ? ErrFileNotFound : ErrorOfErrno(error), path);
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            Fail(ErrPathFileAccess, path);
        }
        std::FILE* stream = ::fdopen(fd, "rb");
        if (!stream) {
            ::close(fd);
            Fail(ErrPathFileAccess, path);
        }
        auto file = std::make_unique<OpenFile>();
        file->mode = Mode::Input;
        file->stream = stream;
        file->target = path;
        g_files[size_t(number)] = std::move(file);
    });
}

void Write(int number, std::string_view text)
{
    Guarded([&] {
        OpenFile& file = Opened(number);
        if (file.mode != Mode::Output)
            throw RuntimeError(ErrBadFileMode);
        if (file.lostWith)
            Fail(file.lostWith, file.target);
        if (file.pending.size() + text.size() > OutputChunkBytes)
            FlushPending(file);
        if (text.size() >= OutputChunkBytes) {
            if (!file.output.Write(text)) {
                file.lostWith = ErrorOfErrno(file.output.Error());
                Fail(file.lostWith, file.target);
            }
            return;
        }
        file.pending.append(text);
    });
}

std::string Input(int number, size_t count)
{
    return Guarded([&] {
        OpenFile& file = Opened(number);
        if (file.mode != Mode::Input)
            throw RuntimeError(ErrBadFileMode);
        if (count == 0)
            return std::string();
        // What is left is known before anything is taken: a count past the
        // end raises 62 without first making room for it.
        struct stat info {};
        off_t position = ::ftello(file.stream);
        if (::fstat(::fileno(file.stream), &info) != 0 || position < 0)
            Fail(ErrDeviceIO, file.target);
        const uint64_t left = info.st_size > position ? uint64_t(info.st_size - position) : 0;
        if (count > left)
            throw RuntimeError(ErrInputPastEnd);
        std::string text(count, '\0');
        size_t read = std::fread(text.data(), 1, count, file.stream);
        if (read < count) {
            if (std::ferror(file.stream))
                Fail(ErrDeviceIO, file.target);
            throw RuntimeError(ErrInputPastEnd); // the file shrank meanwhile
        }
        return text;
    });
}

bool Eof(int number)
{
    OpenFile& file = Opened(number);
    if (file.mode != Mode::Input)
        return true;
    int c = std::fgetc(file.stream);
    if (c == EOF)
        return true;
    std::ungetc(c, file.stream);
    return false;
}

void Close(int number)
{
    Guarded([&] {
        std::unique_ptr<OpenFile> file = TakeOpened(number);
        if (file->mode == Mode::Output)
            Commit(*file);
        else
            std::fclose(file->stream);
    });
}

void Abandon(int number)
{
    std::unique_ptr<OpenFile> file = TakeOpened(number);
    if (file->mode == Mode::Output)
        file->output.Abandon();
    else
        std::fclose(file->stream);
}

void CloseAll()
{
    // Every file is closed even when one of them fails; the first failure
    // is raised after.
    Guarded([] {
        std::unique_ptr<RuntimeError> first;
        for (int number = 1; number <= MaxFileNumber; ++number) {
            if (!g_files[size_t(number)])
                continue;
            try {
                Close(number);
            } catch (const RuntimeError& error) {
                if (!first)
                    first = std::make_unique<RuntimeError>(error);
            }
        }
        if (first)
            throw *first;
    });
}

void Kill(const std::string& path)
{
    Guarded([&] {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0) {
            int error = errno;
            Fail(error == ENOENT || error == ENOTDIR ? ErrFileNotFound : ErrorOfErrno(error), path);
        }
        if (S_ISDIR(info.st_mode))
            Fail(ErrPathFileAccess, path);
        for (const auto& file : g_files)
            if (file && (file->target == path || (file->mode == Mode::Output && file->output.Target() == path)))
                Fail(ErrFileAlreadyOpen, path);
        if (std::remove(path.c_str()) != 0)
            Fail(ErrorOfErrno(errno), path);
    });
}

} // namespace engine
