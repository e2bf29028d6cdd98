# Shared by the scripts beside it: where things are, and this checkout's Wine session.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

say() { printf '%s\n' "$*" >&2; }
fail() { say "$*"; exit 1; }

# Wine binds a prefix to the display it was started on, so the user's desktop and the virtual one have a prefix each.
choose_session() {
    if [ -n "${DISPLAY:-}" ] && [ "$DISPLAY" != "${VUTA_VIRTUAL_DISPLAY:-}" ]; then
        session=$root/build/wine/desktop
    else
        session=$root/build/wine/virtual
    fi
    # A screen of another resolution has a prefix and a display of its own: Wine reads LogPixels when a process starts.
    if [ -n "${VUTA_DPI:-}" ] && [ "$VUTA_DPI" != 96 ]; then
        [[ $VUTA_DPI =~ ^[1-9][0-9]{1,2}$ ]] || fail "VUTA_DPI must be a number of dots per inch, not $VUTA_DPI."
        session=$session-$VUTA_DPI
    fi
    export WINEPREFIX=$session/prefix WINEDEBUG=${WINEDEBUG:--all} LC_ALL=C.UTF-8
    # No offers to download .NET or a browser engine, and no entries in the user's menus.
    export WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe='
    # With the default hinting Wine draws small text wider than it measures it, and last letters are cut off.
    export FREETYPE_PROPERTIES=truetype:interpreter-version=35
}

# Joins the session, starting it if need be. It holds the lock "alive" while it runs, and ends by itself when idle.
join_session() {
    choose_session
    mkdir -p "$WINEPREFIX"
    {
        flock 9
        if flock -n "$session/alive" true; then
            rm -f "$session/display"
            setsid flock -o "$session/alive" "$root/scripts/wine-session" </dev/null &>"$session/log" 9>&- &
            until [ -s "$session/display" ]; do
                kill -0 $! 2>/dev/null || fail "Wine did not start; see $session/log."
                sleep 0.1
            done
            # The caller must neither wait for the session nor end it with its own jobs.
            disown $!
        fi
    } 9>"$session/starting"
    if [[ $session = */virtual* ]]; then
        DISPLAY=$(<"$session/display")
        export DISPLAY VUTA_VIRTUAL_DISPLAY=$DISPLAY XENVIRONMENT=$root/scripts/Xresources
    fi
}

stop_session() {
    choose_session
    [ -d "$WINEPREFIX" ] || return 0
    wineserver --kill &>/dev/null || true
    flock "$session/alive" true
}

# The path by which Windows programs reach a file of this machine.
windows_path() {
    local path
    path=$(realpath -m -- "$1")
    printf 'Z:%s\n' "${path//\//\\}"
}
