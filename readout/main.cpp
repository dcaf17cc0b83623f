// survey-answers: the answers files the survey wrote, in the words the user saw.
//
//   survey-answers [--section NAME] [--csv | --json] [--files-from LIST] FILE|FOLDER...
//   survey-answers --summary [--section NAME] [--csv | --json] [--chart DIR] [--files-from LIST] FILE|FOLDER...
//   survey-answers --merge [--section NAME] [--csv | --json] [--chart DIR] SUMMARY.json...
//   survey-answers --version
//
// Exit status: 0 when at least one file was read (skipped files are reported on their own
// lines), 1 when none could be, 2 for a wrong command line, 3 when a chart failed, 4 when
// a merge input was refused.
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include "readout/answers_file.h"
#include "readout/catalog.h"
#include "readout/file_system.h"
#include "readout/inputs.h"
#include "readout/report.h"
#include "readout/summary.h"
#include "readout/summary_json.h"
#include "survey/unique_any.h"
#include "survey/version.h"

namespace {

const char USAGE[] =
    "usage: survey-answers [--section NAME] [--csv | --json] [--summary [--chart DIR]]\n"
    "                      [--files-from LIST] FILE|FOLDER...\n"
    "       survey-answers --merge [--csv | --json] [--chart DIR] SUMMARY.json...\n"
    "  Prints each answers file's answers in the words of the survey's pages.\n"
    "  FOLDER          every file in it and its folders, by name\n"
    "  --files-from LIST  the paths in LIST, one a line (\"-\": standard input)\n"
    "  --section NAME  the section the host named (default \"Survey\")\n"
    "  --csv           one row per file and question: file, key, question, codes, labels\n"
    "  --json          the same as a JSON document\n"
    "  --summary       tallies over all files: how many chose each answer, and what share\n"
    "  --chart DIR     with the summary, one bar chart per question: DIR/<key>.png (gnuplot)\n"
    "  --merge         the summary of all the files that summaries made with --summary --json\n"
    "                  were made of, in any output form\n"
    "  --version       the release of the survey whose answers this program reads\n";

const int EXIT_NONE_READ = 1;
const int EXIT_USAGE = 2;
const int EXIT_CHART = 3;
const int EXIT_MERGE_REFUSED = 4;

// A summary's JSON is a few kilobytes and a line per skipped file; this leaves room for
// millions of those.
const size_t SUMMARY_JSON_LIMIT = 512u * 1024 * 1024;

// Where the paths come from, in command-line order: an operand, or a list of paths.
struct Source {
    bool list;
    std::string path;
};

struct Options {
    std::string section = "Survey";
    bool sectionGiven = false;
    ReportFormat format = FORMAT_TEXT;
    bool summary = false;
    bool merge = false;
    std::string chartDir;
    std::vector<Source> sources;
};

// One option: its name, whether a value follows it, and what it does to the options.
struct OptionRule {
    const char* name;
    bool takesValue;
    bool (*apply)(Options* options, const std::string& value, std::string* error);
};

bool SetFormat(Options* options, ReportFormat format, std::string* error) {
    if (options->format != FORMAT_TEXT && options->format != format) {
        *error = "--csv and --json exclude each other";
        return false;
    }
    options->format = format;
    return true;
}

const OptionRule OPTION_RULES[] = {
    {"--section", true, [](Options* o, const std::string& v, std::string*) { o->section = v; o->sectionGiven = true; return true; }},
    {"--chart", true, [](Options* o, const std::string& v, std::string*) { o->chartDir = v; o->summary = true; return true; }},
    {"--files-from", true, [](Options* o, const std::string& v, std::string*) { o->sources.push_back({true, v}); return true; }},
    {"--csv", false, [](Options* o, const std::string&, std::string* e) { return SetFormat(o, FORMAT_CSV, e); }},
    {"--json", false, [](Options* o, const std::string&, std::string* e) { return SetFormat(o, FORMAT_JSON, e); }},
    {"--summary", false, [](Options* o, const std::string&, std::string*) { o->summary = true; return true; }},
    {"--merge", false, [](Options* o, const std::string&, std::string*) { o->merge = o->summary = true; return true; }},
};

bool ParseOptions(const std::vector<std::string>& args, Options* options, std::string* error) {
    bool onlyFiles = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
            options->sources.push_back({false, arg});
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
            continue;
        }
        const OptionRule* rule = nullptr;
        for (const OptionRule& r : OPTION_RULES) {
            if (arg == r.name) rule = &r;
        }
        if (!rule) {
            *error = "unknown option " + arg;
            return false;
        }
        if (rule->takesValue && i + 1 == args.size()) {
            *error = arg + " needs a value";
            return false;
        }
        if (!rule->apply(options, rule->takesValue ? args[++i] : std::string(), error)) return false;
    }
    if (options->section.empty()) *error = "--section needs a name";
    else if (options->sources.empty()) *error = options->merge ? "no summary named" : "no answers file named";
    return error->empty();
}

