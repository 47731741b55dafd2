// LoadPicture: a BMP or ICO file becomes a picture of the host's table.

#include "engine/error_numbers.h"
#include "engine/picture.h"
#include "engine/runtime_error.h"

#include "platform/gdi.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace engine {

namespace {

constexpr int IconSize = 32;

[[noreturn]] void Fail(int32_t number, const std::string& path)
{
    throw RuntimeError(number, std::string(StandardErrorText(number)) + ": " + path);
}

std::vector<BYTE> ReadAll(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        Fail(errno == ENOENT || errno == ENOTDIR ? ErrFileNotFound : ErrPathFileAccess, path);
    if (!S_ISREG(info.st_mode))
        Fail(ErrPathFileAccess, path);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        Fail(ErrPathFileAccess, path);
    std::vector<BYTE> bytes;
    BYTE buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        Fail(ErrPathFileAccess, path);
    return bytes;
}

} // namespace

Picture LoadPicture(const std::string& path)
{
    if (path.empty())
        return Picture();
    std::vector<BYTE> bytes = ReadAll(path);
    const DWORD size = DWORD(bytes.size());
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        Picture picture = Picture::FromBitmap(LoadBitmapFromBmpData(bytes.data(), size));
        if (!picture.IsEmpty())
            return picture;
    } else if (size >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0) {
        Picture picture = Picture::FromIcon(LoadIconFromIcoData(bytes.data(), size, IconSize));
        if (!picture.IsEmpty())
            return picture;
    }
    Fail(ErrInvalidPicture, path);
}

} // namespace engine
