// The library's attach and detach notifications: attach records the module, detach ends
// the process-wide show and runtime. Every notification reports success.
#include <windows.h>

#include "Vellumdrifter/Edit/HostRequest.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    vd::LibraryAttach(module);
  } else if (reason == DLL_PROCESS_DETACH) {
    vd::LibraryDetach();
  }
  return TRUE;
}
