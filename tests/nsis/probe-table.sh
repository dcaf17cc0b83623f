#!/usr/bin/env bash
# probe-table.sh ROWS PREFIX INSTALLERS WORK
# Runs the probe installers (probe-setup.nsi around the stand-in DLL in probe/) once per
# row of ROWS, headless under Wine's null driver, and checks what the include handed to
# the DLL against the row, together with what the include reported and where the answers
# went on disk. INSTALLERS is the folder with probe_setup_ansi.exe, probe_setup_unicode.exe
# and probe_setup_no_dll.exe. A row, fields separated by " | ":
#   name | installer | probe | panel | answers | title | section | result | message | title sent
# installer: ansi, unicode or no_dll. probe: what the stand-in returns and whether it
# stores ("1 write", "2 nowrite"). Paths: @ is the row's own folder (a Windows path), "-"
# leaves the picture settings out; a picture settings file is made where named. {fill:C:N}
# repeats C until the whole value is N bytes long. result and message: $SurveyResult and
# $SurveyMessage. title sent: the title's bytes as the DLL must get them ("=" for the
# title itself). A picture settings path longer than 259 bytes must arrive empty. The
# answers file named must hold the section with the stored key exactly when the result
# is 1 or 888, and must not exist otherwise. An answers path may start with "kept:" (the
# file is there before the installer starts, with a section of someone else's, which
# must stay) or "held:" (the same, and the installer holds it open unshared, as another
# program would, so the file must come out unchanged).
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
rows=$1 prefix=$2 installers=$3 work=$(realpath -m "$4")
# Wine makes file names with letters beyond ASCII only under a UTF-8 locale.
export LC_ALL=C.UTF-8

