#!/bin/sh
# The Windows packages. The portable zip holds the two programs, the
# licence and the README. The NSIS installer, under Wine: a silent install
# into the prefix, then the files, the Start-menu entry and the Apps &
# features entry; a silent uninstall, then nothing of it left. Then the
# folder on the machine's PATH with /ADDTOPATH, taken off again by the
# uninstaller, and a PATH too long to change safely left as it was.
#   packages_test.sh WINE INSTALLER ZIP VERSION
set -eu
wine=$1
installer=$2
zip=$3
version=$4
export WINEDEBUG=-all
fail() {
    printf 'FAIL: %s\n' "$*"
    exit 1
}
listing=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
[ "$listing" = "LICENSE.txt README.txt kavro-cli.exe kavro.exe " ] || fail "the zip holds: $listing"
echo "portable zip: kavro.exe, kavro-cli.exe, LICENSE.txt, README.txt"

drive="$WINEPREFIX/drive_c"
# A folder without a blank: NSIS takes the rest of its command line after
# /D= and _?= unquoted, and Wine would quote an argument with a blank.
folder="$drive/KAVRO"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KAVRO'
vendor_key='HKLM\Software\The KAVRO developers'
environment='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
machine_path() {
    "$wine" reg query "$environment" /v Path 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *Path *REG_EXPAND_SZ *//p'
}
set_machine_path() { "$wine" reg add "$environment" /v Path /t REG_EXPAND_SZ /d "$1" /f >/dev/null; }
original_path=$(machine_path)
[ -n "$original_path" ] || fail "the prefix has no machine PATH"
trap 'set_machine_path "$original_path"' EXIT
shortcuts() { find "$drive/ProgramData" "$drive/users" -path '*Start Menu/Programs/KAVRO*' 2>/dev/null; }
value() { "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"; }
number() { "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_DWORD *//p"; }

"$wine" "$installer" /S '/D=C:\KAVRO' || fail "the installer ended with status $?"
for file in kavro.exe kavro-cli.exe LICENSE.txt README.txt Uninstall.exe; do
    [ -f "$folder/$file" ] || fail "$file is not installed"
done
link=$(shortcuts | grep 'Programs/KAVRO/KAVRO.lnk$') || fail "no Start-menu entry"
# The shortcut's target, as its link data names it (C:\...\kavro.exe), is
# the installed program.
target=$(LC_ALL=C tr -c '[:print:]' '\n' <"$link" | grep -i -m 1 '^[a-z]:\\.*\.exe$') ||
    fail "the Start-menu entry names no program"
target_file="$drive/$(printf '%s' "${target#?:\\}" | tr '\\' /)"
[ -f "$target_file" ] || fail "the Start-menu entry starts $target, which is not there"
[ "$(basename "$target_file")" = kavro.exe ] || fail "the Start-menu entry starts $target"
[ "$(value DisplayName)" = KAVRO ] || fail "DisplayName is '$(value DisplayName)'"
[ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion is '$(value DisplayVersion)'"
[ "$(value Publisher)" = "The KAVRO developers" ] || fail "Publisher is '$(value Publisher)'"
case $(value UninstallString) in
*'\Uninstall.exe"') ;;
*) fail "UninstallString is '$(value UninstallString)'" ;;
esac
[ "$(machine_path)" = "$original_path" ] || fail "the PATH changed without /ADDTOPATH: $(machine_path)"
[ "$(number NoModify)" = 0x1 ] || fail "NoModify is not the number 1"
[ "$(number NoRepair)" = 0x1 ] || fail "NoRepair is not the number 1"
size=$(number EstimatedSize)
installed_kib=$(du -sk "$folder" | cut -f1)
[ -n "$size" ] && [ $((size)) -gt $((installed_kib / 2)) ] && [ $((size)) -le $((installed_kib * 2)) ] ||
    fail "EstimatedSize is '$size' for $installed_kib KiB installed"
echo "installed: files, Start-menu entry and Apps & features entry (NoModify, NoRepair, EstimatedSize $((size)) KiB)"

