// The strip's picture against the platform floor, in alternating rounds in one process:
// - loading: LoadDibFile (the header checks, the block, the reads in pieces of at most
//   32 KiB and the layout rules) on 8-bit and 24-bit pictures of 64 KiB, 1 MiB and 16 MiB,
//   against one ReadFile of the same bytes into a global block of the same size;
// - painting: the strip's painter (PaintPanel: palette, fill, placement, the transfer) on a
//   page of the survey's first template, against one SetDIBitsToDevice of the same picture
//   at the same place on the same page, each with its own BeginPaint/EndPaint.
// Prints per picture the median time of each side (the chart uses them) and the ratio:
//   <load|paint> <bits> <bytes> survey_ms <ms> floor_ms <ms> median <ratio> min <ratio> max <ratio> rounds <n>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/timing_win32.h"
#include "content/resource.h"
#include "panel/dib_win32.h"
#include "panel/panel_win32.h"
#include "survey/handles_win32.h"
#include "harness/bmp_builder.h"
#include "harness/file_bytes.h"
#include "harness/scratch_dir_win32.h"
#include "harness/survey_dll_win32.h"

namespace {

// The whole file in one read into a global block, as the least any loader must do: the
// floor the loader is measured against, so it stays the platform's calls alone.
void ReadWhole(const std::string& path) {
    UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    DWORD size = GetFileSize(file.get(), nullptr);
    UniqueGlobal block(GlobalAlloc(GPTR, size));
    DWORD read = 0;
    if (block) ReadFile(file.get(), block.get(), size, &read, nullptr);
}

void Report(const char* what, unsigned bits, size_t bytes, const std::function<void()>& survey,
            const std::function<void()>& floor, int times, int rounds) {
    std::vector<double> surveyTimes, floorTimes, ratios;
    for (int r = 0; r < rounds; ++r) {
        auto [s, f] = TimeRound(r, survey, floor, times);
        surveyTimes.push_back(s);
        floorTimes.push_back(f);
        ratios.push_back(s / f);
    }
    auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%-5s %2u %9zu survey_ms %.4f floor_ms %.4f median %.3f min %.3f max %.3f rounds %d\n", what, bits,
                bytes, Median(surveyTimes) * 1000, Median(floorTimes) * 1000, Median(ratios), *low, *high, rounds);
    std::fflush(stdout);
}

std::string WritePicture(const ScratchDir& dir, const BmpRecipe& recipe, const std::string& name, size_t* bytes) {
    std::vector<uint8_t> bmp = BuildBmp(recipe);
    std::string path = dir / name;
    WriteFileBytes(path, bmp);
    *bytes = bmp.size();
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 11;
    ScratchDir dir("survey-bench-pictures");
    const struct {
        uint16_t bits;
        uint32_t bytes;  // about this large
    } pictures[] = {{8, 64 << 10}, {8, 1 << 20}, {8, 16 << 20}, {24, 64 << 10}, {24, 1 << 20}, {24, 16 << 20}};
    for (const auto& p : pictures) {
        uint32_t row = 1024u * p.bits / 8, table = p.bits == 8 ? 1024 : 0;
        BmpRecipe recipe = Filled(Pic(40, p.bits, 1024, static_cast<int32_t>((p.bytes - 54 - table) / row)), 0x5A);
        size_t bytes = 0;
        std::string path = WritePicture(dir, recipe, "picture-" + std::to_string(p.bits) + "-" + std::to_string(p.bytes) + ".bmp", &bytes);
        // Enough loads per round for a measurable time, fewer for the large pictures.
        int times = p.bytes >= (16u << 20) ? 3 : p.bytes >= (1u << 20) ? 20 : 200;
        auto survey = [&] {
            if (!LoadDibFile(path.c_str())) std::abort();
        };
        Report("load", p.bits, bytes, survey, [&] { ReadWhole(path); }, times, rounds);
    }

    // Painting, on a page of the survey's own first template.
    UniqueLibrary lib = LoadSurveyDll();
    if (!lib) return 2;
    UniqueWindow pageWindow = BuildPage(lib.get(), IDD_PAGE1);
    if (!pageWindow) return 2;
    HWND page = pageWindow.get();
    ShowWindow(page, SW_SHOWNA);
    HWND strip = GetDlgItem(page, IDC_PANEL);
    RECT r;
    GetWindowRect(strip, &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    for (uint16_t bits : {8, 24}) {
        // A picture of about the strip's size, centred in it.
        BmpRecipe recipe = Filled(Pic(40, bits, 120, 300), 0x5A);
        size_t bytes = 0;
        std::string path = WritePicture(dir, recipe, "strip-" + std::to_string(bits) + ".bmp", &bytes);
        std::string settings = dir / "panel.ini";
        const char* keys[][2] = {{"activate", "1"}, {"display", "1"}, {"bitmap file", path.c_str()},
                                 {"fill background", "1"}, {"horizontal", "CENTERED"}, {"vertical", "CENTERED"}};
        for (auto& k : keys) WritePrivateProfileStringA("bitmap", k[0], k[1], settings.c_str());
        PanelState panel;
        InitPanel(&panel, settings.c_str(), strip);
        UniqueDib held = LoadDibFile(path.c_str());
        if (!held) return 2;
        const PackedDib& dib = held.value();
        int x = (r.left + r.right - 120) / 2, y = (r.top + r.bottom - 300) / 2;
        auto bare = [&] {
            InvalidateRect(page, nullptr, FALSE);
            UniquePaintDc dc = BeginPaintDc(page);
            SetDIBitsToDevice(dc.get(), x, y, 120, 300, 0, 0, 0, 300, DibBits(dib),
                              reinterpret_cast<const BITMAPINFO*>(dib.bytes), DIB_RGB_COLORS);
        };
        Report("paint", bits, bytes, [&] { PaintPanel(panel, page); }, bare, 200, rounds);
        ReleasePanel(&panel);
    }
    pageWindow.reset();
    return 0;
}
