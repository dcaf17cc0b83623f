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

// A window's DC goes back to the window it came from.
struct WindowDcValue {
    HWND window;
    HDC dc;
};
struct ClientDcTraits {
    using Value = WindowDcValue;
    static Value Invalid() noexcept { return {nullptr, nullptr}; }
    static bool IsValid(const Value& value) noexcept { return value.dc != nullptr; }
    static void Release(const Value& value) noexcept { ReleaseDC(value.window, value.dc); }
    static HDC Get(const Value& value) noexcept { return value.dc; }
};
struct WindowDcTraits : ClientDcTraits {};
using UniqueClientDc = UniqueAny<ClientDcTraits>;  // GetDC: the client area
using UniqueWindowDc = UniqueAny<WindowDcTraits>;  // GetWindowDC: the whole window, frame too

inline UniqueClientDc GetClientDc(HWND window) { return UniqueClientDc({window, GetDC(window)}); }
inline UniqueWindowDc GetWholeWindowDc(HWND window) { return UniqueWindowDc({window, GetWindowDC(window)}); }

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
// object can be deleted afterwards.
struct SelectionValue {
    HDC dc;
    HGDIOBJ previous;
};
struct SelectionTraits {
    using Value = SelectionValue;
    static Value Invalid() noexcept { return {nullptr, nullptr}; }
    static bool IsValid(const Value& value) noexcept {
        return value.previous != nullptr && value.previous != HGDI_ERROR;
    }
    static void Release(const Value& value) noexcept { SelectObject(value.dc, value.previous); }
    static HDC Get(const Value& value) noexcept { return value.dc; }
};
using UniqueSelection = UniqueAny<SelectionTraits>;

inline UniqueSelection SelectInto(HDC dc, HGDIOBJ object) {
    return UniqueSelection({dc, dc && object ? SelectObject(dc, object) : nullptr});
}

// A palette selected into a DC as the foreground palette; on release the previous one goes
// back as a background palette and is realized, so the palette is never left selected when
// its owner deletes it.
struct PaletteSelectionValue {
    HDC dc;
    HPALETTE previous;
};
struct PaletteSelectionTraits {
    using Value = PaletteSelectionValue;
    static Value Invalid() noexcept { return {nullptr, nullptr}; }
    static bool IsValid(const Value& value) noexcept { return value.previous != nullptr; }
    static void Release(const Value& value) noexcept {
        SelectPalette(value.dc, value.previous, TRUE);
        RealizePalette(value.dc);
    }
    static HDC Get(const Value& value) noexcept { return value.dc; }
};
using UniquePaletteSelection = UniqueAny<PaletteSelectionTraits>;

inline UniquePaletteSelection SelectPaletteInto(HDC dc, HPALETTE palette) {
    return UniquePaletteSelection({dc, dc && palette ? SelectPalette(dc, palette, FALSE) : nullptr});
}

// Memory reserved and committed by VirtualAlloc, given back whole.
inline void ReleaseVirtualMemory(void* base) { VirtualFree(base, 0, MEM_RELEASE); }
using UniqueVirtualMemory = UniqueAny<NullHandleTraits<void*, ReleaseVirtualMemory>>;

// A handler added by AddVectoredExceptionHandler, removed again.
using UniqueExceptionHandler = UniqueAny<NullHandleTraits<void*, RemoveVectoredExceptionHandler>>;

// A font made for one paint; select it with SelectInto, so it is deselected before it goes.
using UniqueFont = UniqueAny<NullHandleTraits<HFONT, DeleteObject>>;
