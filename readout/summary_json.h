// Reading a summary's JSON back, so that summaries made apart (on many machines, or by
// many runs over parts of the files) add up to the summary of all their files.
#pragma once

#include <string>

#include "readout/summary.h"

// Adds the summary that text holds to into. section is the section the merge is of: when
// empty it becomes the first part's. False, with a one-line reason and into unchanged,
// when text is not JSON, not a summary, of another format version or section, or of
// questions and answers this program's pages don't have.
bool MergeSummaryJson(const std::string& text, Summary* into, std::string* section, std::string* reason);
