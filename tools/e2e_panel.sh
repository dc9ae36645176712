#!/usr/bin/env bash
# End-to-end run of the real panel: the built `oxbrook` executable on a real X
# server (Xvfb), driven by xdotool, talking to the hosting-service stand-in on
# the loopback address the build was configured with.
#
# Two runs of the panel share one private home:
#   run 1  a rejected token, then a good one; the three presets; the custom
#          editor with edited rows, saved and confirmed; a restart refused
#          while the server restarts; closed with its close button
#   run 2  keys typed with the save popup open (they must reach neither the
#          rows beneath nor the service); the custom set again (rows start
#          from the remembered values), the service refuses it; the saves
#          wiped; the server restarted
# Then the stand-in's records must hold exactly the requests these actions
# send (tools/e2e_panel_records.py), and the remembered settings file must hold
# the saved set. Screenshots of the whole display are kept in <out dir>/shots.
#
# Usage: tools/e2e_panel.sh <build dir> [out dir]
# The build must be configured with OXBROOK_API_BASE_ADDRESS=http://127.0.0.1:<port>/
# (tools/test.sh does so for its plain build). Exits 77 (skipped) when a tool
# is missing or the build points elsewhere.
#
# Sections: arguments and skips; under Xvfb: clean-up, helpers, run 1, run 2,
# records.
set -euo pipefail

readonly kSkip=77
root=$(cd "$(dirname "$0")/.." && pwd)

# ---- arguments and skips --------------------------------------------------
if [[ "${1:-}" != --under-xvfb ]]; then
  build=$(cd "${1:?usage: $0 <build dir> [out dir]}" && pwd)
  out=${2:-$build/e2e_panel}
  for tool in xvfb-run Xvfb xdotool xwd convert python3 curl; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (tools/install-deps.sh installs it)." >&2
      exit "$kSkip"
    fi
  done
  panel="$build/src/entrance/oxbrook"
  config="$build/src/service/ServiceConfig.h"
  if [[ ! -x "$panel" || ! -f "$config" ]]; then
    echo "FAIL: no $panel (build the oxbrook target first)." >&2
    exit 1
  fi
  # The address compiled into the panel.
  address=$(sed -n 's/.*kApiBaseAddress\[\] = "\(.*\)";/\1/p' "$config")
  if [[ ! "$address" =~ ^http://(127\.0\.0\.1|localhost):([0-9]+)/$ ]]; then
    echo "SKIP: this build sends to \"$address\"; configure it with" \
         "-DOXBROOK_API_BASE_ADDRESS=http://127.0.0.1:<port>/ to run the panel end to end." >&2
    exit "$kSkip"
  fi
  port=${BASH_REMATCH[2]}
  # Only what an earlier run left.
  rm -rf "${out:?}/shots" "${out:?}/home" "${out:?}/bin"
  rm -f "$out"/{records.json,standin.log,standin.port,panel.out,session.pid}
  mkdir -p "$out/shots"
  # Stopped from outside: the session under Xvfb cleans up after itself.
  stop_session() {
    [[ -s "$out/session.pid" ]] && kill -TERM "$(cat "$out/session.pid")" 2>/dev/null
    wait
    exit 143
  }
  trap stop_session TERM HUP
  # 1024 x 768 at 96 DPI: the panel's 596 x 700 window fits at 100 %.
  status=0
  xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96 -nolisten tcp" \
    "$0" --under-xvfb "$root" "$panel" "$port" "$out" &
  wait $! || status=$?
  if ((status == 0)); then
    echo "PASS: screenshots in $out/shots"
  else
    echo "FAIL (status $status): screenshots, logs and records in $out" >&2
  fi
  exit "$status"
fi

# ---- under Xvfb -----------------------------------------------------------
shift
root=$1 panel_built=$2 port=$3 out=$4
shots="$out/shots"
records="$out/records.json"
panel_pid="" standin_pid=""
echo $$ >"$out/session.pid"

log() { echo "e2e: $*" >&2; }

# A process of ours that may still run: asked to stop, then killed.
stop_process() {
  local pid=$1
  [[ -n "$pid" ]] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

on_exit() {
  local status=$?
  if ((status != 0)); then
    xwd -root -silent 2>/dev/null | convert xwd:- "$shots/failure.png" 2>/dev/null || true
    fetch_records || true
    log "failed; the panel's log:"
    tail -n 30 "$out/bin/uitool.log" >&2 2>/dev/null || true
  fi
  stop_process "$panel_pid"
  stop_process "$standin_pid"
  rm -f "$out/bin/oxbrook-e2e" "$out/session.pid"
  exit "$status"
}
trap on_exit EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

fail() {
  log "FAIL: $*"
  exit 1
}

# Polls `command...` every 0.1 s until it succeeds; fails after `seconds`.
wait_until() {
  local what=$1 seconds=$2
  shift 2
  local tries=$((seconds * 10))
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  fail "timed out after ${seconds}s waiting for: $what"
}

# ---- the private home and the panel's own copy ------------------------------
home="$out/home"
mkdir -p "$home"/{config,data,state,cache,runtime} "$out/bin"
chmod 700 "$home/runtime"
# A copy of its own: the log goes next to it, and no other panel shares its
# executable name.
panel="$out/bin/oxbrook-e2e"
cp "$panel_built" "$panel"

start_standin() {
  python3 "$root/tools/standin/standin.py" --port "$port" \
    --port-file "$out/standin.port" >"$out/standin.log" 2>&1 &
  standin_pid=$!
  standin_ready() {
    kill -0 "$standin_pid" 2>/dev/null ||
      fail "the stand-in did not start on 127.0.0.1:$port (port taken?): $(tail -n 1 "$out/standin.log")"
    [[ -s "$out/standin.port" ]]
  }
  wait_until "the stand-in on port $port" 10 standin_ready
}

standin() {  # method path [body]
  curl --silent --show-error --fail --max-time 5 -X "$1" \
    ${3:+--data "$3"} "http://127.0.0.1:$port$2"
}
fetch_records() { standin GET /__requests >"$records"; }
record_count() {
  fetch_records
  python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))))' "$records"
}
records_reach() { [[ $(record_count) -ge $1 ]]; }

