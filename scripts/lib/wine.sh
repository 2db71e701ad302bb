# Wine prefixes and virtual screens, for the tests and for scripts/run. Source this file.
#
# Making a prefix takes seconds and 700 MB, so one template is made in the build folder and every other prefix is a
# clone of it. The clones share the files of C:\windows as hard links: delete such a file before replacing it.

wine_build_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build
wine_template=$wine_build_dir/wine/template
wine_template_user=user
# Raise this when wine_make_template changes, and existing templates are made again.
wine_template_revision=2

# wine_use PREFIX: points this shell's Wine commands at the prefix.
wine_use() {
    export WINEPREFIX=$1
    export WINEDEBUG=${WINEDEBUG:--all}
    # No offers to download Mono or Gecko, no entries in the real desktop's menus, no debugger waiting after a crash.
    export WINEDLLOVERRIDES='mscoree=;mshtml=;winemenubuilder.exe=;winedbg.exe='
    # A test may put its own program in the place of rundll32.exe, to see what gets opened.
    WINEDLLOVERRIDES+=';rundll32.exe=native,builtin'
    export LC_ALL=C.UTF-8
    # Wine names the profile folder after USER. Set WINE_USER for a name other than the template's.
    export USER=${WINE_USER:-$wine_template_user}
    unset WAYLAND_DISPLAY
}

# wine_create PREFIX: clones the template to PREFIX, which must be absent or empty.
wine_create() {
    local prefix=$1 drive=$wine_template/drive_c
    wine_ensure_template || return
    mkdir -p "$prefix/drive_c" || return
    cp -al "$drive/windows" "$prefix/drive_c/" 2>/dev/null || cp -a --remove-destination "$drive/windows" "$prefix/drive_c/"
    cp -a --remove-destination "$drive"/windows/*.ini "$prefix/drive_c/windows/"
    cp -a "$drive"/{users,Program*} "$prefix/drive_c/"
    cp -a "$wine_template"/{*.reg,dosdevices,.update-timestamp} "$prefix/"
    if [[ ${WINE_USER:-$wine_template_user} != "$wine_template_user" ]]; then
        mv "$prefix/drive_c/users/$wine_template_user" "$prefix/drive_c/users/$WINE_USER"
    fi
}

# wine_start_screen: starts an Xvfb for this shell alone and exports its DISPLAY.
wine_start_screen() {
    local number
    read -r wine_screen_pid number < <(
        printf '%s ' "$BASHPID"
        exec Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp -noreset -extension GLX \
            3>&1 </dev/null &>/dev/null
    )
    [[ -n $number ]] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=:$number
}

# wine_boot: starts the prefix's server and services, which stay until wine_stop. Were they left to the first program,
# they would inherit its standard handles and keep its output open.
wine_boot() {
    wineserver --persistent </dev/null &>/dev/null
    wine cmd /c exit </dev/null &>/dev/null
}

# wine_stop: ends every program in the prefix, and the screen if this shell started one.
wine_stop() {
    wineserver --kill &>/dev/null || true
    wineserver --wait &>/dev/null || true
    if [[ -n ${wine_screen_pid:-} ]]; then
        kill "$wine_screen_pid" 2>/dev/null || true
        wine_screen_pid=
    fi
    wine_forget_server
}

# wine_start_throwaway: a fresh prefix with a screen of its own, both removed when this shell exits.
wine_start_throwaway() {
    mkdir -p "$wine_build_dir/wine"
    wine_use "$(mktemp -d "$wine_build_dir/wine/prefix-XXXXXX")"
    trap 'trap "" HUP INT TERM; wine_stop; rm -rf "$WINEPREFIX"' EXIT
    trap 'exit 143' HUP INT TERM PIPE
    wine_create "$WINEPREFIX" && wine_start_screen
}

# Debian's Wine keeps the server's socket in a temporary folder, which it names in the prefix and never removes.
wine_forget_server() {
    local folder
    folder=$(tr -d '\0' 2>/dev/null <"$WINEPREFIX/wineserver") || return 0
    if [[ $folder == wine-?????? ]]; then rm -rf "${TMPDIR:-/tmp}/$folder"; fi
    rm -f "$WINEPREFIX/wineserver"
}

wine_ensure_template() {
    local stamp
    stamp="$wine_template_revision $(stat -L -c %Y /usr/share/wine/wine.inf)"
    mkdir -p "$wine_build_dir/wine"
    (
        flock 9
        [[ $(cat "$wine_template/stamp" 2>/dev/null) == "$stamp" ]] && exit
        rm -rf "$wine_template"
        wine_make_template 9>&- >"$wine_template.log" 2>&1 </dev/null && echo "$stamp" >"$wine_template/stamp" && exit
        echo "Wine could not make a prefix; see $wine_template.log" >&2
        exit 1
    ) 9>"$wine_template.lock"
}

wine_make_template() (
    unset DISPLAY WINE_USER wine_screen_pid
    wine_use "$wine_template"
    mkdir -p "$WINEPREFIX"
    wineserver --persistent
    trap wine_stop EXIT
    wine wineboot --init || exit
    wine winecfg -v win10 || exit
    # Wine links Documents, Desktop and the like to the real home, and serial ports to the real devices.
    find "$WINEPREFIX/drive_c/users" -type l -exec sh -c 'rm "$1" && mkdir "$1"' sh {} \;
    mkdir -p "$WINEPREFIX/drive_c/users/$USER/AppData/Local/Temp"
    for name in TEMP TMP; do
        wine reg add 'HKCU\Environment' /f /v $name /t REG_EXPAND_SZ /d '%USERPROFILE%\AppData\Local\Temp' || exit
    done
    cat >"$WINEPREFIX/drive_c/template.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[-HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]

; Z: is the whole host. As a network drive, the search leaves it alone.
[HKEY_LOCAL_MACHINE\Software\Wine\Drives]
"z:"="network"

; Drivers for game controllers and USB devices only slow down every start.
[-HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\winebus]
[-HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\wineusb]
[-HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\winehid]
REG
    wine reg import 'C:\template.reg' || exit
    rm "$WINEPREFIX/drive_c/template.reg"
    find "$WINEPREFIX/dosdevices" -name 'com*' -delete
)
