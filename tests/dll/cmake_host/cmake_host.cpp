// A C++ host built with CMake from the kit alone: it calls DoSurveyV2 through survey.h and
// survey::survey, making the calls that return without showing a page, and exits 0 when
// each result is the one survey.h documents.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "survey.h"

int main() {
    SURVEY_HOST_BLOCK block;
    std::memset(&block, 0, sizeof block);
    std::strcpy(block.answersPath, "C:\\survey-cmake-host-answers.ini");
    std::strcpy(block.productTitle, "Atlas");
    std::strcpy(block.answersSection, "Survey");
    HWND owner = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    const struct {
        const char* name;
        HWND parent;
        int direction;
        const SURVEY_HOST_BLOCK* host;
        int expected;
    } calls[] = {
        {"direction 7", owner, 7, &block, SURVEY_RESULT_FAILED},
        {"no host block", owner, SURVEY_DIR_FORWARD, nullptr, SURVEY_RESULT_FAILED},
        {"parent that is no window", reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7ff0)),
         SURVEY_DIR_BACKWARD, &block, SURVEY_RESULT_BAD_PARENT},
    };
    int failures = 0;
    for (const auto& call : calls) {
        int result = DoSurveyV2(0, call.parent, call.direction, call.host);
        std::printf("%s: %d (expected %d)\n", call.name, result, call.expected);
        if (result != call.expected) ++failures;
    }
    DestroyWindow(owner);
    std::printf("pointer size %u\n", static_cast<unsigned>(sizeof(void*)));
    return failures == 0 ? 0 : 1;
}
