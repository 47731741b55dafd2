/*
 * Answers the version as a string literal, which callers must not free.
 */
#include "platform/platform.h"

const char* PlatformVersion() { return "0.1"; }
