// Bounded reads of the host block's strings.
#include "survey/host_block.h"

void CopyHostField(const HostBlock* host, HostField field, char* out, std::size_t outSize,
                   const LeadBytes& leads) {
    // With no room, nothing is written, not even a terminator.
    if (out == nullptr || outSize == 0) return;
    std::size_t n = 0;
    // A null host gives an empty string.
    if (host != nullptr) {
        const char* text = reinterpret_cast<const char*>(host) + field;
        // Room for the NUL is kept, so a 260-byte field copied into 100 bytes takes at most 99.
        std::size_t limit = HostFieldSize(field) < outSize - 1 ? HostFieldSize(field) : outSize - 1;
        n = WholeCharactersIn(text, limit, leads);
        for (std::size_t i = 0; i < n; ++i) out[i] = text[i];
    }
    out[n] = '\0';
}

bool ProfilePathFits(const char* path, const LeadBytes& leads) {
    return HasAtMostCharacters(path, PROFILE_PATH_MAX_CHARS, leads);
}

void ReadHostStrings(const HostBlock* host, HostStrings* out, const LeadBytes& leads) {
    ReadHostField(host, &out->panelSettingsPath, leads);
    ReadHostField(host, &out->answersPath, leads);
    ReadHostField(host, &out->productTitle, leads);
    ReadHostField(host, &out->answersSection, leads);
}
