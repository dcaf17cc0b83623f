// The kinds of Win32 handle this code holds, each one UniqueAny with its release call.
// Holders that need more than the handle to release it (the window a DC came from, the
// object a selection replaced) come with the call that takes them.
#pragma once

#include <windows.h>

#include "survey/unique_any.h"

// Kernel objects (events, threads, processes, jobs): null when empty.
using UniqueHandle = UniqueAny<NullHandleTraits<HANDLE, CloseHandle>>;

// CreateFileA, CreateNamedPipeA and FindFirstFileA give INVALID_HANDLE_VALUE on failure.
template <auto Close>
struct InvalidHandleTraits : NullHandleTraits<HANDLE, Close> {
    static HANDLE Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE value) noexcept { return value != INVALID_HANDLE_VALUE && value != nullptr; }
};
using UniqueFile = UniqueAny<InvalidHandleTraits<CloseHandle>>;
using UniqueFind = UniqueAny<InvalidHandleTraits<FindClose>>;

using UniqueGlobal = UniqueAny<NullHandleTraits<HGLOBAL, GlobalFree>>;
using UniqueLibrary = UniqueAny<NullHandleTraits<HMODULE, FreeLibrary>>;
using UniqueWindow = UniqueAny<NullHandleTraits<HWND, DestroyWindow>>;
using UniqueHook = UniqueAny<NullHandleTraits<HHOOK, UnhookWindowsHookEx>>;
using UniqueDesktop = UniqueAny<NullHandleTraits<HDESK, CloseDesktop>>;

// GDI objects, each its own type so a brush can't be handed where a palette is kept.
using UniqueBrush = UniqueAny<NullHandleTraits<HBRUSH, DeleteObject>>;
using UniquePalette = UniqueAny<NullHandleTraits<HPALETTE, DeleteObject>>;
using UniqueBitmap = UniqueAny<NullHandleTraits<HBITMAP, DeleteObject>>;
using UniqueMemoryDc = UniqueAny<NullHandleTraits<HDC, DeleteDC>>;

// A handle kept with the one other value its release needs: a DC with the window it came
// from, or the object a selection replaced with the DC it goes back into. It holds
// something while the handle is not null. KIND keeps kinds of the same shape apart.
template <typename Handle, typename With, void (*Free)(Handle, With), int KIND = 0>
struct PairedHandleTraits {
    struct Value {
        Handle handle;
        With with;
    };
    static Value Invalid() noexcept { return {}; }
    static bool IsValid(const Value& value) noexcept { return value.handle != nullptr; }
    static void Release(const Value& value) noexcept { Free(value.handle, value.with); }
    static Handle Get(const Value& value) noexcept { return value.handle; }
};

// A window's DC goes back to the window it came from.
inline void ReleaseWindowDc(HDC dc, HWND window) { ReleaseDC(window, dc); }
enum { DC_CLIENT, DC_WHOLE_WINDOW };
using UniqueClientDc = UniqueAny<PairedHandleTraits<HDC, HWND, ReleaseWindowDc, DC_CLIENT>>;
using UniqueWindowDc = UniqueAny<PairedHandleTraits<HDC, HWND, ReleaseWindowDc, DC_WHOLE_WINDOW>>;

// GetDC: the client area.
inline UniqueClientDc GetClientDc(HWND window) { return UniqueClientDc({GetDC(window), window}); }
// GetWindowDC: the whole window, frame too.
inline UniqueWindowDc GetWholeWindowDc(HWND window) { return UniqueWindowDc({GetWindowDC(window), window}); }

// BeginPaint is always ended, as the paint rules ask, even when it gave no DC.
struct PaintDcValue {
    HWND window;
    PAINTSTRUCT paint;
};
struct PaintDcTraits {
    using Value = PaintDcValue;
    static Value Invalid() noexcept { return {}; }
    static bool IsValid(const Value& value) noexcept { return value.window != nullptr; }
    static void Release(const Value& value) noexcept { EndPaint(value.window, &value.paint); }
    static HDC Get(const Value& value) noexcept { return value.paint.hdc; }
};
using UniquePaintDc = UniqueAny<PaintDcTraits>;

inline UniquePaintDc BeginPaintDc(HWND window) {
    PaintDcValue value{window, {}};
    BeginPaint(window, &value.paint);
    return UniquePaintDc(value);
}

// An object selected into a DC; the one it replaced is selected back on release, so the
// object can be deleted afterwards. get() is the object replaced.
inline void SelectBack(HGDIOBJ previous, HDC dc) { SelectObject(dc, previous); }
using UniqueSelection = UniqueAny<PairedHandleTraits<HGDIOBJ, HDC, SelectBack>>;

inline UniqueSelection SelectInto(HDC dc, HGDIOBJ object) {
    HGDIOBJ previous = dc && object ? SelectObject(dc, object) : nullptr;
    return UniqueSelection({previous == HGDI_ERROR ? nullptr : previous, dc});
}

// A palette selected into a DC as the foreground palette; on release the previous one goes
// back as a background palette and is realized, so the palette is never left selected when
// its owner deletes it.
inline void SelectPaletteBack(HPALETTE previous, HDC dc) {
    SelectPalette(dc, previous, TRUE);
    RealizePalette(dc);
}
using UniquePaletteSelection = UniqueAny<PairedHandleTraits<HPALETTE, HDC, SelectPaletteBack>>;

inline UniquePaletteSelection SelectPaletteInto(HDC dc, HPALETTE palette) {
    return UniquePaletteSelection({dc && palette ? SelectPalette(dc, palette, FALSE) : nullptr, dc});
}

// Memory reserved and committed by VirtualAlloc, given back whole.
inline void ReleaseVirtualMemory(void* base) { VirtualFree(base, 0, MEM_RELEASE); }
using UniqueVirtualMemory = UniqueAny<NullHandleTraits<void*, ReleaseVirtualMemory>>;

// A handler added by AddVectoredExceptionHandler, removed again.
using UniqueExceptionHandler = UniqueAny<NullHandleTraits<void*, RemoveVectoredExceptionHandler>>;

// A font made for one paint; select it with SelectInto, so it is deselected before it goes.
using UniqueFont = UniqueAny<NullHandleTraits<HFONT, DeleteObject>>;
