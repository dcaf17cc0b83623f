// The survey's pages as survey.dll carries them: each template built into a live dialog
// and compared control by control, the templates' headers, the string table, and the
// question tables checked against the controls they name.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "content/page_tables.h"
#include "content/resource.h"
#include "harness/survey_dll_win32.h"
#include "survey/handles_win32.h"

namespace {

std::string ClassOf(HWND window) {
    // Filled in advance so that a call that writes nothing returns "(marker)", which then fails
    // the class comparison instead of reading stale bytes. 64 bytes is ample for the three class
    // names compared ("Button", "Static", "ComboBox").
    char name[64] = "(marker)";
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window) {
    // Same idea as ClassOf. 512 bytes holds the longest label on the pages, so no compared text is
    // cut short by GetWindowTextA.
    char text[512] = "(marker)";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// A child's window rectangle in its dialog's client coordinates.
RECT RectInDialog(HWND dialog, HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    // GetWindowRect gives screen coordinates. The RECT is mapped as two POINTs (left/top and
    // right/bottom) from the desktop into the dialog's client area.
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Where the dialog manager puts a control: origin and size are each converted from
// dialog units on their own, so right and bottom are origin + size in pixels.
RECT ExpectedRect(HWND dialog, int x, int y, int cx, int cy) {
    // Converting x + cx in one go can round differently. For example, with a vertical base unit of
    // 13 pixels, y 143 and cy 10 become 232 and 16, a bottom of 248. The combined 153 units would
    // round to 249.
    RECT origin = {x, y, x, y};
    RECT size = {0, 0, cx, cy};
    MapDialogRect(dialog, &origin);
    MapDialogRect(dialog, &size);
    return {origin.left, origin.top, origin.left + size.right, origin.top + size.bottom};
}

std::string Show(const RECT& r) {
    // Puts all four numbers in one text, so a failed EXPECT_EQ prints the whole rectangle.
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom);
}

// The full template styles of each kind of control on the pages.
constexpr DWORD LABEL = WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP;
constexpr DWORD LIST = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD FRAME = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD CHECK = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX;
constexpr DWORD OPTION = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
// BS_DEFPUSHBUTTON makes Next the default button. Pressing Enter therefore ends a page with IDOK.
constexpr DWORD NEXT = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD PUSH = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP;
// No WS_VISIBLE: the panel exists in every page but is created hidden. Rows add WS_GROUP or
// WS_TABSTOP to these base styles per control where the template sets them.
constexpr DWORD PANEL = WS_CHILD | SS_BLACKFRAME | SS_CENTERIMAGE;  // hidden
// Bits compared on the live controls: the control's own style word (type, BS_*, CBS_*,
// SS_*) and the window bits the templates set or must leave clear.
constexpr DWORD STYLE_MASK = 0xFFFF | WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP |
                             WS_GROUP | WS_VSCROLL | WS_HSCROLL | WS_BORDER;

// An unlabelled control's identifier as the dialog manager reports it: -1 in a 16-bit
// field of a plain template, a full -1 in an extended one.
constexpr int STATIC_PLAIN = 0xFFFF;
// ReadTemplate reads a plain template's identifier as an unsigned WORD (65535) and an extended one
// as a DWORD cast to int (-1). The live GetDlgCtrlID agrees with each in turn.
constexpr int STATIC_EX = -1;

// Marks a label that is one of the invented product names: not empty, and no two alike.
const char* const PRODUCT = "(a product name)";

// One row per control, in the template's item order. The test walks these rows, the stored items
// and the live child windows side by side by index.
struct ControlRow {
    int id;
    const char* cls;
    DWORD style;
    DWORD exStyle;
    // The list cy is compared against the template but not against the live window, where only the
    // closed height shows.
    int x, y, cx, cy;  // dialog units; for a list, cy is its dropped-down height
    const char* text;  // nullptr: not compared (a list's text is its selection)
};

// Page 1 is the extended template, so its unlabelled controls use STATIC_EX. Only this page's
// panel carries WS_EX_TRANSPARENT.
const ControlRow Page1Controls[] = {
    {STATIC_EX, "Static", LABEL, 0, 107, 7, 266, 8, "&Where did you purchase this product?"},
    {IDC_PURCHASE_PLACE, "ComboBox", LIST, 0, 107, 17, 266, 72, nullptr},
    {STATIC_EX, "Static", LABEL, 0, 107, 39, 237, 8, "W&hat is your primary use for this product?"},
    {IDC_PRIMARY_USE, "ComboBox", LIST, 0, 107, 49, 266, 57, nullptr},
    {STATIC_EX, "Static", LABEL, 0, 107, 71, 266, 8, "&Do you purchase software for kids?"},
    {IDC_KIDS_SOFTWARE, "ComboBox", LIST, 0, 107, 81, 266, 44, nullptr},
    {STATIC_EX, "Button", FRAME | WS_GROUP, 0, 107, 103, 266, 105,
     "Wh&ich of the following peripherals do you use with your computer?"},
    {IDC_PERIPH_3D_ACCEL, "Button", CHECK | WS_TABSTOP, 0, 114, 113, 252, 10, "3D Graphics Accelerator"},
    {IDC_PERIPH_EXT_STORAGE, "Button", CHECK, 0, 114, 123, 252, 10, "External Storage Device (e.g., Jaz, Zip)"},
    {IDC_PERIPH_BW_LASER, "Button", CHECK, 0, 114, 133, 252, 10, "Black and White Laserjet Printer"},
    {IDC_PERIPH_BW_INKJET, "Button", CHECK, 0, 114, 143, 252, 10, "Black and White Inkjet Printer"},
    {IDC_PERIPH_COLOR_LASER, "Button", CHECK, 0, 114, 153, 120, 10, "Color Laserjet Printer"},
    {IDC_PERIPH_COLOR_INKJET, "Button", CHECK, 0, 114, 163, 120, 10, "Color Inkjet Printer"},
    {IDC_PERIPH_JOYSTICK, "Button", CHECK, 0, 114, 173, 120, 10, "Joystick"},
    {IDC_PERIPH_VIDEO_CAMERA, "Button", CHECK, 0, 114, 183, 120, 10, "QuickCam or Video Camera"},
    {IDC_PERIPH_DIGITAL_CAMERA, "Button", CHECK, 0, 114, 193, 120, 10, "Digital Camera"},
    {IDC_PERIPH_DVD, "Button", CHECK, 0, 246, 153, 120, 10, "DVD"},
    {IDC_PERIPH_ISDN, "Button", CHECK, 0, 246, 163, 120, 10, "ISDN"},
    {IDC_PERIPH_PEN_TABLET, "Button", CHECK, 0, 246, 173, 120, 10, "Pen Tablet"},
    {IDC_PERIPH_SCANNER, "Button", CHECK, 0, 246, 183, 120, 10, "Scanner"},
    {IDC_PERIPH_DONT_KNOW, "Button", CHECK, 0, 246, 193, 120, 10, "I don't know"},
    {IDOK, "Button", NEXT, 0, 323, 218, 50, 14, "&Next >>"},
    {ID_BACK, "Button", PUSH, 0, 248, 218, 50, 14, "<< &Back"},
    {IDCANCEL, "Button", PUSH, 0, 107, 218, 60, 14, "&Register Later"},
    {IDC_PANEL, "Static", PANEL, WS_EX_TRANSPARENT, 7, 7, 93, 225, ""},
};

// Order is template order, not layout order. The trademark label comes last even though it sits at
// y 137 inside the first frame. Each frame opens a group, and only the first check box after it
// has WS_TABSTOP.
const ControlRow Page2Controls[] = {
    {STATIC_PLAIN, "Button", FRAME | WS_GROUP, 0, 107, 7, 266, 155,
     "&Home Publishing Software Products (please check all that you own)."},
    {IDC_PRODUCT_PRINT_STUDIO, "Button", CHECK | WS_TABSTOP, 0, 114, 17, 252, 10, PRODUCT},
    {IDC_PRODUCT_CARD_DESIGNER, "Button", CHECK, 0, 114, 27, 252, 10, PRODUCT},
    {IDC_PRODUCT_HOME_PUBLISHER, "Button", CHECK, 0, 114, 37, 252, 10, PRODUCT},
    {IDC_PRODUCT_BANNERS, "Button", CHECK, 0, 114, 47, 120, 10, PRODUCT},
    {IDC_PRODUCT_BROCHURE_KIT, "Button", CHECK, 0, 114, 57, 120, 10, PRODUCT},
    {IDC_PRODUCT_HOME_PRESS, "Button", CHECK, 0, 114, 67, 120, 10, PRODUCT},
    {IDC_PRODUCT_NEWSLETTERS, "Button", CHECK, 0, 114, 77, 120, 10, PRODUCT},
    {IDC_PRODUCT_LABELS, "Button", CHECK, 0, 114, 87, 120, 10, PRODUCT},
    {IDC_PRODUCT_CRAFTS, "Button", CHECK, 0, 114, 97, 120, 10, PRODUCT},
    {IDC_PRODUCT_SCRAPBOOK, "Button", CHECK, 0, 114, 107, 120, 10, PRODUCT},
    {IDC_PRODUCT_PHOTO_PRINT, "Button", CHECK, 0, 114, 117, 120, 10, PRODUCT},
    {IDC_PRODUCT_INVITATIONS, "Button", CHECK, 0, 246, 47, 120, 10, PRODUCT},
    {IDC_PRODUCT_POSTERS, "Button", CHECK, 0, 246, 57, 120, 10, PRODUCT},
    {IDC_PRODUCT_CALENDARS, "Button", CHECK, 0, 246, 67, 120, 10, PRODUCT},
    {IDC_PRODUCT_STATIONERY, "Button", CHECK, 0, 246, 77, 120, 10, PRODUCT},
    {IDC_PRODUCT_SIGNS, "Button", CHECK, 0, 246, 87, 120, 10, PRODUCT},
    {IDC_PRODUCT_FAMILY_ALBUM, "Button", CHECK, 0, 246, 97, 120, 10, PRODUCT},
    {IDC_PRODUCT_CARD_SHOP, "Button", CHECK, 0, 246, 107, 120, 10, PRODUCT},
    {IDC_PRODUCT_SIGNS_DELUXE, "Button", CHECK, 0, 246, 117, 120, 10, PRODUCT},
    {STATIC_PLAIN, "Button", FRAME | WS_GROUP, 0, 107, 167, 266, 45, "&Which features do you use the most?"},
    {IDC_FEATURE_GREETING_CARDS, "Button", CHECK | WS_TABSTOP, 0, 114, 177, 79, 10, "Greeting Cards"},
    {IDC_FEATURE_BANNERS, "Button", CHECK, 0, 114, 187, 79, 10, "Banners"},
    {IDC_FEATURE_BROCHURES, "Button", CHECK, 0, 114, 197, 79, 10, "Brochures"},
    {IDC_FEATURE_EMAIL_GREETINGS, "Button", CHECK, 0, 198, 177, 79, 10, "Email Greetings"},
    {IDC_FEATURE_NEWSLETTERS, "Button", CHECK, 0, 198, 187, 79, 10, "Newsletters"},
    {IDC_FEATURE_WEB_PAGES, "Button", CHECK, 0, 198, 197, 79, 10, "Web Page Creation"},
    {IDC_FEATURE_PHOTO_EDITING, "Button", CHECK, 0, 287, 177, 79, 10, "Photo Editing"},
    {IDC_FEATURE_GRAPHICS, "Button", CHECK, 0, 287, 187, 79, 10, "Graphics"},
    {IDOK, "Button", NEXT, 0, 323, 218, 50, 14, "&Next >>"},
    {ID_BACK, "Button", PUSH, 0, 248, 218, 50, 14, "<< &Back"},
    {IDCANCEL, "Button", PUSH, 0, 114, 218, 60, 14, "&Register Later"},
    {IDC_PANEL, "Static", PANEL, 0, 7, 7, 93, 225, ""},
    {STATIC_PLAIN, "Static", LABEL, 0, 114, 137, 252, 16,
     "All company and/or product names are trademarks and/or registered trademarks of "
     "their respective manufacturers."},
};

// Neither frame here has WS_GROUP. The Yes option does, so Yes and No start their own radio group
// for the auto radio buttons.
const ControlRow Page3Controls[] = {
    {STATIC_PLAIN, "Button", FRAME, 0, 107, 7, 266, 92, "Yan&drel Products"},
    {IDC_INTEREST_GAMES, "Button", CHECK | WS_TABSTOP, 0, 114, 48, 120, 10, "Entertainment/Games"},
    {IDC_INTEREST_PRINTING, "Button", CHECK, 0, 114, 58, 120, 10, "Printing/Publishing"},
    {IDC_INTEREST_GENEALOGY, "Button", CHECK, 0, 114, 68, 120, 10, "Genealogy/Family History"},
    {IDC_INTEREST_CHILDREN, "Button", CHECK, 0, 114, 78, 130, 10, "Children's Education/Entertainment"},
    {IDC_INTEREST_HOME_DESIGN, "Button", CHECK, 0, 246, 48, 120, 10, "Home Improvement/design"},
    {IDC_INTEREST_COOKING, "Button", CHECK, 0, 246, 58, 120, 10, "Cooking/Entertaining at home"},
    {STATIC_PLAIN, "Button", FRAME, 0, 107, 108, 266, 62, "&Other Valuable Products"},
    {IDC_SHARE_YES, "Button", OPTION | WS_GROUP, 0, 196, 152, 55, 10, "Yes"},
    {IDC_SHARE_NO, "Button", OPTION, 0, 256, 152, 55, 10, "No"},
    {IDOK, "Button", NEXT, 0, 323, 218, 50, 14, "&Next >>"},
    {ID_BACK, "Button", PUSH, 0, 248, 218, 50, 14, "<< &Back"},
    {IDCANCEL, "Button", PUSH, 0, 114, 218, 60, 14, "&Register Later"},
    {IDC_PANEL, "Static", PANEL, 0, 7, 7, 93, 225, ""},
    {STATIC_PLAIN, "Static", LABEL, 0, 114, 17, 252, 24,
     "Yandrel produces a variety of software titles that may be of interest to you. Please "
     "indicate below those subjects about which you'd like to receive more product "
     "information:"},
    {STATIC_PLAIN, "Static", LABEL, 0, 114, 118, 252, 24,
     "From time to time we share information about our consumers with companies that we "
     "feel offer products and services that would be of value to you. Would you like to "
     "participate?"},
};

// Ties a page's dialog resource to its expected controls and to its question table from
// page_tables.h. count comes from std::size, so it follows the array length.
struct PageRow {
    const char* name;
    int id;
    const ControlRow* controls;
    size_t count;
    const Question* questions;
};

const PageRow PageRows[] = {
    {"page 1", IDD_PAGE1, Page1Controls, std::size(Page1Controls), Page1Questions},
    {"page 2", IDD_PAGE2, Page2Controls, std::size(Page2Controls), Page2Questions},
    {"page 3", IDD_PAGE3, Page3Controls, std::size(Page3Controls), Page3Questions},
};

// The only language the tests accept for every dialog and both string blocks.
constexpr WORD US_ENGLISH = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
// DS_SETFONT is the bit that makes ReadTemplate expect a point size and face name after the
// caption.
constexpr DWORD PAGE_STYLE =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_MODALFRAME | DS_SETFONT;

// A dialog template as the DLL stores it: the header and every control record.
struct TemplateItem {
    int id;
    std::string cls;
    DWORD style, exStyle;
    int x, y, cx, cy;
    std::string text;
};

struct DialogTemplate {
    // found stays false and everything else keeps these defaults when the resource is missing.
    // weight, italic and charset stay -1 unless an extended template carries a font.
    bool found = false;
    bool extended = false;
    DWORD style = 0, exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    bool menu = true, dialogClass = true;
    std::string caption;
    int pointSize = 0, weight = -1, italic = -1, charset = -1;
    std::string face;
    std::vector<TemplateItem> items;
};

// Reads the little-endian words of a template, aligning as the format asks.
struct TemplateReader {
    // Alignment is measured from start, the resource's first byte, not from the address.
    const BYTE* start;
    const WORD* w;

    WORD Word() { return *w++; }
    // Low word first, as the template stores a DWORD.
    DWORD Dword() { DWORD v = w[0] | (static_cast<DWORD>(w[1]) << 16); w += 2; return v; }
    // Signed, because coordinates can be negative: the page header's y is -19.
    short Short() { return static_cast<short>(*w++); }
    void AlignDword() {
        while ((reinterpret_cast<const BYTE*>(w) - start) % 4) ++w;
    }
    std::string String() {
        // Reads a NUL-ended UTF-16 string and converts it to code page 1252, so "®" arrives as one
        // byte like LoadStringA's output.
        const WORD* begin = w;
        while (*w) ++w;
        int length = static_cast<int>(w - begin);
        // Steps past the NUL so the next field is read from the right place.
        ++w;
        // The length is passed explicitly, so nothing is NUL-terminated in the output. n counts
        // only the bytes written, and a failed conversion gives 0, hence an empty string.
        std::string s(length * 2 + 1, '\0');
        int n = WideCharToMultiByte(1252, 0, reinterpret_cast<const wchar_t*>(begin), length,
                                    &s[0], static_cast<int>(s.size()), nullptr, nullptr);
        s.resize(n);
        return s;
    }
    // A class or title: a string, or 0xFFFF and an ordinal (the predefined classes).
    std::string NameOrOrdinal() {
        if (*w != 0xFFFF) return String();
        ++w;
        // 0x80, 0x82 and 0x85 are the predefined Button, Static and ComboBox classes. Any other
        // ordinal becomes "(ordinal)", which matches no row and so fails.
        switch (Word()) {
            case 0x80: return "Button";
            case 0x82: return "Static";
            case 0x85: return "ComboBox";
            default: return "(ordinal)";
        }
    }
};

DialogTemplate ReadTemplate(HMODULE dll, int id, WORD language) {
    DialogTemplate t;
    // FindResourceExA looks up this exact language, so a template present only in another language
    // reads as not found.
    HRSRC found = FindResourceExA(dll, RT_DIALOG, MAKEINTRESOURCEA(id), language);
    const BYTE* data = found ? static_cast<const BYTE*>(LockResource(LoadResource(dll, found)))
                             : nullptr;
    if (!data) return t;
    t.found = true;
    TemplateReader r{data, reinterpret_cast<const WORD*>(data)};
    // A DLGTEMPLATEEX begins with version 1 and signature 0xFFFF. A plain DLGTEMPLATE begins with
    // its style.
    t.extended = r.w[0] == 1 && r.w[1] == 0xFFFF;  // dlgVer 1, signature 0xFFFF
    if (t.extended) {
        // Extended header order is help id, extended style, style; the plain one is style, then
        // extended style.
        r.w += 2;
        r.Dword();  // help id
        t.exStyle = r.Dword();
        t.style = r.Dword();
    } else {
        t.style = r.Dword();
        t.exStyle = r.Dword();
    }
    // Number of control records that follow; the loop below reads exactly this many.
    int count = r.Word();
    t.x = r.Short();
    t.y = r.Short();
    t.cx = r.Short();
    t.cy = r.Short();
    t.menu = r.Word() != 0;         // a menu would follow as a name or an ordinal
    t.dialogClass = r.Word() != 0;  // likewise a private window class
    // The reader does not parse a menu or class name. With either present it returns the header
    // alone, leaving caption, font and items empty, and the header test asserts both are absent.
    if (t.menu || t.dialogClass) return t;
    t.caption = r.String();
    if (t.style & DS_SETFONT) {
        t.pointSize = r.Word();
        if (t.extended) {
            t.weight = r.Word();
            // The extended font block packs italic in the low byte and charset in the high byte of
            // one word.
            WORD italicAndCharset = r.Word();
            t.italic = LOBYTE(italicAndCharset);
            t.charset = HIBYTE(italicAndCharset);
        }
        t.face = r.String();
    }
    for (int i = 0; i < count; ++i) {
        TemplateItem item;
        // Every control record starts on a DWORD boundary from the template's start.
        r.AlignDword();
        if (t.extended) {
            r.Dword();  // help id
            item.exStyle = r.Dword();
            item.style = r.Dword();
        } else {
            item.style = r.Dword();
            item.exStyle = r.Dword();
        }
        item.x = r.Short();
        item.y = r.Short();
        item.cx = r.Short();
        item.cy = r.Short();
        // This width difference is why STATIC_PLAIN and STATIC_EX differ.
        item.id = t.extended ? static_cast<int>(r.Dword()) : r.Word();
        item.cls = r.NameOrOrdinal();
        item.text = r.NameOrOrdinal();
        // The creation-data count. With no creation data it is 0 and nothing is skipped.
        WORD extra = r.Word();
        r.w += (extra + 1) / 2;
        t.items.push_back(item);
    }
    return t;
}

BOOL CALLBACK AddLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR list) {
    // lParam carries the vector's address from Languages. Returning TRUE keeps the enumeration
    // going through every language.
    reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
    return TRUE;
}

// Every language a resource exists in.
std::vector<WORD> Languages(HMODULE dll, LPCSTR type, LPCSTR name) {
    std::vector<WORD> found;
    // If the resource does not exist, the callback never runs and the vector comes back empty,
    // which fails the comparison with {US_ENGLISH}.
    EnumResourceLanguagesA(dll, type, name, AddLanguage, reinterpret_cast<LONG_PTR>(&found));
    return found;
}

class Pages : public ::testing::Test {
protected:
    // Loaded anew for each test and freed when the fixture is destroyed. An ASSERT in SetUp skips
    // the test body when loading failed.
    UniqueLibrary lib = LoadSurveyDll();
    void SetUp() override {
        ASSERT_TRUE(lib) << "LoadLibrary error " << GetLastError();
    }
};

// Each control twice: as the template stores it (every style bit, the list heights) and
// as the dialog manager built it (class, the bits that survive creation, pixels).
TEST_F(Pages, ControlsMatchTheirTemplatesInOrder) {
    for (const PageRow& page : PageRows) {
        SCOPED_TRACE(page.name);
        DialogTemplate stored = ReadTemplate(lib.get(), page.id, US_ENGLISH);
        ASSERT_TRUE(stored.found);
        // Must hold before stored.items[i] is indexed in the loop.
        ASSERT_EQ(stored.items.size(), page.count);
        const UniqueWindow live = BuildPage(lib.get(), page.id);
        ASSERT_NE(live.get(), nullptr) << "CreateDialogParam error " << GetLastError();

        std::set<std::string> products;
        // The dialog manager creates children in template order, so GW_HWNDNEXT from the first
        // child visits them in the rows' order.
        HWND child = GetWindow(live.get(), GW_CHILD);
        for (size_t i = 0; i < page.count; ++i, child = GetWindow(child, GW_HWNDNEXT)) {
            const ControlRow& row = page.controls[i];
            const TemplateItem& item = stored.items[i];
            SCOPED_TRACE("control " + std::to_string(i + 1));
            // Only list rows have a null text, so null doubles as the list flag.
            bool isList = row.text == nullptr;

            EXPECT_EQ(item.id, row.id);
            EXPECT_EQ(_stricmp(item.cls.c_str(), row.cls), 0) << item.cls;
            EXPECT_EQ(item.style, row.style) << std::hex << item.style;
            EXPECT_EQ(item.exStyle, row.exStyle) << std::hex << item.exStyle;
            EXPECT_EQ(Show({item.x, item.y, item.cx, item.cy}),
                      Show({row.x, row.y, row.cx, row.cy}));
            // A pointer comparison with PRODUCT, not a text comparison. Product rows only require
            // a non-empty name that no other product row on the page repeats.
            if (row.text == PRODUCT) {
                EXPECT_FALSE(item.text.empty());
                EXPECT_TRUE(products.insert(item.text).second) << "two products named " << item.text;
            } else {
                // A list's template title is empty; its live text is its selection, so it is not
                // compared below.
                EXPECT_EQ(item.text, isList ? "" : row.text);
            }

            ASSERT_NE(child, nullptr) << "too few controls";
            EXPECT_EQ(GetDlgCtrlID(child), row.id);
            // Exact case here, while the stored class uses _stricmp because template class strings
            // may differ in case.
            EXPECT_EQ(ClassOf(child), row.cls);
            DWORD style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
            // A combo box hands its scroll bar on to its drop-down list.
            DWORD expectedStyle = isList ? row.style & ~WS_VSCROLL : row.style;
            // STYLE_MASK keeps the low 16 control-style bits and the listed window bits. Any other
            // bits the live window gains are ignored.
            EXPECT_EQ(style & STYLE_MASK, expectedStyle) << std::hex << style;
            DWORD exStyle = static_cast<DWORD>(GetWindowLongA(child, GWL_EXSTYLE));
            // Only WS_EX_TRANSPARENT is checked. It must be present exactly where the row sets it
            // (page 1's panel) and absent elsewhere.
            EXPECT_EQ(exStyle & WS_EX_TRANSPARENT, row.exStyle) << std::hex << exStyle;
            if (!isList) {
                // Compared with the stored text rather than the row, so product rows are checked
                // against the name the template actually holds.
                EXPECT_EQ(TextOf(child), item.text);
            }

            RECT expected = ExpectedRect(live.get(), row.x, row.y, row.cx, row.cy);
            RECT actual = RectInDialog(live.get(), child);
            // A closed list is one line high; its template height is the dropped list's.
            if (isList) expected.bottom = actual.bottom;
            EXPECT_EQ(Show(actual), Show(expected));
        }
        // After the last row, one GW_HWNDNEXT step past the final child must give null.
        EXPECT_EQ(child, nullptr) << "more controls than the template lists";
    }
}

TEST_F(Pages, TemplatesShareOneHeaderAndOnlyPage1IsExtended) {
    for (const PageRow& page : PageRows) {
        SCOPED_TRACE(page.name);
        // Exactly one language per page: a second translation would fail here.
        EXPECT_EQ(Languages(lib.get(), RT_DIALOG, MAKEINTRESOURCEA(page.id)),
                  std::vector<WORD>{US_ENGLISH});
        DialogTemplate h = ReadTemplate(lib.get(), page.id, US_ENGLISH);
        ASSERT_TRUE(h.found);
        // Page 1 alone is DLGTEMPLATEEX; pages 2 and 3 are plain templates.
        EXPECT_EQ(h.extended, page.id == IDD_PAGE1);
        EXPECT_EQ(h.style, PAGE_STYLE) << std::hex << h.style;
        EXPECT_EQ(h.exStyle, 0u);
        EXPECT_EQ(h.x, 19);
        // Negative: read through Short, so sign extension matters.
        EXPECT_EQ(h.y, -19);
        EXPECT_EQ(h.cx, 380);
        EXPECT_EQ(h.cy, 239);
        ASSERT_FALSE(h.menu);
        ASSERT_FALSE(h.dialogClass);
        // The %1 is left unformatted in the resource. The live check below shows the created
        // window keeps it as well.
        EXPECT_EQ(h.caption, "Registration for %1");
        EXPECT_EQ(h.pointSize, 8);
        EXPECT_EQ(h.face, "MS Sans Serif");
        if (h.extended) {
            EXPECT_EQ(h.weight, 0);
            EXPECT_EQ(h.italic, 0);
            // Charset 1 is DEFAULT_CHARSET; weight 0 and italic 0 mean the normal face.
            EXPECT_EQ(h.charset, 1);
        }

        // The live window keeps the caption as a template for the product title, and the
        // page's frame and centring.
        const UniqueWindow live = BuildPage(lib.get(), page.id);
        ASSERT_NE(live.get(), nullptr);
        EXPECT_EQ(TextOf(live.get()), "Registration for %1");
        DWORD style = static_cast<DWORD>(GetWindowLongA(live.get(), GWL_STYLE));
        EXPECT_EQ(style & PAGE_STYLE, PAGE_STYLE) << std::hex << style;
        // The template lacks WS_VISIBLE, so the page is built hidden. It must also not be a child,
        // sizable, or minimizable or maximizable.
        EXPECT_EQ(style & (WS_VISIBLE | WS_CHILD | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u)
            << std::hex << style;
    }
}

// Texts of the string table; nullptr marks a seller's name.
const struct { int id; const char* text; } Strings[] = {
    {IDS_BLANK, " "},
    {IDS_PLACE_PHONE, "Direct from Yandrel\xAE via phone"},
    {IDS_PLACE_INTERNET, "Direct from Yandrel\xAE via Internet"},
    {IDS_PLACE_MAIL, "Direct from Yandrel\xAE via mail"},
    {IDS_SELLER_1, nullptr}, {IDS_SELLER_2, nullptr}, {IDS_SELLER_3, nullptr},
    {IDS_SELLER_4, nullptr}, {IDS_SELLER_5, nullptr}, {IDS_SELLER_6, nullptr},
    {IDS_SELLER_7, nullptr}, {IDS_SELLER_8, nullptr}, {IDS_SELLER_9, nullptr},
    {IDS_SELLER_10, nullptr}, {IDS_SELLER_11, nullptr}, {IDS_SELLER_12, nullptr},
    {IDS_SELLER_13, nullptr}, {IDS_SELLER_14, nullptr}, {IDS_SELLER_15, nullptr},
    {IDS_SELLER_16, nullptr},
    {IDS_PLACE_CATALOG, "Catalog"},
    {IDS_PLACE_OTHER, "Other"},
    {IDS_USE_BUSINESS, "Business"},
    {IDS_USE_COMMUNITY, "Community"},
    {IDS_USE_HOME, "Home/Personal"},
    {IDS_USE_HOME_OFFICE, "Home Office"},
    {IDS_USE_SCHOOL, "School"},
    {IDS_USE_OTHER, "Other"},
    {IDS_USE_HOME_AND_BUSINESS, "Home/Personal and Business"},
    {IDS_KIDS_YES, "Yes"},
    {IDS_KIDS_NO, "No"},
};

TEST_F(Pages, StringTableHoldsTheListEntries) {
    std::set<std::string> seen;
    for (size_t i = 0; i < std::size(Strings); ++i) {
        SCOPED_TRACE("string " + std::to_string(Strings[i].id));
        // The table must list ids 1 to 31 with no gap, so index i holds id i + 1.
        EXPECT_EQ(Strings[i].id, static_cast<int>(i + 1)) << "strings 1 to 31, in order";
        char text[128];
        // Filled with '#' so a string LoadStringA leaves unwritten shows up as garbage rather than
        // as a stale match.
        memset(text, '#', sizeof text);
        int n = LoadStringA(lib.get(), Strings[i].id, text, sizeof text);
        if (Strings[i].text) {
            EXPECT_STREQ(text, Strings[i].text);
        } else {
            EXPECT_GT(n, 0);
            // Seller names are only required to be non-empty and all different from one another.
            EXPECT_TRUE(seen.insert(text).second) << "two sellers named " << text;
        }
        // LoadStringA's count must equal the length up to the first NUL, so no string holds an
        // embedded NUL.
        EXPECT_EQ(n, static_cast<int>(strlen(text)));
    }
    // The registered sign reaches a list as the one ANSI byte, not as a UTF-8 pair or "?".
    char text[128] = "";
    LoadStringA(lib.get(), IDS_PLACE_PHONE, text, sizeof text);
    EXPECT_NE(strchr(text, '\xAE'), nullptr);
    // The sign adds exactly one byte to the plain phrase's length, not two.
    EXPECT_EQ(strlen(text), strlen("Direct from Yandrel via phone") + 1);

    EXPECT_EQ(LoadStringA(lib.get(), IDS_KIDS_NO + 1, text, sizeof text), 0) << "nothing past 31";
    // Strings 1-15 and 16-31 live in two blocks; both are US English only.
    for (int block : {1, 2}) {
        EXPECT_EQ(Languages(lib.get(), RT_STRING, MAKEINTRESOURCEA(block)),
                  std::vector<WORD>{US_ENGLISH}) << "block " << block;
    }
}

// The question tables and the templates must agree: a table row naming a missing control
// loses its answer, and a box no row names is never saved.
TEST_F(Pages, QuestionTablesNameTheirPagesControls) {
    for (const PageRow& page : PageRows) {
        SCOPED_TRACE(page.name);
        const UniqueWindow live = BuildPage(lib.get(), page.id);
        ASSERT_NE(live.get(), nullptr);
        std::set<int> named;
        // Each table ends at a sentinel row recognised by IsEndOfQuestions.
        for (const Question* q = page.questions; !IsEndOfQuestions(*q); ++q) {
            SCOPED_TRACE(q->key);
            ASSERT_NE(q->choices, nullptr);
            if (q->kind == KIND_DROPLIST) {
                // For a drop list, the first choice names the combo box. The remaining choices
                // name string ids, one per entry.
                HWND list = GetDlgItem(live.get(), q->choices[0].control);
                ASSERT_NE(list, nullptr) << "list " << q->choices[0].control;
                EXPECT_EQ(ClassOf(list), "ComboBox");
                // The low two bits are the combo box type, and CBS_DROPDOWNLIST is 3.
                EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
                named.insert(q->choices[0].control);
                for (const Choice* c = q->choices + 1; !IsEndOfChoices(*c); ++c) {
                    char text[128] = "";
                    EXPECT_GT(LoadStringA(lib.get(), c->control, text, sizeof text), 0)
                        << "entry string " << c->control;
                }
                continue;
            }
            // A check-box or option question's kind is its buttons' style.
            for (const Choice* c = q->choices; !IsEndOfChoices(*c); ++c) {
                HWND button = GetDlgItem(live.get(), c->control);
                ASSERT_NE(button, nullptr) << "control " << c->control;
                EXPECT_EQ(ClassOf(button), "Button");
                // kind is compared straight with the button type. A check-box question's kind must
                // therefore equal BS_AUTOCHECKBOX and an option question's BS_AUTORADIOBUTTON.
                EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(button, GWL_STYLE)) & BS_TYPEMASK,
                          q->kind) << "control " << c->control;
                named.insert(c->control);
            }
        }
        // The reverse check: each list, auto check box and auto option button on the page must
        // appear in some question. Frames, labels and push buttons are skipped.
        for (HWND child = GetWindow(live.get(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            DWORD type = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)) & BS_TYPEMASK;
            bool answers = ClassOf(child) == "ComboBox" ||
                           (ClassOf(child) == "Button" &&
                            (type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON));
            if (answers) {
                // named is a set, so count is 0 or 1. A control named by two questions still
                // passes here.
                EXPECT_EQ(named.count(GetDlgCtrlID(child)), 1u)
                    << "control " << GetDlgCtrlID(child) << " belongs to no question";
            }
        }
    }
}

}  // namespace
