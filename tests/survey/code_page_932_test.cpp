// The survey run for real in a double-byte code page (932, Wine under a Japanese locale):
// paths counted by characters, not bytes, and host fields cut only between characters. Each
// row walks the survey through survey.dll as a host does, with the host block ending at an
// inaccessible page, and checks the answers file on disk.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "survey.h"
#include "survey/handles_win32.h"
#include "harness/bmp_builder.h"
#include "harness/file_bytes.h"
#include "harness/guarded_memory_win32.h"
#include "harness/page_watch_win32.h"
#include "harness/scratch_dir_win32.h"
#include "harness/survey_dll_win32.h"

namespace {

const char ABSENT[] = "<absent>";
const char KEY_SHARING[] = "q_557-1132-422";  // page 3's options: "0" unless chosen

// Code page 932 characters: 日本語表 (表's second byte is '\'), and one whose second byte
// is itself in the lead-byte range.
const std::string kJapanese = "\x93\xFA\x96\x7B\x8C\xEA\x95\x5C";
const std::string kPair = "\x88\x9F";
const char kLoneLead = '\x88';

std::string Pairs(size_t n) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += kPair;
    return text;
}

// The characters of a code page 932 text, as the platform counts them.
size_t Characters(const std::string& text) {
    return static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0));
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A folder with a Japanese name at the top of drive C, deleted with everything in it.
struct JapaneseFolder {
    std::string path = "C:\\" + kJapanese + "-" + std::to_string(GetCurrentProcessId());
    bool created = (RemoveTree(path), CreateDirectoryA(path.c_str(), nullptr) != 0);
    ~JapaneseFolder() { RemoveTree(path); }
};

SURVEY_HOST_BLOCK Block(const std::string& answers) {
    SURVEY_HOST_BLOCK host = TestHostBlock("", answers);
    std::snprintf(host.answersSection, sizeof host.answersSection, "Survey");
    return host;
}

struct Scene {
    JapaneseFolder folder;
    std::string answers = folder.path + "\\answers.ini";
    SURVEY_HOST_BLOCK host = Block(answers);
    std::string section = "Survey";  // the section the answers should land in
    std::vector<std::string> captions;
    size_t pictureDots = 0;  // pixels of the picture's colour on the first page
};

const uint32_t kPictureColor = 0x2468AC;

// A path of exactly `characters` characters in the folder, ending in extension, through folders
// of 80 pairs (a Unix file name holds 255 bytes: 85 such characters). The folders are made.
std::string LongPath(Scene& s, size_t characters, const char* extension = ".ini") {
    std::string path = s.folder.path;
    size_t left = characters - Characters(path) - 4;
    for (; left > 82; left -= 81) {
        path += "\\" + Pairs(80);
        CreateDirectoryA(path.c_str(), nullptr);
    }
    return path + "\\" + Pairs(left - 1) + extension;
}

void UseAnswersPath(Scene& s, const std::string& path) {
    s.answers = path;
    std::snprintf(s.host.answersPath, sizeof s.host.answersPath, "%s", path.c_str());
}

// The picture strip shows a 20 x 20 picture of one colour, kept at path.
void PictureAt(Scene& s, const std::string& path) {
    const std::vector<uint8_t> bmp = BuildBmp24(20, 20, [](int, int) { return kPictureColor; }, false);
    EXPECT_TRUE(WriteFileBytes(path, bmp)) << path;
    const std::string panel = s.folder.path + "\\panel.ini";
    WritePrivateProfileStringA("bitmap", "activate", "1", panel.c_str());
    WritePrivateProfileStringA("bitmap", "display", "1", panel.c_str());
    WritePrivateProfileStringA("bitmap", "bitmap file", path.c_str(), panel.c_str());
    std::snprintf(s.host.panelSettingsPath, sizeof s.host.panelSettingsPath, "%s", panel.c_str());
}

Scene* g_scene;
const std::vector<int>* g_leave;
size_t g_next;

VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND page = FindNewPage();
    if (!page) return;
    char caption[1024] = "";
    GetWindowTextA(page, caption, sizeof caption);
    g_scene->captions.push_back(caption);
    if (g_next == 0) {
        RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        for (uint32_t rgb : CaptureClient(page).rgb) g_scene->pictureDots += rgb == kPictureColor;
    }
    PostMessageA(page, WM_COMMAND, g_next < g_leave->size() ? (*g_leave)[g_next] : IDCANCEL, 0);
    ++g_next;
}

const std::vector<int> kThrough = {IDOK, IDOK, IDOK};

