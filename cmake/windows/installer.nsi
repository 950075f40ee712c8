; Per-user installer of Quarvo: no administrator rights, the programs and
; their help documents in the user's programs folder, a Start-menu shortcut,
; and an uninstaller that lets the program remove its own registration first.
; makensis gets STAGE (the files to install) and OUTFILE.
; A 64-bit installer for a 64-bit program: it also runs under a Wine without
; 32-bit support.
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarvo"

Name "Quarvo 1.0"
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
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Quarvo.lnk" "$INSTDIR\quarvo.exe"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "Quarvo 1.0"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "1.0"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "Ostrevane"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\quarvo.exe"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; The program takes back its file-type registration and its settings.
  ExecWait '"$INSTDIR\quarvo.exe" -Unregister -Embedding'
  Delete "$SMPROGRAMS\Quarvo.lnk"
  Delete "$INSTDIR\help\*.htm"
  RMDir "$INSTDIR\help"
  Delete "$INSTDIR\quarvo.exe"
  Delete "$INSTDIR\quarvo-cli.exe"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd
