// The per-kind binding (FillQuestion, CollectQuestion and the table walks) against a panel
// of plain control states.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "questions/binding.h"
#include "questions/question.h"
#include "round_trip_rows.h"

namespace {

using namespace round_trip;

// Control states as a dialog would hold them; the port below reads and writes them the
// way dialog-item messages do.
struct Panel {
    // Holds the on/off state for each box id.
    std::map<uint32_t, bool> checks;
    // Lists hold string ids rather than texts, so tests compare which strings were added and in
    // what order.
    std::map<uint32_t, std::vector<uint32_t>> entries;  // string ids, in display order
    std::map<uint32_t, long> selection;
    std::map<uint32_t, std::string> texts;

    // What Shown reads: '?' for a box and "<unset>" for a field never set, -99 for a list
    // never filled.
    char Box(uint32_t id) const {
        auto it = checks.find(id);
        return it == checks.end() ? '?' : it->second ? 'x' : '.';
    }
    long Selected(uint32_t list) const {
        auto it = selection.find(list);
        return it == selection.end() ? -99 : it->second;
    }
    std::string Text(uint32_t id) const {
        auto it = texts.find(id);
        return it == texts.end() ? "<unset>" : it->second;
    }
};

Panel& Of(void* context) { return *static_cast<Panel*>(context); }

// The callbacks in order are: set a box, read a box, reset a list (emptying it and selecting
// nothing), add an entry, select by index, read the selection, set a field's text and read it
// back. Reading a box through operator[] records it as off if it was unknown.
ControlPort PortOf(Panel& panel, const LeadBytes* leads = nullptr) {
    return ControlPort{
        &panel,
        [](void* c, uint32_t id, bool on) { Of(c).checks[id] = on; },
        [](void* c, uint32_t id) { return Of(c).checks[id]; },
        [](void* c, uint32_t id) { Of(c).entries[id].clear(); Of(c).selection[id] = LIST_NO_SELECTION; },
        [](void* c, uint32_t id, uint32_t text) { Of(c).entries[id].push_back(text); },
        [](void* c, uint32_t id, int index) {
            // Like a real list: an index past the entries selects nothing.
            bool valid = index >= 0 && index < static_cast<int>(Of(c).entries[id].size());
            // An index within the entries is kept even when it lies past the question's table.
            Of(c).selection[id] = valid ? index : LIST_NO_SELECTION;
        },
        [](void* c, uint32_t id) {
            auto it = Of(c).selection.find(id);
            return it == Of(c).selection.end() ? long{LIST_NO_SELECTION} : it->second;
        },
        [](void* c, uint32_t id, const char* text) { Of(c).texts[id] = text; },
        [](void* c, uint32_t id, char (&text)[ANSWER_SIZE]) {
            // The read text is cut to 127 bytes and ends with a terminator, like a real 128-byte
            // buffer.
            std::string s = Of(c).texts[id].substr(0, ANSWER_SIZE - 1);
            std::memcpy(text, s.c_str(), s.size() + 1);
        },
        leads,
    };
}

// A fill must not change the answer. The collected answer may still differ from it, which is why
// each row gives both.
TEST(Binding, FillThenCollectRoundTrips) {
    for (const RoundTrip& t : kRoundTrips) {
        SCOPED_TRACE(t.name);
        Question q = MakeQuestion(t.question, t.answer);
        Panel panel;
        FillQuestion(q, PortOf(panel));
        EXPECT_EQ(Shown(q, panel), t.shown);
        EXPECT_EQ(std::string(q.answer), t.answer) << "filling leaves the answer alone";
        CollectQuestion(q, PortOf(panel));
        EXPECT_EQ(std::string(q.answer), t.collected);
    }
}

// The entries left from before are discarded, and the list receives its string ids in table order,
// starting with the blank one.
TEST(Binding, DropListGetsEveryEntryStringInDisplayOrder) {
    Question q = MakeQuestion(LIST, "1");
    Panel panel;
    panel.entries[IDC_LIST] = {99, 98};  // left over from an earlier fill
    FillQuestion(q, PortOf(panel));
    EXPECT_EQ(panel.entries[IDC_LIST], (std::vector<uint32_t>{IDS_BLANK, IDS_ZERO, IDS_ONE, IDS_LETTER, IDS_BRACKET,
                                                              IDS_E_ACUTE, IDS_LONG, IDS_MARK}));
}

TEST(Binding, DropListLaterMatchWins) {
    // The first row names the list control, and the rows after it give the entry codes. The
    // expected index pins which of "a" and "A" the answer "a" selects.
    const Choice twice[] = {{IDC_LIST, ""}, {1, "a"}, {2, "A"}, {3, "c"}, {0, ""}};
    Question q = MakeQuestion(LIST, "a");
    q.choices = twice;
    Panel panel;
    FillQuestion(q, PortOf(panel));
    EXPECT_EQ(panel.selection[IDC_LIST], 1);
}

// Collecting from states the user left, not from a fill.
struct Collect {
    const char* name;
    int question;
    std::map<uint32_t, bool> checks;
    // -2 is a sentinel: the selection the fill made is left as it is.
    long selected;  // list selection; -2 leaves the list as it was filled
    std::map<uint32_t, std::string> texts;
    const char* before;
    std::string after;
};

// Checked boxes are joined in table order, so checking 477 and 495 gives "0,13". Two boxes share
// code 13. The field answer puts "v2" between the first and second texts and stops at the first
// empty text, so "c" is dropped when 702 is unset. Long texts give 100 'a' plus "/v2/" (104 bytes)
// plus 23 'b', for 127 in all.
const Collect kCollects[] = {
    {"boxes in table order, not click or id order", BOXES, {{477, true}, {495, true}}, -2, {}, "", "0,13"},
    {"no box checked empties the answer", BOXES, {}, -2, {}, "0,7", ""},
    {"every box", BOXES, {{495, true}, {496, true}, {497, true}, {507, true}, {474, true}, {477, true}, {478, true}},
     -2, {}, "", "0,7,2,12,13,13,Ab"},
    {"last checked option wins", OPTIONS, {{407, true}, {409, true}}, -2, {}, "1", "x"},
    {"no option checked keeps the answer", OPTIONS, {}, -2, {}, "1", "1"},
    {"list index 0 is the blank entry", LIST, {}, 0, {}, "1", ""},
    {"list index to code", LIST, {}, 5, {}, "", "\xE9"},
    {"no list selection keeps the answer", LIST, {}, LIST_NO_SELECTION, {}, "1", "1"},
    {"list index past the table keeps the answer", LIST, {}, 8, {}, "1", "1"},
    {"fields join up to the first empty text", FIELDS, {}, -2, {{701, "a"}, {703, "c"}}, "old", "a/v2"},
    {"fields all set", FIELDS, {}, -2, {{701, "a"}, {702, "b"}, {703, "c"}}, "", "a/v2/b/c"},
    {"empty first field", FIELDS, {}, -2, {{702, "b"}}, "old", ""},
    {"long field texts cut to 127 characters", FIELDS, {}, -2,
     {{701, std::string(100, 'a')}, {702, std::string(100, 'b')}, {703, "c"}}, "",
     std::string(100, 'a') + "/v2/" + std::string(23, 'b')},
};

TEST(Binding, CollectFromControlStates) {
    for (const Collect& t : kCollects) {
        SCOPED_TRACE(t.name);
        Question q = MakeQuestion(t.question, "");
        Panel panel;
        FillQuestion(q, PortOf(panel));
        // With ten entries, index 8 is a real list entry but lies past the table's eight rows.
        panel.entries[IDC_LIST].resize(10);  // a list may hold more entries than its table
        for (auto& [id, on] : t.checks) panel.checks[id] = on;
        if (t.selected != -2) panel.selection[IDC_LIST] = t.selected;
        for (auto& [id, text] : t.texts) panel.texts[id] = text;
        // The previous answer is set after the fill so each row shows what collecting does to it.
        std::strcpy(q.answer, t.before);
        CollectQuestion(q, PortOf(panel));
        EXPECT_EQ(std::string(q.answer), t.after);
        EXPECT_LE(std::strlen(q.answer), size_t{ANSWER_SIZE - 1});
    }
}

// A first row with control 0 means there is no list, so even a selection stored under id 0 leaves
// the answer alone.
TEST(Binding, ListWithoutControlIsNotCollected) {
    const Choice noControl[] = {{0, "x"}, {1, "a"}, {0, ""}};
    Question q = MakeQuestion(LIST, "keep");
    q.choices = noControl;
    Panel panel;
    panel.selection[0] = 0;
    CollectQuestion(q, PortOf(panel));
    EXPECT_STREQ(q.answer, "keep");
}

// CODE_SIZE - 1 is 15. Eight codes and seven commas make 8 × 15 + 7 = 127, so the ninth code (16
// more bytes) and the two bytes ",7" both stay out.
TEST(Binding, CheckBoxCodesThatDoNotFitAreLeftOutWhole) {
    // Nine 15-character codes: eight fill the 127 characters exactly, the ninth and a
    // short one after it no longer fit and must not be cut into another code.
    std::vector<Choice> rows;
    std::string expected;
    for (uint32_t i = 0; i < 9; ++i) {
        Choice c = {100 + i, ""};
        // The Choice starts from "" so the code's last byte is still zero and ends the string.
        std::memset(c.code, 'a' + i, CODE_SIZE - 1);
        rows.push_back(c);
        if (i < 8) expected += (expected.empty() ? "" : ",") + std::string(c.code);
    }
    rows.push_back({200, "7"});
    rows.push_back({0, ""});
    Question q = MakeQuestion(BOXES, "");
    q.choices = rows.data();
    Panel panel;
    for (const Choice& c : rows) panel.checks[c.control] = true;
    CollectQuestion(q, PortOf(panel));
    EXPECT_EQ(std::string(q.answer), expected);
    EXPECT_EQ(expected.size(), size_t{ANSWER_SIZE - 1});
}

// Any kind other than the four bound ones is skipped by both passes. The size check also shows no
// other box was even read, since a read inserts into the map.
TEST(Binding, OtherKindsAndMissingChoicesAreNotBound) {
    const Choice boxes[] = {{800, "0"}, {0, ""}};
    for (uint32_t kind : {0u, 1u, 2u, 4u, 8u, 0xD0000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(kind);
        Question q = {"0", "q_x", kind, boxes};
        Panel panel;
        panel.checks[800] = true;
        FillQuestion(q, PortOf(panel));
        q.answer[0] = 'z';
        CollectQuestion(q, PortOf(panel));
        EXPECT_STREQ(q.answer, "z");
        EXPECT_TRUE(panel.checks[800]);
        EXPECT_EQ(panel.checks.size(), 1u);
    }
    for (int which : {BOXES, OPTIONS, LIST, FIELDS}) {
        SCOPED_TRACE(which);
        Question q = MakeQuestion(which, "0");
        // With no choice table, neither pass touches the panel or the answer.
        q.choices = nullptr;
        Panel panel;
        FillQuestion(q, PortOf(panel));
        CollectQuestion(q, PortOf(panel));
        EXPECT_STREQ(q.answer, "0");
        EXPECT_TRUE(panel.checks.empty() && panel.texts.empty() && panel.entries.empty());
    }
}

TEST(Binding, TablesAreWalkedToTheirTerminator) {
    const Choice late[] = {{900, "0"}, {0, ""}};
    // A row ends the table when both its answer and its key are empty, whatever its kind or
    // choices. An empty answer with a key is still a question.
    Question table[] = {
        MakeQuestion(BOXES, "7"),
        {"", "q_empty-answer", KIND_RADIOS, kOptions},  // empty answer but a key: a question
        {"", "", KIND_FIELDS, nullptr},                 // the terminator, whatever its kind
        {"0", "q_after", KIND_CHECKBOXES, late},
    };
    Panel panel;
    FillQuestions(table, PortOf(panel));
    // The answer "7" checks only the second box. An empty answer checks no option.
    EXPECT_EQ(Shown(table[0], panel), ".x.....");
    EXPECT_EQ(Shown(table[1], panel), "...");
    EXPECT_EQ(panel.checks.count(900), 0u) << "nothing past the terminator";

    panel.checks[495] = true;
    panel.checks[408] = true;
    panel.checks[900] = true;
    // The box the fill set stays checked, so 495 adds "0" before "7". Option 408 gives "1". Box
    // 900 lies past the terminator, so table[3] keeps "0".
    CollectQuestions(table, PortOf(panel));
    EXPECT_STREQ(table[0].answer, "0,7");
    EXPECT_STREQ(table[1].answer, "1");
    EXPECT_STREQ(table[3].answer, "0");

    Panel untouched;
    // A table whose first row is the terminator binds nothing, and a null table is accepted by all
    // four walks.
    Question empty[] = {{"", "", 0, nullptr}, MakeQuestion(BOXES, "7")};
    FillQuestions(empty, PortOf(untouched));
    CollectQuestions(empty, PortOf(untouched));
    FillQuestions(nullptr, PortOf(untouched));
    CollectQuestions(nullptr, PortOf(untouched));
    EXPECT_TRUE(untouched.checks.empty());
    EXPECT_STREQ(empty[1].answer, "7");
}

// Joined field texts are cut to the answer's 127 bytes, in code page 932 never inside a
// character ("\x88\x9F" is one, its second byte in the lead range too); in 1252 at the
// 127th byte whatever it is.
TEST(Binding, JoinedFieldsAreCutBetweenCharacters) {
    // These are the lead-byte ranges of code page 932: 0x81–0x9F and 0xE0–0xFC.
    static const unsigned char ranges932[12] = {0x81, 0x9F, 0xE0, 0xFC};
    static const LeadBytes leads932 = LeadBytesFromRanges(ranges932, sizeof ranges932);
    auto repeat = [](const char* character, size_t n) {
        std::string text;
        for (size_t i = 0; i < n; ++i) text += character;
        return text;
    };
    auto pairs = [&](size_t n) { return repeat("\x88\x9F", n); };
    // "a" × 40 plus "/v2/" is 44 bytes, which leaves 83. Forty-one pairs take 82, and the next
    // pair would straddle byte 127, so it is dropped, giving 126 bytes. With 41 'a' the total is
    // 45 + 82 = 127 exactly. Without lead bytes, the cut keeps a lone "\x88" as byte 127. A pair
    // ending in 'A' is still kept or dropped whole.
    const struct {
        const char* name;
        std::string first, second;  // the texts of fields 701 and 702 (703 stays empty)
        const LeadBytes* leads;
        std::string answer;
    } rows[] = {
        {"cut falls inside a pair", std::string(40, 'a'), pairs(60), &leads932,
         std::string(40, 'a') + "/v2/" + pairs(41)},
        {"cut falls between pairs", std::string(41, 'a'), pairs(60), &leads932,
         std::string(41, 'a') + "/v2/" + pairs(41)},
        {"single-byte code page cuts at the byte", std::string(40, 'a'), pairs(60), nullptr,
         std::string(40, 'a') + "/v2/" + pairs(41) + "\x88"},
        {"a pair whose second byte is 'A'", std::string(40, 'a'), repeat("\x83" "A", 60), &leads932,
         std::string(40, 'a') + "/v2/" + repeat("\x83" "A", 41)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Panel panel;
        panel.texts[701] = r.first;
        panel.texts[702] = r.second;
        Question q = MakeQuestion(FIELDS, "");
        CollectQuestion(q, PortOf(panel, r.leads));
        EXPECT_EQ(std::string(q.answer), r.answer);
        EXPECT_LE(std::strlen(q.answer), size_t{ANSWER_SIZE - 1});
    }
}

}  // namespace
