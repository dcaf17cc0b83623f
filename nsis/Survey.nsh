/*
Survey.nsh: puts survey.dll's three-page survey between two pages of an NSIS wizard
(Modern UI 2 or classic, Unicode or ANSI installer).

    !define SURVEY_DLL "path\to\survey.dll"          ; where makensis finds it
    !define SURVEY_ANSWERS_FILE "$APPDATA\Atlas\registration.ini"  ; a full path
    !define SURVEY_PRODUCT_TITLE "Atlas"
    !define SURVEY_SECTION "Survey"                  ; optional, "Survey" by default
    !define SURVEY_PANEL_SETTINGS "$PLUGINSDIR\panel.ini"  ; optional picture strip settings
    !include "Survey.nsh"

    !insertmacro MUI_PAGE_WELCOME
    !insertmacro SURVEY_PAGE
    !insertmacro MUI_PAGE_DIRECTORY

SURVEY_DLL names the survey.dll of the installer's own architecture: the kit's
x86\survey.dll for a 32-bit installer (Target x86-unicode or x86-ansi), x64\survey.dll for
a 64-bit one (Target amd64-unicode). An installer cannot load the other, so makensis stops
with an error when the DLL named is of the other architecture (read from its PE header by
sh and od, or by Windows PowerShell where makensis runs on Windows).

The survey starts at its first page when the user arrives from the page before and at
its last page when the user comes back from the page after. When it ends, the wizard
moves on as the result says:
    1    Next on the last survey page: on to the next page
    888  Back on the first survey page: back to the page before (or, where there is no
         page to go back to, on to the next page)
    2    Register Later, a survey page was closed, or the installer was told to quit
         (WM_QUIT) while a page was up: on to the next page, nothing more is stored
    -1, 0, or the DLL could not be loaded: on to the next page; the failure is kept in
         $SurveyMessage (a page cannot write to the details view: SURVEY_LOG in a
         section does)
An installation is never held up by its survey.

The values may hold any character an NSIS string can ($\" for a double quote, $$ for a
dollar sign): they reach survey.dll as they are, never parsed on the way. survey.dll
takes ANSI strings, so a Unicode installer converts them to the system's ANSI code page:
  - the answers file's folder is made first when it does not exist;
  - an answers path with letters the code page lacks is passed in the platform's short
    form, which names the same file where the volume keeps short names (a file name of
    such letters has one only once the file exists: the include makes it empty first,
    and removes it again when the survey stored nothing in it);
  - a product title's letters the code page lacks show as "?"; a title longer than 911
    bytes is cut;
  - a picture settings path that cannot be passed (or is longer than 259 characters)
    leaves the pages without the picture.
When the answers could not be stored where named, the survey is not shown at all.

After the survey $SurveyResult and $SurveyMessage say how it ended:
    1          survey: answered
    888        survey: back to the page before
    2          survey: register later
    0          survey: failed: the installer window was refused as the pages' owner (0)
    -1         survey: failed: a survey page could not be shown (-1)
    error      survey: failed: survey.dll could not be called (error)
    notstored  survey: failed: the answers were not stored, the answers file is missing
               after the survey (1)   -- or (888): Next or Back stores answers, yet
               there is no answers file; the wizard still moves as 1 or 888 says
    skipped    survey: skipped: WHY -- the survey was not shown, WHY being one of
               the answers file's path is longer than 259 characters
               the answers file's path has a ? or *, which stand for letters the ANSI
                 code page lacks
               the answers file's folder does not exist and could not be created
               the answers file cannot be written (it is read-only, or another
                 program holds it)
               the answers file's path has letters this system's ANSI code page lacks,
                 and no short form without them
               the answers section is longer than 259 characters
               the answers section has letters this system's ANSI code page lacks
!insertmacro SURVEY_LOG in a section writes the message to the details view, and a
function named by SURVEY_ON_RESULT, when defined, is called each time the survey ends,
skipped or not.
*/
!ifndef SURVEY_NSH_INCLUDED
!define SURVEY_NSH_INCLUDED

!include LogicLib.nsh

!ifndef SURVEY_SECTION
  !define SURVEY_SECTION "Survey"
!endif
!ifndef SURVEY_PANEL_SETTINGS
  !define SURVEY_PANEL_SETTINGS ""
