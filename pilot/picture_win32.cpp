// Window pictures as PNG: BitBlt from the window DC into a DIB section, then GDI+'s PNG
// encoder (PrintWindow would give only the background of a dialog).
#include "pilot/picture_win32.h"

#include <gdiplus.h>

#include <vector>

#include "survey/handles_win32.h"

namespace {

// GDI+'s built-in PNG encoder.
const CLSID PNG_ENCODER = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// A GDI+ bitmap, disposed of when its holder goes.
void DisposeImage(Gdiplus::GpBitmap* bitmap) { Gdiplus::DllExports::GdipDisposeImage(bitmap); }
using UniqueGdipBitmap = UniqueAny<NullHandleTraits<Gdiplus::GpBitmap*, DisposeImage>>;

// Converts through the ANSI code page in two calls: the first, with -1 as the length, asks for the
// size including the terminator, and the second fills the buffer. When conversion fails n is 0,
// and the one-character buffer of L'\0' yields an empty string. The string is built from data(),
// so it ends at the first null.
std::wstring Widen(const std::string& text) {
    int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> wide(n > 0 ? n : 1, L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), n);
    return std::wstring(wide.data());
}

}  // namespace

// Ends GDI+ with the token StartGdiplus got; the holder passes only a nonzero token here, as
// IsValid requires.
void GdiplusTraits::Release(ULONG_PTR token) noexcept { Gdiplus::GdiplusShutdown(token); }

// When startup fails this returns an empty holder (token 0), so a caller must test it before
// saving any picture; main does this once for the whole run.
UniqueGdiplus StartGdiplus() {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return UniqueGdiplus();
    return UniqueGdiplus(token);
}

// Takes the window rectangle for the size, frame included, and copies the whole-window DC into a
// 24-bit DIB section selected into a memory DC. That bitmap is then handed to GDI+ and saved with
// the PNG encoder. Each failure sets *error and returns false, and the holders free the DCs and
// bitmaps on every path.
bool SaveWindowPicture(HWND window, const std::string& path, std::string* error) {
    RECT r;
    // An empty rectangle, with a width or height of 0 or less, could make no bitmap, so it is
    // refused before any DC is taken.
    if (!GetWindowRect(window, &r) || r.right <= r.left || r.bottom <= r.top) {
        *error = "the page has no size to take a picture of";
        return false;
    }
    int width = r.right - r.left, height = r.bottom - r.top;

    UniqueWindowDc source = GetWholeWindowDc(window);
    if (!source) {
        *error = "no device context for the page";
        return false;
    }
    UniqueMemoryDc memory(CreateCompatibleDC(source.get()));
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // The pixels are not read through bits; GDI+ reaches them through the HBITMAP below.
    UniqueBitmap dib(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !dib) {
        *error = "cannot make a bitmap of the page's size";
        return false;
    }
    {
        // The selection lasts only for this block, so the bitmap is out of the memory DC before
        // GDI+ reads it through its handle.
        UniqueSelection select = SelectInto(memory.get(), dib.get());
        if (!BitBlt(memory.get(), 0, 0, width, height, source.get(), 0, 0, SRCCOPY)) {
            *error = "cannot copy the page's pixels (error " + std::to_string(GetLastError()) +
                     "; a window of another process needs Wine's X11 driver)";
            return false;
        }
    }

    Gdiplus::GpBitmap* bitmap = nullptr;
    // The palette is null because the 24-bit picture has no colour table.
    Gdiplus::GpStatus made = Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP(dib.get(), nullptr, &bitmap);
    UniqueGdipBitmap image(bitmap);
    if (made != Gdiplus::Ok) {
        *error = "GDI+ cannot take the bitmap";
        return false;
    }
    Gdiplus::GpStatus status =
        Gdiplus::DllExports::GdipSaveImageToFile(image.get(), Widen(path).c_str(), &PNG_ENCODER, nullptr);
    if (status != Gdiplus::Ok) {
        *error = "GDI+ cannot write " + path + " (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}
