// The program's open files. An output file is written to a temporary file
// beside its target (same folder, so the rename stays on one file system)
// and only replaces the target at Close, after fflush and fsync; the folder
// is synced after the rename so the new name survives a crash too. An input
// file is read as it is on disk.

#include "engine/files.h"

#include "engine/error_numbers.h"
#include "engine/runtime_error.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

enum class Mode { Input, Output };

struct OpenFile {
    Mode mode = Mode::Input;
    std::FILE* stream = nullptr;
    std::string target;    // the file the program named
    std::string temporary; // output only: where the text goes until Close
};

std::array<std::unique_ptr<OpenFile>, MaxFileNumber + 1> g_files;

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The error number for an errno of opening or writing.
int32_t ErrorOfErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return ErrPathNotFound;
    case ENOSPC:
    case EDQUOT: return ErrDiskFull;
    case EIO: return ErrDeviceIO;
    default: return ErrPathFileAccess;
    }
}

[[noreturn]] void Fail(int32_t number, const std::string& path)
{
    throw RuntimeError(number, std::string(StandardErrorText(number)) + ": " + path);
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

void SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Ends an output file: the temporary file becomes the target, or goes.
void Commit(OpenFile& file)
{
    std::FILE* stream = file.stream;
    file.stream = nullptr;
    int error = 0;
    if (std::fflush(stream) != 0 || ::fsync(fileno(stream)) != 0)
        error = errno;
    if (std::fclose(stream) != 0 && !error)
        error = errno;
    if (!error && std::rename(file.temporary.c_str(), file.target.c_str()) != 0)
        error = errno;
    if (error) {
        std::remove(file.temporary.c_str());
        Fail(ErrorOfErrno(error), file.target);
    }
    SyncFolder(FolderOf(file.target));
}

} // namespace

std::string JoinPath(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    if (path.empty() || path.back() != '/')
        path += '/';
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    path += name;
    return path;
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
    CheckFree(number);
    if (path.empty())
        Fail(ErrBadFileNumber, path);
    struct stat info;
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        Fail(ErrPathFileAccess, path);
    // Keep the target's permissions; a new file gets what umask allows.
    mode_t mode = 0666;
    bool existing = ::stat(path.c_str(), &info) == 0;
    if (existing)
        mode = info.st_mode & 07777;
    std::string temporary = FolderOf(path) + "/.";
    temporary += path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    temporary += ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        Fail(ErrorOfErrno(errno), path);
    if (existing) {
        ::fchmod(fd, mode);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, mode & ~mask);
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    if (!stream) {
        int error = errno;
        ::close(fd);
        std::remove(temporary.c_str());
        Fail(ErrorOfErrno(error), path);
    }
    auto file = std::make_unique<OpenFile>();
    file->mode = Mode::Output;
    file->stream = stream;
    file->target = path;
    file->temporary = std::move(temporary);
    g_files[size_t(number)] = std::move(file);
}

void OpenForInput(const std::string& path, int number)
{
    CheckFree(number);
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        int error = errno;
        Fail(error == ENOENT ? ErrFileNotFound : ErrorOfErrno(error), path);
    }
    if (S_ISDIR(info.st_mode))
        Fail(ErrPathFileAccess, path);
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream)
        Fail(errno == ENOENT ? ErrFileNotFound : ErrorOfErrno(errno), path);
    auto file = std::make_unique<OpenFile>();
    file->mode = Mode::Input;
    file->stream = stream;
    file->target = path;
    g_files[size_t(number)] = std::move(file);
}

void Write(int number, std::string_view text)
{
    OpenFile& file = Opened(number);
    if (file.mode != Mode::Output)
        throw RuntimeError(ErrBadFileMode);
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file.stream) != text.size())
        Fail(ErrorOfErrno(errno), file.target);
}

std::string Input(int number, size_t count)
{
    OpenFile& file = Opened(number);
    if (file.mode != Mode::Input)
        throw RuntimeError(ErrBadFileMode);
    std::string text(count, '\0');
    size_t read = count ? std::fread(text.data(), 1, count, file.stream) : 0;
    if (read < count) {
        if (std::ferror(file.stream))
            Fail(ErrDeviceIO, file.target);
        throw RuntimeError(ErrInputPastEnd);
    }
    return text;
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
    OpenFile& file = Opened(number);
    std::unique_ptr<OpenFile> owned = std::move(g_files[size_t(number)]);
    if (file.mode == Mode::Output)
        Commit(file);
    else
        std::fclose(file.stream);
}

void CloseAll()
{
    // Every file is closed even when one of them fails; the first failure
    // is raised after.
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
}

void Kill(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
        int error = errno;
        Fail(error == ENOENT || error == ENOTDIR ? ErrFileNotFound : ErrorOfErrno(error), path);
    }
    if (S_ISDIR(info.st_mode))
        Fail(ErrPathFileAccess, path);
    for (const auto& file : g_files)
        if (file && file->target == path)
            Fail(ErrFileAlreadyOpen, path);
    if (std::remove(path.c_str()) != 0)
        Fail(ErrorOfErrno(errno), path);
}

} // namespace engine
