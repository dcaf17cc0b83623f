// The questions both binding tests bind, and the fill-then-collect round trips they run:
// binding_test.cpp against plain control states, binding_win32_test.cpp against the real
// controls of binding_test.rc. A row added here is checked both ways.
#pragma once

#include <cstring>
#include <string>

#include "binding_test_resource.h"
#include "questions/question.h"

namespace round_trip {

// One question of each kind, shaped like the pages' questions: codes out of control order,
// a code shared by two boxes, list codes that differ only in case or in bytes that a locale
// might fold, and a fixed segment in the middle of the fields.
const Choice kBoxes[] = {{IDC_BOX_0, "0"},   {IDC_BOX_7, "7"},   {IDC_BOX_2, "2"},
                         {IDC_BOX_12, "12"}, {IDC_BOX_13, "13"}, {IDC_BOX_13_AGAIN, "13"},
                         {IDC_BOX_AB, "Ab"}, {0, ""}};
const Choice kOptions[] = {{IDC_OPTION_0, "0"}, {IDC_OPTION_1, "1"}, {IDC_OPTION_X, "x"}, {0, ""}};
const Choice kList[] = {{IDC_LIST, ""},       {IDS_BLANK, ""},      {IDS_ZERO, "0"},
                        {IDS_ONE, "1"},       {IDS_LETTER, "b"},    {IDS_BRACKET, "["},
                        {IDS_E_ACUTE, "\xE9"}, {IDS_LONG, "long"},  {IDS_MARK, "mark"},
                        {0, ""}};
const Choice kFields[] = {{IDC_FIELD_1, ""}, {0, "v2"}, {IDC_FIELD_2, ""}, {IDC_FIELD_3, ""}, {0, ""}};

enum Which { BOXES, OPTIONS, LIST, FIELDS };

// The question of that kind, holding answer.
inline Question MakeQuestion(int which, const std::string& answer) {
    static const struct {
        uint32_t kind;
        const Choice* choices;
    } kinds[] = {{KIND_CHECKBOXES, kBoxes}, {KIND_RADIOS, kOptions}, {KIND_DROPLIST, kList}, {KIND_FIELDS, kFields}};
    Question q = {};
    std::strncpy(q.answer, answer.c_str(), ANSWER_SIZE - 1);
    std::strcpy(q.key, "q_1-2-3");
    q.kind = kinds[which].kind;
    q.choices = kinds[which].choices;
    return q;
}

// What a question's controls show: a character per button row ('x' checked, '.' not,
// whatever Box says for a box never set), "sel=N" for the list, the field texts joined by
// "|". Controls answers Box(id), Selected(list) and Text(id).
template <class Controls>
std::string Shown(const Question& q, Controls& controls) {
    if (q.kind == KIND_DROPLIST) return "sel=" + std::to_string(controls.Selected(q.choices[0].control));
    std::string s;
    bool first = true;
    for (const Choice* row = q.choices; !IsEndOfChoices(*row); ++row) {
        if (q.kind == KIND_FIELDS) {
            if (row->control == 0) continue;
            s += first ? "" : "|";
            first = false;
            s += controls.Text(row->control);
        } else {
            s += controls.Box(row->control);
        }
    }
    return s;
}

struct RoundTrip {
    const char* name;
    int question;
    std::string answer;     // put into the controls
    const char* shown;      // the controls after the fill
    std::string collected;  // the answer then rebuilt from them
};

const RoundTrip kRoundTrips[] = {
    // Check boxes: exact pieces between commas.
    {"two codes", BOXES, "0,7", "xx.....", "0,7"},
    {"doubled separator", BOXES, "0,,7", "xx.....", "0,7"},
    {"separators at both ends", BOXES, ",0,7,", "xx.....", "0,7"},
    {"stray separators", BOXES, ",0,,7,", "xx.....", "0,7"},
    {"a blank before 7 matches nothing", BOXES, "0, 7", "x......", "0"},
    {"blank before a code", BOXES, " 7,2", "..x....", "2"},
    {"codes in any order collect in table order", BOXES, "13,12,7", ".x.xxx.", "7,12,13,13"},
    {"a shared code checks both boxes", BOXES, "13", "....xx.", "13,13"},
    {"13,13 stays 13,13", BOXES, "13,13", "....xx.", "13,13"},
    {"empty answer", BOXES, "", ".......", ""},
    {"a piece is not a prefix", BOXES, "1,120", ".......", ""},
    {"check-box codes keep their case", BOXES, "ab,AB", ".......", ""},
    {"exact case matches", BOXES, "Ab", "......x", "Ab"},
    // A stored answer longer than 63 characters is matched in full.
    {"code past the 63rd character", BOXES, std::string(62, '9') + ",7", ".x.....", "7"},
    {"piece cut at the 63rd character", BOXES, std::string(60, '9') + ",120", ".......", ""},
    {"code at the end of 127 characters", BOXES, std::string(124, '9') + ",13", "....xx.", "13,13"},
    {"codes near the end of 127 characters", BOXES, std::string(121, '9') + ",12,13", "...xxx.", "12,13,13"},
    // Option buttons: the whole answer, ASCII letters folded.
    {"option by code", OPTIONS, "1", ".x.", "1"},
    {"option code folds case", OPTIONS, "X", "..x", "x"},
    {"empty answer clears every option", OPTIONS, "", "...", ""},
    {"unmatched answer clears every option and stays", OPTIONS, "zz", "...", "zz"},
    {"option needs the whole answer", OPTIONS, "1,0", "...", "1,0"},
    {"blank before the option code", OPTIONS, " 1", "...", " 1"},
    // Drop-down lists: display index = row - 1; no match selects index 0.
    {"empty answer selects the blank entry", LIST, "", "sel=0", ""},
    {"unmatched number selects index 0", LIST, "21", "sel=0", ""},
    {"unmatched word selects index 0", LIST, "nomatch", "sel=0", ""},
    {"list entry by code", LIST, "1", "sel=2", "1"},
    {"list code folds ASCII case", LIST, "B", "sel=3", "b"},
    {"'{' is not a folded '['", LIST, "{", "sel=0", ""},
    {"'[' matches itself", LIST, "[", "sel=4", "["},
    {"accented capital is not folded", LIST, "\xC9", "sel=0", ""},
    {"accented small matches itself", LIST, "\xE9", "sel=5", "\xE9"},
    // Text fields: "/" segments, the fixed segment in the middle is used up unseen.
    {"every segment", FIELDS, "ab/zz/cd/ef", "ab|cd|ef", "ab/v2/cd/ef"},
    {"one segment", FIELDS, "ab", "ab||", "ab/v2"},
    {"empty answer", FIELDS, "", "||", ""},
    {"empty segment kept in place", FIELDS, "a//b", "a|b|", "a/v2/b"},
    {"extra segments dropped", FIELDS, "a/b/c/d/e", "a|c|d", "a/v2/c/d"},
    {"empty first segment ends the join", FIELDS, "/x/y", "|y|", ""},
};

}  // namespace round_trip