# A value as a failure shows it: long ones by their start and length.
show() { if [ ${#1} -gt 60 ]; then printf '%s... (%d characters)' "${1:0:40}" ${#1}; else printf '%s' "$1"; fi; }
winpath() { printf 'Z:%s' "${1//\//\\}"; }
unixpath() { local p=${1#Z:}; printf '%s' "${p//\\//}"; }
ansi_hex() { printf '%s' "$1" | iconv -f UTF-8 -t CP1252 2>/dev/null | od -An -v -tx1 | tr -d ' \n'; }
in_ansi() { printf '%s' "$1" | iconv -f UTF-8 -t CP1252 >/dev/null 2>&1; }
# A field of a row without the one space on each side of its separators.
trim() { local s=$1; s=${s# }; printf '%s' "${s% }"; }
fail() { echo "row $index ($name, $setup): $*"; status=1; }
# A line NAME=VALUE of the stand-in's record, probe.log.
field() { sed -n "s/^$1=//p" "$log" | tr -d '\r'; }
# The row's value with @ and {fill:C:N} worked out.
value() {
  local v=${1//@/$2}
  if [[ $v =~ \{fill:(.):([0-9]+)\} ]]; then
    local whole=${BASH_REMATCH[0]} c=${BASH_REMATCH[1]} n=${BASH_REMATCH[2]}
    local rest=${v/"$whole"/}
    local len; len=$(printf '%s' "$rest" | iconv -f UTF-8 -t CP1252 | wc -c)
    local pad; pad=$(printf "%$((n - len))s" "" | tr ' ' "$c")
    v=${v/"$whole"/$pad}
  fi
  printf '%s' "$v"
}

rm -rf "$work"
mkdir -p "$work"
status=0 index=0
while IFS= read -r line; do
  [[ -z $line || $line == \#* ]] && continue
  index=$((index + 1))
  IFS='|' read -r name setup probe panel answers title section result message sent <<<"$line"
  name=$(trim "$name") setup=$(trim "$setup") probe=$(trim "$probe") panel=$(trim "$panel")
  answers=$(trim "$answers") title=$(trim "$title") section=$(trim "$section")
  result=$(trim "$result") message=$(trim "$message") sent=$(trim "$sent")
  dir=$work/r$index
  mkdir -p "$dir"
  at=$(winpath "$dir")
  [ "$panel" = - ] && panel= || panel=$(value "$panel" "$at")
  before=
  case $answers in
    kept:* | held:*)
      before=$'[Other]\r\nname=value\r\n'
      [ "${answers%%:*}" = held ] && : >"$dir/hold.txt"
      answers=${answers#*:} ;;
  esac
  answers=$(value "$answers" "$at")
  title=$(value "$title" "$at")
  section=$(value "$section" "$at")
  [ "$sent" = = ] && sent=$title || sent=$(value "$sent" "$at")

  cp "$installers/probe_setup_$setup.exe" "$dir/setup.exe"
  printf '%s\n' "$probe" >"$dir/probe-result.txt"
  values=$(printf '%s\r\n' "$panel" "$answers" "$title" "$section")
  if [ "$setup" = ansi ]; then
    printf '%s\r\n' "$values" | iconv -f UTF-8 -t CP1252 >"$dir/values.txt"
  else
    printf '%s\r\n' "$values" | iconv -f UTF-8 -t UTF-16LE >"$dir/values.txt"
  fi
  if [ -n "$before" ]; then
    mkdir -p "$(dirname "$(unixpath "$answers")")" && printf '%s' "$before" | tee "$dir/before.ini" >"$(unixpath "$answers")"
  fi
  if [ -n "$panel" ]; then
    mkdir -p "$(dirname "$(unixpath "$panel")")" &&
      printf '[bitmap]\r\ndisplay=7\r\n' >"$(unixpath "$panel")"
  fi

  if ! timeout 60 "$root/tools/wine-run.sh" "$prefix" "$(winpath "$dir/setup.exe")" </dev/null >/dev/null 2>&1; then
    fail "the installer did not end by itself"
  fi

  got_result=$(sed -n 1p "$dir/outcome.txt" 2>/dev/null | tr -d '\r')
  got_message=$(sed -n 2p "$dir/outcome.txt" 2>/dev/null | tr -d '\r')
  [ "$got_result" = "$result" ] || fail "\$SurveyResult is '$got_result', expected '$result'"
  [ "$got_message" = "$message" ] || fail "\$SurveyMessage is '$got_message', expected '$message'"

  log=$dir/probe.log
  if [ "$result" = skipped ] || [ "$result" = error ]; then
    [ ! -e "$log" ] || fail "survey.dll was called"
  elif [ ! -e "$log" ]; then
    fail "survey.dll was not called"
  else
    [ "$(field direction)" = 1 ] || fail "direction $(field direction), expected 1"
    [ "$(field parent)" = window ] || fail "no installer window as the parent"
    [ "$(field title)" = "$(ansi_hex "$sent")" ] || fail "title sent as $(show "$(field title)"), expected '$(show "$sent")'"
    [ "$(field section)" = "$(ansi_hex "$section")" ] || fail "section sent as $(show "$(field section)"), expected '$(show "$section")'"
    # A path the code page can't hold must come as another name of the same file; one
    # longer than 259 bytes names no file, and the picture settings come empty then.
    for f in answers panel; do
      v=${!f}
      if [ "$(printf '%s' "$v" | iconv -f UTF-8 -t CP1252 2>/dev/null | wc -c)" -gt 259 ]; then
        [ -z "$(field $f)" ] || fail "$f path sent as $(show "$(field $f)"), expected nothing"
        [ $f != panel ] || panel=
      elif in_ansi "$v"; then
        [ "$(field $f)" = "$(ansi_hex "$v")" ] || fail "$f path sent as $(show "$(field $f)"), expected '$(show "$v")'"
      else
        [[ $(field $f) =~ ^([0-7][0-9a-f])*$ ]] || fail "$f path sent as $(show "$(field $f)"), not in plain ASCII"
      fi
    done
    if [ -n "$panel" ]; then
      [ "$(field panelread)" = 7 ] || fail "the picture settings sent name another file (read '$(field panelread)')"
    fi
  fi

  file=$(unixpath "$answers")
  if [ "$result" = 1 ] || [ "$result" = 888 ]; then
    if [ ! -f "$file" ]; then
      fail "no answers file at $(show "$file")"
    else
      # The file is in the ANSI code page; the profile call drops the spaces that begin a
      # section name and a reader ignores those that end it.
      text=$(iconv -f CP1252 -t UTF-8 <"$file" | tr -d '\r')
      want=$(printf '%s' "$section" | sed 's/^ *//; s/ *$//')
      sed -n 's/^\[ *\(.*\)\]$/\1/p' <<<"$text" | sed 's/ *$//' | grep -qxF -- "$want" ||
        fail "no section [$(show "$section")] in $(show "$file")"
      grep -qx 'probe=stored' <<<"$text" || fail "the answers are not in $(show "$file")"
      [ -z "$before" ] || grep -qx 'name=value' <<<"$text" || fail "the other section's key is gone from $(show "$file")"
    fi
  elif [ -n "$before" ]; then
    cmp -s "$file" "$dir/before.ini" || fail "the answers file $(show "$file") changed"
  elif [ -n "$answers" ] && [ -e "$file" ]; then
    fail "an answers file exists at $(show "$file")"
  fi
done <"$rows"
[ $index -gt 0 ] || { echo "probe-table: no rows in $rows"; exit 1; }
exit $status
