// FillControls and CollectAnswers on a dialog of real controls built into this program.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "binding_test_resource.h"
#include "questions/binding_win32.h"
#include "questions/question.h"
#include "round_trip_rows.h"
#include "survey/handles_win32.h"

namespace {

using namespace round_trip;

// The q_other row's only choice, a box whose code "0" equals that row's answer, so any binding of
// kind 5 would check IDC_BOX_OTHER_KIND.
const Choice kOtherKind[] = {{IDC_BOX_OTHER_KIND, "0"}, {0, ""}};

// FIELDS is 3 in round_trip::Which, so OTHER_KIND is row 4 and QUESTION_COUNT is 5; the table
// takes one row more for its terminator.
enum { OTHER_KIND = FIELDS + 1, QUESTION_COUNT };

// Returning FALSE for every message leaves all handling to the dialog manager, so controls change
// only through the messages the tests send.
INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The test dialog, modeless, and a fresh question table for each test.
class DialogBinding : public ::testing::Test {
protected:
    void SetUp() override {
        // Built from this program's own module, so the list texts load from the string table
        // linked into the test; modeless, so no message loop is needed for SendDlgItemMessage to
        // act.
        window.reset(CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_BINDING_TEST), nullptr,
                                        QuietDialog, 0));
        // An assertion failing in SetUp stops the test before its body runs on a null dialog.
        ASSERT_TRUE(window) << "CreateDialogParam error " << GetLastError();
    }

    UniqueWindow window;
    HWND dialog() const { return window.get(); }
    // Rows follow round_trip::Which, then OTHER_KIND; the first field is the answer. The all-empty
    // last row ends the table, and gtest builds a new fixture per test, so answers never carry
    // between tests.
    Question table[QUESTION_COUNT + 1] = {
        {"", "q_boxes", KIND_CHECKBOXES, kBoxes},
        {"", "q_options", KIND_RADIOS, kOptions},
        {"", "q_list", KIND_DROPLIST, kList},
        {"", "q_fields", KIND_FIELDS, kFields},
        {"0", "q_other", 5, kOtherKind},
        {"", "", 0, nullptr},
    };

