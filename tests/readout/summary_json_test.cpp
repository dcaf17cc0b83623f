// A summary's JSON read back: merged parts give the summary of all their files, whatever
// the skipped files' names hold; and what isn't such a summary leaves the total untouched.
#include <gtest/gtest.h>

#include <string>

#include "readout/report.h"
#include "readout/summary_json.h"
#include "harness/scratch_dir.h"

namespace {

// Three summaries are started from one catalog: whole takes every file, while part1 and part2 each
// take every other one and are then merged to be compared with whole.
struct Fixture {
    Catalog catalog;
    Summary whole, part1, part2;
    Fixture() {
        std::string error;
        EXPECT_TRUE(LoadSurveyCatalog(&catalog, &error)) << error;
        whole = StartSummary(catalog);
        part1 = StartSummary(catalog);
        part2 = StartSummary(catalog);
    }
};

// Changes the first occurrence only; a pattern missing from the text is reported, so a row's edit
// can't silently leave the valid summary in place.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The names hold a quote, a backslash, a tab, a line break, UTF-8 and bytes that are not UTF-8.
// Several files are skipped (no section, binary bytes, none of the survey's keys), so skipped
// names go through the JSON and back.
TEST(SummaryJson, PartsMergeToTheWholeWhateverTheSkippedNamesHold) {
    Fixture f;
    ScratchDir scratch("readout-summary-json");
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"b.ini", "[Survey]\nq_557-1132-746=19\nq_557-1132-752=0,5,99\n"},
        {"a \"quoted\" \\ name.ini", "[Survey]\nq_557-1132-422=1\n"},
        {"tab\there.txt", "no section"},
        {"z\xC3\xA9t\xC3\xA9.bin", std::string("\x00\x01", 2)},
        {"broken\xFF\xFEutf8.ini", "[Survey]\nother=1\n"},
        {"\xD0\xB0\xD0\xBD\xD0\xBA\xD0\xB5\xD1\x82\xD0\xB0.ini", "[Survey]\nq_557-1132-747=13\n"},
        {"line\nbreak.txt", "x"},
        {"c.ini", "[Survey]\nq_557-1132-746=\n"},
    };
    // Each file is read once, and the same AnswersFile goes into whole and into one part: rows 0,
    // 2, 4 and 6 go to part2, rows 1, 3, 5 and 7 to part1.
    int i = 0;
    for (const auto& file : files) {
        AnswersFile read = ReadAnswersFile(scratch.Write(file.name, file.bytes), "Survey", f.catalog);
        AddToSummary(&f.whole, read);
        // Alternate parts, so that each part's skipped files come in another order.
        AddToSummary(i++ % 2 ? &f.part1 : &f.part2, read);
    }
    // The unlistable folder goes into whole and only one part, so the merged total counts it once,
    // as whole does.
    AddSkipped(&f.whole, scratch / "unlistable", "unreadable folder: Permission denied");
    AddSkipped(&f.part1, scratch / "unlistable", "unreadable folder: Permission denied");

    // merged starts empty with no section, and part2 goes in before part1; the three formats must
    // then equal whole's, so the result may not depend on the order of the parts.
    Summary merged = StartSummary(f.catalog);
    std::string section, reason;
    for (const Summary* part : {&f.part2, &f.part1}) {
        ASSERT_TRUE(MergeSummaryJson(FormatSummary(*part, "Survey", FORMAT_JSON), &merged, &section, &reason)) << reason;
    }
    // The section was empty before the first merge and is taken from it.
    EXPECT_EQ(section, "Survey");
    for (ReportFormat format : {FORMAT_TEXT, FORMAT_CSV, FORMAT_JSON}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(FormatSummary(merged, "Survey", format), FormatSummary(f.whole, "Survey", format));
    }
}

