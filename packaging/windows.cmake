# The Windows packages, made by CPack from the install rules below:
#   kavro-VERSION-win64.zip   portable: kavro.exe, kavro-cli.exe, LICENSE.txt,
#                             README.txt
#   kavro-VERSION-win64.exe   an NSIS installer: the same files in Program
#                             Files, a Start-menu entry, an entry in Apps &
#                             features, optionally the folder on the PATH and
#                             an icon on the desktop, and an uninstaller that
#                             takes all of it away again. /S installs and
#                             uninstalls silently; /ADDTOPATH puts the folder
#                             on the PATH of all users.
# Debian's nsis package provides makensis for the cross build.
install(TARGETS kavro kavro-cli RUNTIME DESTINATION .)
# Plain text with the extension Windows opens: the README of the source tree
# is for building on Linux, and links pictures the packages do not hold.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# The version it names is the project's.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows-readme.txt.in
               ${CMAKE_BINARY_DIR}/packaging/windows-readme.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/windows-readme.txt DESTINATION . RENAME README.txt)

set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME KAVRO)
set(CPACK_PACKAGE_VENDOR "The KAVRO developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A tiny CPU speed benchmark")
set(CPACK_PACKAGE_FILE_NAME kavro-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY KAVRO)
# The key under ...\Uninstall that Apps & features lists.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY KAVRO)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# Start menu: KAVRO\KAVRO.lnk starts kavro.exe, which is installed at the
# top of the folder, not in bin\ where CPack would look for it.
set(CPACK_PACKAGE_EXECUTABLES kavro KAVRO)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# A page of options: the folder on the PATH, so that kavro-cli starts from
# any console (for all users, for the current user, or not at all), and an
# icon on the desktop. CPack's own PATH code looks for a bin\ folder this
# layout does not have, and does nothing: the PATH is changed by the
# commands below.
set(CPACK_NSIS_MODIFY_PATH ON)
set(CPACK_CREATE_DESKTOP_LINKS kavro)
# The page's texts: packaging/nsis/NSIS.InstallOptions.ini.in in place of
# CPack's, which speaks of a "system PATH".
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/nsis)

