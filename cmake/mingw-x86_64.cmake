# Cross-build for 64-bit Windows: survey.dll for 64-bit hosts, from the same sources, run
# under wine64. (It is also where the Windows tests run on machines whose kernel cannot run
# 32-bit programs, and so cannot run wine32.)
set(SURVEY_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SURVEY_DLL_ENTRY DllMain)
set(SURVEY_WINE_ARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
