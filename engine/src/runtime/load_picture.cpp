// LoadPicture: a BMP or ICO file becomes a picture of the host's table.
//
// The file is hostile until its header says otherwise: only a regular file is
// opened (a FIFO or a device is refused before anything is read, and never
// waited on), its first bytes must be those of a BMP or an ICO before more is
// read, and no more is read than the largest picture the platform decodes can
// take, whatever size the file claims.

#include "engine/error_numbers.h"
#include "engine/picture.h"
#include "engine/runtime_error.h"
#include "host/errors.h"

#include "platform/gdi.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

constexpr int IconSize = 32;
// The platform decodes bitmaps of at most 2^24 pixels of 4 bytes; with its
// headers and a palette a picture file it can use is never bigger than this.
constexpr size_t MaxPictureFileBytes = (size_t(64) << 20) + (size_t(1) << 20);
constexpr size_t HeaderBytes = 4;

enum class Format { None, Bitmap, Icon };

[[noreturn]] void Fail(int32_t number, const std::string& path)
{
    throw RuntimeError(number, std::string(StandardErrorText(number)) + ": " + path);
}

Format FormatOf(const BYTE* header)
{
    if (header[0] == 'B' && header[1] == 'M')
        return Format::Bitmap;
    if (header[0] == 0 && header[1] == 0 && header[2] == 1 && header[3] == 0)
        return Format::Icon;
    return Format::None;
}

// Reads up to `size` bytes at `offset`; the number read, or -1 on failure.
ssize_t ReadAt(int fd, BYTE* into, size_t size, off_t offset)
{
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, into + done, size - done, offset + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += size_t(n);
    }
    return ssize_t(done);
}

// Closes the descriptor whatever leaves the scope.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

Picture Decode(Format format, const std::vector<BYTE>& bytes)
{
    const DWORD size = DWORD(bytes.size());
    if (format == Format::Bitmap)
        return Picture::FromBitmap(LoadBitmapFromBmpData(bytes.data(), size));
    return Picture::FromIcon(LoadIconFromIcoData(bytes.data(), size, IconSize));
}

} // namespace

Picture LoadPicture(const std::string& path)
{
    if (path.empty())
        return Picture();
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0) {
        int error = errno;
        Fail(error == ENOENT || error == ENOTDIR ? ErrFileNotFound : ErrPathFileAccess, path);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
        Fail(ErrPathFileAccess, path);

    BYTE header[HeaderBytes];
    ssize_t got = ReadAt(file.fd, header, HeaderBytes, 0);
    if (got < 0)
        Fail(ErrPathFileAccess, path);
    const Format format = size_t(got) == HeaderBytes ? FormatOf(header) : Format::None;
    if (format == Format::None)
        Fail(ErrInvalidPicture, path);

    try {
        const size_t wanted = std::min(size_t(std::max<off_t>(info.st_size, 0)), MaxPictureFileBytes);
        std::vector<BYTE> bytes(wanted);
        got = ReadAt(file.fd, bytes.data(), wanted, 0);
        if (got < 0)
            Fail(ErrPathFileAccess, path);
        bytes.resize(size_t(got));
        Picture picture = Decode(format, bytes);
        if (!picture.IsEmpty())
            return picture;
    } catch (const std::bad_alloc&) {
        Fail(HOST_ERR_OUT_OF_MEMORY, path);
    }
    Fail(ErrInvalidPicture, path);
}

} // namespace engine
