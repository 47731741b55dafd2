#pragma once
// What a control library includes: the host interface and the entries the
// engine and the loader call. A library defines these with the same
// signatures (the declarations here give them C linkage and export them):
//
//   LibMain   once at load, with the module instance handle; 0 fails the load
//   VBINITCC  once after load: register the models (HostRegisterModel) for
//             this host version; 0 means the library is not loaded
//   VBTERMCC  (optional) when the engine lets go of the library
//   WEP       at unload
//
// and its control procedures, exported with HOST_EXPORT.

#include "host/services.h"

HOST_EXPORT int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, const char* commandLine);
HOST_EXPORT BOOL VBINITCC(WORD hostVersion, BOOL runtime);
HOST_EXPORT void VBTERMCC();
HOST_EXPORT int WEP(int systemExit);
