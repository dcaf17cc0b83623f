// The growing read both file-system builds share: a file is read piece by piece into one
// buffer that doubles as it fills, up to one byte past the limit, which tells a file that
// is too large whatever its size claims (pipes, devices).
#pragma once

#include <cstddef>
#include <string>

#include "readout/file_system.h"

// What one read gave: more may follow, the file ended (after what it gave), or it failed.
enum PieceOutcome { PIECE_MORE, PIECE_END, PIECE_FAILED };

// readPiece(char* at, size_t room, size_t* got) -> PieceOutcome reads at most room bytes
// to at. firstSize is the buffer's first size (at least 1). bytes holds what was read on
// READ_OK and nothing otherwise.
template <typename ReadPiece>
ReadOutcome ReadPieces(std::size_t firstSize, std::size_t limit, std::string* bytes, ReadPiece readPiece) {
    bytes->resize(firstSize < limit + 1 ? firstSize : limit + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == bytes->size()) {
            if (have > limit) {
                bytes->clear();
                return READ_TOO_LARGE;
            }
            bytes->resize(have * 2 < limit + 1 ? have * 2 : limit + 1);
        }
        std::size_t got = 0;
        PieceOutcome piece = readPiece(&(*bytes)[have], bytes->size() - have, &got);
        have += got;
        if (piece == PIECE_FAILED) {
            bytes->clear();
            return READ_FAILED;
        }
        if (piece == PIECE_END) break;
    }
    bytes->resize(have);
    return READ_OK;
}
