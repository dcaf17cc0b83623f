/*
 * Parses a summary's JSON with a small recursive reader and merges it into a Summary. JsonReader
 * builds a JsonValue tree with numbers kept as text, and Count and Text then pick typed fields out
 * of it. MergeSummaryJson checks the format name, version, section and counts, and checks that
 * each question and row matches, by position, key, kind and code, the tallies StartSummary laid
 * out. It collects every count first, and only after every check passes does it add files read,
 * skipped files and row counts to the target.
 */
#include "readout/summary_json.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "readout/report.h"

namespace {

// A JSON value as a summary needs it: numbers are kept as their text and read as counts
// when asked, so no count is rounded through a double.
struct JsonValue {
    enum Type { JSON_NULL, JSON_BOOL, JSON_NUMBER, JSON_STRING, JSON_ARRAY, JSON_OBJECT } type = JSON_NULL;
    std::string text;  // a string's value, a number's digits
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    // Linear search where the first member with the name wins; a non-object has no members, so the
    // result is null for it too.
    const JsonValue* Member(const char* name) const {
        for (const auto& m : members) {
            if (m.first == name) return &m.second;
        }
        return nullptr;
    }
};

// Nesting beyond this is no summary; the limit keeps a crafted file from using up the stack.
constexpr int JSON_DEPTH_LIMIT = 32;

// Holds the text by reference, so the string must outlive the reader; at_ is the byte position
// reached.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : text_(text) {}

    bool ReadDocument(JsonValue* value, std::string* error) {
        // After the value only blanks may follow: the comma operator skips them before the
        // position is compared, and the error names the byte where reading stopped.
        bool ok = ReadValue(value, 0) && (SkipBlanks(), at_ == text_.size() || Fail("text after the end"));
        if (!ok) *error = error_ + " at byte " + std::to_string(at_);
        return ok;
    }

private:
    const std::string& text_;
    size_t at_ = 0;
    std::string error_;

