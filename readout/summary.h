// Tallies over many answers files: for each question, how many files chose each answer.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "readout/answers_file.h"
#include "readout/catalog.h"
#include "readout/decode.h"

enum TallyKind {
    TALLY_CHOICE,        // one code of the page (choices sharing it count once)
    TALLY_NONE,          // "none checked" / "none chosen"
    TALLY_UNKNOWN,       // files with at least one code the page doesn't know
    TALLY_NOT_ANSWERED,  // files without the key
};

// The kind as the summary's JSON names it.
const char* TallyKindName(TallyKind kind);

struct TallyRow {
    TallyKind kind;
    std::string code;   // TALLY_CHOICE only
    std::string label;
    int files = 0;
};

struct QuestionTally {
    const QuestionText* question;
    std::vector<TallyRow> rows;  // the page's codes in choice order, then the others
    // The rows each stored value counts in, for values met before: registrations repeat a
    // few hundred answers, so most files are counted without decoding. Bounded in number
    // and length (TALLY_REMEMBERED_*), so memory stays the same for any number of files.
    std::unordered_map<std::string, std::vector<int>> remembered;
};

constexpr size_t TALLY_REMEMBERED_VALUES = 4096;
constexpr size_t TALLY_REMEMBERED_LENGTH = 64;

struct SkippedFile {
    std::string path;
    std::string reason;
};

// Only the counts and the skipped files are kept, not the files read: a summary of any
// number of files takes the same memory.
struct Summary {
    int filesRead = 0;
    std::vector<SkippedFile> skipped;
    std::vector<QuestionTally> questions;
};

Summary StartSummary(const Catalog& catalog);

// Counts one file: read files into the tallies, others into skipped.
void AddToSummary(Summary* summary, const AnswersFile& file);

// A path that was not read as a file at all (a folder that could not be listed).
void AddSkipped(Summary* summary, const std::string& path, const std::string& reason);

// The share of files read, 0 to 1 (0 when none was read).
double ShareOf(const Summary& summary, const TallyRow& row);