# ---- the window and the screen ----------------------------------------------
window="" wx=0 wy=0

start_panel() {
  env -i PATH="$PATH" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$home" \
    XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_STATE_HOME="$home/state" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/runtime" OXBROOK_INSTANCE_NAME="oxbrook-e2e-$$" \
    OXBROOK_MONITOR_DPI=96 SDL_VIDEODRIVER=x11 LANG=C.UTF-8 \
    "$panel" >>"$out/panel.out" 2>&1 &
  panel_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$panel_pid" \
             --name '^OxbrookToolWindow$' | head -n 1) ||
    fail "no panel window within 20 s"
  # The window is centred once shown; take its place when it holds still.
  local previous=""
  place_settled() {
    local place
    place=$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ')
    [[ "$place" == "$previous" ]] && return 0
    previous=$place
    return 1
  }
  wait_until "the window to settle" 5 place_settled
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [[ "$WIDTH" == 596 && "$HEIGHT" == 700 ]] ||
    fail "the window is ${WIDTH}x${HEIGHT}, not 596x700 at 96 DPI"
  wx=$X wy=$Y
  log "panel $panel_pid, window $window at $wx,$wy"
}

# Clicks at (x, y) of the window, in layout units (96 DPI: pixels).
click() {
  xdotool mousemove --sync $((wx + $1)) $((wy + $2)) click 1
}
# Moves the pointer out of the way, so no hover colours the next screenshot.
park_pointer() {
  xdotool mousemove --sync $((wx + 300)) $((wy + 10))
}
screen() { xwd -root -silent | convert xwd:- "$@"; }
shot() {
  screen "$shots/$1.png"
  log "screenshot $1.png"
}
# A hash of the window's rectangle (x, y, w, h).
region() {
  screen -crop "$3x$4+$((wx + $1))+$((wy + $2))" +repage -depth 8 rgb:- | md5sum | cut -c1-32
}
# Waits until the rectangle differs from `before` and then holds still.
wait_region_change() {  # what before x y w h
  local what=$1 before=$2
  shift 2
  local last=""
  changed_and_still() {
    local now
    now=$(region "$@")
    [[ "$now" != "$before" && "$now" == "$last" ]] && return 0
    last=$now
    return 1
  }
  wait_until "$what" 10 changed_and_still "$@"
}
# "r g b" of the pixel at (x, y) of the window.
pixel() {
  screen -crop "1x1+$((wx + $1))+$((wy + $2))" -depth 8 rgb:- | od -An -tu1 | xargs
}
# The toast is black; the window's background never is.
toast_shown() { [[ $(pixel 160 230) == "0 0 0" ]]; }
# The popup's box is opaque #25282E.
popup_shown() { [[ $(pixel 140 300) == "37 40 46" ]]; }
popup_hidden() { ! popup_shown; }
toast_hidden() { ! toast_shown; }
# The login button is painted (the window starts black).
login_painted() { [[ $(pixel 298 489) != "0 0 0" ]]; }

