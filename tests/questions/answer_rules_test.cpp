// The answer rules: splitting an answer into "/" segments and joining them back, and
// copies cut to the answer's 127 characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "questions/answer_rules.h"

namespace {

// "a//b/" gives four segments: the empty ones between and after the slashes are kept, and once the
// segments run out the reader keeps returning null. The second argument of AppendSegment is the
// segment's index. An empty segment reports false and adds no slash.
TEST(AnswerRules, SegmentsSplitAndJoinBack) {
    SegmentReader reader;
    StartSegments(reader, "a//b/");
    std::vector<std::string> seen;
    while (const char* s = NextSegment(reader)) seen.push_back(s);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(NextSegment(reader), nullptr);

    char answer[ANSWER_SIZE] = "";
    EXPECT_TRUE(AppendSegment(answer, 0, "a", LEAD_BYTES_NONE));
    EXPECT_TRUE(AppendSegment(answer, 1, "b", LEAD_BYTES_NONE));
    EXPECT_FALSE(AppendSegment(answer, 2, "", LEAD_BYTES_NONE));
    EXPECT_STREQ(answer, "a/b");
}

// The buffer is pre-filled with 'x' to show the copy stops at 127 characters and still ends the
// string. A longer segment is cut the same way.
TEST(AnswerRules, CopiesAreCutTo127Characters) {
    std::string longText(200, 'q');
    char answer[ANSWER_SIZE];
    std::memset(answer, 'x', sizeof answer);
    CopyAnswer(answer, longText.c_str());
    EXPECT_EQ(std::string(answer), longText.substr(0, ANSWER_SIZE - 1));

    SegmentReader reader;
    StartSegments(reader, longText.c_str());
    EXPECT_EQ(std::strlen(NextSegment(reader)), size_t{ANSWER_SIZE - 1});
}

}  // namespace
