# The Windows packages, made by CPack from the install rules below:
#   kavro-1.15-win64.zip   portable: kavro.exe, kavro-cli.exe, LICENSE, README
#   kavro-1.15-win64.exe   an NSIS installer: the same files in Program
#                          Files, a Start-menu entry, an entry in Apps &
#                          features, and an uninstaller that takes all of it
#                          away again. /S installs and uninstalls silently.
# Debian's nsis package provides makensis for the cross build.
install(TARGETS kavro kavro-cli RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)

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

set(CPACK_NSIS_PACKAGE_NAME KAVRO)
set(CPACK_NSIS_DISPLAY_NAME KAVRO)
set(CPACK_NSIS_INSTALLED_ICON_NAME kavro.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/kavro.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/kavro.ico)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A 64-bit installer for a 64-bit program: it sees the 64-bit Program
# Files and registry, and runs where only 64-bit Windows programs do.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")

include(CPack)