# Layout positions (src/skin/MainWindow.xml), window units.
readonly kTokenEdit="298 379" kLoginButton="298 489" kCloseButton="562 34"
readonly kRebootButton="348 109" kWipeButton="482 109"
readonly kModeStandard="110 200" kModeHighDrop="235 200" kModeHardcore="360 200"
readonly kModeCustom="485 200" kSaveButton="298 638"
readonly kPopupOk="367 391" kPopupClose="445 222"
# The mode pages and editor: config_tab at (52, 234), 492 x 366.
readonly kConfigTab="52 234 492 366"
# The toast's rectangle at its narrowest.
readonly kToast="151 223 294 70"

# Typed with the popup open; it must never reach the service or the file.
readonly kTypedUnderPopup='a",Injected="1'

# Types `text` into the focused edit, replacing what it holds.
replace_text() {
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 -- "$1"
}

# Clicks a button that opens the popup, checks the popup, confirms it and waits
# for request number `n` and its toast.
confirm_action() {  # name x y n
  local name=$1 x=$2 y=$3 n=$4
  local toast_before
  toast_before=$(region $kToast)
  click "$x" "$y"
  wait_until "the popup of $name" 10 popup_shown
  park_pointer
  shot "popup-$name"
  click $kPopupOk
  wait_until "the request of $name" 10 records_reach "$n"
  wait_until "the popup of $name to close" 10 popup_hidden
  wait_region_change "the toast of $name" "$toast_before" $kToast
  wait_until "the toast of $name" 10 toast_shown
  shot "toast-$name"
}

close_panel() {
  click $kCloseButton
  local status=0
  closed() { ! kill -0 "$panel_pid" 2>/dev/null; }
  wait_until "the panel to end after its close button" 10 closed
  wait "$panel_pid" || status=$?
  panel_pid=""
  ((status == 0)) || fail "the panel ended with status $status"
}

start_standin

# ---- run 1 ------------------------------------------------------------------
log "run 1"
start_panel
wait_until "the login view" 10 login_painted
park_pointer
shot login

# A token the service rejects: the view stays, with a toast.
click $kTokenEdit
xdotool type --delay 20 expired
click $kLoginButton
wait_until "the token check" 10 records_reach 1
wait_until "the toast of the rejected token" 10 toast_shown
park_pointer
shot toast-token-rejected

