/* A host translation unit that only includes survey.h and uses what it declares; built in
   every C and C++ dialect a host may use, 32 and 64 bit, with warnings as errors. */
#include "survey.h"

static DoSurveyV2Proc survey_entry = DoSurveyV2;

int SurveyHostCall(void *parent);
int SurveyHostCall(void *parent) {
    SURVEY_HOST_BLOCK block;
    block.answersPath[0] = 0;
    block.productTitle[0] = 0;
    block.panelSettingsPath[0] = 0;
    block.answersSection[0] = 0;
    return survey_entry(0, parent, SURVEY_DIR_FORWARD, &block);
}