# Every variable reaches the installer script as written here: NSIS's own
# $ and \ included.
set(CPACK_VERBATIM_VARIABLES ON)
# The name is the Start-menu folder's too; the last page offers to start
# the program.
set(CPACK_NSIS_PACKAGE_NAME KAVRO)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN kavro.exe)
set(CPACK_NSIS_DISPLAY_NAME KAVRO)
set(CPACK_NSIS_INSTALLED_ICON_NAME kavro.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/kavro.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/kavro.ico)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A 64-bit installer for a 64-bit program: it sees the 64-bit Program
# Files and registry, and runs where only 64-bit Windows programs do. It
# keeps no file's modification time (the installed files get the time they
# are installed at), so that its bytes do not change with the build
# folder's. The text along its bottom edge names the program and its
# version (CPack's own setting for it trims the text, which Debian's
# makensis cannot), and so do the installer's and the uninstaller's titles.
# After uninstalling, the vendor's key goes too once it is empty.
set(CPACK_NSIS_DEFINES "
  Target amd64-unicode
  SetDateSave off
  BrandingText \"KAVRO ${PROJECT_VERSION}\"
  Caption \"KAVRO ${PROJECT_VERSION} Setup\"
  UninstallCaption \"KAVRO ${PROJECT_VERSION} Uninstall\"
")
string(APPEND CPACK_NSIS_DEFINES [=[
  !include FileFunc.nsh
  !include LogicLib.nsh
  !include WordFunc.nsh
  Function un.onUninstSuccess
    DeleteRegKey /ifempty SHCTX "Software\The KAVRO developers"
    ; Started as Apps & features starts it, the uninstaller runs as a copy
    ; of itself in a folder of TEMP (~nsu*.tmp). Neither can go while the
    ; copy runs, and NSIS asks Windows to remove them at the next restart,
    ; the folder first, while the copy is still in it: the folder would
    ; stay. Asked again here, after the copy, the folder goes with it.
    ${GetFileName} "$EXEDIR" $R0
    StrCpy $R0 $R0 4
    ${If} $R0 == "~nsu"
      RMDir /REBOOTOK "$EXEDIR"
    ${EndIf}
  FunctionEnd

  !define KAVRO_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KAVRO"
  !define KAVRO_MACHINE_ENVIRONMENT "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
  ; A PATH is changed only where it is read whole and what is written back
  ; fits the installer's strings too (NSIS_MAX_STRLEN, ending included):
  ; a longer one is left as it is, never cut short.
  !define /math KAVRO_LONGEST_PATH ${NSIS_MAX_STRLEN} - 3

  ; $2: 1 where ROOT\KEY has a value named Path.
  !macro KAVRO_PATH_EXISTS ROOT KEY
    StrCpy $2 0
    StrCpy $3 0
    ${Do}
      EnumRegValue $4 ${ROOT} "${KEY}" $3
      ${If} $4 == ""
        ${Break}
      ${ElseIf} $4 == "Path"
        StrCpy $2 1
        ${Break}
      ${EndIf}
      IntOp $3 $3 + 1
    ${Loop}
  !macroend

  !macro KAVRO_TOO_LONG
    DetailPrint "The PATH is too long to be changed safely: it is left as it is."
    MessageBox MB_OK|MB_ICONINFORMATION "The PATH is too long for the installer to change it safely, and is left as it is. To start kavro-cli from any console, add $INSTDIR to it yourself." /SD IDOK
  !macroend

  ; Adds $INSTDIR at the end of the PATH in ROOT\KEY, unless it is there.
  !macro KAVRO_ADD_TO_PATH ROOT KEY
    ClearErrors
    ReadRegStr $0 ${ROOT} "${KEY}" "Path"
    StrCpy $2 0
    ${If} ${Errors}
      !insertmacro KAVRO_PATH_EXISTS ${ROOT} "${KEY}"
    ${EndIf}
    StrLen $3 $0
    StrLen $4 $INSTDIR
    IntOp $3 $3 + $4
    ${If} $2 == 1
    ${OrIf} $3 > ${KAVRO_LONGEST_PATH}
      !insertmacro KAVRO_TOO_LONG
    ${Else}
      StrCpy $5 ";$0;"
      ${WordReplace} "$5" ";$INSTDIR;" ";" "+" $6
      ${WordReplace} "$6" ";$INSTDIR\;" ";" "+" $6
      ${If} $5 == $6
        StrCpy $5 $0 1 -1
        ${If} $0 == ""
          StrCpy $0 $INSTDIR
        ${ElseIf} $5 == ";"
          StrCpy $0 "$0$INSTDIR"
        ${Else}
          StrCpy $0 "$0;$INSTDIR"
        ${EndIf}
        WriteRegExpandStr ${ROOT} "${KEY}" "Path" $0
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
      ${EndIf}
    ${EndIf}
  !macroend

  ; Takes $INSTDIR, with or without a closing \, out of the PATH in
  ; ROOT\KEY; everything else stays as it was.
  !macro KAVRO_REMOVE_FROM_PATH ROOT KEY
    ClearErrors
    ReadRegStr $0 ${ROOT} "${KEY}" "Path"
    StrLen $3 $0
    ${IfNot} ${Errors}
    ${AndIf} $3 <= ${KAVRO_LONGEST_PATH}
      StrCpy $5 $0
      StrCpy $0 ";$0;"
      ${WordReplace} "$0" ";$INSTDIR;" ";" "+" $0
      ${WordReplace} "$0" ";$INSTDIR\;" ";" "+" $0
      StrCpy $0 $0 -1 1
      StrLen $4 $0
      ${If} $4 != $3
        ${If} $0 == ""
          DeleteRegValue ${ROOT} "${KEY}" "Path"
        ${Else}
          WriteRegExpandStr ${ROOT} "${KEY}" "Path" $0
        ${EndIf}
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
      ${EndIf}
    ${EndIf}
  !macroend

  ; MACRO on the PATH the options page chose: the machine's, the user's,
  ; or none.
  !macro KAVRO_ON_CHOSEN_PATH MACRO
    ${If} $ADD_TO_PATH_ALL_USERS == 1
      !insertmacro ${MACRO} HKLM "${KAVRO_MACHINE_ENVIRONMENT}"
    ${ElseIf} $ADD_TO_PATH_CURRENT_USER == 1
      !insertmacro ${MACRO} HKCU "Environment"
    ${EndIf}
  !macroend
]=])
# Apps & features reads NoModify and NoRepair as numbers (CPack writes them
# as strings), and the installed size from EstimatedSize, in KiB.
# The PATH as the options page (or /ADDTOPATH) chose; the choice is kept
# in the Apps & features entry, where the uninstaller reads it.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
  WriteRegDWORD SHCTX "${KAVRO_UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${KAVRO_UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${KAVRO_UNINSTALL_KEY}" "EstimatedSize" $0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ADDTOPATH" $R1
  ${IfNot} ${Errors}
    StrCpy $DO_NOT_ADD_TO_PATH 0
    StrCpy $ADD_TO_PATH_ALL_USERS 1
    StrCpy $ADD_TO_PATH_CURRENT_USER 0
    WriteRegStr SHCTX "${KAVRO_UNINSTALL_KEY}" "DoNotAddToPath" 0
    WriteRegStr SHCTX "${KAVRO_UNINSTALL_KEY}" "AddToPathAllUsers" 1
    WriteRegStr SHCTX "${KAVRO_UNINSTALL_KEY}" "AddToPathCurrentUser" 0
  ${EndIf}
  !insertmacro KAVRO_ON_CHOSEN_PATH KAVRO_ADD_TO_PATH
]=])
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  !insertmacro KAVRO_ON_CHOSEN_PATH KAVRO_REMOVE_FROM_PATH
]=])

include(CPack)