// Runs the survey forward over the scene's block, placed before an inaccessible page, and
// leaves the pages as leave says. Returns the survey's result.
int Walk(Scene& s, const std::vector<int>& leave) {
    GuardedBytes guarded(&s.host, sizeof s.host);
    GuardFaults faults(guarded);
    UniqueLibrary lib = LoadSurveyDll();
    EXPECT_TRUE(lib);
    if (!lib) return -100;
    DoSurveyV2Proc doSurvey = FindDoSurvey(lib.get());
    UniqueWindow parent(CreateHostWindow());
    g_scene = &s;
    g_leave = &leave;
    g_next = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 10, Tick);
    int result = doSurvey(0, parent.get(), SURVEY_DIR_FORWARD,
                          reinterpret_cast<const SURVEY_HOST_BLOCK*>(guarded.data()));
    KillTimer(nullptr, timer);
    parent.reset();
    EXPECT_EQ(g_next, leave.size()) << "pages shown";
    EXPECT_EQ(faults.faults(), 0) << "read past the host block";
    return result;
}

// The walk's answers are in the file, in the scene's section, as the bytes on disk show.
void Stored(Scene& s) {
    ASSERT_TRUE(Exists(s.answers)) << "no answers file";
    const std::string bytes = ReadFileBytes(s.answers);
    EXPECT_NE(bytes.find("[" + s.section + "]\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(std::string("\r\n") + KEY_SHARING + "=0\r\n"), std::string::npos) << bytes;
    char value[64];
    GetPrivateProfileStringA(s.section.c_str(), KEY_SHARING, ABSENT, value, sizeof value, s.answers.c_str());
    EXPECT_STREQ(value, "0");
}

TEST(CodePage932, RunsInCodePage932) { ASSERT_EQ(GetACP(), 932u) << "run this program under a Japanese locale"; }

TEST(CodePage932, PathsAndFieldsByCharacters) {
    ASSERT_EQ(GetACP(), 932u);
    const struct {
        const char* name;
        std::function<void(Scene&)> prepare;
        std::vector<int> leave;
        int result;
        std::function<void(Scene&)> check;
    } rows[] = {
        {"answers in a Japanese-named folder", nullptr, kThrough, 1, Stored},
        {"answers path of 149 characters in more than 259 bytes",
         [](Scene& s) {
             UseAnswersPath(s, LongPath(s, 149));
             EXPECT_EQ(Characters(s.answers), 149u);
             EXPECT_GT(s.answers.size(), 259u);
         },
         kThrough, 1, Stored},
        {"answers path of 259 characters", [](Scene& s) { UseAnswersPath(s, LongPath(s, 259)); }, kThrough, 1,
         Stored},
        {"answers path of 260 characters names no file",
         [](Scene& s) {
             UseAnswersPath(s, LongPath(s, 260));
             EXPECT_EQ(Characters(s.answers), 260u);
         },
         kThrough, 1, [](Scene& s) { EXPECT_FALSE(Exists(s.answers)); }},
        {"answers section filling its field, ending in a lead byte",
         [](Scene& s) {
             s.section = "s" + Pairs(129);
             std::memcpy(s.host.answersSection, (s.section + kLoneLead).data(), sizeof s.host.answersSection);
         },
         kThrough, 1,
         [](Scene& s) {
             Stored(s);
             // Only the whole characters: nothing of the half one reached the file.
             const std::string bytes = ReadFileBytes(s.answers);
             EXPECT_EQ(bytes.find(s.section + "]"), bytes.find(s.section)) << bytes;
         }},
        {"picture at a Japanese path", [](Scene& s) { PictureAt(s, s.folder.path + "\\" + kJapanese + ".bmp"); },
         kThrough, 1, [](Scene& s) { EXPECT_EQ(s.pictureDots, 20u * 20u); }},
        {"picture at a path of 149 characters in more than 259 bytes",
         [](Scene& s) {
             const std::string picture = LongPath(s, 149, ".bmp");
             EXPECT_GT(picture.size(), 259u);
             PictureAt(s, picture);
         },
         kThrough, 1, [](Scene& s) { EXPECT_EQ(s.pictureDots, 20u * 20u); }},
        {"a Japanese title", [](Scene& s) { std::snprintf(s.host.productTitle, sizeof s.host.productTitle, "%s", kJapanese.c_str()); },
         {IDCANCEL}, 2,
         [](Scene& s) {
             ASSERT_EQ(s.captions.size(), 1u);
             EXPECT_EQ(s.captions[0], "Registration for " + kJapanese);
         }},
        {"title filling its field, ending in a lead byte",
         [](Scene& s) {
             std::string title = "t" + Pairs(455) + kLoneLead;
             std::memcpy(s.host.productTitle, title.data(), sizeof s.host.productTitle);
         },
         {IDCANCEL}, 2,
         [](Scene& s) {
             ASSERT_EQ(s.captions.size(), 1u);
             // Too long to show: no caption at all, rather than a cut one.
             EXPECT_EQ(s.captions[0], "");
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Scene s;
        ASSERT_TRUE(s.folder.created) << s.folder.path << " " << GetLastError();
        if (r.prepare) r.prepare(s);
        EXPECT_EQ(Walk(s, r.leave), r.result);
        r.check(s);
    }
}

}  // namespace
