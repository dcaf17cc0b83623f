#!/usr/bin/env bash
# wine-prefix.sh PREFIX [--serve|--stop]
# Makes a headless Wine prefix once (null display driver, no Mono or Gecko prompts);
# --serve starts a persistent wineserver for it, --stop ends that server.
set -eu
# shellcheck source-path=SCRIPTDIR source=wine-env.sh
. "$(dirname "$0")/wine-env.sh"
wine_env "$1"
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
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.survey-ready"
fi
