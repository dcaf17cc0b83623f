; An installer for the tests that run without a person: the survey page, then the
; installation, which closes by itself. The four values the include hands to survey.dll
; are read at run time from values.txt beside the installer, one a line (UTF-16LE for a
; Unicode installer, the ANSI code page for an ANSI one), so one installer serves a table
; of values. How the survey ended goes to outcome.txt: $SurveyResult, then $SurveyMessage.
!ifndef UNICODE_INSTALLER
  Unicode false
!else
  Unicode true
!endif
Target ${TARGET}
Name "Probe"
OutFile "${OUTFILE}"
InstallDir "$TEMP\Survey probe"
RequestExecutionLevel user
AutoCloseWindow true

Var PanelSettings
Var AnswersFile
Var ProductTitle
Var AnswersSection

!define SURVEY_DLL "${SURVEY_DLL_PATH}"
!define SURVEY_PANEL_SETTINGS "$PanelSettings"
!define SURVEY_ANSWERS_FILE "$AnswersFile"
!define SURVEY_PRODUCT_TITLE "$ProductTitle"
!define SURVEY_SECTION "$AnswersSection"
!define SURVEY_ON_RESULT WriteOutcome
!include "Survey.nsh"

!insertmacro SURVEY_PAGE
Page instfiles

; Reads one line of values.txt from the handle in $0 into $1, without its line end.
!macro READ_VALUE VAR
  !if ${NSIS_CHAR_SIZE} > 1
    FileReadUTF16LE $0 $1
  !else
    FileRead $0 $1
  !endif
  ${Do}
    StrCpy $2 $1 1 -1
    ${If} $2 != "$\n"
    ${AndIf} $2 != "$\r"
      ${Break}
    ${EndIf}
    StrCpy $1 $1 -1
  ${Loop}
  StrCpy ${VAR} $1
!macroend

Function .onInit
  FileOpen $0 "$EXEDIR\values.txt" r
  !insertmacro READ_VALUE $PanelSettings
  !insertmacro READ_VALUE $AnswersFile
  !insertmacro READ_VALUE $ProductTitle
  !insertmacro READ_VALUE $AnswersSection
  FileClose $0
  ; A row whose answers file another program holds: this process holds it, unshared,
  ; until it ends.
  ${If} ${FileExists} "$EXEDIR\hold.txt"
    System::Call "kernel32::CreateFile(t '$AnswersFile', i 0x80000000, i 0, p 0, i 3, i 0, p 0) p .r0"
  ${EndIf}
FunctionEnd

Function WriteOutcome
  FileOpen $0 "$EXEDIR\outcome.txt" w
  FileWrite $0 "$SurveyResult$\r$\n$SurveyMessage$\r$\n"
  FileClose $0
FunctionEnd

Section "Probe"
SectionEnd
