#pragma once
// Error numbers that controls answer and the host raises in the program. A
// control may use numbers of its own (30000 and up by custom); it hands their
// text to the host first (HostSetErrorText) and then answers the number.

#include "host/types.h"

constexpr ERR HOST_ERR_NONE = 0;
constexpr ERR HOST_ERR_INVALID_CALL = 5;       // "Invalid procedure call"
constexpr ERR HOST_ERR_OVERFLOW = 6;           // "Overflow"
constexpr ERR HOST_ERR_OUT_OF_MEMORY = 7;      // "Out of memory"
constexpr ERR HOST_ERR_TYPE_MISMATCH = 13;     // "Type mismatch"
constexpr ERR HOST_ERR_INTERNAL = 51;          // "Internal error"
constexpr ERR HOST_ERR_NOT_AN_ARRAY = 343;     // "Object not an array"
constexpr ERR HOST_ERR_INVALID_VALUE = 380;    // "Invalid property value"
constexpr ERR HOST_ERR_INVALID_INDEX = 381;    // "Invalid property array index"
constexpr ERR HOST_ERR_NO_RUNTIME_WRITE = 382; // "Property cannot be set at run time"
constexpr ERR HOST_ERR_READ_ONLY = 383;        // "Property is read-only"
constexpr ERR HOST_ERR_INDEX_REQUIRED = 385;   // "Must specify index when using property array"
constexpr ERR HOST_ERR_WRITE_ONLY = 394;       // "Property is write-only"
constexpr ERR HOST_ERR_NO_SUCH_CONTROL = 424;  // "Object required"
constexpr ERR HOST_ERR_NOT_SUPPORTED = 438;    // "Object doesn't support this property or method"
constexpr ERR HOST_ERR_WRONG_ARGUMENTS = 450;  // "Wrong number of arguments or invalid property assignment"
