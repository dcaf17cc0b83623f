// A stand-in for survey.dll in the installer tests: DoSurveyV2 records what the include
// handed over and returns the result the test asks for, with no page shown.
//
// Beside the installer (the process's own exe) it reads probe-result.txt: a result code,
// then "write" or "nowrite" (1 and write when the file is missing). With "write" and a
// result of 1 or 888 it stores one key in the answers file and section it was given, as
// the survey's Next and Back do, through the same profile call. It writes probe.log: the
// direction, whether a parent came, and each block field's bytes up to its NUL or its
// field's end, in hex, so that a test sees exactly what arrived, and the "display" key of
// the picture settings file the first field names, to show it names the file meant.
#include <windows.h>

#include <stdio.h>
#include <string.h>

namespace {

const int PROBE_FIELD_OFFSETS[4] = {0, 260, 1304, 2216};
const int PROBE_FIELD_SIZES[4] = {260, 1044, 912, 260};
const char *const PROBE_FIELD_NAMES[4] = {"panel", "answers", "title", "section"};

// The file NAME beside the running exe, in out (MAX_PATH bytes).
bool BesideExe(const char *name, char *out) {
  DWORD n = GetModuleFileNameA(NULL, out, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return false;
  char *slash = strrchr(out, '\\');
  if (!slash || (slash + 1 - out) + strlen(name) >= MAX_PATH) return false;
  strcpy(slash + 1, name);
  return true;
}

}  // namespace

extern "C" int __stdcall DoSurveyV2(int reserved, void *parent, int direction, const void *host) {
  (void)reserved;
  char path[MAX_PATH];
  int result = 1;
  bool store = true;
  if (BesideExe("probe-result.txt", path)) {
    FILE *in = fopen(path, "r");
    if (in) {
      char mode[16] = "";
      if (fscanf(in, "%d %15s", &result, mode) >= 1) store = strcmp(mode, "nowrite") != 0;
      fclose(in);
    }
  }
  const char *block = static_cast<const char *>(host);
  if (BesideExe("probe.log", path)) {
    FILE *out = fopen(path, "w");
    if (out) {
      fprintf(out, "direction=%d\nparent=%s\n", direction, IsWindow((HWND)parent) ? "window" : "none");
      for (int f = 0; f < 4 && block; ++f) {
        fprintf(out, "%s=", PROBE_FIELD_NAMES[f]);
        const unsigned char *p = reinterpret_cast<const unsigned char *>(block + PROBE_FIELD_OFFSETS[f]);
        for (int i = 0; i < PROBE_FIELD_SIZES[f] && p[i]; ++i) fprintf(out, "%02x", p[i]);
        fprintf(out, "\n");
      }
      // The picture settings are read through the path that came, as the pages read them.
      if (block && block[0]) {
        char panel[261], display[64];
        memcpy(panel, block, 260);
        panel[260] = 0;
        GetPrivateProfileStringA("bitmap", "display", "", display, sizeof display, panel);
        fprintf(out, "panelread=%s\n", display);
      }
      fclose(out);
    }
  }
  if (store && block && (result == 1 || result == 888)) {
    // Fields filled to their last byte are taken whole, as the survey takes them.
    char answers[1045], section[261];
    memcpy(answers, block + 260, 1044);
    answers[1044] = 0;
    memcpy(section, block + 2216, 260);
    section[260] = 0;
    WritePrivateProfileStringA(section, "probe", "stored", answers);
  }
  return result;
}
