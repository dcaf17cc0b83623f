#!/usr/bin/env bash
# wine-prefix.sh PREFIX [--x11|--serve|--stop]
# Makes a Wine prefix once (no Mono or Gecko prompts): a headless one for the tests, with
# the null display driver, or with --x11 the X11 session's own (made on the display it will
# be used with, pilot/x11-session.sh, which holds the prefix's lock around this).
# --serve starts a persistent wineserver for a headless prefix, --stop ends that server.
set -eu
# shellcheck source-path=SCRIPTDIR source=wine-env.sh
. "$(dirname "$0")/wine-env.sh"
mode=null
if [ "${2:-}" = --x11 ]; then mode=x11; fi
wine_env "$1" $mode
case "${2:-}" in
  --serve)
    # Start the server and Wine's own services detached from our output: a service started
    # by a test program would inherit its pipes and keep ctest waiting until it exits.
    if ! wineserver -k0 2>/dev/null; then
      wineserver -p60 </dev/null >/dev/null 2>&1 || true
      "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
    fi
    exit 0 ;;
  --stop) wine_stop; exit 0 ;;
esac
if [ ! -f "$WINEPREFIX/.survey-ready" ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot -i </dev/null >/dev/null 2>&1
  if [ $mode = null ]; then
    "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
  fi
  wineserver -w
  # Caption buttons are drawn with Marlett; without it the close box shows the letter "r".
  if [ $mode = x11 ] && [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  touch "$WINEPREFIX/.survey-ready"
fi
