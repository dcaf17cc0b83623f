/*
 * Renders read answers files and summaries as text, CSV or JSON, and writes gnuplot scripts for
 * summary charts. Answer output is built from AnswersHead, then FileAnswers for each read file,
 * then AnswersTail, so a caller can stream it file by file; FormatAnswers does the same over a
 * whole list in memory. Every field passes through Csv or Json escaping, and every path through
 * DisplayPath, before it is printed.
 */
#include "readout/report.h"

#include <algorithm>
#include <cstdio>

#include "readout/decode.h"
#include "readout/text_encoding.h"

namespace {

// Quotes only fields holding a comma, quote, CR or LF, doubling any quote inside: a"b becomes
// "a""b", while abc stays bare.
std::string Csv(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string Json(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A share of 0.1234 prints as 12.3%, while Fraction below prints it as 0.1234.
std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100);
    return text;
}

std::string Fraction(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4f", share);
    return text;
}

// Every state other than missing and none reads as answered.
const char* StateName(AnswerState state) {
    switch (state) {
    case ANSWER_MISSING: return "not answered";
    case ANSWER_NONE: return "none";
    default: return "answered";
    }
}

// An empty list gives [] on one line. Otherwise each row starts on its own line and the closing
// bracket sits on a line of its own.
std::string JsonSkippedRows(const std::vector<SkippedFile>& files) {
    std::string out = "[";
    bool first = true;
    for (const SkippedFile& f : files) {
        out += std::string(first ? "" : ",") + "\n    {\"file\": " + Json(DisplayPath(f.path)) +
               ", \"reason\": " + Json(f.reason) + "}";
        first = false;
    }
    return out + (first ? "]" : "\n  ]");
}

// A summary's skipped files by the path it prints, then reason: the same list whichever
// order the files were read in, and whichever shards a merge puts together.
std::vector<SkippedFile> InPrintedOrder(const std::vector<SkippedFile>& files) {
    // Paths are turned into their printed form before sorting, so two raw paths that print alike
    // sort together, with ties falling to the reason.
    std::vector<SkippedFile> sorted;
    sorted.reserve(files.size());
    for (const SkippedFile& f : files) sorted.push_back({DisplayPath(f.path), f.reason});
    std::sort(sorted.begin(), sorted.end(), [](const SkippedFile& a, const SkippedFile& b) {
        return a.path != b.path ? a.path < b.path : a.reason < b.reason;
    });
    return sorted;
}

// Codes are left out when no answer was stored. A pick is known when it matched at least one
// choice and shared when it matched more than one, and its labels are looked up by those choice
// indexes.
std::string JsonAnswer(const QuestionText& q, const DecodedAnswer& a) {
    std::string out = "{\"key\": " + Json(q.question->key) + ", \"page\": " + std::to_string(q.page) +
                      ", \"question\": " + Json(q.text);
    if (!q.prompt.empty()) out += ", \"prompt\": " + Json(q.prompt);
    out += ", \"state\": " + Json(StateName(a.state));
    if (a.state != ANSWER_MISSING) out += ", \"codes\": " + Json(EscapeBytes(a.value));
    out += ", \"labels\": " + Json(AnswerLabels(q, a)) + ", \"picks\": [";
    for (size_t i = 0; i < a.picks.size(); ++i) {
        const Pick& p = a.picks[i];
        out += std::string(i ? ", " : "") + "{\"code\": " + Json(EscapeBytes(p.code)) +
               ", \"known\": " + (p.choices.empty() ? "false" : "true") +
               ", \"shared\": " + (p.choices.size() > 1 ? "true" : "false") + ", \"labels\": [";
        for (size_t k = 0; k < p.choices.size(); ++k) out += (k ? ", " : "") + Json(q.choices[p.choices[k]].label);
        out += "]}";
    }
    return out + "]}";
}

}  // namespace

std::string QuestionWords(const QuestionText& q) { return q.prompt.empty() ? q.text : q.text + ": " + q.prompt; }

std::string DisplayPath(const std::string& path) {
    // A path prints as it is only when it is valid UTF-8 with no control byte or DEL; otherwise
    // the whole path is escaped.
    bool plain = IsUtf8(path);
    for (unsigned char c : path) plain = plain && c >= 0x20 && c != 0x7F;
    return plain ? path : EscapeBytes(path);
}

std::string AnswersHead(const std::string& section, ReportFormat format) {
    if (format == FORMAT_CSV) return "file,key,question,codes,labels\n";
    // The JSON head leaves the files array open; AnswersTail closes it and the object.
    if (format == FORMAT_JSON) return "{\n  \"section\": " + Json(section) + ",\n  \"files\": [";
    return "";
}

