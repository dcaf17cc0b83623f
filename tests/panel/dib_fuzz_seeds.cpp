// Writes the picture fuzzer's starting files: one small picture of each accepted kind and
// a few that are refused near the edge, so mutations start from every branch of the rules.
// Usage: dib_fuzz_seeds DIR  (writes DIR/seeds, makes DIR/corpus for what the fuzzer finds)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/bmp_builder.h"
#include "harness/file_bytes.h"

namespace {

// The seeds' 32-bit masks carry an alpha mask as a fourth word.
BmpRecipe Alpha(BmpRecipe recipe) {
    recipe.masks = kMasks8888;
    return recipe;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dib_fuzz_seeds DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path seeds = fs::path(argv[1]) / "seeds";
    fs::create_directories(seeds);
    fs::create_directories(fs::path(argv[1]) / "corpus");

    std::vector<std::pair<std::string, BmpRecipe>> files;
    for (uint16_t bits : {1, 4, 8, 24}) files.push_back({"core" + std::to_string(bits), Pic(12, bits, 3, 2)});
    for (uint16_t bits : {1, 4, 8, 16, 24, 32}) files.push_back({"info" + std::to_string(bits), Pic(40, bits, 3, 2)});
    files.push_back({"info4-used6", With(Pic(40, 4, 3, 2), [](BmpRecipe& s) { s.clrUsed = 6; })});
    files.push_back({"info24-topdown", Pic(40, 24, 3, -2)});
    files.push_back({"masks16", Masked(40, 16, 3, 2)});
    files.push_back({"masks32-exact", Alpha(Masked(40, 32, 1, 1))});  // masks end at 56, one pixel
    files.push_back({"masks32-cut",                                    // block ends inside the masks
                     With(Alpha(Masked(40, 32, 1, 1)), [](BmpRecipe& s) { s.fileSize = 14 + 48; })});
    files.push_back({"header44-masks32", Alpha(Masked(44, 32, 1, 1))});  // a 48-byte block
    for (uint32_t size : {52u, 56u, 108u, 124u}) {
        files.push_back({"v" + std::to_string(size) + "-masks32", Alpha(Masked(size, 32, 3, 2))});
        files.push_back({"v" + std::to_string(size) + "-8",
                         With(Pic(size, 8, 3, 2), [](BmpRecipe& s) { s.clrUsed = 4; })});
    }
    // A 124-byte header with an embedded profile after the pixels, and a linked one.
    files.push_back({"v124-profile", WithProfile(Pic(124, 24, 3, 2), 0x4D424544, 124 + 24, 8, 8)});
    files.push_back({"v124-linked", With(WithProfile(Pic(124, 24, 3, 2), 0x4C494E4B, 124 + 24, 12, 0),
                                         [](BmpRecipe& s) {
                                             s.trailing = {'C', ':', '\\', 'p', '.', 'i', 'c', 'c', 0, 0, 0, 0};
                                         })});
    files.push_back({"rle8", With(Pic(40, 8, 3, 2), [](BmpRecipe& s) {
                         s.compression = 1;
                         s.pixels = {3, 5, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1};
                     })});
    files.push_back({"rle4", With(Pic(40, 4, 3, 2), [](BmpRecipe& s) {
                         s.compression = 2;
                         s.pixels = {3, 0x12, 0, 0, 3, 0x34, 0, 1};
                     })});
    files.push_back({"header14", Pic(14, 24, 3, 2)});
    files.push_back({"short-rows", With(Pic(40, 24, 3, 2), [](BmpRecipe& s) { s.pixels.assign(23, 0); })});

    for (const auto& [name, recipe] : files) {
        if (!WriteFileBytes((seeds / (name + ".bmp")).string(), BuildBmp(recipe))) {
            std::fprintf(stderr, "dib_fuzz_seeds: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    std::printf("dib_fuzz_seeds: %zu files in %s\n", files.size(), seeds.string().c_str());
    return 0;
}
