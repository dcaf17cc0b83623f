// The pilot: drives survey pages (or any dialog) of another process from outside, by
// caption and by the texts a user reads, and saves a PNG picture of every page it leaves.
// Every wait is bounded by the step timeout; a failed step ends the run with a message.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pilot/picture_win32.h"
#include "pilot/pilot_script.h"
#include "survey/unique_any.h"

namespace {

// --help prints this to stdout; Usage prints it to stderr after an error message.
const char PILOT_USAGE[] =
    "Usage: pilot [--out DIR] [--timeout SECONDS] SCRIPT\n"
    "Drives dialog pages of any process, found by their caption, through the steps of SCRIPT,\n"
    "and saves a PNG picture of each page in DIR (default: the current folder) just before\n"
    "a step leaves it, or when the script ends on it.\n"
    "\n"
    "Steps, one a line (# starts a comment; an argument is a \"quoted text\" or, unquoted,\n"
    "the rest of the line; labels are compared without their & access-key marks):\n"
    "  caption TEXT         pages to look for have this caption; a final * matches any\n"
    "                       ending (default: Registration for *)\n"
    "  wait [NAME]          wait for the next page; its picture is NAME.png (default page-N)\n"
    "  select \"LABEL\" ENTRY pick ENTRY in the drop-down list that follows the text LABEL\n"
    "  check LABEL          check the box labelled LABEL\n"
    "  clear LABEL          clear the box labelled LABEL\n"
    "  choose LABEL         choose the option button labelled LABEL\n"
    "  next | back | later  press the button with identifier 1, 888 or 2\n"
    "                       (Next >>, << Back, Register Later)\n"
    "  close                close the page from its system menu\n"
    "  show TEXT            wait until a window with the caption shows TEXT somewhere (a\n"
    "                       wizard changes pages inside one window); it becomes the page\n"
    "  press LABEL          press the page's button labelled LABEL (Next >, < Back,\n"
    "                       Install, Finish...), whatever its identifier\n"
    "  key KEYS             type keys to the page, brought to the front, as a person does:\n"
    "                       Tab, Enter, Esc, Space, Up, Down, Left, Right, Home, End, a\n"
    "                       letter or digit, each also as Alt+KEY (key Tab Down Enter Alt+N)\n"
    "A step that needs a page and has none waits for one first. Each step, waits included,\n"
    "ends within the timeout (default 10 s).\n"
    "Exit status: 0 done, 1 a step failed, 2 a bad command line or script.\n";

// The state every step shares: the command-line options, the caption in force, and the page now
// held together with its picture name. page is null when no page is held, and RunStep then waits
// for one before any step that works on a page.
struct PilotRun {
    std::string scriptName;
    std::string outDir;  // full path with its trailing backslash
    DWORD timeoutMs = 10000;
    std::string caption = PILOT_DEFAULT_CAPTION;
    HWND page = nullptr;        // the page the steps work on
    std::string pictureName;    // file name of its picture, without .png
    // Counts the pages WaitForPage has found; the count numbers the default picture names, so the
    // third page found without a name gets PictureName("", 3).
    int pagesSeen = 0;
};

// Always returns false, so a step can end with return Fail(...). The message names the script, the
// step's line and the step as written.
bool Fail(const PilotRun& run, const PilotStep& step, const std::string& message) {
    std::fprintf(stderr, "pilot: %s:%d: %s: %s\n", run.scriptName.c_str(), step.line,
                 DescribeStep(step).c_str(), message.c_str());
    return false;
}

// The 1024-byte buffer cuts longer texts short; a zero or negative count gives an empty string.
std::string WindowText(HWND window) {
    char text[1024];
    int n = GetWindowTextA(window, text, sizeof text);
    return std::string(text, n > 0 ? n : 0);
}

std::string ClassOf(HWND window) {
    char name[64];
    int n = GetClassNameA(window, name, sizeof name);
    return std::string(name, n > 0 ? n : 0);
}

// Class names are compared without regard to case, so "BUTTON" and "Button" both match.
bool IsClass(HWND window, const char* name) {
    return lstrcmpiA(ClassOf(window).c_str(), name) == 0;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A message to a window of another process, answered within the timeout or not at all.
bool SendBounded(const PilotRun& run, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                 LRESULT* result = nullptr) {
    // With SMTO_ABORTIFHUNG a hung target fails at once instead of using up the timeout. On
    // failure *result is left untouched, so callers must start it at a value they can tell apart.
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, run.timeoutMs, &answer))
        return false;
    if (result) *result = static_cast<LRESULT>(answer);
    return true;
}

