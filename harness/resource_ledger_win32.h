// What survey.dll creates and frees, counted through its own import table: GDI objects
// (palettes, brushes), global memory blocks, file handles and display contexts. A test or
// the soak installs it on a loaded survey.dll and reads the counts.
#pragma once

#include <windows.h>

#include <set>

#include "harness/import_patch_win32.h"

struct ResourceLedger {
    std::set<void*> gdiLive, blocksLive, filesLive, dcsLive;
    int palettes = 0, brushes = 0, blocks = 0, files = 0, dcs = 0, failedFrees = 0;
    size_t live() const { return gdiLive.size() + blocksLive.size() + filesLive.size() + dcsLive.size(); }
};

namespace resource_ledger {

inline ResourceLedger ledger;
inline decltype(&CreatePalette) realCreatePalette;
inline decltype(&CreateSolidBrush) realCreateSolidBrush;
inline decltype(&DeleteObject) realDeleteObject;
inline decltype(&GlobalAlloc) realGlobalAlloc;
inline decltype(&GlobalFree) realGlobalFree;
inline decltype(&CreateFileA) realCreateFileA;
inline decltype(&CloseHandle) realCloseHandle;
inline decltype(&GetDC) realGetDC;
inline decltype(&ReleaseDC) realReleaseDC;
inline decltype(&BeginPaint) realBeginPaint;
inline decltype(&EndPaint) realEndPaint;

// What a creating call gave: counted, and live until a freeing call takes it.
template <typename Handle>
Handle Created(Handle h, std::set<void*>& live, int& count) {
    if (h && h != INVALID_HANDLE_VALUE) live.insert(h), ++count;
    return h;
}
// A freeing call on h: it is no longer live, whether or not the call succeeded.
inline void Freed(void* h, bool ok, std::set<void*>& live) {
    if (!ok) ++ledger.failedFrees;
    live.erase(h);
}

inline HPALETTE WINAPI CountCreatePalette(const LOGPALETTE* p) {
    return Created(realCreatePalette(p), ledger.gdiLive, ledger.palettes);
}
inline HBRUSH WINAPI CountCreateSolidBrush(COLORREF c) {
    return Created(realCreateSolidBrush(c), ledger.gdiLive, ledger.brushes);
}
inline BOOL WINAPI CountDeleteObject(HGDIOBJ h) {
    BOOL ok = realDeleteObject(h);
    Freed(h, ok, ledger.gdiLive);
    return ok;
}
inline HGLOBAL WINAPI CountGlobalAlloc(UINT flags, SIZE_T size) {
    return Created(realGlobalAlloc(flags, size), ledger.blocksLive, ledger.blocks);
}
inline HGLOBAL WINAPI CountGlobalFree(HGLOBAL h) {
    HGLOBAL left = realGlobalFree(h);
    Freed(h, !left, ledger.blocksLive);
    return left;
}
inline HANDLE WINAPI CountCreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa,
                                      DWORD disposition, DWORD flags, HANDLE tmpl) {
    return Created(realCreateFileA(name, access, share, sa, disposition, flags, tmpl), ledger.filesLive, ledger.files);
}
inline BOOL WINAPI CountCloseHandle(HANDLE h) {
    BOOL ok = realCloseHandle(h);
    Freed(h, ok, ledger.filesLive);
    return ok;
}
inline HDC WINAPI CountGetDC(HWND w) { return Created(realGetDC(w), ledger.dcsLive, ledger.dcs); }
inline int WINAPI CountReleaseDC(HWND w, HDC dc) {
    int ok = realReleaseDC(w, dc);
    Freed(dc, ok, ledger.dcsLive);
    return ok;
}
inline HDC WINAPI CountBeginPaint(HWND w, PAINTSTRUCT* ps) {
    return Created(realBeginPaint(w, ps), ledger.dcsLive, ledger.dcs);
}
// EndPaint has no failure to count.
inline BOOL WINAPI CountEndPaint(HWND w, const PAINTSTRUCT* ps) {
    ledger.dcsLive.erase(ps->hdc);
    return realEndPaint(w, ps);
}

}  // namespace resource_ledger

// Counts from now on what module creates and frees; false when one of the calls isn't
// among its imports.
inline bool InstallResourceLedger(HMODULE module) {
    using namespace resource_ledger;
    ledger = ResourceLedger{};
    return PatchImport(module, "gdi32.dll", "CreatePalette", &CountCreatePalette, &realCreatePalette) &&
           PatchImport(module, "gdi32.dll", "CreateSolidBrush", &CountCreateSolidBrush, &realCreateSolidBrush) &&
           PatchImport(module, "gdi32.dll", "DeleteObject", &CountDeleteObject, &realDeleteObject) &&
           PatchImport(module, "kernel32.dll", "GlobalAlloc", &CountGlobalAlloc, &realGlobalAlloc) &&
           PatchImport(module, "kernel32.dll", "GlobalFree", &CountGlobalFree, &realGlobalFree) &&
           PatchImport(module, "kernel32.dll", "CreateFileA", &CountCreateFileA, &realCreateFileA) &&
           PatchImport(module, "kernel32.dll", "CloseHandle", &CountCloseHandle, &realCloseHandle) &&
           PatchImport(module, "user32.dll", "GetDC", &CountGetDC, &realGetDC) &&
           PatchImport(module, "user32.dll", "ReleaseDC", &CountReleaseDC, &realReleaseDC) &&
           PatchImport(module, "user32.dll", "BeginPaint", &CountBeginPaint, &realBeginPaint) &&
           PatchImport(module, "user32.dll", "EndPaint", &CountEndPaint, &realEndPaint);
}

inline const ResourceLedger& Ledger() { return resource_ledger::ledger; }
