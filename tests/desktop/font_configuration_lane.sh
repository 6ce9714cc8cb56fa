#!/usr/bin/env bash
# A user's font configuration that is broken or hostile, as fontconfig and
# Qt read it at the program's start: a fonts.conf of garbage, one that
# cannot be opened, one that includes itself, one that names folders and
# files that are not there, one that rejects every font; FONTCONFIG_FILE
# garbage or missing; and under QT_QPA_PLATFORMTHEME=qt6ct, a qt6ct.conf of
# garbage or of nonsense values for its fonts, colours and style. Each time
# the program opens its main window, painted, and answers (INFO opens the
# information dialog): never a crash, and never a start that hangs. Each
# case has a home of its own; nothing of the caller's is read.
# Usage: font_configuration_lane.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1
source_dir=$2
source "$source_dir/tools/lane_helpers.sh"
begin_lane

work=$(mktemp -d "${TMPDIR:-/tmp}/kavro-font-configuration.XXXXXX")
at_lane_exit 'rm -rf "$work"'
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_virtual_display
at_lane_exit stop_virtual_display
start_openbox
at_lane_exit 'kill $WINDOW_MANAGER_PID 2>/dev/null || true'
at_lane_exit end_kavro

# Bytes of no text format, with the start of a configuration among them.
garbage() {
    printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe<fontconfig><match><edit name="family">'
    printf '\x00\x01\x02[Fonts]\ngeneral=\xc3\x28\xa0\xa1%%s%%n\n'
    head -c 2048 /dev/zero | tr '\0' '\377'
}
# configuration FILE: a fonts.conf of the XML that follows on standard input
configuration() {
    { printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
      printf '<fontconfig>\n'; cat; printf '</fontconfig>\n'; } >"$1"
}

# The cases' fonts.conf and qt6ct.conf, given the case's home.
user_fonts() { mkdir -p "$1/.config/fontconfig"; echo "$1/.config/fontconfig/fonts.conf"; }
qt6ct_conf() { mkdir -p "$1/.config/qt6ct"; echo "$1/.config/qt6ct/qt6ct.conf"; }
fonts_garbage() { garbage >"$(user_fonts "$1")"; }
fonts_unopenable() {  # a link to itself: no user, root neither, can open it
    local file
    file=$(user_fonts "$1")
    ln -s "$file" "$file"
}
fonts_including_itself() {
    local file
    file=$(user_fonts "$1")
    configuration "$file" <<EOF
<include>$file</include>
<include prefix="xdg">fontconfig/fonts.conf</include>
<include ignore_missing="yes">~/.config/fontconfig/fonts.conf</include>
EOF
}
fonts_naming_missing() {
    configuration "$(user_fonts "$1")" <<EOF
<dir>$1/no-such-fonts</dir>
<dir prefix="xdg">no-such-fonts</dir>
<include>$1/no-such.conf</include>
<cachedir>$1/no-such-cache/deeper</cachedir>
<alias><family>Liberation Sans</family><prefer><family>No Such Face</family></prefer></alias>
EOF
}
fonts_rejecting_all() {
    configuration "$(user_fonts "$1")" <<EOF
<selectfont><rejectfont><glob>*</glob><pattern><patelt name="scalable"><bool>true</bool></patelt></pattern></rejectfont></selectfont>
<selectfont><rejectfont><pattern><patelt name="scalable"><bool>false</bool></patelt></pattern></rejectfont></selectfont>
EOF
}
file_garbage() { garbage >"$1/garbage.conf"; }
nothing() { :; }
qt6ct_garbage() { garbage >"$(qt6ct_conf "$1")"; }
qt6ct_nonsense() {
    garbage >"$1/colours.conf"
    cat >"$(qt6ct_conf "$1")" <<EOF
[Appearance]
color_scheme_path=$1/colours.conf
custom_palette=true
style=No Such Style
icon_theme=$1/no-such-icons

[Fonts]
fixed=@Variant(\0\0\0@\0\0\0\x12\0\x44)
general="No Such Face,-40,-1,99,9000,7,7,7,7,7,7,7,7,7,7,7"

[Interface]
stylesheets=$1/no-such.qss, $1/colours.conf
EOF
}

running() { ! gone; }
shown_or_gone() { has_window KAVRO || gone; }
# The main window painted and active: the click reaches it.
ready() { painted "$1" && active_is "$1"; }

# try NAME SETUP [VARIABLE=VALUE...]: SETUP writes the case's files into its
# home; the program is started there with the variables given.
try() {
    local name=$1 setup=$2 home main
    shift 2
    home=$work/$setup
    mkdir -p "$home"
    "$setup" "$home"
    env -u FONTCONFIG_FILE -u FONTCONFIG_PATH -u QT_QPA_PLATFORMTHEME HOME="$home" \
        XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
        XDG_DATA_HOME="$home/.local/share" "$@" "$program" >/dev/null 2>"$home/stderr" &
    kavro=$!
    eventually shown_or_gone || true
    check "$name: the main window opens" has_window KAVRO
    main=$(window KAVRO) || main=
    if [ -n "$main" ]; then
        check "$name: the main window is painted" eventually ready "$main"
        xdotool mousemove --window "$main" 52 88 click 1
        check "$name: INFO opens the information dialog" eventually has_window "KAVRO RESULTS"
    fi
    check "$name: the program is still running" running
    gone && head -n 5 "$home/stderr"
    end_kavro
}

try "fonts.conf garbage" fonts_garbage
try "fonts.conf that cannot be opened" fonts_unopenable
try "fonts.conf including itself" fonts_including_itself
try "fonts.conf naming missing folders and files" fonts_naming_missing
try "fonts.conf rejecting every font" fonts_rejecting_all
try "FONTCONFIG_FILE garbage" file_garbage FONTCONFIG_FILE="$work/file_garbage/garbage.conf"
try "FONTCONFIG_FILE missing" nothing FONTCONFIG_FILE="$work/nothing/no-such.conf"
try "qt6ct.conf garbage" qt6ct_garbage QT_QPA_PLATFORMTHEME=qt6ct
try "qt6ct.conf of nonsense values" qt6ct_nonsense QT_QPA_PLATFORMTHEME=qt6ct
lane_summary
