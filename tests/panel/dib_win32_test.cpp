// LoadDibFile on real files in a fresh directory per test, and CreateDibPalette on real
// GDI palettes. The loader's GlobalAlloc and GlobalFree calls are counted through this
// program's import table, so a block left behind on any path shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "panel/dib_win32.h"
#include "harness/bmp_builder.h"
#include "harness/import_patch_win32.h"
#include "harness/scratch_dir_win32.h"
#include "harness/silent_pipe_win32.h"
#include "harness/watchdog_win32.h"
#include "survey/handles_win32.h"

namespace {

// ---- Counting the global memory calls the loader makes ----

int g_allocs = 0;
int g_frees = 0;
decltype(&GlobalAlloc) g_realAlloc = nullptr;
decltype(&GlobalFree) g_realFree = nullptr;

HGLOBAL WINAPI CountingAlloc(UINT flags, SIZE_T bytes) {
    HGLOBAL h = g_realAlloc(flags, bytes);
    if (h) ++g_allocs;
    return h;
}

HGLOBAL WINAPI CountingFree(HGLOBAL h) {
    if (h) ++g_frees;
    return g_realFree(h);
}

// ---- Files ----

class DibFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (g_realAlloc) return;
        HMODULE self = GetModuleHandleA(nullptr);
        PatchImport(self, "kernel32.dll", "GlobalAlloc", &CountingAlloc, &g_realAlloc);
        PatchImport(self, "kernel32.dll", "GlobalFree", &CountingFree, &g_realFree);
    }

    void SetUp() override {
        ASSERT_NE(g_realAlloc, nullptr) << "GlobalAlloc is not imported by name";
        ASSERT_NE(g_realFree, nullptr) << "GlobalFree is not imported by name";
        ASSERT_TRUE(scratch.created()) << GetLastError();
    }

    void TearDown() override { EXPECT_TRUE(scratch.Remove()) << "left behind: " << dir; }

    std::string Path(const char* name) const { return dir + "\\" + name; }

    static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        const UniqueFile f(
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(f) << path << " " << GetLastError();
        DWORD written = 0;
        if (!bytes.empty()) {
            EXPECT_TRUE(WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        }
        EXPECT_EQ(written, bytes.size());
    }

    // True when nobody holds the file open: an exclusive open succeeds.
    static bool IsClosed(const std::string& path) {
        return static_cast<bool>(UniqueFile(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    }

    // Loads path and expects a block holding the file's bytes from offset 14 on; frees it.
    static void ExpectLoads(const std::string& path, const std::vector<uint8_t>& file) {
        const int allocs = g_allocs, frees = g_frees;
        UniqueDib held = LoadDibFile(path.c_str());
        const PackedDib& dib = held.value();
        ASSERT_NE(dib.bytes, nullptr);
        EXPECT_EQ(g_allocs - allocs, 1);
        ASSERT_EQ(dib.size, file.size() - 14);
        EXPECT_TRUE(std::equal(file.begin() + 14, file.end(), dib.bytes)) << "block differs from the file";
        EXPECT_GE(GlobalSize(dib.bytes), dib.size);
        // The layout comes with the block, read once by the loader.
        DibLayout layout;
        ASSERT_TRUE(ReadDibLayout(dib.bytes, dib.size, &layout));
        EXPECT_EQ(DibBits(dib), dib.bytes + layout.bitsOffset);
        EXPECT_EQ(DibWidth(dib), layout.width);
        EXPECT_EQ(DibHeight(dib), layout.height);
        EXPECT_TRUE(IsClosed(path));
        held.reset();
        EXPECT_EQ(dib.bytes, nullptr);
        EXPECT_EQ(dib.size, 0u);
        EXPECT_EQ(DibBits(dib), nullptr);
        EXPECT_EQ(g_frees - frees, 1);
    }

    ScratchDir scratch{"dib"};
    const std::string dir = scratch.path();
};

// Every row is refused with none, having closed the file and freed whatever it allocated.
TEST_F(DibFileTest, RefusedFilesGiveNone) {
    const std::vector<uint8_t> good = BuildBmp24(5, 3, [](int x, int y) { return uint32_t(x * 40 + y); }, false);
    const struct {
        const char* name;
        std::function<std::vector<uint8_t>()> bytes;  // nothing written when null
    } rows[] = {
        {"missing file", nullptr},
        {"empty file", [] { return std::vector<uint8_t>(); }},
        {"13 bytes", [&] { return std::vector<uint8_t>(good.begin(), good.begin() + 13); }},
        {"not BM", [&] { auto f = good; f[0] = 'M'; f[1] = 'B'; return f; }},
        {"20 bytes claiming 0xFFFFFFF0", [] {
             BmpRecipe s;
             s.fileSize = 0xFFFFFFF0;
             auto f = BuildBmp(s);
             f.resize(20);
             return f;
         }},
        {"one byte short of bfSize", [&] { return std::vector<uint8_t>(good.begin(), good.end() - 1); }},
        {"bfSize 14", [&] { BmpRecipe s; s.fileSize = 14; return BuildBmp(s); }},
        {"header size 14", [] { BmpRecipe s; s.headerSize = 14; return BuildBmp(s); }},
        {"masks read past a 44-byte header's block", [] { return BuildBmp(Masked(44, 32, 1, 1)); }},
        {"pixel rows past the block",
         [] { return BuildBmp(With(Pic(40, 24, 5, 1), [](BmpRecipe& s) { s.pixels.assign(15, 0); })); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = Path("picture.bmp");
        DeleteFileA(path.c_str());
        if (r.bytes) Write(path, r.bytes());
        const int allocs = g_allocs, frees = g_frees;
        UniqueDib dib = LoadDibFile(path.c_str());
        EXPECT_EQ(dib.get(), nullptr);
        EXPECT_EQ(dib.value().size, 0u);
        EXPECT_EQ(g_allocs - allocs, g_frees - frees) << "block left allocated";
        if (r.bytes) {
            EXPECT_TRUE(IsClosed(path)) << "file left open";
        }
    }
    UniqueDib none;
    EXPECT_EQ(LoadDibFile(nullptr).get(), nullptr);
    none.reset();
}

// Runs a Unix program (mkfifo, rm) on the Unix path of a Windows path and waits until the
// path exists (or no longer does): Wine can't make a FIFO, nor delete one.
bool RunUnixOn(const char* program, const std::string& windowsPath, bool exists) {
    using UnixName = char*(CDECL*)(const wchar_t*);
    auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName) return false;
    std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* name = unixName(wide.c_str());
    if (!name) return false;
    std::string command = std::string(program) + " " + name;
    HeapFree(GetProcessHeap(), 0, name);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    std::string image = std::string("Z:\\usr\\bin\\") + program;
    if (!CreateProcessA(image.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    const UniqueHandle thread(process.hThread), child(process.hProcess);
    // The handle of a Unix program is signalled as soon as it starts: wait for its effect.
    for (int tries = 0; tries < 500; ++tries) {
        WIN32_FIND_DATAA found;
        if (static_cast<bool>(UniqueFind(FindFirstFileA(windowsPath.c_str(), &found))) == exists) return true;
        Sleep(20);
    }
    return false;
}

// What is not a disk file is refused before anything is read from it: a pipe whose writer
// never writes, a FIFO held open by a silent writer or a serial port would keep the page
// from ever opening. Each load runs under a watchdog that ends the wait and fails the row.
TEST_F(DibFileTest, WhatIsNotADiskFileIsRefusedUnread) {
    SilentPipe pipe;
    ASSERT_TRUE(pipe.created()) << GetLastError();
    const std::string fifo = Path("fifo.bmp");
    ASSERT_TRUE(RunUnixOn("mkfifo", fifo, true)) << fifo;
    // Opening the FIFO for reading and writing makes this program a writer that never writes.
    UniqueFile writer(CreateFileA(fifo.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer) << GetLastError();
    const struct {
        const char* name;
        std::string path;
        std::function<void()> unstick;  // null: the wait can't be ended; the program stops
    } rows[] = {
        {"named pipe whose server never writes", pipe.name(), [&] { pipe.Break(); }},
        {"FIFO with a silent writer", fifo, [&] {
             DWORD written;
             WriteFile(writer.get(), "not a picture!", 14, &written, nullptr);
         }},
        {"NUL", "NUL", nullptr},
        {"COM1 (when this machine has one)", "COM1", nullptr},
        {"CONIN$", "CONIN$", nullptr},
        {"the folder itself", dir, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const int allocs = g_allocs, frees = g_frees;
        bool waited;
        UniqueDib dib;
        {
            Watchdog watchdog(20000, r.unstick ? r.unstick : [name = r.name] {
                std::fprintf(stderr, "%s: the picture load never returned\n", name);
                std::fflush(stderr);
                TerminateProcess(GetCurrentProcess(), 3);
            });
            dib = LoadDibFile(r.path.c_str());
            waited = watchdog.Stop();
        }
        EXPECT_FALSE(waited) << "the load waited on " << r.path;
        EXPECT_EQ(dib.get(), nullptr);
        EXPECT_EQ(g_allocs - allocs, g_frees - frees) << "block left allocated";
    }
    writer.reset();
    EXPECT_TRUE(RunUnixOn("rm", fifo, false)) << fifo;
}

// Larger than one read piece and not a multiple of it, so the last piece is a short one.
TEST_F(DibFileTest, PictureRoundTrips) {
    const std::vector<uint8_t> file =
        BuildBmp24(150, 160, [](int x, int y) { return uint32_t(x << 16 | y << 8 | (x ^ y)); }, true);
    ASSERT_GT(file.size() - 14, 2 * DIB_READ_PIECE);
    ASSERT_NE((file.size() - 14) % DIB_READ_PIECE, 0u);
    Write(Path("big.bmp"), file);
    ExpectLoads(Path("big.bmp"), file);
}

// The longest path the platform allows, in nested folders, loads.
TEST_F(DibFileTest, LongPathLoads) {
    std::string path = dir;
    while (path.size() + 1 + 40 < MAX_PATH - 12) {
        path += "\\" + std::string(40, 'd');
        ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path.size() << " " << GetLastError();
    }
    path += "\\";
    path += std::string(MAX_PATH - 1 - path.size() - 4, 'p') + ".bmp";
    ASSERT_EQ(path.size(), size_t{MAX_PATH - 1});
    const std::vector<uint8_t> file = BuildBmp24(4, 4, [](int x, int y) { return uint32_t(x + 4 * y); }, false);
    Write(path, file);
    ExpectLoads(path, file);
}

// Another handle on the file: other readers are welcome, a writer keeps the picture out.
TEST_F(DibFileTest, OtherHandlesOnTheFile) {
    const struct {
        const char* name;
        DWORD access, share;
        bool loads;
    } rows[] = {
        {"reader sharing reads", GENERIC_READ, FILE_SHARE_READ, true},
        {"writer sharing everything", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {"reader sharing nothing", GENERIC_READ, 0, false},
    };
    const std::vector<uint8_t> file = BuildBmp24(2, 2, [](int, int) { return 0x123456u; }, false);
    const std::string path = Path("held.bmp");
    Write(path, file);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const UniqueFile other(
            CreateFileA(path.c_str(), r.access, r.share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(other) << GetLastError();
        UniqueDib dib = LoadDibFile(path.c_str());
        EXPECT_EQ(dib.get() != nullptr, r.loads);
    }
}

// ---- Palettes ----

TEST(DibPalette, EntriesMatchTheColourTable) {
    // A one-pixel picture with the given colour table.
    auto recipe = [](uint32_t headerSize, uint16_t bits, uint32_t clrUsed, std::vector<uint32_t> colors) {
        BmpRecipe s = Pic(headerSize, bits, 1, 1);
        s.clrUsed = clrUsed;
        s.colors = std::move(colors);
        return s;
    };
    std::vector<uint32_t> ramp;
    for (uint32_t i = 0; i < 256; ++i) ramp.push_back(i << 16 | (255 - i) << 8 | (i * 7 & 0xFF));
    const std::vector<uint32_t> rgb16 = {0xFF0000, 0x00FF00, 0x0000FF, 0x102030, 0x405060, 0x708090,
                                         0xA0B0C0, 0xD0E0F0, 0x010203, 0xFFFFFF, 0, 0x800000,
                                         0x008000, 0x000080, 0x808000, 0x008080};
    const struct {
        const char* name;
        BmpRecipe recipe;
        std::vector<uint32_t> expected;  // empty: no palette
    } rows[] = {
        {"8-bit", recipe(40, 8, 0, ramp), ramp},
        {"4-bit, 3 used", recipe(40, 4, 3, {0xFF0000, 0x00FF00, 0x0000FF}), {0xFF0000, 0x00FF00, 0x0000FF}},
        {"core 4-bit", recipe(12, 4, 0, rgb16), rgb16},
        {"24-bit", recipe(40, 24, 0, {}), {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<uint8_t> file = BuildBmp(r.recipe);
        PackedDib dib{file.data() + 14, static_cast<uint32_t>(file.size() - 14), DibLayout{}};
        ASSERT_TRUE(ReadDibLayout(dib.bytes, dib.size, &dib.layout));
        UniquePalette palette(CreateDibPalette(dib));
        if (r.expected.empty()) {
            EXPECT_EQ(palette.get(), nullptr);
            continue;
        }
        ASSERT_TRUE(palette);
        PALETTEENTRY got[257];
        std::memset(got, 0xA5, sizeof got);
        ASSERT_EQ(GetPaletteEntries(palette.get(), 0, 257, got), r.expected.size());
        for (size_t i = 0; i < r.expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].peRed, r.expected[i] >> 16 & 0xFF);
            EXPECT_EQ(got[i].peGreen, r.expected[i] >> 8 & 0xFF);
            EXPECT_EQ(got[i].peBlue, r.expected[i] & 0xFF);
            EXPECT_EQ(got[i].peFlags, 0);
        }
        EXPECT_TRUE(DeleteObject(palette.release()));
    }
    EXPECT_EQ(UniquePalette(CreateDibPalette(PackedDib{})).get(), nullptr);
}

}  // namespace