std::string FileAnswers(const Catalog& catalog, const AnswersFile& file, const std::string& section,
                        ReportFormat format, bool firstFile) {
    std::string out;
    // A skipped file adds no output here.
    if (file.verdict != FILE_READ) return out;
    std::string path = DisplayPath(file.path);
    // firstFile decides what goes before a file: a blank line in text, a comma in JSON, and
    // nothing for the first.
    if (format == FORMAT_TEXT) out += std::string(firstFile ? "" : "\n") + path + " [" + section + "]\n";
    if (format == FORMAT_JSON) out += std::string(firstFile ? "" : ",") + "\n    {\"file\": " + Json(path) + ", \"answers\": [";
    for (size_t i = 0; i < catalog.questions.size(); ++i) {
        const QuestionText& q = catalog.questions[i];
        // Every catalog question is printed for every file, in catalog order, including those the
        // file lacks.
        DecodedAnswer a = DecodeAnswer(q, FindProfileValue(file.entries, q.question->key));
        switch (format) {
        case FORMAT_TEXT:
            out += "  " + QuestionWords(q) + "\n";
            // Anything but a given answer prints one line of labels; a given answer prints one
            // line per pick.
            if (a.state != ANSWER_GIVEN) {
                out += "      " + AnswerLabels(q, a) + "\n";
            } else {
                for (const Pick& p : a.picks) out += "      " + PickLabel(q, p) + "\n";
            }
            break;
        case FORMAT_CSV:
            out += Csv(path) + "," + Csv(q.question->key) + "," + Csv(QuestionWords(q)) + "," +
                   Csv(EscapeBytes(a.value)) + "," + Csv(AnswerLabels(q, a)) + "\n";
            break;
        case FORMAT_JSON:
            out += std::string(i ? "," : "") + "\n      " + JsonAnswer(q, a);
            break;
        }
    }
    if (format == FORMAT_JSON) out += "\n    ]}";
    return out;
}

std::string AnswersTail(const std::vector<SkippedFile>& skipped, bool anyFile, ReportFormat format) {
    if (format != FORMAT_JSON) return "";
    // Only JSON has a tail. With files, the array's last row needs its closing bracket on a new
    // line; without any, the open bracket is closed at once to make [].
    return std::string(anyFile ? "\n  ]" : "]") + ",\n  \"skipped\": " + JsonSkippedRows(skipped) + "\n}\n";
}

std::string FormatAnswers(const Catalog& catalog, const std::vector<AnswersFile>& files,
                          const std::string& section, ReportFormat format) {
    std::string out = AnswersHead(section, format);
    bool anyFile = false;
    std::vector<SkippedFile> skipped;
    for (const AnswersFile& file : files) {
        if (file.verdict != FILE_READ) {
            skipped.push_back({file.path, file.reason});
            continue;
        }
        out += FileAnswers(catalog, file, section, format, !anyFile);
        anyFile = true;
    }
    return out + AnswersTail(skipped, anyFile, format);
}

// Each form starts with its own head, then every tally's rows in order, each share taken from
// ShareOf. Only JSON carries the format name and version and the skipped list.
std::string FormatSummary(const Summary& summary, const std::string& section, ReportFormat format) {
    std::string out;
    int skipped = static_cast<int>(summary.skipped.size());
    switch (format) {
    case FORMAT_TEXT:
        out = "[" + section + "] answers: " + std::to_string(summary.filesRead) + " files read, " +
              std::to_string(skipped) + " skipped\n";
        break;
    case FORMAT_CSV:
        out = "key,question,code,label,files,share\n";
        break;
    case FORMAT_JSON:
        out = "{\n  \"format\": " + Json(SUMMARY_FORMAT_NAME) + ",\n  \"format_version\": " +
              std::to_string(SUMMARY_FORMAT_VERSION) + ",\n  \"section\": " + Json(section) +
              ",\n  \"files_read\": " + std::to_string(summary.filesRead) + ",\n  \"files_skipped\": " +
              std::to_string(skipped) + ",\n  \"skipped\": " + JsonSkippedRows(InPrintedOrder(summary.skipped)) +
              ",\n  \"questions\": [";
        break;
    }
    for (size_t i = 0; i < summary.questions.size(); ++i) {
        const QuestionTally& tally = summary.questions[i];
        const QuestionText& q = *tally.question;
        if (format == FORMAT_TEXT) out += "\n" + QuestionWords(q) + " (" + q.question->key + ")\n";
        if (format == FORMAT_JSON) {
            out += std::string(i ? "," : "") + "\n    {\"key\": " + Json(q.question->key) + ", \"page\": " +
                   std::to_string(q.page) + ", \"question\": " + Json(q.text);
            if (!q.prompt.empty()) out += ", \"prompt\": " + Json(q.prompt);
            out += ", \"rows\": [";
        }
        for (size_t k = 0; k < tally.rows.size(); ++k) {
            const TallyRow& row = tally.rows[k];
            double share = ShareOf(summary, row);
            switch (format) {
            case FORMAT_TEXT: {
                char line[64];
                // Counts fill seven columns and the percentage six, so rows line up: 12 files at a
                // share of 0.375 give "       12   37.5%  " before the label.
                std::snprintf(line, sizeof line, "  %7d  %6s  ", row.files, Percent(share).c_str());
                out += line + row.label + "\n";
                break;
            }
            case FORMAT_CSV:
                out += Csv(q.question->key) + "," + Csv(QuestionWords(q)) + "," + Csv(row.code) + "," + Csv(row.label) + "," +
                       std::to_string(row.files) + "," + Fraction(share) + "\n";
                break;
            case FORMAT_JSON:
                out += std::string(k ? "," : "") + "\n      {\"kind\": " + Json(TallyKindName(row.kind)) +
                       ", \"code\": " + Json(row.code) + ", \"label\": " + Json(row.label) +
                       ", \"files\": " + std::to_string(row.files) + ", \"share\": " + Fraction(share) + "}";
                break;
            }
        }
        if (format == FORMAT_JSON) out += "\n    ]}";
    }
    if (format == FORMAT_JSON) out += "\n  ]\n}\n";
    return out;
}

