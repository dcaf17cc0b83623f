// The page runner and the dialog procedure shared by the three survey pages.
#pragma once

#include <windows.h>

#include <cstdint>

#include "panel/panel_win32.h"

struct HostBlock;
struct Question;

// What a page is handed as its creation parameter; lives in ShowPage's frame. The page
// marks when it opened and when it ended itself, so that a page the message loop ended
// (WM_QUIT) is told from one the user left. Its picture strip lives here too, so whatever
// the strip loaded goes with the frame at the latest.
struct PageContext {
    Question* questions;
    const HostBlock* host;
    bool opened = false;
    bool endedByPage = false;
    PanelState panel;
};

// Runs page 1, 2 or 3 modally, owned by parent (none when parent is null), and returns what
// the page ended with: its button's command, -1 when it cannot be created, 0 when parent is
// no window, Register Later's result when the message loop ended it (WM_QUIT, left queued).
int32_t ShowPage(int page, void* parent, int32_t direction, const HostBlock* host);

INT_PTR CALLBACK PageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Replaces "%1" in the dialog's caption with title; an empty caption when that fails.
void FormatCaption(HWND dialog, const char* title);
