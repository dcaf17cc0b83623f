// The picture strip: reads the "bitmap" settings, holds the picture while a page is open
// and draws it. Placement and word rules live in panel_rules; this file moves values
// between them, the profile file and GDI.
#include "panel_win32.h"

#include <cstdint>

#include "panel/dib.h"
#include "panel/panel_rules.h"
#include "survey/code_page_win32.h"

namespace {

const char SECTION[] = "bitmap";

// A null file reads every key as missing (the profile services would read the system's
// own settings file instead).
int ReadInt(const char* key, const char* file) {
    return file ? static_cast<int>(GetPrivateProfileIntA(SECTION, key, 0, file)) : 0;
}

void ReadText(const char* key, char* value, DWORD size, const char* file) {
    if (file) GetPrivateProfileStringA(SECTION, key, "", value, size, file);
    else if (size > 0) value[0] = '\0';
}

// A relative picture path is taken against the process's current directory; a path whose
// full form would not fit stays as it is.
void MakeFullPath(char (&path)[PANEL_PATH_SIZE]) {
    if (!path[0]) return;
    char full[PANEL_PATH_SIZE];
    DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full) return;
    lstrcpynA(path, full, sizeof path);
}

PanelRect StripRect(HWND dialog, HWND panelWindow) {
    RECT r;
    GetWindowRect(panelWindow, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

void LoadPanelSettings(PanelState* panel, const char* file) {
    // A name the profile services can't take reads as a missing file: every default. So
    // does no name at all, the usual case, without nine reads that can only miss.
    if (!ProfilePathFits(file, AnsiLeadBytes()) || file[0] == '\0') file = nullptr;
    PanelState& p = *panel;
    p.activate = ReadInt("activate", file);
    p.display = ReadInt("display", file);
    ReadText("bitmap file", p.bitmapPath, sizeof p.bitmapPath, file);
    p.fillBackground = ReadInt("fill background", file);
    p.red = ColorComponent(ReadInt("red index", file));
    p.green = ColorComponent(ReadInt("green index", file));
    p.blue = ColorComponent(ReadInt("blue index", file));
    ReadText("vertical", p.vertical, sizeof p.vertical, file);
    ReadText("horizontal", p.horizontal, sizeof p.horizontal, file);
}

void InitPanel(PanelState* panel, const char* settingsFile, HWND panelWindow) {
    PanelState& p = *panel;
    // Whatever the panel held before is freed before it loads anew.
    ReleasePanel(panel);
    LoadPanelSettings(panel, settingsFile);
    p.panelWindow = panelWindow;
    if (panelWindow && PlaceholderShowsPicture(static_cast<uint32_t>(GetWindowLongA(panelWindow, GWL_STYLE))))
        p.display = 0;
    if (!p.activate) return;
    MakeFullPath(p.bitmapPath);
    p.picture = LoadDibFile(p.bitmapPath);
    p.palette.reset(CreateDibPalette(p.picture.value()));
    p.brush.reset(CreateSolidBrush(PanelColor(p.red, p.green, p.blue)));
}

void PaintPanel(const PanelState& p, HWND dialog) {
    if (!p.picture || !p.activate || !p.display || !p.panelWindow) return;
    // Place and size come from the layout the loader read; the header is not read again.
    const PackedDib& picture = p.picture.value();
    const uint8_t* bits = DibBits(picture);
    if (!bits) return;

    // The whole client area is repainted, so a picture larger than the strip is drawn whole.
    InvalidateRect(dialog, nullptr, FALSE);
    UniquePaintDc paint = BeginPaintDc(dialog);
    HDC dc = paint.get();
    if (!dc) return;
    // Only a palette display maps the picture's colours through a palette; elsewhere the
    // transfer takes them from the picture itself, and selecting one is work for nothing.
    HPALETTE palette = GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE ? p.palette.get() : nullptr;
    UniquePaletteSelection selection = SelectPaletteInto(dc, palette);
    if (palette) RealizePalette(dc);
    SetStretchBltMode(dc, COLORONCOLOR);

    PanelRect strip = StripRect(dialog, p.panelWindow);
    if (p.fillBackground && p.brush) {
        RECT r = {strip.left, strip.top, strip.right, strip.bottom};
        FillRect(dc, &r, p.brush.get());
    }
    // A picture stored top-down (negative height) is drawn upright all the same: the
    // transfer takes the row order from the picture's own header.
    int width = DibWidth(picture);
    int height = DibHeight(picture);
    int rows = height < 0 ? -height : height;
    PanelPoint at = PlacePicture(strip, width, rows, HorizontalAlignment(p.horizontal),
                                 VerticalAlignment(p.vertical));
    SetDIBitsToDevice(dc, at.x, at.y, width, rows, 0, 0, 0, rows, bits,
                      reinterpret_cast<const BITMAPINFO*>(picture.bytes), DIB_RGB_COLORS);
}

void ReleasePanel(PanelState* panel) {
    panel->picture.reset();
    panel->palette.reset();
    panel->brush.reset();
}

BOOL RealizePanelPalette(const PanelState& panel, HWND dialog) {
    UINT changed;
    {
        UniqueClientDc window = GetClientDc(dialog);
        if (!window) return FALSE;
        UniquePaletteSelection selection = SelectPaletteInto(window.get(), panel.palette.get());
        changed = RealizePalette(window.get());
    }
    if (changed == 0 || changed == GDI_ERROR) return FALSE;
    InvalidateRect(dialog, nullptr, TRUE);
    return TRUE;
}
