// The pilot's script language and the text rules it finds pages and controls by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pilot/pilot_script.h"

namespace {

TEST(PilotScript, ParsesEveryStepWithItsArguments) {
    // After most step words the rest of the line is taken whole as the label, as in "check 3D
    // Graphics Accelerator". Select needs a quoted label and then an entry, which may be quoted or
    // bare. Quotes are removed, and "&" is kept as written. The last line has no newline and still
    // makes a step.
    const std::string script =
        "# a walk\n"
        "caption Registration for Atlas\n"
        "\n"
        "wait page1\n"
        "select \"Where did you purchase this product?\" Other\n"
        "  select \"W&hat is your primary use for this product?\" \"Home/Personal and Business\"  \r\n"
        "check 3D Graphics Accelerator\n"
        "clear \"Scanner\"\n"
        "choose No\n"
        "next\n"
        "wait\n"
        "back\r\n"
        "later\n"
        "close\n"
        "show Choose Install Location\n"
        "press \"< &Back\"\n"
        "key Tab Down Alt+N";
    std::vector<PilotStep> steps;
    std::string error;
    ASSERT_TRUE(ParsePilotScript(script, &steps, &error)) << error;
    // Steps that take no text expect both label and entry to be empty strings.
    struct Expected {
        PilotAction action;
        int line;
        const char* label;
        const char* entry;
    };
    const Expected expected[] = {
        {PILOT_CAPTION, 2, "Registration for Atlas", ""},
        {PILOT_WAIT, 4, "page1", ""},
        {PILOT_SELECT, 5, "Where did you purchase this product?", "Other"},
        {PILOT_SELECT, 6, "W&hat is your primary use for this product?", "Home/Personal and Business"},
        {PILOT_CHECK, 7, "3D Graphics Accelerator", ""},
        {PILOT_CLEAR, 8, "Scanner", ""},
        {PILOT_CHOOSE, 9, "No", ""},
        {PILOT_NEXT, 10, "", ""},
        {PILOT_WAIT, 11, "", ""},
        {PILOT_BACK, 12, "", ""},
        {PILOT_LATER, 13, "", ""},
        {PILOT_CLOSE, 14, "", ""},
        {PILOT_SHOW, 15, "Choose Install Location", ""},
        {PILOT_PRESS, 16, "< &Back", ""},
        {PILOT_KEY, 17, "Tab Down Alt+N", ""},
    };
    // The count is checked first so the loop below never reads past either array.
    ASSERT_EQ(steps.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].action, expected[i].action);
        EXPECT_EQ(steps[i].line, expected[i].line);
        EXPECT_EQ(steps[i].label, expected[i].label);
        EXPECT_EQ(steps[i].entry, expected[i].entry);
    }
}

// The expected codes are Windows virtual keys: 0x09 Tab, 0x28 Down, 0x0D Enter, 0x20 Space, 0x1B
// Esc, 0x26, 0x25 and 0x27 Up, Left and Right, 0x24 Home, 0x23 End. A letter or digit maps to its
// upper-case character code, so "Alt+b" gives 'B' with alt set. Names may be separated by spaces
// or tabs. One unknown name refuses the whole text.
TEST(PilotScript, KeysAsAPersonTypesThem) {
    const struct {
        const char* text;
        // Because an empty list marks a refused row, no accepted text here yields zero keys, and
        // the empty string is refused.
        std::vector<PilotKey> keys;  // empty: refused
    } rows[] = {
        {"Tab", {{0x09, false}}},
        {"  Down Down\tEnter ", {{0x28, false}, {0x28, false}, {0x0D, false}}},
        {"Space Esc Up Left Right", {{0x20, false}, {0x1B, false}, {0x26, false}, {0x25, false}, {0x27, false}}},
        {"Home End", {{0x24, false}, {0x23, false}}},
        {"Alt+N alt+n", {}},  // "alt+" is not the Alt prefix, so "alt+n" is no key
        {"Alt+N Alt+b 7", {{'N', true}, {'B', true}, {'7', false}}},
        {"Alt+", {}},
        {"Return", {}},
        {"", {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        std::vector<PilotKey> keys;
        std::string error;
        bool parsed = ParsePilotKeys(r.text, &keys, &error);
        // A refusal must also leave a non-empty message, which is printed when the outcome is
        // wrong.
        EXPECT_EQ(parsed, !r.keys.empty()) << error;
        if (!parsed) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_EQ(keys.size(), r.keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i].virtualKey, r.keys[i].virtualKey) << i;
            EXPECT_EQ(keys[i].alt, r.keys[i].alt) << i;
        }
    }
    std::vector<PilotStep> steps;
    std::string error;
    // Inside a script, a bad key fails the whole parse, and the message carries the line prefix
    // and the unknown name in quotes.
    EXPECT_FALSE(ParsePilotScript("key Tab Return", &steps, &error));
    EXPECT_NE(error.find("line 1: unknown key \"Return\""), std::string::npos) << error;
}