!endif
!ifndef SURVEY_PRODUCT_TITLE
  !define SURVEY_PRODUCT_TITLE ""
!endif

; The host block's layout: four ANSI strings at fixed offsets, 2476 bytes in all.
!define SURVEY_BLOCK_SIZE 2476
; The outer window's "go to a page relative to this one" notification.
!define SURVEY_GOTO_PAGE 0x408
; WideCharToMultiByte: no look-alike letters in place of those the code page lacks.
!define SURVEY_WC_NO_BEST_FIT_CHARS 0x400
; CreateFile: opening the answers file for writing as the profile call that stores the
; answers does, to learn beforehand whether it can.
!define SURVEY_GENERIC_WRITE 0x40000000
!define SURVEY_FILE_SHARE_READ_WRITE 3
!define SURVEY_OPEN_EXISTING 3

Var SurveyResult
Var SurveyMessage
Var Survey.Arrival     ; 1 from the page before, 2 from the page after
Var Survey.PassOn      ; 1 while the survey page is to be passed by, moving forward
Var Survey.MadeFile    ; 1 when the include made an empty answers file for its short form

; Skips the survey: the answers could not be stored where the installer names them.
!macro Survey.Skip WHY
  StrCpy $SurveyResult skipped
  StrCpy $SurveyMessage "survey: skipped: ${WHY}"
  Return
!macroend

; At makensis time: an installer loads only a DLL of its own architecture, and one of the
; other would be skipped at install time without a word. makensis reads no PE header
; itself, so a command writes the optional header's magic (267 PE32, 523 PE32+) to a file
; that !searchparse reads: sh and od under a POSIX makensis, Windows PowerShell under the
; Windows one. A file with no PE header, or a machine that can't run the command, gets a
; warning rather than an error.
!macro Survey.CheckDllArchitecture
  !tempfile SURVEY_PE_FILE
  !ifdef NSIS_WIN32_MAKENSIS
    !searchreplace SURVEY_DLL_QUOTED "${SURVEY_DLL}" "'" "''"
    !system `powershell -NoProfile -NonInteractive -Command "$b=[IO.File]::ReadAllBytes('${SURVEY_DLL_QUOTED}'); if ($b.Length -ge 64 -and $b[0] -eq 77 -and $b[1] -eq 90) { $o=[BitConverter]::ToInt32($b, 60); if ($o -gt 0 -and $o + 26 -le $b.Length -and [BitConverter]::ToUInt32($b, $o) -eq 17744) { 'magic=' + [BitConverter]::ToUInt16($b, $o + 24) + '.' } }" >"${SURVEY_PE_FILE}"`
  !else
    ; makensis turns each \ of a command into /, so an apostrophe is quoted as '"'"'.
    !searchreplace SURVEY_DLL_QUOTED "${SURVEY_DLL}" "'" `'"'"'`
    !system `sh -c 'set -- $(od -An -tu1 -N2 "$0") $(od -An -tu1 -j60 -N4 "$0"); [ "$1 $2" = "77 90" ] || exit 0; o=$(($3+$4*256+$5*65536+$6*16777216)); set -- $(od -An -tu1 -j$o -N4 "$0") $(od -An -tu1 -j$((o+24)) -N2 "$0"); [ "$1 $2 $3 $4" = "80 69 0 0" ] && echo magic=$(($5+$6*256)).' '${SURVEY_DLL_QUOTED}' 2>/dev/null >"${SURVEY_PE_FILE}"`
  !endif
  !searchparse /noerrors /file "${SURVEY_PE_FILE}" "magic=" SURVEY_PE_MAGIC "."
  !delfile "${SURVEY_PE_FILE}"
  !if ${NSIS_PTR_SIZE} == 8
    !define SURVEY_INSTALLER_BITS 64
  !else
    !define SURVEY_INSTALLER_BITS 32
  !endif
  !ifndef SURVEY_PE_MAGIC
    !warning "Survey.nsh: no PE header could be read in SURVEY_DLL (${SURVEY_DLL}), so its architecture is not checked: this ${SURVEY_INSTALLER_BITS}-bit installer can load only the survey.dll for ${SURVEY_INSTALLER_BITS}-bit hosts"
  !else if ${SURVEY_PE_MAGIC} == 267
    !if ${NSIS_PTR_SIZE} != 4
      !error "Survey.nsh: SURVEY_DLL (${SURVEY_DLL}) is the 32-bit survey.dll (PE32), but this is a 64-bit installer (Target amd64-unicode), which cannot load it: name the survey.dll for 64-bit hosts (the kit's x64\survey.dll)"
    !endif
  !else if ${SURVEY_PE_MAGIC} == 523
    !if ${NSIS_PTR_SIZE} != 8
      !error "Survey.nsh: SURVEY_DLL (${SURVEY_DLL}) is the 64-bit survey.dll (PE32+), but this is a 32-bit installer (Target x86-unicode or x86-ansi), which cannot load it: name the survey.dll for 32-bit hosts (the kit's x86\survey.dll)"
    !endif
  !else
    !warning "Survey.nsh: SURVEY_DLL (${SURVEY_DLL}) has a PE header of an unknown kind (${SURVEY_PE_MAGIC}), so its architecture is not checked"
  !endif
