; Per-user installer of Quarvo: no administrator rights, the programs and
; their help documents in the user's programs folder, a Start-menu shortcut,
; and an uninstaller that lets the program remove its own registration first.
; makensis gets STAGE (the files to install), OUTFILE, VERSION (the project's)
; and PUBLISHER.
; A 64-bit installer for a 64-bit program: it also runs under a Wine without
; 32-bit support.
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarvo"
; The group file type, registered for the user as the program registers it
; at every start, so that a double-click works before its first start.
!define CLASSES "Software\Classes"
!define TYPE_ID "Quarvo.Document"

Name "Quarvo ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Quarvo"
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
Icon "${STAGE}/../icon_app.ico"
UninstallIcon "${STAGE}/../icon_app.ico"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Quarvo"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}/quarvo.exe"
  File "${STAGE}/quarvo-cli.exe"
  SetOutPath "$INSTDIR\help"
  File "${STAGE}/help/*.htm"
  SetOutPath "$INSTDIR\locale\de\LC_MESSAGES"
  File "${STAGE}/locale/de/LC_MESSAGES/*.mo"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Quarvo.lnk" "$INSTDIR\quarvo.exe"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "Quarvo ${VERSION}"
  ; What "Installed apps" shows: the program's own icon (16 to 256 pixels),
  ; the build's version and the publisher.
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\quarvo.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1

  ; The program's path quoted: it may hold spaces.
  WriteRegStr HKCU "${CLASSES}\${TYPE_ID}" "" "Group File"
  WriteRegStr HKCU "${CLASSES}\${TYPE_ID}\DefaultIcon" "" "$INSTDIR\quarvo.exe,1"
  WriteRegStr HKCU "${CLASSES}\${TYPE_ID}\shell\open\command" "" '"$INSTDIR\quarvo.exe" "%1"'
  WriteRegStr HKCU "${CLASSES}\${TYPE_ID}\shell\print\command" "" '"$INSTDIR\quarvo.exe" /p "%1"'
  WriteRegStr HKCU "${CLASSES}\${TYPE_ID}\shell\printto\command" "" '"$INSTDIR\quarvo.exe" /pt "%1" "%2" "%3" "%4"'
  ; The extension only while no other type owns it.
  ReadRegStr $0 HKCU "${CLASSES}\.grp" ""
  StrCmp $0 "" claim
  StrCmp $0 "${TYPE_ID}" claim extension_done
  claim:
    WriteRegStr HKCU "${CLASSES}\.grp" "" "${TYPE_ID}"
    WriteRegStr HKCU "${CLASSES}\.grp\ShellNew" "NullFile" ""
  extension_done:
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; The program takes back its file-type registration and its settings.
  ExecWait '"$INSTDIR\quarvo.exe" -Unregister -Embedding'
  ; What the installer registered goes even when the program could not run;
  ; an extension another type owns is left to it.
  DeleteRegKey HKCU "${CLASSES}\${TYPE_ID}"
  ReadRegStr $0 HKCU "${CLASSES}\.grp" ""
  StrCmp $0 "${TYPE_ID}" 0 extension_kept
    DeleteRegValue HKCU "${CLASSES}\.grp" ""
    DeleteRegValue HKCU "${CLASSES}\.grp\ShellNew" "NullFile"
    DeleteRegKey /ifempty HKCU "${CLASSES}\.grp\ShellNew"
    DeleteRegKey /ifempty HKCU "${CLASSES}\.grp"
  extension_kept:
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  Delete "$SMPROGRAMS\Quarvo.lnk"
  Delete "$INSTDIR\help\*.htm"
  RMDir "$INSTDIR\help"
  Delete "$INSTDIR\locale\de\LC_MESSAGES\*.mo"
  RMDir "$INSTDIR\locale\de\LC_MESSAGES"
  RMDir "$INSTDIR\locale\de"
  RMDir "$INSTDIR\locale"
  Delete "$INSTDIR\quarvo.exe"
  Delete "$INSTDIR\quarvo-cli.exe"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd
