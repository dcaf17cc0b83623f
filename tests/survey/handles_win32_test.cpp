// The Win32 holders give back what they took: a selection puts the DC's previous object or
// palette back, so what was selected can be deleted; a file is closed.
#include "survey/handles_win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Handles, SelectionPutsThePreviousObjectBack) {
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    HGDIOBJ first = GetCurrentObject(dc.get(), OBJ_BITMAP);
    UniqueBitmap bitmap(CreateCompatibleBitmap(dc.get(), 4, 4));
    ASSERT_TRUE(bitmap);
    {
        UniqueSelection selection = SelectInto(dc.get(), bitmap.get());
        ASSERT_TRUE(selection);
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), bitmap.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), first);
    // Deselected, the bitmap can go.
    EXPECT_TRUE(DeleteObject(bitmap.release()));

    // Nothing to select: nothing is put back either.
    EXPECT_FALSE(SelectInto(dc.get(), nullptr));
    EXPECT_FALSE(SelectInto(nullptr, GetStockObject(BLACK_PEN)));
}

TEST(Handles, PaletteSelectionPutsThePreviousPaletteBack) {
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    HGDIOBJ first = GetCurrentObject(dc.get(), OBJ_PAL);
    struct {
        WORD version, count;
        PALETTEENTRY entries[2];
    } colors = {0x300, 2, {{255, 0, 0, 0}, {0, 0, 255, 0}}};
    UniquePalette palette(CreatePalette(reinterpret_cast<const LOGPALETTE*>(&colors)));
    ASSERT_TRUE(palette);
    {
        UniquePaletteSelection selection = SelectPaletteInto(dc.get(), palette.get());
        ASSERT_TRUE(selection);
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PAL), palette.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PAL), first);
    EXPECT_TRUE(DeleteObject(palette.release()));
    EXPECT_FALSE(SelectPaletteInto(dc.get(), nullptr));
}

TEST(Handles, FileIsClosedAtTheEndOfItsScope) {
    char folder[MAX_PATH], path[MAX_PATH];
    ASSERT_NE(GetTempPathA(sizeof folder, folder), 0u);
    ASSERT_NE(GetTempFileNameA(folder, "uh", 0, path), 0u);
    {
        // Shared with nobody: while it is open nobody else can open it.
        UniqueFile file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file);
        UniqueFile second(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
        EXPECT_FALSE(second);
    }
    UniqueFile again(CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(again);
    again.reset();
    EXPECT_TRUE(DeleteFileA(path));

    // A file that can't be opened holds nothing (INVALID_HANDLE_VALUE is not closed).
    EXPECT_FALSE(UniqueFile(CreateFileA((std::string(path) + "\\none").c_str(), GENERIC_READ, 0,
                                        nullptr, OPEN_EXISTING, 0, nullptr)));
}

TEST(Handles, VirtualMemoryIsGivenBackWhole) {
    void* base = nullptr;
    {
        UniqueVirtualMemory memory(VirtualAlloc(nullptr, 3 * 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        ASSERT_TRUE(memory);
        base = memory.get();
    }
    MEMORY_BASIC_INFORMATION info;
    ASSERT_NE(VirtualQuery(base, &info, sizeof info), 0u);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE));
}

// A continuable exception of this test's own, seen by whichever handlers are installed.
const DWORD HANDLES_TEST_EXCEPTION = 0xE0480001;
int seenByFirst, seenBySecond;
LONG CALLBACK SeeFirst(EXCEPTION_POINTERS* e) {
    if (e->ExceptionRecord->ExceptionCode != HANDLES_TEST_EXCEPTION) return EXCEPTION_CONTINUE_SEARCH;
    ++seenByFirst;
    return EXCEPTION_CONTINUE_EXECUTION;
}
LONG CALLBACK SeeSecond(EXCEPTION_POINTERS* e) {
    if (e->ExceptionRecord->ExceptionCode != HANDLES_TEST_EXCEPTION) return EXCEPTION_CONTINUE_SEARCH;
    ++seenBySecond;
    return EXCEPTION_CONTINUE_EXECUTION;
}

TEST(Handles, ExceptionHandlerIsRemovedAtTheEndOfItsScope) {
    seenByFirst = seenBySecond = 0;
    {
        UniqueExceptionHandler first(AddVectoredExceptionHandler(1, SeeFirst));
        ASSERT_TRUE(first);
        RaiseException(HANDLES_TEST_EXCEPTION, 0, 0, nullptr);
    }
    UniqueExceptionHandler second(AddVectoredExceptionHandler(0, SeeSecond));
    ASSERT_TRUE(second);
    RaiseException(HANDLES_TEST_EXCEPTION, 0, 0, nullptr);
    EXPECT_EQ(seenByFirst, 1) << "the first handler still sees exceptions after its scope";
    EXPECT_EQ(seenBySecond, 1);
}

}  // namespace