!macroend

!macro SURVEY_PAGE
  !ifdef SURVEY_PAGE_INSERTED
    !error "Survey.nsh: SURVEY_PAGE can be inserted once"
  !endif
  !define SURVEY_PAGE_INSERTED
  !ifndef SURVEY_DLL
    !error "Survey.nsh: define SURVEY_DLL, the path of survey.dll, before SURVEY_PAGE"
  !endif
  !ifndef SURVEY_ANSWERS_FILE
    !error "Survey.nsh: define SURVEY_ANSWERS_FILE, the full path of the answers file"
  !endif
  !insertmacro Survey.CheckDllArchitecture
  ; Two pages that are never shown mark the way into the survey: the one passed last
  ; tells which side the user came from.
  Page custom Survey.EnterFromBefore
  Page custom Survey.Run
  Page custom Survey.EnterFromAfter

  Function Survey.EnterFromBefore
    Push $0
    ${If} $Survey.Arrival == "back"
      ; Leaving the survey backwards. With no page before this one (Back disabled here),
      ; going on backwards would end the installer: pass the survey by forwards instead.
      StrCpy $Survey.Arrival 1
      GetDlgItem $0 $HWNDPARENT 3
      System::Call "user32::IsWindowEnabled(p r0) i .r0"
      ${If} $0 == 0
        StrCpy $Survey.PassOn 1
        SendMessage $HWNDPARENT ${SURVEY_GOTO_PAGE} 1 0
      ${EndIf}
    ${Else}
      StrCpy $Survey.Arrival 1
    ${EndIf}
    Pop $0
  FunctionEnd

  Function Survey.EnterFromAfter
    StrCpy $Survey.Arrival 2
  FunctionEnd

  ; Fills the block at $1 from $3 (picture settings), $4 (answers file), $5 (title) and
  ; $6 (section). Leaves $SurveyResult "skipped" when the answers could not be stored
  ; where named, so the DLL is not called. Uses $7, $8, $9. Field addresses are worked
  ; out pointer-wide: in a 64-bit installer the block may lie above 4 GB.
  Function Survey.FillBlock
    ; The section: a name the code page changes would store the answers under another.
    Push $6
    IntPtrOp $7 $1 + 2216
    Push $7
    Push 260
    Call Survey.PutText
    Pop $7
    ${If} $7 == long
      !insertmacro Survey.Skip "the answers section is longer than 259 characters"
    ${ElseIf} $7 == lossy
      !insertmacro Survey.Skip "the answers section has letters this system's ANSI code page lacks"
    ${EndIf}

    ; A path longer than 259 characters names no file: the answers would go nowhere.
    Push $4
    IntPtrOp $7 $1 + 260
    Push $7
    Push 260
    Call Survey.PutText
    Pop $9
    ${If} $9 == long
      !insertmacro Survey.Skip "the answers file's path is longer than 259 characters"
    ${EndIf}
    ; No file name holds ? or *: in an ANSI installer's path they stand for letters its
    ; code page lacks, and a test for the file afterwards would take them as wildcards.
    Push $4
    Call Survey.HasWildcard
    Pop $7
    ${If} $7 == 1
      !insertmacro Survey.Skip "the answers file's path has a ? or *, which stand for letters the ANSI code page lacks"
    ${EndIf}
    ; The answers file's folder is made first, as an author of "$APPDATA\Product\x.ini"
    ; expects: the profile call that stores the answers makes the file, not its folder.
    Push $4
    Call Survey.Folder
    Pop $8
    ${If} $8 != ""
      ${IfNot} ${FileExists} "$8\*.*"
        CreateDirectory "$8"
      ${EndIf}
      ${IfNot} ${FileExists} "$8\*.*"
        !insertmacro Survey.Skip "the answers file's folder does not exist and could not be created"
      ${EndIf}
    ${EndIf}
    ; An answers file that is there but cannot be written (read-only, or held by another
    ; program) would take none of the answers while the survey said they were stored.
    ${If} ${FileExists} "$4"
      System::Call "kernel32::CreateFile(t r4, i ${SURVEY_GENERIC_WRITE}, i ${SURVEY_FILE_SHARE_READ_WRITE}, p 0, i ${SURVEY_OPEN_EXISTING}, i 0, p 0) p .r7"
      ${If} $7 P= -1
        !insertmacro Survey.Skip "the answers file cannot be written (it is read-only, or another program holds it)"
      ${EndIf}
      System::Call "kernel32::CloseHandle(p r7)"
    ${EndIf}
    ${If} $9 == lossy
      ; The platform's short form names the same file in letters the code page has,
      ; where the volume keeps short names: the whole path's once the file exists, else
      ; the folder's with the file's own name.
      ${If} ${FileExists} "$4"
        System::Call "kernel32::GetShortPathNameW(w r4, w .r9, i ${NSIS_MAX_STRLEN}) i .r7"
      ${Else}
        System::Call "kernel32::GetShortPathNameW(w r8, w .r9, i ${NSIS_MAX_STRLEN}) i .r7"
        ${If} $7 != 0
          StrLen $7 $8
          IntOp $7 $7 + 1
          StrCpy $7 $4 "" $7
          StrCpy $9 "$9\$7"
          StrCpy $7 1
        ${EndIf}
      ${EndIf}
      ${If} $7 == 0
        StrCpy $9 $4
      ${EndIf}
      Push $9
      IntPtrOp $7 $1 + 260
      Push $7
      Push 260
      Call Survey.PutText
      Pop $7
      ; A file name the code page can't hold has a short form only once the file exists:
      ; make it empty (Survey.Run removes it again if the survey stores nothing).
      ${If} $7 == lossy
      ${AndIfNot} ${FileExists} "$4"
        FileOpen $7 "$4" w
        ${If} $7 != ""
          FileClose $7
          StrCpy $Survey.MadeFile 1
          System::Call "kernel32::GetShortPathNameW(w r4, w .r9, i ${NSIS_MAX_STRLEN}) i .r7"
          ${If} $7 != 0
            Push $9
            IntPtrOp $7 $1 + 260
            Push $7
            Push 260
            Call Survey.PutText
            Pop $7
          ${EndIf}
        ${EndIf}
      ${EndIf}
      ${If} $7 != ok
        !insertmacro Survey.Skip "the answers file's path has letters this system's ANSI code page lacks, and no short form without them"
      ${EndIf}
    ${EndIf}

    ; The picture settings only dress the pages: when their path can't be passed, the
    ; survey runs without the picture.
    ${If} $3 != ""
      Push $3
      Push $1
      Push 260
      Call Survey.PutText
      Pop $7
      ${If} $7 == lossy
        System::Call "kernel32::GetShortPathNameW(w r3, w .r9, i ${NSIS_MAX_STRLEN}) i .r8"
        ${If} $8 != 0
          Push $9
          Push $1
          Push 260
          Call Survey.PutText
          Pop $7
        ${EndIf}
      ${EndIf}
      ${If} $7 != ok
        System::Call "*$1(&i1 0)"
      ${EndIf}
    ${EndIf}

    ; The title: a letter the code page lacks shows as its replacement character; a title
    ; longer than the field is cut (to half the field where letters take two bytes).
    IntPtrOp $8 $1 + 1304
    Push $5
    Push $8
    Push 912
    Call Survey.PutText
    Pop $7
    ${If} $7 == long
      StrCpy $5 $5 911
      Push $5
      Push $8
      Push 912
      Call Survey.PutText
      Pop $7
    ${EndIf}
    ${If} $7 == long
      StrCpy $5 $5 455
      Push $5
      Push $8
      Push 912
      Call Survey.PutText
      Pop $7
    ${EndIf}
  FunctionEnd

  ; Loads survey.dll by a path held in a register (a path in the call string would be
  ; parsed) and calls DoSurveyV2 with the block at $1; $SurveyResult gets its result, or
  ; "error" when it could not be called. Uses $2, $7, $8, $9.
  Function Survey.CallDll
    StrCpy $7 "$PLUGINSDIR\survey.dll"
    StrCpy $2 error
    System::Call "kernel32::LoadLibrary(t r7) p .r8"
    ${If} $8 != 0
      System::Call "kernel32::GetProcAddress(p r8, m 'DoSurveyV2') p .r9"
      ${If} $9 != 0
        System::Call "::$9(i 0, p $HWNDPARENT, i $Survey.Arrival, p r1) i .r2"
      ${EndIf}
      System::Call "kernel32::FreeLibrary(p r8)"
    ${EndIf}
    StrCpy $SurveyResult $2
  FunctionEnd

  Function Survey.Run
    ${If} $Survey.PassOn == 1
      StrCpy $Survey.PassOn 0
      SendMessage $HWNDPARENT ${SURVEY_GOTO_PAGE} 1 0
      Return
    ${EndIf}
    Push $0
    Push $1
    Push $2
    Push $3
    Push $4
    Push $5
    Push $6
    Push $7
    Push $8
    Push $9
    InitPluginsDir
    File "/oname=$PLUGINSDIR\survey.dll" "${SURVEY_DLL}"
    ; Every value travels in a register: text spliced into a System call string is parsed
    ; by the plug-in, and an apostrophe in a title or a user's folder would end it early.
    StrCpy $3 "${SURVEY_PANEL_SETTINGS}"
    StrCpy $4 "${SURVEY_ANSWERS_FILE}"
    StrCpy $5 "${SURVEY_PRODUCT_TITLE}"
    StrCpy $6 "${SURVEY_SECTION}"
    StrCpy $SurveyResult ""
    ; The block, zero-filled, its strings ANSI whatever the installer's character set.
    System::Alloc ${SURVEY_BLOCK_SIZE}
    Pop $1
    Call Survey.FillBlock
    ${If} $SurveyResult == ""
      Call Survey.CallDll
    ${EndIf}
    System::Free $1
    ; An answers file made only for its short form, and still empty, was never there.
    ${If} $Survey.MadeFile == 1
      StrCpy $Survey.MadeFile 0
      FileOpen $7 "$4" r
      ${If} $7 != ""
        FileSeek $7 0 END $8
        FileClose $7
        ${If} $8 == 0
          Delete "$4"
        ${EndIf}
      ${EndIf}
    ${EndIf}
    StrCpy $2 $SurveyResult
    ; Where the wizard goes follows the survey's own result.
    ${Select} $2
      ${Case} 1
        StrCpy $SurveyMessage "survey: answered"
        StrCpy $0 1
      ${Case} 888
        StrCpy $SurveyMessage "survey: back to the page before"
        StrCpy $Survey.Arrival "back"
        StrCpy $0 -1
      ${Case} 2
        StrCpy $SurveyMessage "survey: register later"
        StrCpy $0 1
      ${Case} 0
        StrCpy $SurveyMessage "survey: failed: the installer window was refused as the pages' owner (0)"
        StrCpy $0 1
      ${Case} -1
        StrCpy $SurveyMessage "survey: failed: a survey page could not be shown (-1)"
        StrCpy $0 1
      ${Case} skipped
        StrCpy $0 1
      ${CaseElse}
        StrCpy $SurveyMessage "survey: failed: survey.dll could not be called ($2)"
        StrCpy $0 1
    ${EndSelect}
    ; Next and Back store the page's answers: with no answers file afterwards, nothing was.
    ${If} $2 == 1
    ${OrIf} $2 == 888
      ${IfNot} ${FileExists} "$4"
        StrCpy $SurveyResult notstored
        StrCpy $SurveyMessage "survey: failed: the answers were not stored, the answers file is missing after the survey ($2)"
      ${EndIf}
    ${EndIf}
    DetailPrint $SurveyMessage
    !ifdef SURVEY_ON_RESULT
      Call ${SURVEY_ON_RESULT}
    !endif
    SendMessage $HWNDPARENT ${SURVEY_GOTO_PAGE} $0 0
    Pop $9
    Pop $8
    Pop $7
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Pop $0
  FunctionEnd
