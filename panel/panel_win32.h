// The picture strip at the left of every page: its settings from the host's panel settings
// file, the picture, palette and brush a page holds while it is open, and its painting.
// Each page keeps its own PanelState for as long as it is open.
#pragma once

#include <windows.h>

#include <cstdint>

#include "panel/dib_win32.h"
#include "survey/handles_win32.h"
#include "survey/host_block.h"

// Room for a picture path of the 259 characters the platform takes, each of them two bytes
// in a double-byte code page, and the terminator.
constexpr int PANEL_PATH_SIZE = 2 * PROFILE_PATH_MAX_CHARS + 1;
constexpr int PANEL_WORD_SIZE = 32;

// One page's strip: filled when the page opens; what it loaded is freed when the page is
// destroyed (ReleasePanel), and by the holders on any other way out.
struct PanelState {
    int activate = 0;
    int display = 0;
    HWND panelWindow = nullptr;
    UniqueDib picture;  // global memory, with the layout read when it was loaded
    UniquePalette palette;
    UniqueBrush brush;
    int fillBackground = 0;
    uint8_t red = 0, green = 0, blue = 0;
    char vertical[PANEL_WORD_SIZE] = {};
    char horizontal[PANEL_WORD_SIZE] = {};
    char bitmapPath[PANEL_PATH_SIZE] = {};
};

// Reads the nine keys of the "bitmap" section; a missing file or key gives the defaults.
void LoadPanelSettings(PanelState* panel, const char* file);

// When a page opens: settings, and with "activate" set the picture, its palette and the
// fill brush. panelWindow is the page's placeholder control, or null.
void InitPanel(PanelState* panel, const char* settingsFile, HWND panelWindow);

// WM_PAINT: draws the picture over the strip when it is loaded and to be displayed.
void PaintPanel(const PanelState& panel, HWND dialog);

// WM_DESTROY: frees what InitPanel created.
void ReleasePanel(PanelState* panel);

// WM_QUERYNEWPALETTE and a WM_PALETTECHANGED from another window: TRUE when realizing the
// picture's palette changed the system palette and the page was invalidated.
BOOL RealizePanelPalette(const PanelState& panel, HWND dialog);