bool MakeFolder(const std::string& path) {
#ifdef _WIN32
    int made = _mkdir(path.c_str());
#else
    int made = mkdir(path.c_str(), 0777);
#endif
    struct stat info;
    return made == 0 || (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

// Runs gnuplot on script; true when it drew without complaint.
bool RunGnuplot(const std::string& script) {
    const char* program = std::getenv("SURVEY_GNUPLOT");
    std::string command = std::string(program && *program ? program : "gnuplot");
#ifdef _WIN32
    FILE* plot = _popen(command.c_str(), "w");
#else
    FILE* plot = popen(command.c_str(), "w");
#endif
    if (!plot) return false;
    std::fwrite(script.data(), 1, script.size(), plot);
#ifdef _WIN32
    return _pclose(plot) == 0;
#else
    return pclose(plot) == 0;
#endif
}

bool DrawCharts(const Summary& summary, const std::string& folder) {
    if (!MakeFolder(folder)) {
        std::fprintf(stderr, "survey-answers: cannot make the chart folder %s\n", DisplayPath(folder).c_str());
        return false;
    }
    bool ok = true;
    for (const QuestionTally& tally : summary.questions) {
        std::string png = folder + "/" + tally.question->question->key + ".png";
        if (RunGnuplot(ChartScript(summary, tally, png))) {
            std::fprintf(stderr, "survey-answers: chart %s\n", DisplayPath(png).c_str());
        } else {
            std::fprintf(stderr, "survey-answers: %s: gnuplot failed (is it installed?)\n", DisplayPath(png).c_str());
            ok = false;
        }
    }
    return ok;
}

void ReportSkipped(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "survey-answers: %s: %s\n", DisplayPath(path).c_str(), reason.c_str());
}

// Every path the sources name, in order (operands' wildcards expanded where the shell
// doesn't). False when a list could not be read.
bool ForEachPath(const Options& options, const PathSink& sink) {
    for (const Source& source : options.sources) {
        if (!source.list) {
            for (const std::string& path : ExpandWildcards(source.path)) WalkPath(path, sink);
            continue;
        }
        bool standardInput = source.path == "-";
        UniqueStdioFile opened(standardInput ? nullptr : OpenForReading(source.path));
        FILE* list = standardInput ? stdin : opened.get();
        bool ok = list && WalkPathList(list, sink);
        if (!ok) {
            std::fprintf(stderr, "survey-answers: the list %s could not be read\n", DisplayPath(source.path).c_str());
            return false;
        }
    }
    return true;
}

// Standard input to its end (a summary piped from another merge); false past limit.
bool ReadStandardInput(size_t limit, std::string* bytes) {
    bytes->clear();
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0 && bytes->size() <= limit) bytes->append(chunk, n);
    return bytes->size() <= limit && !std::ferror(stdin);
}

// The summaries named ("-": standard input), added up; every part is checked before
// anything is printed.
int MergeParts(const Options& options, Summary* summary, std::string* section) {
    if (options.sectionGiven) *section = options.section;
    else section->clear();
    int status = 0;
    std::string bytes;
    bool listed = ForEachPath(options, [&](const std::string& path, const std::string* problem) {
        if (status) return;
        std::string reason;
        if (problem) {
            reason = *problem;
        } else if (path == "-" ? !ReadStandardInput(SUMMARY_JSON_LIMIT, &bytes)
                               : ReadWholeFile(path, SUMMARY_JSON_LIMIT, &bytes, &reason) != READ_OK) {
            reason = reason.empty() ? "larger than any summary" : "unreadable: " + reason;
        } else if (MergeSummaryJson(bytes, summary, section, &reason)) {
            return;
        }
        std::fprintf(stderr, "survey-answers: %s: refused: %s\n", DisplayPath(path).c_str(), reason.c_str());
        status = EXIT_MERGE_REFUSED;
    });
    return listed ? status : EXIT_USAGE;
}

