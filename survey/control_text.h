// How a control's text reads on screen: the pilot finds controls by it and the readout names
// answers with it.
#pragma once

#include <string>

// A control text as the user reads it: "&Next >>" -> "Next >>", "&&" -> "&".
std::string StripAccessKeys(const std::string& text);
