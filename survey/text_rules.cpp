// Comparing settings words and answer codes, and counting ANSI text by characters.
#include "survey/text_rules.h"

namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsLead(char c, const LeadBytes& leads) { return leads.lead[static_cast<unsigned char>(c)]; }

// The bytes of the character at text[0] (not NUL): two for a lead byte with its second byte,
// one otherwise.
std::size_t CharacterBytes(const char* text, const LeadBytes& leads) {
    return IsLead(text[0], leads) && text[1] != '\0' ? 2 : 1;
}

}  // namespace

bool SameTextIgnoringAsciiCase(const char* a, const char* b) {
    if (!a) a = "";
    if (!b) b = "";
    for (; *a && *b; ++a, ++b)
        if (FoldAscii(*a) != FoldAscii(*b)) return false;
    return *a == *b;
}

LeadBytes LeadBytesFromRanges(const unsigned char* ranges, std::size_t count) {
    LeadBytes leads{};
    for (std::size_t i = 0; ranges != nullptr && i + 1 < count; i += 2) {
        if (ranges[i] == 0 && ranges[i + 1] == 0) break;
        for (unsigned b = ranges[i]; b <= ranges[i + 1]; ++b) leads.lead[b] = true;
    }
    return leads;
}

std::size_t CountCharacters(const char* text, const LeadBytes& leads) {
    std::size_t count = 0;
    for (std::size_t at = 0; text[at] != '\0'; at += CharacterBytes(text + at, leads)) ++count;
    return count;
}

bool HasAtMostCharacters(const char* text, std::size_t maxChars, const LeadBytes& leads) {
    if (text == nullptr) return false;
    std::size_t count = 0;
    for (std::size_t at = 0; text[at] != '\0'; at += CharacterBytes(text + at, leads))
        if (++count > maxChars) return false;
    return true;
}

std::size_t WholeCharactersIn(const char* text, std::size_t limit, const LeadBytes& leads) {
    // Walked from the start: a byte in 0x81-0x9F may be a lead byte or a second byte, and
    // only the bytes before it tell which.
    std::size_t at = 0;
    while (at < limit && text[at] != '\0') {
        if (!IsLead(text[at], leads)) {
            ++at;
            continue;
        }
        if (at + 1 >= limit) break;  // its second byte lies past the limit
        at += text[at + 1] != '\0' ? 2 : 1;
    }
    return at;
}
