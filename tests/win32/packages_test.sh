#!/bin/sh
# The Windows packages. The portable zip holds the two programs, the
# licence and the README. The NSIS installer, under Wine: a silent install
# into the prefix, then the files, the Start-menu entry and the Apps &
# features entry; a silent uninstall, then nothing of it left.
#   packages_test.sh WINE INSTALLER ZIP
set -eu
wine=$1
installer=$2
zip=$3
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
[ "$(value DisplayVersion)" = 1.15 ] || fail "DisplayVersion is '$(value DisplayVersion)'"
[ "$(value Publisher)" = "The KAVRO developers" ] || fail "Publisher is '$(value Publisher)'"
case $(value UninstallString) in
*'\Uninstall.exe"') ;;
*) fail "UninstallString is '$(value UninstallString)'" ;;
esac
[ "$(number NoModify)" = 0x1 ] || fail "NoModify is not the number 1"
[ "$(number NoRepair)" = 0x1 ] || fail "NoRepair is not the number 1"
size=$(number EstimatedSize)
installed_kib=$(du -sk "$folder" | cut -f1)
[ -n "$size" ] && [ $((size)) -gt $((installed_kib / 2)) ] && [ $((size)) -le $((installed_kib * 2)) ] ||
    fail "EstimatedSize is '$size' for $installed_kib KiB installed"
echo "installed: files, Start-menu entry and Apps & features entry (NoModify, NoRepair, EstimatedSize $((size)) KiB)"

# An NSIS uninstaller copies itself away and starts the copy, which nobody
# could wait for; _?= keeps it in place, where it cannot delete itself.
"$wine" "$folder/Uninstall.exe" /S '_?=C:\KAVRO' ||
    fail "the uninstaller ended with status $?"
[ "$(ls -A "$folder")" = Uninstall.exe ] || fail "left behind: $(ls -A "$folder")"
rm "$folder/Uninstall.exe"
rmdir "$folder"
[ -z "$(shortcuts)" ] || fail "Start-menu entries left: $(shortcuts)"
"$wine" reg query "$key" >/dev/null 2>&1 && fail "the Apps & features entry is left"
"$wine" reg query "$vendor_key" >/dev/null 2>&1 && fail "the installer's own key is left"
echo "uninstalled: nothing left"