# The good token.
click $kTokenEdit
replace_text ok
manage_before=$(region $kConfigTab)
click $kLoginButton
wait_until "the second token check" 10 records_reach 2
wait_region_change "the management view" "$manage_before" $kConfigTab
# The rejected token's toast outlives the switch of views, then hides itself.
wait_until "the toast to hide itself" 10 toast_hidden
park_pointer
shot manage

select_mode() {  # name x y
  local before
  before=$(region $kConfigTab)
  click "$2" "$3"
  wait_region_change "the mode $1" "$before" $kConfigTab
  park_pointer
  shot "mode-$1"
}
select_mode high-drop $kModeHighDrop
select_mode hardcore $kModeHardcore
select_mode standard $kModeStandard
select_mode custom $kModeCustom

# Two rows of the editor: 白天时间流速倍率 (DayTimeSpeedRate) and 经验值倍率
# (ExpRate), then the editor scrolled.
edit_row() {  # name x y text
  local before
  before=$(region $kConfigTab)
  click "$2" "$3"
  replace_text "$4"
  wait_region_change "the edit of $1" "$before" $kConfigTab
}
edit_row DayTimeSpeedRate 330 308 2.5
edit_row ExpRate 330 412 3
park_pointer
shot editor-edited
before=$(region $kConfigTab)
xdotool mousemove --sync $((wx + 298)) $((wy + 420)) click --repeat 8 5
wait_region_change "the editor to scroll" "$before" $kConfigTab
park_pointer
shot editor-scrolled

confirm_action save-custom $kSaveButton 3

# The server restarts now: a restart is refused with a toast, no popup, no
# request.
toast_before=$(region $kToast)
click $kRebootButton
wait_region_change "the restarting toast" "$toast_before" $kToast
popup_hidden || fail "a restart while the server restarts opened the popup"
park_pointer
shot toast-restarting
close_panel
[[ $(record_count) == 3 ]] || fail "a refused restart sent a request"

# ---- run 2 --------------------------------------------------------------------
log "run 2"
start_panel
wait_until "the login view" 10 login_painted
click $kTokenEdit
xdotool type --delay 20 ok
manage_before=$(region $kConfigTab)
click $kLoginButton
wait_until "the token check of run 2" 10 records_reach 4
wait_region_change "the management view of run 2" "$manage_before" $kConfigTab

select_mode custom-remembered $kModeCustom
# The popup holds the keyboard: Shift+Tab, typing, Tab and Enter with it open
# reach no row beneath and send nothing (Shift+Tab goes from the cross to
# "立即配置", Tab back to the cross, and Enter closes the popup with it). The
# save below shows that no row changed.
click $kSaveButton
wait_until "the popup of the save" 10 popup_shown
xdotool key --delay 50 shift+Tab
xdotool type --delay 20 -- "$kTypedUnderPopup"
xdotool key --delay 50 Tab Return
wait_until "the popup to close with Tab and Enter" 10 popup_hidden
park_pointer
shot popup-keys
[[ $(record_count) == 4 ]] || fail "keys typed with the popup open sent a request"

# The remembered set, saved again unchanged; the service refuses this one.
standin POST /__next scenario=err403 >/dev/null
confirm_action save-refused $kSaveButton 5
# The restart's popup closed with its cross sends nothing; the wipe's popup
# then acts for the wipe.
click $kRebootButton
wait_until "the popup of the restart" 10 popup_shown
click $kPopupClose
wait_until "the popup to close with its cross" 10 popup_hidden
[[ $(record_count) == 5 ]] || fail "the popup's cross sent a request"
confirm_action wipe $kWipeButton 6
confirm_action reboot $kRebootButton 7
close_panel

# ---- records ------------------------------------------------------------------
fetch_records
python3 "$root/tools/e2e_panel_records.py" --never-sent "$kTypedUnderPopup" \
  "$records" "$root/src/skin/pal.json" \
  "$home/config/oxbrook/VeDurAzazozEzavuv.ini" DayTimeSpeedRate=2.5 ExpRate=3
log "records as expected"
