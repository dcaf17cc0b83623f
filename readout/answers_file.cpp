#include "readout/answers_file.h"

#include "readout/file_system.h"
#include "readout/text_encoding.h"
#include "survey/text_rules.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && IsBlank(s[a])) ++a;
    while (b > a && IsBlank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Tab, line ends and the old end-of-file mark are text; other control bytes are not.
bool IsBinaryByte(unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != 0x1A && c != '\f';
}

bool HasBinaryByte(const std::string& text) {
    for (unsigned char c : text) {
        if (IsBinaryByte(c)) return true;
    }
    return false;
}

}  // namespace

bool SameKey(const std::string& a, const std::string& b) {
    // As SameTextIgnoringAsciiCase compares them (keys hold no NUL: that is binary
    // content), from the end, where the survey's keys differ, since every file's keys are
    // compared with every question's.
    if (a.size() != b.size()) return false;
    for (size_t i = a.size(); i-- > 0;) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

bool ProfileText(const std::string& bytes, std::string* text) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string wide;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            wide += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
        }
        *text = Utf16ToUtf8(wide);
    } else if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        *text = bytes.substr(3);
    } else {
        *text = bytes;
    }
    return !HasBinaryByte(*text);
}

bool FindProfileSection(const std::string& text, const std::string& section, ProfileEntries* entries) {
    // Lines are looked at in place: an answers file is read for every registration, and
    // only the lines of its one section become strings.
    bool found = false, inside = false;
    entries->reserve(16);  // the survey writes eight keys
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
        const char* a = p;
        const char* b = lineEnd;
        p = lineEnd + 1;
        while (a < b && IsBlank(*a)) ++a;
        while (b > a && IsBlank(b[-1])) --b;
        if (a < b && *a == '[') {
            const char* close = b;
            while (close > a && close[-1] != ']') --close;
            if (close == a) continue;  // not a section line; skipped
            // Only the first section of the name counts, as the profile services find it.
            inside = !found && SameTextIgnoringAsciiCase(Trim(std::string(a + 1, close - 1)).c_str(), section.c_str());
            found = found || inside;
            continue;
        }
        if (!inside) continue;
        const char* equals = a;
        while (equals < b && *equals != '=') ++equals;
        // A name without "=" holds no value: the profile call gives its default for it.
        if (equals == b) continue;
        const char* keyEnd = equals;
        while (keyEnd > a && IsBlank(keyEnd[-1])) --keyEnd;
        const char* value = equals + 1;
        while (value < b && IsBlank(*value)) ++value;
        if (b - value >= 2 && (*value == '"' || *value == '\'') && b[-1] == *value) {
            ++value;
            entries->emplace_back(std::string(a, keyEnd), std::string(value, b - 1));
        } else {
            entries->emplace_back(std::string(a, keyEnd), std::string(value, b));
        }
    }
    return found;
}

const std::string* FindProfileValue(const ProfileEntries& entries, const std::string& key) {
    for (const auto& entry : entries) {
        if (SameKey(entry.first, key)) return &entry.second;
    }
    return nullptr;
}

AnswersFile ReadAnswersFile(const std::string& path, const std::string& section, const Catalog& catalog) {
    std::string bytes;
    return ReadAnswersFile(path, section, catalog, &bytes);
}

AnswersFile ReadAnswersFile(const std::string& path, const std::string& section, const Catalog& catalog,
                            std::string* buffer) {
    AnswersFile file;
    file.path = path;
    switch (ReadWholeFile(path, ANSWERS_FILE_LIMIT, buffer, &file.reason)) {
    case READ_FAILED:
        file.verdict = FILE_UNREADABLE;
        file.reason = "unreadable: " + file.reason;
        return file;
    case READ_TOO_LARGE:
        file.verdict = FILE_TOO_LARGE;
        file.reason = "not an answers file: larger than " + std::to_string(ANSWERS_FILE_LIMIT / 1024) + " KiB";
        return file;
    case READ_OK:
        break;
    }
    // Most files have no byte order mark: their bytes are their text, checked in place.
    std::string converted;
    const std::string* text = buffer;
    bool marked = buffer->compare(0, 2, "\xFF\xFE") == 0 || buffer->compare(0, 3, "\xEF\xBB\xBF") == 0;
    bool isText = marked ? ProfileText(*buffer, &converted) : !HasBinaryByte(*buffer);
    if (marked) text = &converted;
    if (!isText) {
        file.verdict = FILE_BINARY;
        file.reason = "not an answers file: binary content";
        return file;
    }
    if (!FindProfileSection(*text, section, &file.entries)) {
        file.verdict = FILE_NO_SECTION;
        file.reason = "not an answers file: no [" + section + "] section";
        return file;
    }
    for (const auto& entry : file.entries) {
        if (FindQuestion(catalog, entry.first)) {
            file.verdict = FILE_READ;
            return file;
        }
    }
    file.verdict = FILE_NO_ANSWERS;
    file.reason = "not an answers file: none of the survey's keys in [" + section + "]";
    file.entries.clear();
    return file;
}
