// A control text as the user reads it, which the pilot matches and the readout prints.
#include "survey/control_text.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(ControlText, AccessKeyMarksAreDropped) {
    const std::pair<const char*, const char*> rows[] = {
        {"&Next >>", "Next >>"},
        {"<< &Back", "<< Back"},
        {"W&hat is your primary use for this product?", "What is your primary use for this product?"},
        {"Yan&drel Products", "Yandrel Products"},
        {"Fish && Chips", "Fish & Chips"},
        {"trailing &", "trailing "},
        {"", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(StripAccessKeys(row.first), row.second) << row.first;
}

}  // namespace