# Uninstalled as Apps & features does it, with the UninstallString as it
# stands: the uninstaller copies itself to a folder of TEMP and starts the
# copy, which Wine's server outlives. A running program cannot delete
# itself: the copy and its folder are left for Windows to remove at the next
# restart, and are gone after one.
# The user's TEMP, wherever this Wine keeps it (C:\users\NAME\Temp up to
# Wine 8, ...\AppData\Local\Temp from Wine 10).
temp_folder=$("$wine" winepath -u "$("$wine" cmd /c echo %TEMP% | tr -d '\r')" | tr -d '\r')
[ -d "$temp_folder" ] || fail "no TEMP folder: '$temp_folder'"
temporary() { find "$temp_folder" -maxdepth 1 -name '~nsu*.tmp' 2>/dev/null; }
# Left by an earlier run of this test, killed before a restart.
find "$temp_folder" -maxdepth 1 -name '~nsu*.tmp' -exec rm -rf {} +
uninstaller=$(value UninstallString | tr -d '"')
"$wine" "$uninstaller" /S || fail "the uninstaller ended with status $?"
"$(dirname "$wine")/wineserver" -w
[ ! -e "$folder" ] || fail "left behind: $(ls -A "$folder")"
[ -n "$(temporary)" ] || fail "the uninstaller made no copy of itself in TEMP"
"$wine" wineboot -r
"$(dirname "$wine")/wineserver" -w
[ -z "$(temporary)" ] || fail "after a restart, the uninstaller left $(temporary)"
[ -z "$(shortcuts)" ] || fail "Start-menu entries left: $(shortcuts)"
"$wine" reg query "$key" >/dev/null 2>&1 && fail "the Apps & features entry is left"
"$wine" reg query "$vendor_key" >/dev/null 2>&1 && fail "the installer's own key is left"
echo "uninstalled as Apps & features does it: nothing left, the uninstaller's copy gone after a restart"

# From here the uninstaller runs in place (_?=), where the test can wait
# for it, and where it cannot delete itself.
"$wine" "$installer" /S '/D=C:\KAVRO' || fail "the installer ended with status $?"
uninstall() {
    "$wine" "$folder/Uninstall.exe" /S '_?=C:\KAVRO' ||
        fail "the uninstaller ended with status $?"
    [ "$(ls -A "$folder")" = Uninstall.exe ] || fail "left behind: $(ls -A "$folder")"
    rm "$folder/Uninstall.exe"
    rmdir "$folder"
}
uninstall
[ -z "$(shortcuts)" ] || fail "Start-menu entries left: $(shortcuts)"
"$wine" reg query "$key" >/dev/null 2>&1 && fail "the Apps & features entry is left"
"$wine" reg query "$vendor_key" >/dev/null 2>&1 && fail "the installer's own key is left"
echo "uninstalled: nothing left"

# The machine's PATH with /ADDTOPATH: BEFORE, as the installer leaves it,
# and as the uninstaller leaves it.
path_case() {  # path_case WHAT BEFORE INSTALLED UNINSTALLED
    set_machine_path "$2"
    "$wine" "$installer" /S /ADDTOPATH '/D=C:\KAVRO' || fail "the installer ended with status $?"
    [ "$(machine_path)" = "$3" ] || fail "$1: installed, the PATH is: $(machine_path)"
    uninstall
    [ "$(machine_path)" = "$4" ] || fail "$1: uninstalled, the PATH is: $(machine_path)"
    echo "PATH: $1"
}
# Added at the end, once, and taken out again with everything else as it
# was.
path_case "C:\KAVRO added, and taken out by the uninstaller" \
    "$original_path;C:\Tools" "$original_path;C:\Tools;C:\KAVRO" "$original_path;C:\Tools"
# Longer than the installer's strings hold: left whole, never cut short.
long_path="$original_path"
while [ ${#long_path} -lt 1100 ]; do long_path="$long_path;C:\Some Tool\bin"; done
path_case "one of ${#long_path} characters left as it was" "$long_path" "$long_path" "$long_path"
