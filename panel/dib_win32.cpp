// The BMP loader and palette builder: file and memory calls around the rules of dib.cpp.
#include "panel/dib_win32.h"

#include <cstddef>

#include "survey/handles_win32.h"

namespace {

bool ReadExactly(HANDLE file, void* buffer, DWORD size) {
    DWORD read = 0;
    return ReadFile(file, buffer, size, &read, nullptr) && read == size;
}

// The body bytes that follow the file header, read into a new block of `body` bytes;
// none on failure.
UniqueGlobal ReadBody(HANDLE file, uint32_t body) {
    UniqueGlobal block(GlobalAlloc(GPTR, body));
    if (!block) return block;
    uint8_t* bytes = static_cast<uint8_t*>(block.get());
    for (uint32_t done = 0; done < body;) {
        uint32_t piece = body - done < DIB_READ_PIECE ? body - done : DIB_READ_PIECE;
        if (!ReadExactly(file, bytes + done, piece)) return UniqueGlobal();
        done += piece;
    }
    return block;
}

// The file's bytes from offset 14 on, unchecked, and their count in *size; the file is
// closed on return.
UniqueGlobal ReadDibFile(const char* path, uint32_t* size) {
    UniqueFile file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return UniqueGlobal();
    // A pipe, FIFO or device opens like a file, but a read waits until its other end
    // writes, perhaps never, and the page would not open meanwhile.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return UniqueGlobal();

    uint8_t header[DIB_FILE_HEADER_SIZE];
    if (!ReadExactly(file.get(), header, sizeof header)) return UniqueGlobal();
    DWORD high = 0;
    DWORD low = GetFileSize(file.get(), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return UniqueGlobal();
    *size = DibBodySize(header, static_cast<uint64_t>(high) << 32 | low);
    if (*size == 0) return UniqueGlobal();
    return ReadBody(file.get(), *size);
}

// The logical palette with room for a full colour table: LOGPALETTE declares one entry.
struct FullPalette {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[DIB_MAX_COLORS];
};
static_assert(offsetof(FullPalette, palPalEntry) == offsetof(LOGPALETTE, palPalEntry),
              "FullPalette must start like LOGPALETTE");

}  // namespace

UniqueDib LoadDibFile(const char* path) {
    if (path == nullptr) return UniqueDib();
    PackedDib dib{};
    UniqueGlobal block = ReadDibFile(path, &dib.size);
    dib.bytes = static_cast<uint8_t*>(block.get());
    // The layout is read here once; the painter's questions answer from it.
    if (!block || !ReadDibLayout(dib.bytes, dib.size, &dib.layout)) return UniqueDib();
    block.release();
    return UniqueDib(dib);
}

HPALETTE CreateDibPalette(const PackedDib& dib) {
    DibColor colors[DIB_MAX_COLORS];
    int count = DibColors(dib, colors, DIB_MAX_COLORS);
    if (count == 0) return nullptr;
    FullPalette palette;
    palette.palVersion = 0x300;
    palette.palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i)
        palette.palPalEntry[i] = PALETTEENTRY{colors[i].red, colors[i].green, colors[i].blue, 0};
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
}
