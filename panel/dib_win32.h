// Loading a BMP file into one global memory block, and the logical palette of a picture.
#pragma once

#include <windows.h>

#include "panel/dib.h"
#include "survey/unique_any.h"

// A picture block with its layout, given back with GlobalFree; empty (all zero) when it
// holds no picture.
struct DibTraits {
    using Value = PackedDib;
    static Value Invalid() noexcept { return PackedDib{}; }
    static bool IsValid(const Value& dib) noexcept { return dib.bytes != nullptr; }
    static void Release(const Value& dib) noexcept { GlobalFree(dib.bytes); }
    static uint8_t* Get(const Value& dib) noexcept { return dib.bytes; }
};
using UniqueDib = UniqueAny<DibTraits>;

// Reads the file at path (up to 259 characters) from offset 14 on into a zero-filled
// GlobalAlloc block, refusing other writers while it reads, and stores the block's layout
// with it. Returns none (all zero) when the file can't be opened or read, is not a disk file
// (a pipe or device is refused before anything is read from it), is not "BM",
// claims more bytes than it holds, or holds a picture ReadDibLayout refuses. The holder
// the caller gets frees the block.
UniqueDib LoadDibFile(const char* path);

// A logical palette of the picture's colour table, or null when the picture has no colours
// or there is no picture. The caller deletes it with DeleteObject.
HPALETTE CreateDibPalette(const PackedDib& dib);
