// The readout's outputs as text: one answers file in words, as CSV or as JSON, and the
// summary of many, with the plotting script of one question's chart.
#pragma once

#include <string>
#include <vector>

#include "readout/answers_file.h"
#include "readout/catalog.h"
#include "readout/summary.h"

enum ReportFormat { FORMAT_TEXT, FORMAT_CSV, FORMAT_JSON };

// A path safe to print: as it is when it is UTF-8 without control characters, else escaped.
std::string DisplayPath(const std::string& path);

// What the summary's JSON says it is, so a merge can tell a summary from anything else.
constexpr const char* SUMMARY_FORMAT_NAME = "survey-answers summary";
constexpr int SUMMARY_FORMAT_VERSION = 1;

// A question as text and CSV name it: the frame's caption, and the question the frame
// itself asks when it holds one ("Other Valuable Products: ... Would you like to
// participate?").
std::string QuestionWords(const QuestionText& q);

// The per-file output in pieces, so a run prints each file as it reads it: the head, each
// file (firstFile for the first one printed; nothing for a file not read), and the tail
// with the skipped files (JSON only).
std::string AnswersHead(const std::string& section, ReportFormat format);
std::string FileAnswers(const Catalog& catalog, const AnswersFile& file, const std::string& section,
                        ReportFormat format, bool firstFile);
std::string AnswersTail(const std::vector<SkippedFile>& skipped, bool anyFile, ReportFormat format);

// Every read file's answers, one after another; the skipped files are listed in JSON only
// (the command reports them on their own lines).
std::string FormatAnswers(const Catalog& catalog, const std::vector<AnswersFile>& files,
                          const std::string& section, ReportFormat format);

// The summary; its JSON carries everything a merge needs (see summary_json.h), and lists
// the skipped files by the path it prints.
std::string FormatSummary(const Summary& summary, const std::string& section, ReportFormat format);

// A gnuplot script that draws tally as a bar chart into png.
std::string ChartScript(const Summary& summary, const QuestionTally& tally, const std::string& png);
