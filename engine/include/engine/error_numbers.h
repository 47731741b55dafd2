#pragma once
// The run-time error numbers of the engine's own services (forms, files,
// pictures), beside those that controls answer (host/errors.h). Each has its
// standard text in StandardErrorText.

#include <cstdint>

namespace engine {

constexpr int32_t ErrBadFileNumber = 52;     // "Bad file name or number"
constexpr int32_t ErrFileNotFound = 53;      // "File not found"
constexpr int32_t ErrBadFileMode = 54;       // "Bad file mode"
constexpr int32_t ErrFileAlreadyOpen = 55;   // "File already open"
constexpr int32_t ErrDeviceIO = 57;          // "Device I/O error"
constexpr int32_t ErrDiskFull = 61;          // "Disk full"
constexpr int32_t ErrInputPastEnd = 62;      // "Input past end of file"
constexpr int32_t ErrTooManyFiles = 67;      // "Too many files"
constexpr int32_t ErrPermissionDenied = 70;  // "Permission denied"
constexpr int32_t ErrPathFileAccess = 75;    // "Path/File access error"
constexpr int32_t ErrPathNotFound = 76;      // "Path not found"
constexpr int32_t ErrFormShownModally = 400; // "Form already displayed; can't show modally"
constexpr int32_t ErrModalFormShown = 401;   // "Can't show non-modal form when modal form is displayed"
constexpr int32_t ErrInvalidPicture = 481;   // "Invalid picture"
constexpr int32_t ErrNoMenuItems = 490;      // "Menu has no items to show"

} // namespace engine