public:  // Shown reads the controls through these
    // Checked, Text, Selected and Box make up the Controls interface that Shown calls, which is
    // why they are public.
    bool Checked(int id) { return SendDlgItemMessageA(dialog(), id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void Check(int id, bool on) { SendDlgItemMessageA(dialog(), id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    std::string Text(int id) {
        // The buffer starts empty, so a read that fails yields "".
        char text[512] = "";
        GetDlgItemTextA(dialog(), id, text, sizeof text);
        return text;
    }
    // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected.
    LRESULT Selected(int list = IDC_LIST) { return SendDlgItemMessageA(dialog(), list, CB_GETCURSEL, 0, 0); }
    // 'x' and '.' are the characters the rows' shown strings use.
    char Box(int id) { return Checked(id) ? 'x' : '.'; }
    std::string Entry(int index) {
        char text[512] = "";
        LRESULT n = SendDlgItemMessageA(dialog(), IDC_LIST, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
        return n == CB_ERR ? "<none>" : text;
    }
};

// The whole table filled and collected, one row's answer at a time in its question.
TEST_F(DialogBinding, FillThenCollectRoundTrips) {
    // Each row sets only its own question; the others keep what earlier rows collected, and every
    // fill and collect binds the whole table. For example, "0,,7" shows "xx....." and collects
    // "0,7".
    for (const RoundTrip& t : kRoundTrips) {
        SCOPED_TRACE(t.name);
        Question& q = table[t.question];
        // The longest row answer is 127 characters (124 nines plus ",13").
        std::strcpy(q.answer, t.answer.c_str());
        FillControls(dialog(), table);
        EXPECT_EQ(Shown(q, *this), t.shown);
        EXPECT_EQ(std::string(q.answer), t.answer) << "filling leaves the answer alone";
        CollectAnswers(dialog(), table);
        EXPECT_EQ(std::string(q.answer), t.collected);
    }
}

// The 8 entries are kList's rows after row 0, the row that names the control; entry index is row
// minus 1, so "mark" (row 8) selects index 7 and IDS_LONG (row 7) is entry 6.
TEST_F(DialogBinding, ListTextsComeFromTheDialogsModuleCutTo127) {
    std::strcpy(table[LIST].answer, "mark");
    for (int pass = 0; pass < 2; ++pass) {  // a second fill replaces the entries
        SCOPED_TRACE(pass);
        FillControls(dialog(), table);
        // Still 8 on the second pass, so a fill clears the list before adding the entries again.
        ASSERT_EQ(SendDlgItemMessageA(dialog(), IDC_LIST, CB_GETCOUNT, 0, 0), 8);
        EXPECT_EQ(Entry(0), " ");
        EXPECT_EQ(Entry(1), "Zero");
        EXPECT_EQ(Entry(3), "Letter B");
        std::string expectedLong;
        // 127 digits cycling 0 to 9: "0123456789" twelve times, then "0123456".
        for (int i = 0; i < 127; ++i) expectedLong += static_cast<char>('0' + i % 10);
        EXPECT_EQ(Entry(6), expectedLong);
        EXPECT_EQ(Entry(7), "Mark\xAE");
        EXPECT_EQ(Selected(), 7);
    }
}

TEST_F(DialogBinding, ListTextsAreNotTakenFromTheProcessModule) {
    // The same template, owned by a module without these strings: the entries are there
    // (so indexes still match rows) but blank, because the texts are that module's.
    HMODULE self = GetModuleHandleA(nullptr);
    // The assertion on the next lines checks that this module has no string IDS_ZERO.
    HMODULE other = GetModuleHandleA("kernel32.dll");
    char probe[16];
    ASSERT_EQ(LoadStringA(other, IDS_ZERO, probe, sizeof probe), 0);
    // Type 5 is RT_DIALOG; the template bytes are reused so that only the owning module differs.
    HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(IDD_BINDING_TEST), MAKEINTRESOURCEA(5));
    ASSERT_NE(found, nullptr);
    auto tmpl = static_cast<LPCDLGTEMPLATEA>(LockResource(LoadResource(self, found)));
    // Passing the other module as the instance makes it the dialog's module.
    const UniqueWindow foreign(CreateDialogIndirectParamA(other, tmpl, nullptr, QuietDialog, 0));
    ASSERT_TRUE(foreign);
    std::strcpy(table[LIST].answer, "0");
    FillControls(foreign.get(), table);
    EXPECT_EQ(SendDlgItemMessageA(foreign.get(), IDC_LIST, CB_GETCOUNT, 0, 0), 8);
    // Prefilled so that the empty result shows that CB_GETLBTEXT wrote an empty entry.
    char text[64] = "marker";
    SendDlgItemMessageA(foreign.get(), IDC_LIST, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "");
    // Answer "0" still selects index 1 (row 2), since rows match by code, not by displayed text.
    EXPECT_EQ(SendDlgItemMessageA(foreign.get(), IDC_LIST, CB_GETCURSEL, 0, 0), 1);
}

TEST_F(DialogBinding, CollectsWhatTheUserSet) {
    // Filled with empty answers first, so every box starts unchecked before the clicks.
    FillControls(dialog(), table);
    // Boxes clicked in reverse order still collect in table order.
    SendDlgItemMessageA(dialog(), IDC_BOX_13_AGAIN, BM_CLICK, 0, 0);
    SendDlgItemMessageA(dialog(), IDC_BOX_0, BM_CLICK, 0, 0);
    SendDlgItemMessageA(dialog(), IDC_OPTION_1, BM_CLICK, 0, 0);
    // Index 7 is row 8, whose code is "mark".
    SendDlgItemMessageA(dialog(), IDC_LIST, CB_SETCURSEL, 7, 0);  // "mark"
    std::string a(100, 'a'), b(100, 'b');
    SetDlgItemTextA(dialog(), IDC_FIELD_1, a.c_str());
    SetDlgItemTextA(dialog(), IDC_FIELD_2, b.c_str());
    SetDlgItemTextA(dialog(), IDC_FIELD_3, "c");
    CollectAnswers(dialog(), table);
    // Only one of the two boxes coded 13 was clicked, so 13 appears once, after the row for code
    // 0.
    EXPECT_STREQ(table[BOXES].answer, "0,13");
    EXPECT_STREQ(table[OPTIONS].answer, "1");
    EXPECT_STREQ(table[LIST].answer, "mark");
    // 100 a's, "/v2/" and 23 b's make the 127 characters; field 3 is never reached.
    EXPECT_EQ(std::string(table[FIELDS].answer), (a + "/v2/" + b).substr(0, 127))
        << "a join of long texts stops at the answer's 127 characters";

    // A field left empty ends the join.
    SetDlgItemTextA(dialog(), IDC_FIELD_2, "");
    CollectAnswers(dialog(), table);
    // The fixed "v2" segment comes before field 2, so it is kept even though the empty field 2
    // ends the join there.
    EXPECT_EQ(std::string(table[FIELDS].answer), a + "/v2");
}

TEST_F(DialogBinding, CollectKeepsAnswersTheControlsCannotGive) {
    std::strcpy(table[OPTIONS].answer, "1");
    std::strcpy(table[LIST].answer, "1");
    // Answer "1" checks option 1 and selects index 2 (row 3).
    FillControls(dialog(), table);

    struct {
        const char* name;
        void (*act)(HWND);
    } cases[] = {
        {"no option checked, no list selection",
         [](HWND d) {
             for (int id : {IDC_OPTION_0, IDC_OPTION_1, IDC_OPTION_X})
                 SendDlgItemMessageA(d, id, BM_SETCHECK, BST_UNCHECKED, 0);
             // A selection of -1 clears the list selection.
             SendDlgItemMessageA(d, IDC_LIST, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
         }},
        {"a list entry the table has no row for",
         [](HWND d) {
             LRESULT extra = SendDlgItemMessageA(d, IDC_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("extra"));
             // The added entry has an index past the last row, so no row gives it a code.
             SendDlgItemMessageA(d, IDC_LIST, CB_SETCURSEL, extra, 0);
         }},
    };
    // The cases run in order on one dialog; the second still has every option unchecked from the
    // first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(dialog());
        CollectAnswers(dialog(), table);
        EXPECT_STREQ(table[OPTIONS].answer, "1");
        EXPECT_STREQ(table[LIST].answer, "1");
    }

    // Two options checked at once (set by program, not by clicks): the last row wins.
    Check(IDC_OPTION_0, true);
    Check(IDC_OPTION_X, true);
    CollectAnswers(dialog(), table);
    EXPECT_STREQ(table[OPTIONS].answer, "x");
}

TEST_F(DialogBinding, OtherKindsAreLeftAlone) {
    // Unchecked first, so a check after the fill could only come from binding.
    Check(IDC_BOX_OTHER_KIND, false);
    FillControls(dialog(), table);
    EXPECT_FALSE(Checked(IDC_BOX_OTHER_KIND)) << "answer 0 would check it if it were bound";
    Check(IDC_BOX_OTHER_KIND, true);
    std::strcpy(table[OTHER_KIND].answer, "kept");
    CollectAnswers(dialog(), table);
    EXPECT_STREQ(table[OTHER_KIND].answer, "kept");
}

TEST_F(DialogBinding, ControlsMissingFromTheDialog) {
    // A table that names controls the dialog does not have: nothing fails, missing
    // buttons read unchecked, a missing list leaves its answer, a missing field ends
    // the join.
    const Choice boxes[] = {{1101, "0"}, {0, ""}};
    const Choice options[] = {{1201, "0"}, {0, ""}};
    const Choice list[] = {{1301, ""}, {IDS_BLANK, ""}, {IDS_ZERO, "0"}, {0, ""}};
    const Choice fields[] = {{IDC_FIELD_1, ""}, {1401, ""}, {IDC_FIELD_2, ""}, {0, ""}};
    // Answer "a/b/c": "a" goes to field 1, "b" is taken by missing control 1401, "c" goes to field
    // 2. On collect, the missing box reads unchecked, giving "", and 1401 ends the join after "a".
    Question missing[] = {
        {"0", "q_boxes", KIND_CHECKBOXES, boxes}, {"0", "q_options", KIND_RADIOS, options},
        {"0", "q_list", KIND_DROPLIST, list},     {"a/b/c", "q_fields", KIND_FIELDS, fields},
        {"", "", 0, nullptr},
    };
    FillControls(dialog(), missing);
    EXPECT_EQ(Text(IDC_FIELD_1), "a");
    EXPECT_EQ(Text(IDC_FIELD_2), "c");
    CollectAnswers(dialog(), missing);
    EXPECT_STREQ(missing[0].answer, "");
    EXPECT_STREQ(missing[1].answer, "0");
    EXPECT_STREQ(missing[2].answer, "0");
    EXPECT_STREQ(missing[3].answer, "a");
}

TEST_F(DialogBinding, EmptyTableTouchesNothing) {
    Check(IDC_BOX_0, true);
    SetDlgItemTextA(dialog(), IDC_FIELD_1, "typed");
    // Row 0 is all empty except its kind, so it ends the table; row 1, whose answer would check
    // IDC_BOX_7, is never reached.
    Question empty[] = {{"", "", KIND_CHECKBOXES, nullptr}, {"7", "q_after", KIND_CHECKBOXES, kBoxes}};
    FillControls(dialog(), empty);
    CollectAnswers(dialog(), empty);
    FillControls(dialog(), nullptr);
    CollectAnswers(dialog(), nullptr);
    EXPECT_TRUE(Checked(IDC_BOX_0));
    EXPECT_FALSE(Checked(IDC_BOX_7));
    EXPECT_EQ(Text(IDC_FIELD_1), "typed");
    EXPECT_STREQ(empty[1].answer, "7");
}

}  // namespace
