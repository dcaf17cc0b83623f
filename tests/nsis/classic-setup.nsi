; A classic-UI installer (no Modern UI) for the tests: the survey is its first page, or
; with SURVEY_LAST its last, after the installation. With AWKWARD_VALUES its title, section
; and answers path hold characters that are hard to pass on.
!ifndef UNICODE_INSTALLER
  Unicode false
!else
  Unicode true
!endif
Target ${TARGET}
Name "Atlas"
OutFile "${OUTFILE}"
InstallDir "$TEMP\Atlas classic"
RequestExecutionLevel user
ShowInstDetails show

!define SURVEY_DLL "${SURVEY_DLL_PATH}"
!ifdef AWKWARD_VALUES
  ; Values that a call string would parse, and an answers folder named in another script
  ; that does not exist yet (Unicode only).
  !define SURVEY_ANSWERS_FILE "$EXEDIR\Bob's (Отчёты); #1 $$5\answers.ini"
  !define SURVEY_PRODUCT_TITLE "Bob's $\"Atlas$\" (2), `x`; #1 $$5"
  !define SURVEY_SECTION "Bob's $\"s$\" (1); #2 $$"
!else
  !define SURVEY_ANSWERS_FILE "${ANSWERS_FILE}"
  !define SURVEY_PRODUCT_TITLE "Atlas"
!endif
!define SURVEY_ON_RESULT LogSurvey
!include "Survey.nsh"
!include "page-log.nsh"

!ifndef SURVEY_LAST
  !insertmacro SURVEY_PAGE
!endif
Page directory LogPage.directory
Page instfiles LogPage.instfiles
!ifdef SURVEY_LAST
  !insertmacro SURVEY_PAGE
!endif

!insertmacro LOG_FUNCTION directory
!insertmacro LOG_FUNCTION instfiles

Section "Atlas"
  SetOutPath "$INSTDIR"
  !insertmacro SURVEY_LOG
SectionEnd
