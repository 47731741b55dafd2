// NOINIT.VBX: a library that loads but has no VBINITCC.
#include "host/library.h"

HOST_EXPORT int LibMain(HINSTANCE, WORD, WORD, const char*) { return 1; }
HOST_EXPORT int WEP(int) { return 1; }
