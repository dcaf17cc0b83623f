// The ANSI code page's lead-byte ranges, as the platform lists them.
#include "survey/code_page_win32.h"

#include <windows.h>

LeadBytes AnsiLeadBytes() {
    CPINFO info;
    if (!GetCPInfo(CP_ACP, &info)) return LEAD_BYTES_NONE;
    return LeadBytesFromRanges(info.LeadByte, MAX_LEADBYTES);
}