!macroend

; Push PATH, Call Survey.Folder, Pop FOLDER: PATH up to its last \ or / ("" if none).
Function Survey.Folder
  Exch $R0
  Push $R1
  Push $R2
  StrLen $R1 $R0
  ${Do}
    IntOp $R1 $R1 - 1
    ${If} $R1 < 0
      StrCpy $R0 ""
      ${Break}
    ${EndIf}
    StrCpy $R2 $R0 1 $R1
    ${If} $R2 == "\"
    ${OrIf} $R2 == "/"
      StrCpy $R0 $R0 $R1
      ${Break}
    ${EndIf}
  ${Loop}
  Pop $R2
  Pop $R1
  Exch $R0
FunctionEnd

; Push TEXT, Call Survey.HasWildcard, Pop FOUND: 1 when TEXT holds a ? or a *, else 0.
Function Survey.HasWildcard
  Exch $R0
  Push $R1
  Push $R2
  StrLen $R1 $R0
  ${Do}
    IntOp $R1 $R1 - 1
    ${If} $R1 < 0
      StrCpy $R0 0
      ${Break}
    ${EndIf}
    StrCpy $R2 $R0 1 $R1
    ${If} $R2 == "?"
    ${OrIf} $R2 == "*"
      StrCpy $R0 1
      ${Break}
    ${EndIf}
  ${Loop}
  Pop $R2
  Pop $R1
  Exch $R0