// Quoting is the only way to keep an entry made of one space, because bare trailing spaces are
// trimmed, as the indented select above shows.
TEST(PilotScript, BlankEntryCanBeSelectedByQuotingIt) {
    std::vector<PilotStep> steps;
    std::string error;
    ASSERT_TRUE(ParsePilotScript("select \"Where did you purchase this product?\" \" \"", &steps, &error));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].entry, " ");
}

// Each message must begin with "line N: " and the expected words. Text after them is allowed, as
// after "a picture name holds only". An empty quoted label counts as a missing one, and "next"
// refuses any argument.
TEST(PilotScript, ErrorsNameTheLineAndWhatIsWrong) {
    struct Row {
        const char* script;
        const char* error;
    };
    const Row rows[] = {
        {"next\npush Finish\n", "line 2: unknown step \"push\""},
        {"press\n", "line 1: expected press LABEL"},
        {"show\n", "line 1: expected show TEXT"},
        {"check\n", "line 1: expected check LABEL"},
        {"check \"\"\n", "line 1: expected check LABEL"},
        {"next now\n", "line 1: expected next"},
        {"select Where did you purchase this product? Other\n", "line 1: expected select \"LABEL\" ENTRY"},
        {"select \"Where did you purchase this product?\n", "line 1: a quoted text has no closing \""},
        {"caption\n", "line 1: expected caption TEXT"},
        {"\n\nwait ../elsewhere\n", "line 3: a picture name holds only"},
        {"wait \"one\" \"two\"\n", "line 1: expected wait [NAME]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        std::vector<PilotStep> steps;
        std::string error;
        EXPECT_FALSE(ParsePilotScript(row.script, &steps, &error));
        // rfind with position 0 returns 0 only when the message starts with the expected text.
        EXPECT_EQ(error.rfind(row.error, 0), 0u) << error;
    }
}

// Next, Back and Later map to the dialog ids 1, 888 and 2, the same 2 and 888 the panel test uses
// to leave a page or go back. Close and the steps that press no button give 0. Only the four
// leaving steps end a page.
TEST(PilotScript, ButtonsAndLeavingSteps) {
    EXPECT_EQ(PilotButtonId(PILOT_NEXT), 1);
    EXPECT_EQ(PilotButtonId(PILOT_BACK), 888);
    EXPECT_EQ(PilotButtonId(PILOT_LATER), 2);
    EXPECT_EQ(PilotButtonId(PILOT_CLOSE), 0);
    EXPECT_EQ(PilotButtonId(PILOT_CHECK), 0);
    for (PilotAction a : {PILOT_NEXT, PILOT_BACK, PILOT_LATER, PILOT_CLOSE}) EXPECT_TRUE(PilotLeavesPage(a));
    for (PilotAction a : {PILOT_CAPTION, PILOT_WAIT, PILOT_SELECT, PILOT_CHECK, PILOT_CLEAR, PILOT_CHOOSE})
        EXPECT_FALSE(PilotLeavesPage(a));
}

// Matching is case-sensitive. A trailing "*" accepts any caption that starts with the text before
// it, even the bare prefix, while a pattern without "*" rejects a longer caption.
TEST(PilotText, CaptionsMatchExactlyOrByPrefix) {
    struct Row {
        const char* pattern;
        const char* caption;
        bool matches;
    };
    const Row rows[] = {
        {"Registration for Atlas", "Registration for Atlas", true},
        {"Registration for Atlas", "Registration for Atlas Pro", false},
        {"Registration for Atlas", "registration for atlas", false},
        {"Registration for *", "Registration for Atlas", true},
        {"Registration for *", "Registration for ", true},
        {"Registration for *", "Registration fo", false},
        {"*", "anything", true},
        {"Atlas Setup - Finish", "Atlas Setup - Welcome", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CaptionMatches(row.pattern, row.caption), row.matches) << row.pattern << " / " << row.caption;
}

// An empty wait name falls back to "page-" followed by the page count.
TEST(PilotText, PicturesAreNamedByTheirWaitStepOrCounted) {
    EXPECT_EQ(PictureName("page1", 4), "page1");
    EXPECT_EQ(PictureName("", 4), "page-4");
}

// Label and entry are always quoted in the description, whatever the script did. A step with no
// text is just its word.
TEST(PilotText, StepsAreDescribedAsWritten) {
    EXPECT_EQ(DescribeStep({PILOT_CHECK, 3, "Scanner", ""}), "check \"Scanner\"");
    EXPECT_EQ(DescribeStep({PILOT_SELECT, 3, "Where?", "Other"}), "select \"Where?\" \"Other\"");
    EXPECT_EQ(DescribeStep({PILOT_NEXT, 3, "", ""}), "next");
}

}  // namespace
