// Tallies over a generated set of answers files: the counts each rule of the set implies,
// a shared code counted once per file, unknown codes apart, junk files skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readout/summary.h"
#include "harness/scratch_dir.h"

namespace {

// FILES is a multiple of 2, 3, 6 and 10, so the FILES / n counts in the table below are exact; for
// example, 30 files end in 9 and 50 fall on each product index.
constexpr int FILES = 300;

// The answers of file i; each rule is simple enough to count by hand below.
std::string AnswersOf(int i) {
    // The same key also sits in [Other] with a code. Only [Survey] is read, so files with i % 10
    // == 9 still come out "not answered".
    std::string s = "[Other]\nq_557-1132-746=3\n[Survey]\n";
    // The value is blank when i % 4 == 0 and otherwise i % 21. For example, i = 19 gives code 19
    // (the "Catalog" row), i = 20 gives blank, and i = 41 gives code 20 (the "Other" row).
    if (i % 10 != 9) s += "q_557-1132-746=" + (i % 4 == 0 ? std::string() : std::to_string(i % 21)) + "\n";
    std::string boxes;
    // This joins the codes with commas. For i = 0 the result is "0,5,99,0", with "0" stored twice.
    auto add = [&](const char* code) { boxes += (boxes.empty() ? "" : ",") + std::string(code); };
    if (i % 2 == 0) add("0");
    if (i % 3 == 0) add("5");
    if (i % 5 == 0) add("99");
    if (i % 7 == 0) add("0");
    s += "q_557-1132-752=" + boxes + "\n";
    // The entry is picked by i % 6. nullptr leaves the key out entirely ("not answered"), while ""
    // writes it with no value ("none checked"). Indexes 0 to 2 all hold code 13, so 150 files
    // reach the shared row.
    const char* products[] = {"13", "13,13", "13,0", "", nullptr, "14"};
    if (products[i % 6]) s += "q_557-1132-747=" + std::string(products[i % 6]) + "\n";
    const char* sharing[] = {"0", "1", ""};
    s += "q_557-1132-422=" + std::string(sharing[i % 3]) + "\n";
    return s;
}

// Counts the files 0 to FILES - 1 that the rule holds for; the capture-less lambdas in the table
// convert to this function pointer.
int CountWhere(bool (*rule)(int)) {
    int n = 0;
    for (int i = 0; i < FILES; ++i) n += rule(i);
    return n;
}

// Returns the first row with label under the question key, or nullptr, which the ASSERT_NE then
// reports by key and label.
const TallyRow* RowLabelled(const Summary& summary, const std::string& key, const std::string& label) {
    for (const QuestionTally& tally : summary.questions) {
        if (key != tally.question->question->key) continue;
        for (const TallyRow& row : tally.rows) {
            if (row.label == label) return &row;
        }
    }
    return nullptr;
}

TEST(Summary, GeneratedSetCountsAsItsRules) {
    Catalog catalog;
    std::string error;
    ASSERT_TRUE(LoadSurveyCatalog(&catalog, &error)) << error;
    ScratchDir scratch("readout-summary");
    std::vector<std::string> paths;
    for (int i = 0; i < FILES; ++i) paths.push_back(scratch.Write("answers-" + std::to_string(i) + ".ini", AnswersOf(i)));
    // Together with the next four, these are the five inputs that must be skipped: binary bytes,
    // an empty file, plain text, a folder and a path that does not exist.
    paths.push_back(scratch.Write("junk.bin", std::string("\x00\x01\x02", 3)));
    paths.push_back(scratch.Write("empty.ini", ""));
    paths.push_back(scratch.Write("letter.txt", "Hello\n"));
    paths.push_back(scratch.path());
    paths.push_back(scratch / "missing.ini");

    Summary summary = StartSummary(catalog);
    // Each path is read against the "Survey" section; a path that yields no answers only adds to
    // skipped.
    for (const std::string& path : paths) AddToSummary(&summary, ReadAnswersFile(path, "Survey", catalog));
    EXPECT_EQ(summary.filesRead, FILES);
    EXPECT_EQ(summary.skipped.size(), 5u);

    const struct {
        const char* key;
        const char* label;
        int files;
    } rows[] = {
        {"q_557-1132-746", "blank", CountWhere([](int i) { return i % 10 != 9 && i % 4 == 0; })},
        {"q_557-1132-746", "Catalog", CountWhere([](int i) { return i % 10 != 9 && i % 4 != 0 && i % 21 == 19; })},
        {"q_557-1132-746", "Other", CountWhere([](int i) { return i % 10 != 9 && i % 4 != 0 && i % 21 == 20; })},
        {"q_557-1132-746", "not answered", FILES / 10},
        {"q_557-1132-746", "unknown codes", 0},
        // "0" stored twice in a file counts once.
        {"q_557-1132-752", "3D Graphics Accelerator", CountWhere([](int i) { return i % 2 == 0 || i % 7 == 0; })},
        {"q_557-1132-752", "Digital Camera", CountWhere([](int i) { return i % 3 == 0; })},
        {"q_557-1132-752", "unknown codes", CountWhere([](int i) { return i % 5 == 0; })},
        {"q_557-1132-752", "none checked", CountWhere([](int i) { return i % 2 && i % 3 && i % 5 && i % 7; })},
        {"q_557-1132-752", "not answered", 0},
        {"q_557-1132-747", "Ribbonmark Signs or Ribbonmark Signs Deluxe (shared code)", FILES / 2},
        {"q_557-1132-747", "Quendry Print Studio", FILES / 6},
        {"q_557-1132-747", "Lumbrook Photo Print", FILES / 6},
        {"q_557-1132-747", "none checked", FILES / 6},
        {"q_557-1132-747", "not answered", FILES / 6},
        {"q_557-1132-422", "Yes", FILES / 3},
        {"q_557-1132-422", "No", FILES / 3},
        {"q_557-1132-422", "none chosen", FILES / 3},
        {"q_557-1132-749", "not answered", FILES},
        {"q_557-1132-416", "not answered", FILES},
    };
    for (const auto& row : rows) {
        const TallyRow* tally = RowLabelled(summary, row.key, row.label);
        ASSERT_NE(tally, nullptr) << row.key << " " << row.label;
        EXPECT_EQ(tally->files, row.files) << row.key << " " << row.label;
        // The share must be files over FILES, the files read, with the five skipped inputs left
        // out of the denominator.
        EXPECT_DOUBLE_EQ(ShareOf(summary, *tally), static_cast<double>(row.files) / FILES) << row.key << " " << row.label;
    }
    // The shared code has one row, and each question's rows add up to at least every file.
    int signRows = 0;
    // A question's total can exceed FILES because one file may land in several checkbox rows; i =
    // 0, for example, counts in three.
    for (const QuestionTally& tally : summary.questions) {
        int total = 0;
        for (const TallyRow& row : tally.rows) {
            total += row.files;
            signRows += row.label.find("Ribbonmark") != std::string::npos;
        }
        EXPECT_GE(total, FILES) << tally.question->question->key;
    }
    // The count runs across every question, so a second row naming the shared product would show
    // up anywhere.
    EXPECT_EQ(signRows, 1);
}

}  // namespace
