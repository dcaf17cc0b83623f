// The part of a whole BMP file that the loader keeps: the body after the 14-byte file
// header, as long as DibBodySize says.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "panel/dib.h"

// DibBodySize of the file's own header and length: 0 when the loader would refuse it.
inline uint32_t BodySizeOf(const std::vector<uint8_t>& file) {
    uint8_t header[DIB_FILE_HEADER_SIZE];
    std::memcpy(header, file.data(), sizeof header);
    return DibBodySize(header, file.size());
}
