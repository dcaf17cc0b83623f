# shellcheck shell=bash
# Sourced by every script that runs Wine: the one place that says which Wine runs the
# programs and in what environment.
#
# Which Wine: SURVEY_WINE_ARCH is win32 (the default: the product's own PE32 programs under
# wine32) or win64 (the x86-64 build under wine64, also where the kernel cannot run 32-bit
# programs). $wine is the loader to run a program with.
# shellcheck disable=SC2034 # for the scripts that source this one
wine32_loader=/usr/lib/wine/wine
wine64_loader=/usr/lib/wine/wine64
export WINEARCH=${SURVEY_WINE_ARCH:-win32}
if [ "$WINEARCH" = win64 ]; then
  wine=$wine64_loader
  export WINELOADER=$wine
else
  wine=wine
fi

# wine_env PREFIX [MODE]: exports the environment for programs in PREFIX: no debug output,
# and no prompt to install Wine's .NET or HTML engine. MODE says which kind of prefix:
#   null         (the default) the tests' headless prefixes, Wine's null display driver:
#                no display, even where one is set, so no test reaches an X server
#   x11          inside the X11 session (pilot/x11-session.sh), on its display; winedbg
#                is disabled: a program that crashes ends at once instead of waiting in
#                the debugger's dialog on a screen nobody watches
#   x11-console  a console program in the X11 session's prefix, outside the session: as
#                x11, with no display
wine_env() {
  local mode=${2:-null}
  case $mode in null | x11 | x11-console) ;; *) echo "wine_env: no mode $mode" >&2; return 1 ;; esac
  WINEPREFIX=$(realpath -m "$1")
  export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  [ "$mode" = null ] || WINEDLLOVERRIDES+=";winedbg.exe=d"
  [ "$mode" = x11 ] || unset DISPLAY
}

# wine_stop: ends every Wine process of $WINEPREFIX and its server; quiet, never fails.
wine_stop() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
}