FunctionEnd

; Push TEXT, Push DEST, Push SIZE, Call Survey.PutText, Pop STATUS: writes TEXT as an ANSI
; string into the SIZE bytes at DEST. STATUS is "ok"; "lossy" when a letter the ANSI code
; page lacks became its replacement character; or "long" when it does not fit with its
; NUL (the field is then left empty).
Function Survey.PutText
  Exch $R0
  Exch
  Exch $R1
  Exch 2
  Exch $R2
  Push $R3
  Push $R4
  !if ${NSIS_CHAR_SIZE} > 1
    ; The platform says what survives, letter for letter: no best-fit look-alikes, which
    ; in a path would name another file. A UTF-8 code page holds every letter.
    System::Call "kernel32::GetACP() i .R3"
    ${If} $R3 == 65001
      System::Call "kernel32::WideCharToMultiByte(i 0, i 0, w R2, i -1, p R1, i R0, p 0, p 0) i .R3"
      StrCpy $R4 0
    ${Else}
      StrCpy $R4 0
      System::Call "kernel32::WideCharToMultiByte(i 0, i ${SURVEY_WC_NO_BEST_FIT_CHARS}, w R2, i -1, p R1, i R0, p 0, *i R4 R4) i .R3"
    ${EndIf}
    ${If} $R3 == 0
      System::Call "*$R1(&i1 0)"
      StrCpy $R3 long
    ${ElseIf} $R4 != 0
      StrCpy $R3 lossy
    ${Else}
      StrCpy $R3 ok
    ${EndIf}
  !else
    StrLen $R3 $R2
    ${If} $R3 < $R0
      System::Call "kernel32::lstrcpynA(p R1, m R2, i R0)"
      StrCpy $R3 ok
    ${Else}
      System::Call "*$R1(&i1 0)"
      StrCpy $R3 long
    ${EndIf}
  !endif
  StrCpy $R0 $R3
  Pop $R4
  Pop $R3
  Pop $R2
  Exch
  Pop $R1
  Exch $R0
FunctionEnd

; Writes what the survey ended with to the installer's details view.
!macro SURVEY_LOG
  ${If} $SurveyMessage != ""
    DetailPrint $SurveyMessage
  ${EndIf}
!macroend

!endif
