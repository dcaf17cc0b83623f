#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM [ARGS...]: runs a Windows program headless in PREFIX (a
# prefix made by wine-prefix.sh), with a persistent wineserver.
# wine-run.sh --x11 PROGRAM [ARGS...]: runs it inside the X11 session
# (pilot/x11-session.sh), in the session's prefix and on its display.
tools=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=wine-env.sh
. "$tools/wine-env.sh"
if [ "${1:-}" = --x11 ]; then
  shift
  [ -n "${WINEPREFIX:-}" ] || { echo "wine-run: --x11 runs only inside pilot/x11-session.sh" >&2; exit 2; }
  exec "$wine" "$@"
fi
wine_env "$1"; shift
"$tools/wine-prefix.sh" "$WINEPREFIX" --serve
exec "$wine" "$@"
