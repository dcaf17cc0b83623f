// Pictures of windows, saved as PNG files through GDI+'s PNG encoder.
#pragma once

#include <windows.h>

#include <string>

#include "survey/unique_any.h"

// GDI+, started: pictures can be saved while its holder lives, and it is shut down when
// the holder goes. The value is GdiplusStartup's token, 0 when GDI+ did not start.
struct GdiplusTraits {
    using Value = ULONG_PTR;
    static Value Invalid() noexcept { return 0; }
    static bool IsValid(Value token) noexcept { return token != 0; }
    static void Release(Value token) noexcept;
    static Value Get(Value token) noexcept { return token; }
};
using UniqueGdiplus = UniqueAny<GdiplusTraits>;

UniqueGdiplus StartGdiplus();

// Copies what the window shows, frame and caption included, from its window DC and writes
// it to path as a PNG. The window may belong to another process: that needs Wine's X11
// driver, as the null driver has no pixels of other processes' windows. On failure returns
// false with a message in error.
bool SaveWindowPicture(HWND window, const std::string& path, std::string* error);
