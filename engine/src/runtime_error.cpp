/*
 * Turns run-time error numbers into exceptions that carry both the number and a text. Code that
 * throws with a number alone gets its wording from StandardErrorText, and the one-argument
 * constructor then hands both to the two-argument one. That constructor builds the full message
 * for what() and keeps the bare number and text beside it.
 */
#include "engine/runtime_error.h"

#include "engine/error_numbers.h"
#include "host/errors.h"

namespace engine {

// Returns string literals, so the pointer is never null, stays valid for the whole run and must
// not be freed.
const char* StandardErrorText(int32_t number)
{
    // The host's numbers and the engine's own share this one switch, so two constants with the
    // same value would not compile.
    switch (number) {
    case HOST_ERR_INVALID_CALL: return "Invalid procedure call";
    case HOST_ERR_OVERFLOW: return "Overflow";
    case HOST_ERR_OUT_OF_MEMORY: return "Out of memory";
    case HOST_ERR_TYPE_MISMATCH: return "Type mismatch";
    case HOST_ERR_INTERNAL: return "Internal error";
    case HOST_ERR_NOT_AN_ARRAY: return "Object not an array";
    case HOST_ERR_INVALID_VALUE: return "Invalid property value";
    case HOST_ERR_INVALID_INDEX: return "Invalid property array index";
    case HOST_ERR_NO_RUNTIME_WRITE: return "Property cannot be set at run time";
    case HOST_ERR_READ_ONLY: return "Property is read-only";
    case HOST_ERR_INDEX_REQUIRED: return "Must specify index when using property array";
    case HOST_ERR_WRITE_ONLY: return "Property is write-only";
    case HOST_ERR_NO_SUCH_CONTROL: return "Object required";
    case HOST_ERR_NOT_SUPPORTED: return "Object doesn't support this property or method";
    case HOST_ERR_WRONG_ARGUMENTS: return "Wrong number of arguments or invalid property assignment";
    case ErrBadFileNumber: return "Bad file name or number";
    case ErrFileNotFound: return "File not found";
    case ErrBadFileMode: return "Bad file mode";
    case ErrFileAlreadyOpen: return "File already open";
    case ErrDeviceIO: return "Device I/O error";
    case ErrDiskFull: return "Disk full";
    case ErrInputPastEnd: return "Input past end of file";
    case ErrTooManyFiles: return "Too many files";
    case ErrPermissionDenied: return "Permission denied";
    case ErrPathFileAccess: return "Path/File access error";
    case ErrPathNotFound: return "Path not found";
    case ErrFormShownModally: return "Form already displayed; can't show modally";
    case ErrModalFormShown: return "Can't show non-modal form when modal form is displayed";
    case ErrInvalidPicture: return "Invalid picture";
    case ErrNoMenuItems: return "Menu has no items to show";
    // Any number not listed above still gets a text, so a caller may throw numbers of its own.
    default: return "Application-defined or object-defined error";
    }
}

// The base class is initialised before the members, so text is copied into the message before it
// is moved into m_text. Number 7 with text "X" gives "Run-time error 7: X".
RuntimeError::RuntimeError(int32_t number, std::string text)
    : std::runtime_error("Run-time error " + std::to_string(number) + ": " + text), m_number(number),
      m_text(std::move(text))
{
}

RuntimeError::RuntimeError(int32_t number) : RuntimeError(number, StandardErrorText(number)) {}

} // namespace engine