// Each row is merged into a total holding b.ini's 1 for q_557-1132-746, while good holds a.ini's
// 19 and a skipped x.txt; x.txt is the spot most rows edit.
TEST(SummaryJson, WhatIsNoSummaryIsRefusedAndAddsNothing) {
    Fixture f;
    AddToSummary(&f.part1, AnswersFile{"a.ini", FILE_READ, "", {{"q_557-1132-746", "19"}}});
    AddSkipped(&f.part1, "x.txt", "not an answers file: binary content");
    const std::string good = FormatSummary(f.part1, "Survey", FORMAT_JSON);
    const struct {
        const char* name;
        std::string text;
        const char* section;  // the merge's section so far
        const char* reason;   // the start of the refusal; null: accepted
    } rows[] = {
        {"the summary itself", good, "", nullptr},
        {"its section, asked for", good, "Survey", nullptr},
        {"a name's escapes", Replaced(good, "x.txt", "\\u0078\\/\\ud83d\\ude00.txt"), "", nullptr},
        {"empty", "", "", "not JSON (empty at byte 0)"},
        {"blanks", " \r\n", "", "not JSON"},
        {"cut short", good.substr(0, good.size() / 2), "", "not JSON"},
        {"text after it", good + "{}", "", "not JSON (text after the end"},
        {"a lone surrogate", Replaced(good, "x.txt", "\\ud800.txt"), "", nullptr},
        {"a broken escape", Replaced(good, "x.txt", "\\q.txt"), "", "not JSON (a broken escape"},
        {"a short \\u", Replaced(good, "x.txt", "\\u12"), "", "not JSON"},
        {"a raw line break", Replaced(good, "x.txt", "x\n.txt"), "", "not JSON (a control character"},
        {"nested deeply", std::string(100, '[') + std::string(100, ']'), "", "not JSON (nested too deeply"},
        {"an array", "[]", "", "not a summary of survey-answers"},
        {"a number", "17", "", "not a summary of survey-answers"},
        {"another format", Replaced(good, "survey-answers summary", "survey-answers answers"), "", "not a summary"},
        {"version 2", Replaced(good, "\"format_version\": 1", "\"format_version\": 2"), "", "a summary of another format version"},
        {"version 1.0", Replaced(good, "\"format_version\": 1", "\"format_version\": 1.0"), "", "a summary of another format version"},
        {"no version", Replaced(good, "\"format_version\": 1,", ""), "", "a summary of another format version"},
        {"another section", good, "Other", "a summary of section [Survey], not [Other]"},
        {"a line break in the section", Replaced(good, "\"section\": \"Survey\"", "\"section\": \"Sur\\nvey\""), "",
         "a summary of a section no run can be of: Sur\\x0Avey"},
        {"no section", Replaced(good, "\"section\": \"Survey\"", "\"section\": \"\""), "", "a summary without its section"},
        {"a negative count", Replaced(good, "\"files_read\": 1", "\"files_read\": -1"), "", "a damaged summary"},
        {"a count past any int", Replaced(good, "\"files_read\": 1", "\"files_read\": 99999999999"), "", "a damaged summary"},
        {"a count as a text", Replaced(good, "\"files_read\": 1", "\"files_read\": \"1\""), "", "a damaged summary"},
        {"a count as 1e0", Replaced(good, "\"files_read\": 1", "\"files_read\": 1e0"), "", "a damaged summary"},
        {"skipped count off", Replaced(good, "\"files_skipped\": 1", "\"files_skipped\": 2"), "", "a damaged summary"},
        {"a row past the files", Replaced(good, "\"files\": 1,", "\"files\": 2,"), "", "a damaged summary"},
        {"a question's rows short", Replaced(good, "\"files\": 1,", "\"files\": 0,"), "", "a damaged summary"},
        {"another key", Replaced(good, "q_557-1132-746", "q_557-1132-999"), "", "a summary of other questions"},
        {"another code", Replaced(good, "\"code\": \"19\"", "\"code\": \"77\""), "", "a summary of other questions"},
    };
    // Each row gets a fresh total: an accepted merge adds good's one read file to b.ini's, making
    // filesRead 2, and sets the section.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Summary total = StartSummary(f.catalog);
        AddToSummary(&total, AnswersFile{"b.ini", FILE_READ, "", {{"q_557-1132-746", "1"}}});
        const std::string before = FormatSummary(total, "Survey", FORMAT_JSON);
        // An empty section means none is fixed yet; "Survey" or "Other" makes the merge compare
        // the summary's section with it, and "Other" is refused.
        std::string section = row.section, reason;
        bool merged = MergeSummaryJson(row.text, &total, &section, &reason);
        if (!row.reason) {
            EXPECT_TRUE(merged) << reason;
            EXPECT_EQ(total.filesRead, 2);
            EXPECT_EQ(section, "Survey");
            continue;
        }
        EXPECT_FALSE(merged);
        // rfind from position 0 can only match at the start, so this checks that the reason begins
        // with the row's text.
        EXPECT_EQ(reason.rfind(row.reason, 0), 0u) << reason;
        // The refusal must fit on one line.
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
        // A refusal leaves the total byte for byte as it was and the section as given: no part of
        // the refused text is merged in.
        EXPECT_EQ(FormatSummary(total, "Survey", FORMAT_JSON), before);
        EXPECT_EQ(section, row.section);
    }
}

}  // namespace
