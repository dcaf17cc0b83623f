// Where choice lists and question tables end, and how many rows a choice list has.
#include <gtest/gtest.h>

#include "questions/question.h"

namespace {

TEST(QuestionTables, TerminatorsAndCounts) {
    // A choice list ends at control 0 with an empty code; CountChoices counts every row before it,
    // row 0 included, so {0, "-"} is counted as a row.
    const Choice list[] = {{466, ""}, {1, ""}, {2, "0"}, {3, "1"}, {0, ""}};
    const Choice fixedMiddle[] = {{701, ""}, {0, "-"}, {702, ""}, {0, ""}};
    const Choice emptyList[] = {{0, ""}};
    EXPECT_EQ(CountChoices(list), 4) << "a list of 3 entries counts its row 0";
    EXPECT_EQ(CountChoices(fixedMiddle), 3) << "control 0 with a code is not the end";
    EXPECT_EQ(CountChoices(emptyList), 0);
    EXPECT_EQ(CountChoices(nullptr), 0);

    // A question ends only when its answer, key and choices are all empty; the kind does not
    // matter.
    const struct {
        const char* name;
        Question record;
        bool end;
    } records[] = {
        {"all empty", {"", "", 0, nullptr}, true},
        {"all empty, any kind", {"", "", KIND_DROPLIST, nullptr}, true},
        {"key only", {"", "q_1", 0, nullptr}, false},
        {"answer only", {"0", "", 0, nullptr}, false},
        {"choices only", {"", "", 0, list}, false},
    };
    for (const auto& r : records) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(IsEndOfQuestions(r.record), r.end);
    }
}

}  // namespace