    // Keeps only the first message, since outer levels call Fail again as a failure unwinds and
    // would otherwise replace the specific cause with "not JSON".
    bool Fail(const char* what) {
        if (error_.empty()) error_ = what;
        return false;
    }
    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) ++at_;
    }
    // Skips blanks and consumes c only if it is next; a miss is not a failure by itself.
    bool Take(char c) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Word(const char* word) {
        size_t n = std::char_traits<char>::length(word);
        if (text_.compare(at_, n, word) != 0) return Fail("not JSON");
        at_ += n;
        return true;
    }
    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Reads four hex digits into one 16-bit unit, for example "00e9" gives 0xE9.
    bool ReadHex4(uint32_t* unit) {
        if (at_ + 4 > text_.size()) return Fail("a broken \\u escape");
        *unit = 0;
        for (int i = 0; i < 4; ++i) {
            int h = Hex(text_[at_++]);
            if (h < 0) return Fail("a broken \\u escape");
            *unit = *unit * 16 + static_cast<uint32_t>(h);
        }
        return true;
    }
    // Standard UTF-8 encoding, for example 0xE9 gives the bytes C3 A9.
    static void PutUtf8(uint32_t c, std::string* out) {
        if (c < 0x80) {
            *out += static_cast<char>(c);
        } else if (c < 0x800) {
            *out += static_cast<char>(0xC0 | c >> 6);
            *out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out += static_cast<char>(0xE0 | c >> 12);
            *out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            *out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *out += static_cast<char>(0xF0 | c >> 18);
            *out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            *out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            *out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // Entered with at_ on the opening quote; bytes other than control characters and escapes are
    // copied as they stand.
    bool ReadString(std::string* out) {
        ++at_;  // the opening quote
        for (;;) {
            if (at_ >= text_.size()) return Fail("an unfinished string");
            unsigned char c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') return true;
            if (c < 0x20) return Fail("a control character in a string");
            if (c != '\\') {
                *out += static_cast<char>(c);
                continue;
            }
            if (at_ >= text_.size()) return Fail("an unfinished string");
            char e = text_[at_++];
            // Pairs of an escape letter and the character it stands for, for example n and a
            // newline.
            const char* simple = "\"\"\\\\//b\bf\fn\nr\rt\t";
            bool done = false;
            for (const char* s = simple; *s; s += 2) {
                if (s[0] == e) {
                    *out += s[1];
                    done = true;
                    break;
                }
            }
            if (done) continue;
            if (e != 'u') return Fail("a broken escape");
            uint32_t unit;
            if (!ReadHex4(&unit)) return false;
            if (unit >= 0xD800 && unit < 0xDC00 && text_.compare(at_, 2, "\\u") == 0) {
                size_t back = at_;
                at_ += 2;
                uint32_t low;
                if (!ReadHex4(&low)) return false;
                if (low >= 0xDC00 && low < 0xE000) {
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                } else {
                    // Not a low surrogate, so it is read again on its own by the next pass of the
                    // loop.
                    at_ = back;
                }
            }
            // A surrogate left unpaired becomes U+FFFD.
            PutUtf8(unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit, out);
        }
    }
    // Gathers the run of digits, signs, dots and exponent letters as text without checking its
    // form, and only a lone "-" fails here; Count later accepts plain digits only.
    bool ReadNumber(std::string* out) {
        size_t start = at_;
        if (text_[at_] == '-') ++at_;
        while (at_ < text_.size() && ((text_[at_] >= '0' && text_[at_] <= '9') || text_[at_] == '.' || text_[at_] == 'e' ||
                                      text_[at_] == 'E' || text_[at_] == '+' || text_[at_] == '-')) {
            ++at_;
        }
        *out = text_.substr(start, at_ - start);
        return out->size() > (text_[start] == '-' ? 1u : 0u) || Fail("not JSON");
    }
    bool ReadValue(JsonValue* value, int depth) {
        // Each array or object level adds one, so up to 32 levels of nesting are read.
        if (depth > JSON_DEPTH_LIMIT) return Fail("nested too deeply");
        SkipBlanks();
        if (at_ >= text_.size()) return Fail(at_ == 0 ? "empty" : "cut short");
        char c = text_[at_];
        if (c == '{') {
            ++at_;
            value->type = JsonValue::JSON_OBJECT;
            if (Take('}')) return true;
            do {
                SkipBlanks();
                if (at_ >= text_.size() || text_[at_] != '"') return Fail("not JSON");
                std::string name;
                if (!ReadString(&name)) return false;
                if (!Take(':')) return Fail("not JSON");
                // The member is added before its value is read, so the value is parsed in place.
                value->members.emplace_back(std::move(name), JsonValue());
                if (!ReadValue(&value->members.back().second, depth + 1)) return false;
            } while (Take(','));
            return Take('}') || Fail("not JSON");
        }
        if (c == '[') {
            ++at_;
            value->type = JsonValue::JSON_ARRAY;
            if (Take(']')) return true;
            do {
                value->items.emplace_back();
                if (!ReadValue(&value->items.back(), depth + 1)) return false;
            } while (Take(','));
            return Take(']') || Fail("not JSON");
        }
        if (c == '"') {
            value->type = JsonValue::JSON_STRING;
            return ReadString(&value->text);
        }
        if (c == 't' || c == 'f') {
            value->type = JsonValue::JSON_BOOL;
            return Word(c == 't' ? "true" : "false");
        }
        // The type stays JSON_NULL, its default.
        if (c == 'n') return Word("null");
        if (c == '-' || (c >= '0' && c <= '9')) {
            value->type = JsonValue::JSON_NUMBER;
            return ReadNumber(&value->text);
        }
        return Fail("not JSON");
    }
};

// A count: a plain non-negative integer that an int holds.
bool Count(const JsonValue* value, int64_t* count) {
    // At most 10 digits, so n can't overflow; a sign, dot or exponent fails the digit loop.
    // "2147483648" has 10 digits but is over INT32_MAX, so it is refused.
    if (!value || value->type != JsonValue::JSON_NUMBER || value->text.empty() || value->text.size() > 10) return false;
    int64_t n = 0;
    for (char c : value->text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    *count = n;
    return n <= INT32_MAX;
}

const std::string* Text(const JsonValue* value) {
    return value && value->type == JsonValue::JSON_STRING ? &value->text : nullptr;
}

}  // namespace

bool MergeSummaryJson(const std::string& text, Summary* into, std::string* section, std::string* reason) {
    JsonValue doc;
    std::string error;
    if (!JsonReader(text).ReadDocument(&doc, &error)) {
        *reason = "not JSON (" + error + ")";
        return false;
    }
    const std::string* format = Text(doc.Member("format"));
    if (doc.type != JsonValue::JSON_OBJECT || !format || *format != SUMMARY_FORMAT_NAME) {
        *reason = "not a summary of survey-answers (JSON of another kind; a summary is made with --summary --json)";
        return false;
    }
    int64_t version;
    // The version must be a plain count equal to SUMMARY_FORMAT_VERSION.
    if (!Count(doc.Member("format_version"), &version) || version != SUMMARY_FORMAT_VERSION) {
        *reason = "a summary of another format version (this program merges version " +
                  std::to_string(SUMMARY_FORMAT_VERSION) + ")";
        return false;
    }
    const std::string* partSection = Text(doc.Member("section"));
    if (!partSection || partSection->empty()) {
        *reason = "a summary without its section";
        return false;
    }
    // The section is printed as it is: a line break or junk in it would break the outputs.
    if (DisplayPath(*partSection) != *partSection) {
        *reason = "a summary of a section no run can be of: " + DisplayPath(*partSection);
        return false;
    }
    // Once the section is set, by the caller or by an earlier part, every part must be of exactly
    // that section.
    if (!section->empty() && *partSection != *section) {
        *reason = "a summary of section [" + *partSection + "], not [" + DisplayPath(*section) + "]";
        return false;
    }

    // Everything is checked before anything is added, so a refused part leaves into as it was.
    const char* broken = "a damaged summary (its counts or lists are missing or don't add up)";
    int64_t read, skippedCount;
    const JsonValue* skipped = doc.Member("skipped");
    const JsonValue* questions = doc.Member("questions");
    // The skipped list must be as long as files_skipped says.
    if (!Count(doc.Member("files_read"), &read) || !Count(doc.Member("files_skipped"), &skippedCount) || !skipped ||
        skipped->type != JsonValue::JSON_ARRAY || static_cast<int64_t>(skipped->items.size()) != skippedCount ||
        !questions || questions->type != JsonValue::JSON_ARRAY) {
        *reason = broken;
        return false;
    }
    // Both sides fit an int, so the sum can't overflow in int64_t, and refusing it here keeps the
    // later cast exact.
    if (read + into->filesRead > INT32_MAX) {
        *reason = "more files than this program can count";
        return false;
    }
    // A non-object entry has no members, so it is refused here like one without a string file or
    // reason.
    for (const JsonValue& s : skipped->items) {
        if (!Text(s.Member("file")) || !Text(s.Member("reason"))) {
            *reason = broken;
            return false;
        }
    }
    const char* otherPages = "a summary of other questions or answers than this program's pages (another version?)";
    // Questions are matched by position, so the count must equal this program's tallies.
    if (questions->items.size() != into->questions.size()) {
        *reason = otherPages;
        return false;
    }
    std::vector<std::vector<int64_t>> counts(into->questions.size());
    for (size_t i = 0; i < into->questions.size(); ++i) {
        const QuestionTally& tally = into->questions[i];
        const JsonValue& q = questions->items[i];
        const std::string* key = Text(q.Member("key"));
        const JsonValue* rows = q.Member("rows");
        if (!key || *key != tally.question->question->key || !rows || rows->type != JsonValue::JSON_ARRAY ||
            rows->items.size() != tally.rows.size()) {
            *reason = otherPages;
            return false;
        }
        for (size_t k = 0; k < tally.rows.size(); ++k) {
            const JsonValue& row = rows->items[k];
            const std::string* kind = Text(row.Member("kind"));
            const std::string* code = Text(row.Member("code"));
            // Rows other than choices have an empty code here, so the JSON must carry "" for them.
            if (!kind || *kind != TallyKindName(tally.rows[k].kind) || !code || *code != tally.rows[k].code) {
                *reason = otherPages;
                return false;
            }
            int64_t files;
            // No row can count more files than were read.
            if (!Count(row.Member("files"), &files) || files > read) {
                *reason = broken;
                return false;
            }
            counts[i].push_back(files);
        }
        // Every file read counts in at least one row of every question.
        int64_t total = 0;
        for (int64_t files : counts[i]) total += files;
        // A total above read is allowed, since a file can count in several rows, such as two
        // choices and the unknown row; below read, some file would be in no row.
        if (total < read) {
            *reason = broken;
            return false;
        }
    }

    if (section->empty()) *section = *partSection;
    into->filesRead += static_cast<int>(read);
    // Both strings were checked at the loop over skipped, so these Text calls are not null.
    for (const JsonValue& s : skipped->items) into->skipped.push_back({*Text(s.Member("file")), *Text(s.Member("reason"))});
    for (size_t i = 0; i < into->questions.size(); ++i) {
        for (size_t k = 0; k < counts[i].size(); ++k) into->questions[i].rows[k].files += static_cast<int>(counts[i][k]);
    }
    return true;
}