// --- Pages -------------------------------------------------------------------------

struct PageSearch {
    const std::string* caption;
    HWND exclude;
    HWND found;
    std::vector<std::string>* seen;
};

// Looks only at visible top-level windows. When seen is given, it records every nonempty caption
// for a failure message. The first match other than exclude stops the enumeration.
BOOL CALLBACK FindPageProc(HWND window, LPARAM lParam) {
    PageSearch* search = reinterpret_cast<PageSearch*>(lParam);
    if (!IsWindowVisible(window)) return TRUE;
    std::string text = WindowText(window);
    if (search->seen && !text.empty()) search->seen->push_back(text);
    if (window != search->exclude && CaptionMatches(*search->caption, text)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Returns null when no visible window other than exclude has a matching caption.
HWND FindPage(const std::string& caption, HWND exclude, std::vector<std::string>* seen) {
    PageSearch search{&caption, exclude, nullptr, seen};
    EnumWindows(FindPageProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A page that still exists but is hidden counts as gone, so hiding a page ends a wait just as
// destroying it does.
bool PageGone(HWND page) { return !IsWindow(page) || !IsWindowVisible(page); }

void CloseDroppedLists(const PilotRun& run, HWND page);

// Polls every 50 ms until the timeout. The held page, if it is still shown, is excluded, so a page
// left open by a wait step is not found again. On success it fixes the page and its picture name.
// On timeout it searches once more, only to list the captions of the visible windows in the
// message.
bool WaitForPage(PilotRun& run, const PilotStep& step, const std::string& name) {
    DWORD start = GetTickCount();
    HWND exclude = run.page && !PageGone(run.page) ? run.page : nullptr;
    for (;;) {
        HWND found = FindPage(run.caption, exclude, nullptr);
        if (found) {
            run.page = found;
            run.pictureName = PictureName(name, ++run.pagesSeen);
            // Sent messages are handled in order: once this one is answered, the page has
            // finished opening. A list that opened on focus stays open, as a person sees it.
            SendBounded(run, found, WM_NULL, 0, 0);
            return true;
        }
        // Subtracting unsigned tick counts gives the elapsed time even when the counter wraps
        // round.
        if (GetTickCount() - start >= run.timeoutMs) break;
        Sleep(50);
    }
    std::vector<std::string> seen;
    FindPage(run.caption, exclude, &seen);
    std::string list;
    for (const std::string& s : seen) list += (list.empty() ? "" : ", ") + Quoted(s);
    char within[32];
    // A 10000 ms timeout reads as "10.0 s".
    std::snprintf(within, sizeof within, "%.1f s", run.timeoutMs / 1000.0);
    return Fail(run, step, "no " + std::string(exclude ? "new " : "") + "page captioned " +
                               Quoted(run.caption) + " appeared within " + within +
                               "; windows shown: " + (list.empty() ? "none" : list));
}

// Polls every 20 ms and fails with a message if the page is still shown when the timeout runs out.
bool WaitGone(const PilotRun& run, const PilotStep& step, HWND page) {
    DWORD start = GetTickCount();
    while (!PageGone(page)) {
        if (GetTickCount() - start >= run.timeoutMs)
            return Fail(run, step, "the page is still open after the timeout");
        Sleep(20);
    }
    return true;
}

// --- Controls ----------------------------------------------------------------------

enum ControlKind { CONTROL_CHECKBOX, CONTROL_RADIO, CONTROL_LABEL, CONTROL_LIST };

// The singular names that failure messages use.
const char* KindName(ControlKind kind) {
    switch (kind) {
    case CONTROL_CHECKBOX: return "check box";
    case CONTROL_RADIO: return "option button";
    case CONTROL_LABEL: return "text";
    case CONTROL_LIST: return "drop-down list";
    }
    return "control";
}

// The plural names used where a message lists a page's controls of one kind.
const char* KindPlural(ControlKind kind) {
    switch (kind) {
    case CONTROL_CHECKBOX: return "check boxes";
    case CONTROL_RADIO: return "option buttons";
    case CONTROL_LABEL: return "texts";
    case CONTROL_LIST: return "drop-down lists";
    }
    return "controls";
}

// BS_TYPEMASK keeps the button-type bits of the style. Three-state boxes count as check boxes. For
// Static and ComboBox only the class decides, and the masked style is not used.
bool IsKind(HWND control, ControlKind kind) {
    LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
    switch (kind) {
    case CONTROL_CHECKBOX:
        return IsClass(control, "Button") && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ||
                                              type == BS_3STATE || type == BS_AUTO3STATE);
    case CONTROL_RADIO:
        return IsClass(control, "Button") && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
    case CONTROL_LABEL:
        return IsClass(control, "Static");
    case CONTROL_LIST:
        return IsClass(control, "ComboBox");
    }
    return false;
}

struct ControlSearch {
    ControlKind kind;
    std::vector<HWND> found;
};

// EnumChildWindows also visits children of children, so controls inside a container window are
// collected too.
BOOL CALLBACK CollectControlsProc(HWND control, LPARAM lParam) {
    ControlSearch* search = reinterpret_cast<ControlSearch*>(lParam);
    if (IsKind(control, search->kind)) search->found.push_back(control);
    return TRUE;
}

// The page's controls of one kind, in template (tab) order.
std::vector<HWND> ControlsOf(HWND page, ControlKind kind) {
    // The kind travels with the result vector, so the callback tests and collects in one pass.
    ControlSearch search{kind, {}};
    EnumChildWindows(page, CollectControlsProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The control of that kind whose text, without access-key marks, is label; or null with
// a message that lists the labels the page has.
HWND FindLabelled(HWND page, ControlKind kind, const std::string& label, std::string* message) {
    // Both texts are compared with their access-key marks stripped, and the comparison is exact. A
    // hidden control with the right label is skipped but still listed, so the message can show a
    // label the step could not use.
    std::string list;
    for (HWND control : ControlsOf(page, kind)) {
        std::string text = StripAccessKeys(WindowText(control));
        if (text == StripAccessKeys(label) && IsWindowVisible(control)) return control;
        if (!text.empty()) list += (list.empty() ? "" : ", ") + Quoted(text);
    }
    *message = std::string("no ") + KindName(kind) + " labelled " + Quoted(label) +
               " on this page; its " + KindPlural(kind) + ": " + (list.empty() ? "none" : list);
    return nullptr;
}

// Closes every list of the page that reports itself dropped; a list that does not answer is passed
// over without a failure.
void CloseDroppedLists(const PilotRun& run, HWND page) {
    for (HWND list : ControlsOf(page, CONTROL_LIST)) {
        LRESULT dropped = 0;
        if (SendBounded(run, list, CB_GETDROPPEDSTATE, 0, 0, &dropped) && dropped)
            SendBounded(run, list, CB_SHOWDROPDOWN, FALSE, 0);
    }
}

// Fails when the control is missing, disabled or does not answer. It clicks only when the state
// differs from the one wanted, and BST_INDETERMINATE counts as not checked. Choose passes wanted
// as true, so an option button that is already chosen is left alone.
bool SetBox(PilotRun& run, const PilotStep& step, ControlKind kind, bool wanted) {
    std::string message;
    HWND box = FindLabelled(run.page, kind, step.label, &message);
    if (!box) return Fail(run, step, message);
    if (!IsWindowEnabled(box)) return Fail(run, step, "the " + std::string(KindName(kind)) + " is disabled");
    LRESULT state = 0;
    if (!SendBounded(run, box, BM_GETCHECK, 0, 0, &state))
        return Fail(run, step, "the page does not answer");
    if ((state == BST_CHECKED) != wanted) {
        // A click, as the user's: the button toggles itself and tells the page.
        if (!SendBounded(run, box, BM_CLICK, 0, 0) || !SendBounded(run, box, BM_GETCHECK, 0, 0, &state))
            return Fail(run, step, "the page does not answer");
        // The state is read again after the click: a box that is not automatic changes only if its
        // page sets it, and this check catches a click that changed nothing.
        if ((state == BST_CHECKED) != wanted)
            return Fail(run, step, "the click did not " + std::string(wanted ? "check" : "clear") + " it");
    }
    return true;
}

// One entry of a drop-down list of another process. This is the one place the pilot asks
// for wide text: sent to another process, the ANSI CB_GETLBTEXT comes back from Wine as
// UTF-16 in the caller's buffer, which overruns a buffer sized for the ANSI length. The
// wide text is converted to the ANSI code page the labels and the script use.
bool ListEntry(const PilotRun& run, HWND list, int index, std::string* text) {
    // Asks for the length first and makes a buffer one longer. A negative answer (CB_ERR) fails
    // the entry, just as no answer does.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(list, CB_GETLBTEXTLEN, index, 0, SMTO_ABORTIFHUNG, run.timeoutMs, &length) ||
        static_cast<LRESULT>(length) < 0)
        return false;
    std::vector<wchar_t> wide(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(wide.data()),
                             SMTO_ABORTIFHUNG, run.timeoutMs, &copied) ||
        static_cast<LRESULT>(copied) < 0)
        return false;
    // Limiting copied to length keeps the terminator inside the buffer whatever count comes back.
    wide[copied <= length ? copied : length] = L'\0';
    // The -1 length makes the conversion include the terminator. A failed conversion leaves n at 0
    // and gives an empty entry.
    int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    std::vector<char> ansi(n > 0 ? n : 1, '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, ansi.data(), n, nullptr, nullptr);
    *text = ansi.data();
    return true;
}

// Finds the label, takes the sibling window right after it as its list, and reads the entries
// until one equals the step's entry exactly, with case and & marks kept. Only on failure does the
// list hold every entry, since the loop then runs to the end.
bool SelectEntry(PilotRun& run, const PilotStep& step) {
    std::string message;
    HWND label = FindLabelled(run.page, CONTROL_LABEL, step.label, &message);
    if (!label) return Fail(run, step, message);
    // GW_HWNDNEXT gives the next sibling window, so the label must come directly before its list
    // among the page's controls.
    HWND list = GetWindow(label, GW_HWNDNEXT);
    if (!list || !IsKind(list, CONTROL_LIST))
        return Fail(run, step, "the text " + Quoted(step.label) + " is not followed by a drop-down list");
    LRESULT count = 0;
    if (!SendBounded(run, list, CB_GETCOUNT, 0, 0, &count)) return Fail(run, step, "the page does not answer");
    int index = -1;
    std::string entries;
    for (int i = 0; i < count && index < 0; ++i) {
        std::string entry;
        if (!ListEntry(run, list, i, &entry)) return Fail(run, step, "the page does not answer");
        if (entry == step.entry) index = i;
        entries += (entries.empty() ? "" : ", ") + Quoted(entry);
    }
    if (index < 0)
        return Fail(run, step, "the list has no entry " + Quoted(step.entry) + "; its entries: " + entries);
    // Set the selection and tell the page as a user's choice would; a dropped list is
    // closed first so the pointer's position cannot choose for us.
    LRESULT selected = -1;
    // CBN_SELCHANGE is sent by hand because CB_SETCURSEL by itself does not notify the parent.
    // Reading the selection back catches a page that resets it while handling the notification.
    if (!SendBounded(run, list, CB_SHOWDROPDOWN, FALSE, 0) ||
        !SendBounded(run, list, CB_SETCURSEL, index, 0) ||
        !SendBounded(run, run.page, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list)) ||
        !SendBounded(run, list, CB_GETCURSEL, 0, 0, &selected))
        return Fail(run, step, "the page does not answer");
    if (selected != index) return Fail(run, step, "the list did not keep the selection");
    return true;
}

// --- Pictures ----------------------------------------------------------------------

bool PaintPending(HWND window) {
    // A nonzero result means an update region is still waiting to be painted; FALSE leaves the
    // background unerased.
    RECT r;
    return GetUpdateRect(window, &r, FALSE) != 0;
}

// Stops at the first visible child with painting still to do.
BOOL CALLBACK AnyPaintPendingProc(HWND child, LPARAM lParam) {
    if (IsWindowVisible(child) && PaintPending(child)) {
        *reinterpret_cast<bool*>(lParam) = true;
        return FALSE;
    }
    return TRUE;
}

// Waits until the page and its controls have painted what the steps changed, then gives
// the display a moment to show it.
void LetPagePaint(const PilotRun& run, HWND page) {
    // Each pass first has the page's thread answer WM_NULL, then checks the page and its visible
    // descendants for pending paint. It stops when nothing is pending or the timeout runs out, and
    // a timeout is not a failure: the picture is taken all the same. The last 150 ms leave the
    // display time to show the result.
    DWORD start = GetTickCount();
    for (;;) {
        SendBounded(run, page, WM_NULL, 0, 0);
        bool pending = PaintPending(page);
        if (!pending) EnumChildWindows(page, AnyPaintPendingProc, reinterpret_cast<LPARAM>(&pending));
        if (!pending || GetTickCount() - start >= run.timeoutMs) break;
        Sleep(20);
    }
    Sleep(150);
}

// With no page, a page already gone, or no picture name (a window found by show), there is nothing
// to picture and the step goes on.
bool SavePicture(PilotRun& run, const PilotStep& step) {
    if (!run.page || PageGone(run.page) || run.pictureName.empty()) return true;
    // A list that dropped open on focus is closed first, so it does not cover the page in the
    // picture.
    CloseDroppedLists(run, run.page);
    LetPagePaint(run, run.page);
    // outDir always ends with a backslash, so "page-2" becomes, for example, C:\out\page-2.png.
    std::string path = run.outDir + run.pictureName + ".png";
    std::string error;
    if (!SaveWindowPicture(run.page, path, &error)) return Fail(run, step, error);
    std::printf("pilot: %s -> %s\n", Quoted(WindowText(run.page)).c_str(), path.c_str());
    // Flushed at once, so a program reading the pipe sees each picture as soon as it is written.
    std::fflush(stdout);
    return true;
}

// --- Any window's texts, buttons and keys ----------------------------------------------

struct TextSearch {
    const std::string* text;
    bool buttonsOnly;  // a button labelled exactly text; otherwise any text containing it
    HWND found;
};

// In button mode only a Button whose text equals the search text counts. Otherwise any visible
// child whose text contains it counts, so an empty search text matches the first visible child.
// Both sides are stripped of access-key marks.
BOOL CALLBACK FindTextProc(HWND child, LPARAM lParam) {
    TextSearch* search = reinterpret_cast<TextSearch*>(lParam);
    if (!IsWindowVisible(child)) return TRUE;
    std::string text = StripAccessKeys(WindowText(child));
    bool match = search->buttonsOnly ? IsClass(child, "Button") && text == StripAccessKeys(*search->text)
                                     : text.find(StripAccessKeys(*search->text)) != std::string::npos;
    if (match) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

// Returns the first visible descendant that matches, or null.
HWND FindText(HWND window, const std::string& text, bool buttonsOnly) {
    TextSearch search{&text, buttonsOnly, nullptr};
    EnumChildWindows(window, FindTextProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct ShownSearch {
    const std::string* caption;
    const std::string* text;
    HWND found;
};

// Accepts a visible top-level window only when its caption matches and some visible descendant
// holds the text.
BOOL CALLBACK FindShownProc(HWND window, LPARAM lParam) {
    ShownSearch* search = reinterpret_cast<ShownSearch*>(lParam);
    if (IsWindowVisible(window) && CaptionMatches(*search->caption, WindowText(window)) &&
        FindText(window, *search->text, false)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Polls every 50 ms until a captioned window shows the text, then takes that window as the page.
bool WaitShown(PilotRun& run, const PilotStep& step) {
    DWORD start = GetTickCount();
    for (;;) {
        ShownSearch search{&run.caption, &step.label, nullptr};
        EnumWindows(FindShownProc, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            run.page = search.found;
            // With the name empty, SavePicture skips this window, and a later wait does not
            // picture it either.
            run.pictureName.clear();  // a wizard's own pages are not pictured
            SendBounded(run, search.found, WM_NULL, 0, 0);
            return true;
        }
        if (GetTickCount() - start >= run.timeoutMs) break;
        Sleep(50);
    }
    std::string texts;
    // For the failure message only: the first window with the caption, whether or not it shows the
    // text.
    if (HWND window = FindPage(run.caption, nullptr, nullptr)) {
        // Walks only the direct children, whereas FindText also searches deeper.
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            std::string text = WindowText(child);
            if (IsWindowVisible(child) && !text.empty()) texts += (texts.empty() ? "" : ", ") + Quoted(text);
        }
    }
    return Fail(run, step, "no window captioned " + Quoted(run.caption) + " shows " + Quoted(step.label) +
                               "; its texts: " + (texts.empty() ? "none" : texts));
}

// The Sleep in the loop's step makes each miss wait 50 ms. The loop ends as soon as an enabled
// button is found, or at the timeout. After it, a missing button and a disabled one fail with
// different messages.
bool PressButton(PilotRun& run, const PilotStep& step) {
    // A wizard labels and enables its buttons as a page shows, a moment after the page's
    // own texts appear: the button is waited for as a text is.
    HWND button = nullptr;
    for (DWORD start = GetTickCount();; Sleep(50)) {
        button = FindText(run.page, step.label, true);
        if ((button && IsWindowEnabled(button)) || GetTickCount() - start >= run.timeoutMs) break;
    }
    if (!button) return Fail(run, step, "the page has no button labelled " + Quoted(step.label));
    if (!IsWindowEnabled(button)) return Fail(run, step, "the button is disabled");
    // Posted, not sent: a button may start something modal (a survey) that outlasts any wait.
    PostMessageA(button, BM_CLICK, 0, 0);
    // Success means only that the click was queued; the effect is not waited for.
    return true;
}

// SendInput sends the key to whichever window has the keyboard focus, which is why TypeKeys brings
// the page to the front first.
void KeyEvent(WORD virtualKey, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// Parses the keys before anything is typed, so an unknown key name fails the step without sending
// a single key.
bool TypeKeys(PilotRun& run, const PilotStep& step) {
    std::vector<PilotKey> keys;
    std::string error;
    if (!ParsePilotKeys(step.label, &keys, &error)) return Fail(run, step, error);
    SetForegroundWindow(run.page);
    for (const PilotKey& key : keys) {
        // Alt is held down round the key and released after it, so Alt+N reaches the page as a
        // person's chord would.
        if (key.alt) KeyEvent(VK_MENU, false);
        KeyEvent(static_cast<WORD>(key.virtualKey), false);
        KeyEvent(static_cast<WORD>(key.virtualKey), true);
        if (key.alt) KeyEvent(VK_MENU, true);
        // Each key is handled before the next, as a person's keys would be.
        Sleep(150);
        // Once the page answers WM_NULL it has handled the key. The check is skipped if the key
        // closed the page.
        if (!PageGone(run.page)) SendBounded(run, run.page, WM_NULL, 0, 0);
    }
    return true;
}

// --- Steps -------------------------------------------------------------------------

bool LeavePage(PilotRun& run, const PilotStep& step) {
    // The picture is taken while the page is still shown, before the step makes it go.
    if (!SavePicture(run, step)) return false;
    HWND page = run.page;
    if (step.action == PILOT_CLOSE) {
        // Posted, as the system menu would, so the pilot does not block while the page closes.
        PostMessageA(page, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
        int id = PilotButtonId(step.action);
        // The button is found by its identifier: 1 for next, 888 for back and 2 for later.
        HWND button = GetDlgItem(page, id);
        if (!button || !IsWindowVisible(button))
            return Fail(run, step, "the page has no button " + std::to_string(id));
        if (!IsWindowEnabled(button))
            return Fail(run, step, "the button " + Quoted(StripAccessKeys(WindowText(button))) + " is disabled");
        // The page ends inside the click; it may take a moment to go away after it.
        SendBounded(run, button, BM_CLICK, 0, 0);
    }
    // The click's own answer is not checked; the step succeeds only when the page has gone within
    // the timeout.
    if (!WaitGone(run, step, page)) return false;
    // With no page held, the next step that needs one waits for a new page.
    run.page = nullptr;
    return true;
}

// Caption needs no page. Wait pictures the held page, then waits for the next one, and show
// searches by text. Every other step first waits for a page if none is held. The default branch
// covers next, back, later and close, the remaining actions.
bool RunStep(PilotRun& run, const PilotStep& step) {
    if (step.action == PILOT_CAPTION) {
        run.caption = step.label;
        return true;
    }
    if (step.action == PILOT_WAIT) {
        // A page still open is left as it is; its picture is taken now.
        if (!SavePicture(run, step)) return false;
        return WaitForPage(run, step, step.label);
    }
    if (step.action == PILOT_SHOW) return WaitShown(run, step);
    if ((!run.page || PageGone(run.page)) && !WaitForPage(run, step, "")) return false;
    switch (step.action) {
    case PILOT_SELECT: return SelectEntry(run, step);
    case PILOT_CHECK: return SetBox(run, step, CONTROL_CHECKBOX, true);
    case PILOT_CLEAR: return SetBox(run, step, CONTROL_CHECKBOX, false);
    case PILOT_CHOOSE: return SetBox(run, step, CONTROL_RADIO, true);
    case PILOT_PRESS: return PressButton(run, step);
    case PILOT_KEY: return TypeKeys(run, step);
    default: return LeavePage(run, step);
    }
}

// Scripts are usually written as UTF-8; the pages' texts are in the ANSI code page.
std::string ToAnsi(const std::string& text) {
    // A UTF-8 byte-order mark is dropped before conversion.
    std::string body = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, body.data(), static_cast<int>(body.size()), nullptr, 0);
    // MB_ERR_INVALID_CHARS makes any invalid UTF-8 sequence fail the count, so a script saved in
    // the ANSI code page passes through unchanged. An empty script also takes this path.
    if (n <= 0) return body;  // not UTF-8: take it as ANSI already
    std::vector<wchar_t> wide(n);
    MultiByteToWideChar(CP_UTF8, 0, body.data(), static_cast<int>(body.size()), wide.data(), n);
    // A character with no ANSI form becomes the code page's default character.
    int m = WideCharToMultiByte(CP_ACP, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string ansi(m > 0 ? m : 0, '\0');
    if (m > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), n, &ansi[0], m, nullptr, nullptr);
    return ansi;
}

// The whole script file; false when it cannot be opened.
bool ReadScriptFile(const char* path, std::string* text) {
    // Binary mode passes the bytes to the parser unchanged, CR LF pairs included.
    UniqueStdioFile file(std::fopen(path, "rb"));
    if (!file) return false;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) text->append(buffer, n);
    return true;
}

// Exit status 2, as the usage text says for a bad command line.
int Usage(const char* message) {
    std::fprintf(stderr, "pilot: %s\n%s", message, PILOT_USAGE);
    return 2;
}

}  // namespace

// Reads the options, reads and parses the script, makes the picture folder, starts GDI+, then runs
// the steps in order and pictures the page the script ends on. It exits with 0 when every step
// succeeded, 1 at the first failed step, and 2 before any step runs.
int main(int argc, char** argv) {
    PilotRun run;
    std::string outDir = ".";
    const char* script = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(PILOT_USAGE, stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            outDir = argv[++i];
        } else if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            // atof gives 0 for text that is not a number, which the range check refuses. 2.5
            // seconds becomes 2500 ms, and at most 3600 seconds are taken.
            double seconds = std::atof(argv[++i]);
            if (seconds <= 0 || seconds > 3600) return Usage("--timeout takes a number of seconds");
            run.timeoutMs = static_cast<DWORD>(seconds * 1000);
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return Usage((std::string("unknown option ") + argv[i]).c_str());
        } else if (!script) {
            script = argv[i];
        } else {
            return Usage("one script only");
        }
    }
    if (!script) return Usage("no script given");

    std::string text;
    if (!ReadScriptFile(script, &text)) {
        std::fprintf(stderr, "pilot: cannot read %s\n", script);
        return 2;
    }
    std::vector<PilotStep> steps;
    std::string error;
    if (!ParsePilotScript(ToAnsi(text), &steps, &error)) {
        std::fprintf(stderr, "pilot: %s: %s\n", script, error.c_str());
        return 2;
    }
    run.scriptName = script;

    char full[MAX_PATH];
    // A relative folder is taken against the current directory, and the full path must fit in
    // MAX_PATH.
    DWORD n = GetFullPathNameA(outDir.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full) return Usage("--out names a path that is too long");
    // Only the last folder of the path is created. An existing folder makes this call fail, and
    // the attribute check below decides instead.
    CreateDirectoryA(full, nullptr);
    DWORD attributes = GetFileAttributesA(full);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        std::fprintf(stderr, "pilot: cannot make the folder %s\n", full);
        return 2;
    }
    run.outDir = full;
    if (run.outDir.back() != '\\') run.outDir += '\\';

    // The holder lives until main returns, so GDI+ stays up for every picture and is shut down at
    // the end.
    const UniqueGdiplus gdiplus = StartGdiplus();
    if (!gdiplus) {
        std::fprintf(stderr, "pilot: GDI+ did not start\n");
        return 2;
    }
    for (const PilotStep& step : steps)
        if (!RunStep(run, step)) return 1;
    // The page the script ends on is pictured too.
    PilotStep end{PILOT_WAIT, steps.empty() ? 0 : steps.back().line, "", ""};
    return SavePicture(run, end) ? 0 : 1;
}
