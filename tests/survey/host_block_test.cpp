// Reading the host's block: each field is read up to its NUL or its own end, never past it,
// with the block exactly as long as the host made it (the address sanitizer catches a read
// past its end).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "survey/host_block.h"

namespace {

// A host block of exactly `size` bytes on the heap, filled with '#' (the host's own bytes).
struct Block {
    std::unique_ptr<char[]> bytes;
    size_t size;
    explicit Block(size_t n) : bytes(new char[n]), size(n) { std::memset(bytes.get(), '#', n); }
    const HostBlock* host() const { return reinterpret_cast<const HostBlock*>(bytes.get()); }
    // Writes text at the field's offset, with its NUL when it leaves room for one.
    void Put(HostField field, const std::string& text, bool terminate = true) {
        std::memcpy(bytes.get() + field, text.data(), text.size());
        if (terminate) bytes[field + text.size()] = '\0';
    }
};

// Code page 932's lead bytes, as the platform lists them, and a character of that code page
// whose second byte is itself in the lead-byte range.
const unsigned char kRanges932[12] = {0x81, 0x9F, 0xE0, 0xFC};
const LeadBytes kLeads932 = LeadBytesFromRanges(kRanges932, sizeof kRanges932);
const std::string kPair = "\x88\x9F";

std::string Pairs(size_t n) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += kPair;
    return text;
}

const HostField kFields[] = {HOST_PANEL_SETTINGS_PATH, HOST_ANSWERS_PATH, HOST_PRODUCT_TITLE,
                             HOST_ANSWERS_SECTION};

// Each field filled to its last byte with a letter of its own, no NUL anywhere.
std::string Filled(HostField field) {
    return std::string(HostFieldSize(field), static_cast<char>('a' + (field % 23)));
}

TEST(HostBlock, EachFieldIsReadUpToItsNulOrItsEnd) {
    const struct {
        const char* name;
        int unterminated;  // index into kFields; -1 none, 4 all
    } rows[] = {
        {"all terminated", -1},
        {"panel settings path fills its 260 bytes", 0},
        {"answers path fills its 1044 bytes", 1},
        {"product title fills its 912 bytes", 2},
        {"answers section fills its 260 bytes, the block's last", 3},
        {"all four fill their fields", 4},
    };
    const std::string terminated[] = {"C:\\host\\panel.ini", "C:\\host\\answers.ini", "Atlas",
                                      "Survey"};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Block block(sizeof(SURVEY_HOST_BLOCK));
        std::string expected[4];
        for (int i = 0; i < 4; ++i) {
            bool fill = row.unterminated == i || row.unterminated == 4;
            expected[i] = fill ? Filled(kFields[i]) : terminated[i];
            block.Put(kFields[i], expected[i], !fill);
        }
        HostStrings read;
        std::memset(&read, 'x', sizeof read);  // a copy that writes nothing shows
        ReadHostStrings(block.host(), &read, LEAD_BYTES_NONE);
        EXPECT_EQ(read.panelSettingsPath.text, expected[0]);
        EXPECT_EQ(read.answersPath.text, expected[1]);
        EXPECT_EQ(read.productTitle.text, expected[2]);
        EXPECT_EQ(read.answersSection.text, expected[3]);
    }
}

// A host may allocate only as far as the last string's NUL: nothing after it is read.
TEST(HostBlock, BlockEndingAtTheLastNul) {
    Block block(HOST_ANSWERS_SECTION + sizeof "Survey");
    block.Put(HOST_PANEL_SETTINGS_PATH, "");
    block.Put(HOST_ANSWERS_PATH, "C:\\a.ini");
    block.Put(HOST_PRODUCT_TITLE, "");
    block.Put(HOST_ANSWERS_SECTION, "Survey");
    HostStrings read;
    ReadHostStrings(block.host(), &read, LEAD_BYTES_NONE);
    EXPECT_STREQ(read.panelSettingsPath.text, "");
    EXPECT_STREQ(read.answersPath.text, "C:\\a.ini");
    EXPECT_STREQ(read.productTitle.text, "");
    EXPECT_STREQ(read.answersSection.text, "Survey");
}

