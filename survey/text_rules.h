// Comparing the words and codes that settings and answers files hold, and counting and
// cutting ANSI text by the characters of the user's code page.
#pragma once

#include <cstddef>

// True when a and b differ at most in the case of the ASCII letters A to Z. No other byte
// is folded, so the result never depends on the user's code page. Null compares as the
// empty text.
bool SameTextIgnoringAsciiCase(const char* a, const char* b);

// The lead bytes of an ANSI code page. In a double-byte code page (932, 936, 949, 950) a
// lead byte and the byte after it are one character: the platform's ANSI calls turn the
// pair into one UTF-16 unit, count it as one and show it as one. A single-byte code page
// such as 1252 has none. The Win32 shell fills one from the platform's list of ranges.
struct LeadBytes {
    bool lead[256];
};
constexpr LeadBytes LEAD_BYTES_NONE{};

// A table from the platform's ranges: pairs of first and last lead byte, count bytes in
// all, ending early at a pair of zeros.
LeadBytes LeadBytesFromRanges(const unsigned char* ranges, std::size_t count);

// The characters in text up to its NUL, counted as the platform counts them. A lead byte
// right before the NUL (half a pair) counts as one, as the platform turns it into one unit.
std::size_t CountCharacters(const char* text, const LeadBytes& leads);

// True when text (null: false) has at most maxChars characters. Reads no further than
// the character after the limit, so a text need not end near it.
bool HasAtMostCharacters(const char* text, std::size_t maxChars, const LeadBytes& leads);

// How many of text's first limit bytes (fewer at a NUL) can be kept without cutting a
// character in two: a lead byte whose second byte lies past the limit is left out. Reads
// no byte at or past the limit.
std::size_t WholeCharactersIn(const char* text, std::size_t limit, const LeadBytes& leads);