namespace {

// A text inside single quotes of a gnuplot script, where only the quote itself is special.
std::string GnuplotQuoted(const std::string& text) {
    std::string out = "'";
    // it's becomes 'it''s'.
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::string ChartScript(const Summary& summary, const QuestionTally& tally, const std::string& png) {
    // The page's own answers always; the other rows only when some file has them.
    std::vector<const TallyRow*> rows;
    for (const TallyRow& row : tally.rows) {
        if (row.kind == TALLY_CHOICE || row.files > 0) rows.push_back(&row);
    }
    int most = 0;
    for (const TallyRow* row : rows) most = row->files > most ? row->files : most;
    // The x axis gets at most about eight tick intervals: a largest count of 50 gives step
    // (50+7)/8 = 7, and any count up to 8 gives step 1.
    int step = most <= 8 ? 1 : (most + 7) / 8;
    // Each row adds 22 pixels to a 120-pixel base, so five rows make a 230-pixel image.
    int height = 120 + 22 * static_cast<int>(rows.size());
    // The x range leaves room right of the longest bar for its text: with a largest count of 50
    // and step 7 it runs from 0 to 50+7+12+1 = 70. The y range runs from the last row index down
    // to the first, so row 0 is drawn at the top.
    std::string script =
        "set terminal pngcairo noenhanced size 1000," + std::to_string(height) + " font 'DejaVu Sans,9'\n"
        "set output " + GnuplotQuoted(png) + "\n"
        "set tmargin 5\n"
        "set label 1 " + GnuplotQuoted(tally.question->text) + " at screen 0.5, screen 1 offset 0,-1.2 center font ',11'\n"
        "set label 2 " + GnuplotQuoted(std::string(tally.question->question->key) + ": " + std::to_string(summary.filesRead) +
                                       " answers files") + " at screen 0.5, screen 1 offset 0,-2.6 center\n"
        "set xlabel 'files'\nset xrange [0:" + std::to_string(most + step + most / 4 + 1) + "]\n"
        "set xtics " + std::to_string(step) + "\nset format x '%.0f'\n"
        "set yrange [" + std::to_string(rows.size()) + "-0.5:-0.5]\n"
        "set ytics scale 0\nset grid xtics\nset style fill solid 0.85 border -1\nunset key\n"
        "$tally << EOD\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string label = rows[i]->label;
        // Each data line quotes its label in double quotes, so any double quotes inside it become
        // single quotes.
        for (char& c : label) {
            if (c == '"') c = '\'';
        }
        script += "\"" + label + "\" " + std::to_string(rows[i]->files) + " " + Percent(ShareOf(summary, *rows[i])) + "\n";
    }
    // The first plot draws each bar as a box from 0 to its count, spanning its row index ±0.35,
    // with column 1 as the row's tick label. The second writes the count and percentage just right
    // of the bar's end.
    script +=
        "EOD\n"
        "plot $tally using (0):0:(0):2:($0-0.35):($0+0.35):ytic(1) with boxxyerror lc rgb '#4a7ab5', \\\n"
        "     $tally using 2:0:(sprintf('  %d (%s)', $2, strcol(3))) with labels left\n";
    return script;
}
