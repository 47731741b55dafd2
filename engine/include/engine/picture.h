#pragma once
// A picture as the program holds it: one reference on an entry of the
// host's picture table (host/picture.h), a bitmap or an icon. Copies share
// the picture; the last reference frees its GDI object. A picture converts to
// a Value holding its handle, which is how a Picture property is set:
//
//     Command3D1.Set("Picture", LoadPicture("tackin.ico"));
//
// The control (or the host, for a property kept in instance data) takes a
// reference of its own, so the program's picture may go at once.

#include "engine/value.h"
#include "host/picture.h"

#include <string>

namespace engine {

class Picture {
public:
    Picture() = default;
    // Takes a new reference on a handle that someone else holds (a value
    // read from a Picture property); 0 or an unknown handle gives no picture.
    static Picture Share(HPIC handle);
    // A new picture that owns the object; no picture when it is 0.
    static Picture FromBitmap(HBITMAP bitmap);
    static Picture FromIcon(HICON icon);

    Picture(const Picture& other);
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture other) noexcept;
    ~Picture();

    HPIC Handle() const { return m_handle; }
    bool IsEmpty() const { return m_handle == 0; }
    HostPicture Info() const;
    operator Value() const { return Value(static_cast<long long>(m_handle)); }

private:
    explicit Picture(HPIC adopted) : m_handle(adopted) {}
    HPIC m_handle = 0;
};

// The picture in a BMP or ICO file (an icon's 32 x 32 image when it has
// several). An empty path gives no picture. Errors: 53 when the file does not
// exist, 75 when it cannot be read, 481 when it holds no picture we can read.
// A path without a folder is found in the current directory.
Picture LoadPicture(const std::string& path = "");

// Live entries of the picture table (for tests of reference counting).
size_t LivePictureCount();

} // namespace engine
