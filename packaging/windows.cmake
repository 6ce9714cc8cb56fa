# The Windows packages, made by CPack from the install rules below:
#   kavro-1.15-win64.zip   portable: kavro.exe, kavro-cli.exe, LICENSE.txt,
#                          README.txt
#   kavro-1.15-win64.exe   an NSIS installer: the same files in Program
#                          Files, a Start-menu entry, an entry in Apps &
#                          features, and an uninstaller that takes all of it
#                          away again. /S installs and uninstalls silently.
# Debian's nsis package provides makensis for the cross build.
install(TARGETS kavro kavro-cli RUNTIME DESTINATION .)
# Plain text with the extension Windows opens: the README of the source tree
# is for building on Linux, and links pictures the packages do not hold.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows-readme.txt DESTINATION . RENAME README.txt)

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
# Files and registry, and runs where only 64-bit Windows programs do. The
# text along its bottom edge names the program and its version (CPack's own
# setting for it trims the text, which Debian's makensis cannot), and so
# do the installer's and the uninstaller's titles. After uninstalling, the
# vendor's key goes too once it is empty.
set(CPACK_NSIS_DEFINES "
  Target amd64-unicode
  BrandingText \"KAVRO ${PROJECT_VERSION}\"
  Caption \"KAVRO ${PROJECT_VERSION} Setup\"
  UninstallCaption \"KAVRO ${PROJECT_VERSION} Uninstall\"
")
string(APPEND CPACK_NSIS_DEFINES [=[
  !include FileFunc.nsh
  Function un.onUninstSuccess
    DeleteRegKey /ifempty SHCTX "Software\The KAVRO developers"
  FunctionEnd
]=])
# Apps & features reads NoModify and NoRepair as numbers (CPack writes them
# as strings), and the installed size from EstimatedSize, in KiB.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
  WriteRegDWORD SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\KAVRO" "NoModify" 1
  WriteRegDWORD SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\KAVRO" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\KAVRO" "EstimatedSize" $0
]=])

include(CPack)
