/*
 * Builds and fills per-question tallies. StartSummary lays out one row per distinct choice code,
 * in order of first appearance, then a none row (except for drop lists), an unknown-codes row and
 * a not-answered row. AddToSummary then adds each read file to the rows its stored value falls in,
 * caching the row indexes of short, often-met values, and ShareOf turns a row's count into a
 * fraction of the files read. The row layout made here must not change afterwards: the cached
 * indexes, and the rows a merged JSON is matched against, refer to rows by position.
 */
#include "readout/summary.h"

// These names are what the summary's JSON writes and what MergeSummaryJson compares row kinds
// against; the default covers TALLY_NOT_ANSWERED.
const char* TallyKindName(TallyKind kind) {
    switch (kind) {
    case TALLY_CHOICE: return "choice";
    case TALLY_NONE: return "none";
    case TALLY_UNKNOWN: return "unknown";
    default: return "not answered";
    }
}

Summary StartSummary(const Catalog& catalog) {
    Summary summary;
    for (const QuestionText& q : catalog.questions) {
        QuestionTally tally{&q, {}, {}};
        // Choices sharing a code collapse into one row: a later duplicate is skipped because a row
        // with its code already exists, so codes A, B, A give rows A and B.
        for (size_t i = 0; i < q.choices.size(); ++i) {
            const std::string& code = q.choices[i].code;
            bool seen = false;
            for (const TallyRow& row : tally.rows) seen = seen || row.code == code;
            if (seen) continue;
            Pick all{code, {}};
            // Earlier choices can't carry this code, since i is its first one, so the search
            // starts at i; for A, B, A, row A's pick holds choices 0 and 2 and its label can name
            // both.
            for (size_t k = i; k < q.choices.size(); ++k) {
                if (q.choices[k].code == code) all.choices.push_back(static_cast<int>(k));
            }
            tally.rows.push_back({TALLY_CHOICE, code, PickLabel(q, all)});
        }
        if (q.question->kind != KIND_DROPLIST) tally.rows.push_back({TALLY_NONE, "", NoneLabel(q)});
        tally.rows.push_back({TALLY_UNKNOWN, "", "unknown codes"});
        tally.rows.push_back({TALLY_NOT_ANSWERED, "", "not answered"});
        summary.questions.push_back(tally);
    }
    return summary;
}

namespace {

// Returns the first row of the kind, with the code matching too for choice rows, or null when none
// is there.
TallyRow* RowOf(QuestionTally& tally, TallyKind kind, const std::string& code = "") {
    for (TallyRow& row : tally.rows) {
        if (row.kind == kind && (kind != TALLY_CHOICE || row.code == code)) return &row;
    }
    return nullptr;
}

}  // namespace

namespace {

// The rows (indexes into tally.rows) that one stored value counts in.
std::vector<int> RowsCounted(QuestionTally& tally, const std::string& stored) {
    const QuestionText& q = *tally.question;
    // Turns a row pointer into its position in tally.rows, which holds because rows is never
    // resized after StartSummary.
    auto index = [&](TallyRow* row) { return static_cast<int>(row - tally.rows.data()); };
    std::vector<int> rows;
    DecodedAnswer answer = DecodeAnswer(q, &stored);
    if (answer.state == ANSWER_NONE) rows.push_back(index(RowOf(tally, TALLY_NONE)));
    bool unknown = false;
    for (const Pick& pick : answer.picks) {
        // A pick with no choices is a code the page doesn't know; several of them still count the
        // file only once in the unknown row.
        if (pick.choices.empty()) {
            unknown = true;
        } else {
            // The row is found by the code of the pick's first choice, so choices sharing a code
            // all land in the same row.
            rows.push_back(index(RowOf(tally, TALLY_CHOICE, q.choices[pick.choices[0]].code)));
        }
    }
    if (unknown) rows.push_back(index(RowOf(tally, TALLY_UNKNOWN)));
    return rows;
}

}  // namespace

void AddToSummary(Summary* summary, const AnswersFile& file) {
    if (file.verdict != FILE_READ) {
        AddSkipped(summary, file.path, file.reason);
        return;
    }
    // Only read files count here; skipped files never touch the tallies.
    ++summary->filesRead;
    for (QuestionTally& tally : summary->questions) {
        const std::string* stored = FindProfileValue(file.entries, tally.question->question->key);
        if (!stored) {
            // A file without the question's key counts only as not answered.
            ++RowOf(tally, TALLY_NOT_ANSWERED)->files;
            continue;
        }
        // A remembered value gives the same rows decoding it would, without decoding it again.
        auto seen = tally.remembered.find(*stored);
        if (seen != tally.remembered.end()) {
            for (int row : seen->second) ++tally.rows[row].files;
            continue;
        }
        std::vector<int> rows = RowsCounted(tally, *stored);
        for (int row : rows) ++tally.rows[row].files;
        // At most 4096 values of up to 64 bytes are kept; any other value is decoded each time but
        // still counted.
        if (tally.remembered.size() < TALLY_REMEMBERED_VALUES && stored->size() <= TALLY_REMEMBERED_LENGTH) {
            tally.remembered.emplace(*stored, std::move(rows));
        }
    }
}

void AddSkipped(Summary* summary, const std::string& path, const std::string& reason) {
    summary->skipped.push_back({path, reason});
}

double ShareOf(const Summary& summary, const TallyRow& row) {
    // With no file read, every share is 0 rather than a division by zero.
    return summary.filesRead > 0 ? static_cast<double>(row.files) / summary.filesRead : 0.0;
}
