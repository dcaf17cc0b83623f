// The lead bytes of the process's ANSI code page, for the text rules.
#pragma once

#include "survey/text_rules.h"

// From the platform's code page information; none when it can't tell.
LeadBytes AnsiLeadBytes();
