// What every Win32 test program needs to reach survey.dll the way a host does: the folder
// it was built into (beside the test program), a loaded copy that is freed on scope exit,
// its export, a host block and a host window.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

#include "survey.h"
#include "survey/handles_win32.h"

// The test program's own folder, with a trailing separator.
inline std::string TestProgramDir() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s(path, n);
    return s.substr(0, s.find_last_of("\\/") + 1);
}

inline std::string SurveyDllPath() { return TestProgramDir() + "survey.dll"; }

// survey.dll loaded for the holder's scope. A fresh load starts with the question tables'
// first answers again, once no other load holds it.
inline UniqueLibrary LoadSurveyDll() { return UniqueLibrary(LoadLibraryA(SurveyDllPath().c_str())); }

// The export a host calls, or null.
inline DoSurveyV2Proc FindDoSurvey(HMODULE survey) {
    return reinterpret_cast<DoSurveyV2Proc>(reinterpret_cast<void*>(GetProcAddress(survey, "DoSurveyV2")));
}

// The host block the page tests pass: the two files given, product "Atlas", section
// "Survey Answers".
inline SURVEY_HOST_BLOCK TestHostBlock(const std::string& panelSettings, const std::string& answers) {
    SURVEY_HOST_BLOCK host = {};
    std::snprintf(host.panelSettingsPath, sizeof host.panelSettingsPath, "%s", panelSettings.c_str());
    std::snprintf(host.answersPath, sizeof host.answersPath, "%s", answers.c_str());
    std::snprintf(host.productTitle, sizeof host.productTitle, "Atlas");
    std::snprintf(host.answersSection, sizeof host.answersSection, "Survey Answers");
    return host;
}

// The owner a host wizard would pass: a plain top-level window, never shown. The caller
// destroys it (a UniqueWindow holds it).
inline HWND CreateHostWindow() {
    return CreateWindowExA(0, "STATIC", "host wizard", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                           nullptr, nullptr, nullptr);
}

// A page built from one of survey.dll's templates with a procedure that does nothing, so
// the window holds just what the template says; never shown unless the caller shows it.
inline INT_PTR CALLBACK TemplateOnlyProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }
inline UniqueWindow BuildPage(HMODULE survey, int id) {
    return UniqueWindow(CreateDialogParamA(survey, MAKEINTRESOURCEA(id), nullptr, TemplateOnlyProc, 0));
}