int Run(const std::vector<std::string>& args) {
    Options options;
    std::string error;
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (args.size() == 2 && args[1] == "--version") {
        std::fputs("survey-answers " SURVEY_VERSION_TEXT "\n", stdout);
        return 0;
    }
    if (!ParseOptions(args, &options, &error)) {
        std::fprintf(stderr, "survey-answers: %s\n%s", error.c_str(), USAGE);
        return EXIT_USAGE;
    }
    Catalog catalog;
    if (!LoadSurveyCatalog(&catalog, &error)) {
        std::fprintf(stderr, "survey-answers: the page texts built into this program are damaged: %s\n", error.c_str());
        return EXIT_USAGE;
    }

    // A list that can't be opened is a wrong command line: said before anything is printed.
    for (const Source& source : options.sources) {
        if (!source.list || source.path == "-") continue;
        if (!UniqueStdioFile(OpenForReading(source.path))) {
            std::fprintf(stderr, "survey-answers: the list %s could not be read\n", DisplayPath(source.path).c_str());
            return EXIT_USAGE;
        }
    }

    Summary summary = StartSummary(catalog);
    std::string section = options.section;
    int filesRead = 0;
    if (options.merge) {
        int status = MergeParts(options, &summary, &section);
        if (status) return status;
        filesRead = summary.filesRead;
    } else {
        // Each file is read into the one buffer and, unless summed up, printed as it is read.
        std::string buffer;
        std::vector<SkippedFile> skipped;
        if (!options.summary) {
            std::string head = AnswersHead(section, options.format);
            std::fwrite(head.data(), 1, head.size(), stdout);
        }
        bool listed = ForEachPath(options, [&](const std::string& path, const std::string* problem) {
            if (problem) {
                ReportSkipped(path, *problem);
                if (options.summary) AddSkipped(&summary, path, *problem);
                else skipped.push_back({path, *problem});
                return;
            }
            AnswersFile file = ReadAnswersFile(path, section, catalog, &buffer);
            if (file.verdict != FILE_READ) {
                ReportSkipped(path, file.reason);
                if (!options.summary) skipped.push_back({path, file.reason});
            }
            if (options.summary) {
                AddToSummary(&summary, file);
            } else if (file.verdict == FILE_READ) {
                std::string out = FileAnswers(catalog, file, section, options.format, filesRead == 0);
                std::fwrite(out.data(), 1, out.size(), stdout);
            }
            filesRead += file.verdict == FILE_READ;
        });
        if (!listed) return EXIT_USAGE;
        if (!options.summary) {
            std::string tail = AnswersTail(skipped, filesRead > 0, options.format);
            std::fwrite(tail.data(), 1, tail.size(), stdout);
        }
    }

    if (options.summary) {
        std::string out = FormatSummary(summary, section, options.format);
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    std::fflush(stdout);
    if (filesRead == 0) {
        std::fprintf(stderr, "survey-answers: no answers file could be read\n");
        return EXIT_NONE_READ;
    }
    if (!options.chartDir.empty() && !DrawCharts(summary, options.chartDir)) return EXIT_CHART;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args = ProgramArguments(argc, argv);
#ifdef _WIN32
    // The labels and file names are UTF-8: a console shows them so while the command runs,
    // and gets its own code page back afterwards. A list on standard input is bytes.
    _setmode(_fileno(stdin), _O_BINARY);
    UINT consolePage = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
    int status = Run(args);
    if (consolePage) SetConsoleOutputCP(consolePage);
    return status;
#else
    // A plotting program that ends early must fail its chart, not end this command.
    std::signal(SIGPIPE, SIG_IGN);
    return Run(args);
#endif
}
