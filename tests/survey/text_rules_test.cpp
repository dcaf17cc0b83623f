// Case folding of settings words and answer codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "survey/text_rules.h"

namespace {

TEST(TextRules, FoldsAsciiLettersOnly) {
    const struct {
        const char *a, *b;
        bool same;
    } rows[] = {
        {"bottom", "BOTTOM", true},
        {"Abc1", "aBC1", true},
        {"\xE9", "\xC9", false},  // letters outside ASCII would depend on the code page
        {"[", "{", false},        // '[' + 32 is '{', but neither is a letter
        {"@", "`", false},
        {nullptr, "", true},
        {nullptr, nullptr, true},
        {"x", nullptr, false},
        {"TOP", "TO", false},
        {"TO", "TOP", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.a ? r.a : "(null)") + " / " + (r.b ? r.b : "(null)"));
        EXPECT_EQ(SameTextIgnoringAsciiCase(r.a, r.b), r.same);
        EXPECT_EQ(SameTextIgnoringAsciiCase(r.b, r.a), r.same);
    }
}

}  // namespace

namespace {

// Code page 932 as the platform lists its lead bytes: two ranges, then zeros.
const unsigned char kRanges932[12] = {0x81, 0x9F, 0xE0, 0xFC};
const LeadBytes kLeads932 = LeadBytesFromRanges(kRanges932, sizeof kRanges932);

TEST(TextRules, LeadBytesFromThePlatformsRanges) {
    const unsigned char none[12] = {};
    const unsigned char unended[4] = {0xA1, 0xA2, 0xB0, 0xB0};  // no pair of zeros
    const unsigned char odd[3] = {0x81, 0x82, 0x90};            // a first byte without a last
    const struct {
        const char* name;
        LeadBytes leads;
        std::vector<int> lead;  // every lead byte, in order
    } rows[] = {
        {"code page 1252", LeadBytesFromRanges(none, sizeof none), {}},
        {"no list", LeadBytesFromRanges(nullptr, 12), {}},
        {"ranges filling the list", LeadBytesFromRanges(unended, sizeof unended), {0xA1, 0xA2, 0xB0}},
        {"an odd count", LeadBytesFromRanges(odd, sizeof odd), {0x81, 0x82}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<int> lead;
        for (int b = 0; b < 256; ++b)
            if (r.leads.lead[b]) lead.push_back(b);
        EXPECT_EQ(lead, r.lead);
    }
    std::vector<int> lead932;
    for (int b = 0; b < 256; ++b)
        if (kLeads932.lead[b]) lead932.push_back(b);
    ASSERT_EQ(lead932.size(), 31u + 29u);
    EXPECT_EQ(lead932.front(), 0x81);
    EXPECT_TRUE(kLeads932.lead[0x9F] && kLeads932.lead[0xE0] && kLeads932.lead[0xFC]);
    EXPECT_FALSE(kLeads932.lead[0x80] || kLeads932.lead[0xA0] || kLeads932.lead[0xDF] || kLeads932.lead[0xFD]);
}

// Counting and cutting by characters. In code page 932 "\x88\x9F" is one character whose
// second byte is itself in the lead range, and "\x83\x41" one whose second byte is 'A'.
TEST(TextRules, CharactersAsThePlatformCountsThem) {
    const struct {
        const char* name;
        std::string text;
        const LeadBytes* leads;
        size_t characters;
        size_t limit, whole;  // WholeCharactersIn(text, limit) == whole
    } rows[] = {
        {"ASCII", "abc", &kLeads932, 3, 2, 2},
        {"a pair inside the limit", "\x88\x9F" "x", &kLeads932, 2, 2, 2},
        {"a lead byte on the limit's last byte", "a\x88\x9F", &kLeads932, 2, 2, 1},
        {"a second byte in the lead range", "\x88\x9F\x88\x9F", &kLeads932, 2, 3, 2},
        {"pairs of lead-range bytes", "\x81\x81\x81\x81", &kLeads932, 2, 4, 4},
        {"a second byte that is a letter", "\x83\x41\x83\x41", &kLeads932, 2, 3, 2},
        {"half a pair before the NUL", "a\x88", &kLeads932, 2, 5, 2},
        {"a NUL before the limit", "ab", &kLeads932, 2, 10, 2},
        {"a limit of 0", "\x88\x9F", &kLeads932, 1, 0, 0},
        {"code page 1252 cuts anywhere", "\x88\x9F\x88\x9F", &LEAD_BYTES_NONE, 4, 3, 3},
        {"single-byte katakana are one byte each", "\xB1\xB2\xDF", &kLeads932, 3, 2, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CountCharacters(r.text.c_str(), *r.leads), r.characters);
        EXPECT_TRUE(HasAtMostCharacters(r.text.c_str(), r.characters, *r.leads));
        if (r.characters > 0) {
            EXPECT_FALSE(HasAtMostCharacters(r.text.c_str(), r.characters - 1, *r.leads));
        }
        // The text ends at the limit: a byte past it would be a read out of bounds.
        std::vector<char> bounded(r.text.begin(), r.text.end());
        bounded.resize(std::min(bounded.size() + 1, r.limit));
        EXPECT_EQ(WholeCharactersIn(bounded.data(), r.limit, *r.leads), r.whole);
    }
    EXPECT_FALSE(HasAtMostCharacters(nullptr, 10, kLeads932));
}

}  // namespace