TEST(HostBlock, NoBlockOrASmallCopyStaysTerminated) {
    HostString<HOST_PRODUCT_TITLE> title;
    std::memset(title.text, 'x', sizeof title.text);
    ReadHostField(nullptr, &title, LEAD_BYTES_NONE);
    EXPECT_STREQ(title.text, "");

    Block block(sizeof(SURVEY_HOST_BLOCK));
    block.Put(HOST_PRODUCT_TITLE, Filled(HOST_PRODUCT_TITLE), false);
    char small[8];
    CopyHostField(block.host(), HOST_PRODUCT_TITLE, small, sizeof small, LEAD_BYTES_NONE);
    EXPECT_EQ(std::string(small), Filled(HOST_PRODUCT_TITLE).substr(0, 7));
}

// Paths past the platform's 259-character limit are treated as naming no file.
TEST(HostBlock, ProfilePathLimit) {
    const struct {
        size_t length;
        bool fits;
    } rows[] = {{0, true}, {1, true}, {259, true}, {260, false}, {1043, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.length);
        std::string path(r.length, 'a');
        EXPECT_EQ(ProfilePathFits(path.c_str(), LEAD_BYTES_NONE), r.fits);
    }
    EXPECT_FALSE(ProfilePathFits(nullptr, LEAD_BYTES_NONE));
}

// The limit counts characters as the platform does: in code page 932 a lead byte and its
// second byte are one; in 1252 every byte is one.
TEST(HostBlock, ProfilePathLimitCountsCharacters) {
    const std::string folder = "C:\\" + Pairs(4) + "\\";  // 8 characters, 12 bytes
    const struct {
        const char* name;
        std::string path;
        const LeadBytes* leads;
        bool fits;
    } rows[] = {
        {"149 characters in 269 bytes, code page 932", folder + Pairs(116) + std::string(25, 'a'), &kLeads932, true},
        {"259 pairs, 518 bytes, code page 932", Pairs(259), &kLeads932, true},
        {"260 characters, 130 of them pairs, code page 932", Pairs(130) + std::string(130, 'a'), &kLeads932, false},
        {"the same 269 bytes in code page 1252", folder + Pairs(116) + std::string(25, 'a'), &LEAD_BYTES_NONE, false},
        {"259 characters ending in half a pair", std::string(258, 'a') + "\x88", &kLeads932, true},
        {"260 characters ending in half a pair", std::string(259, 'a') + "\x88", &kLeads932, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ProfilePathFits(r.path.c_str(), *r.leads), r.fits) << r.path.size() << " bytes";
    }
    EXPECT_FALSE(ProfilePathFits(nullptr, kLeads932));
}

// A field with no NUL, or a copy smaller than the text, is cut, but never inside a pair: a
// lead byte whose second byte would be cut off is left out too.
TEST(HostBlock, CutsNeverSplitACharacter) {
    const size_t title = HostFieldSize(HOST_PRODUCT_TITLE), section = HostFieldSize(HOST_ANSWERS_SECTION);
    const struct {
        const char* name;
        HostField field;
        std::string text;  // written without a NUL when it fills the field
        size_t outSize;
        const LeadBytes* leads;
        std::string expected;
    } rows[] = {
        {"title of pairs ending in a lead byte", HOST_PRODUCT_TITLE, "t" + Pairs(455) + "\x88", title + 1, &kLeads932,
         "t" + Pairs(455)},
        {"title of whole pairs to its end", HOST_PRODUCT_TITLE, Pairs(456), title + 1, &kLeads932, Pairs(456)},
        {"section ending in a lead byte", HOST_ANSWERS_SECTION, "s" + Pairs(129) + "\x88", section + 1, &kLeads932,
         "s" + Pairs(129)},
        {"section ending in a lead byte, code page 1252", HOST_ANSWERS_SECTION, "s" + Pairs(129) + "\x88",
         section + 1, &LEAD_BYTES_NONE, "s" + Pairs(129) + "\x88"},
        {"a last byte in the lead range that ends a pair is kept", HOST_ANSWERS_SECTION,
         std::string(258, 's') + kPair, section + 1, &kLeads932, std::string(258, 's') + kPair},
        {"small copy ending inside a pair", HOST_PRODUCT_TITLE, Pairs(10), 8, &kLeads932, Pairs(3)},
        {"small copy ending after a pair", HOST_PRODUCT_TITLE, "a" + Pairs(10), 8, &kLeads932, "a" + Pairs(3)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Block block(sizeof(SURVEY_HOST_BLOCK));
        block.Put(r.field, r.text, r.text.size() < HostFieldSize(r.field));
        std::vector<char> out(r.outSize, 'x');  // a copy that writes nothing shows
        CopyHostField(block.host(), r.field, out.data(), out.size(), *r.leads);
        EXPECT_EQ(std::string(out.data()), r.expected);
    }
}

}  // namespace
