#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# On the X server of scripts/windows test: starts a moravel.exe under Wine and checks its window's
# size. Then either closes it through the close box, or, given the form's own form_texts.exe,
# computes as a user does (24 into the load voltage, Tab, 500 into the load current, Tab to
# «Расчет», Space), reads the seven results back through the clipboard, compares them with what
# the form writes for the same under this locale, and ends the program with «Выход». Either way
# the program must end with status 0.
# Usage: smoke_wine.sh X11_WINDOW_CHECK WINE MORAVEL.exe [FORM_TEXTS.exe]
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
check=$1 wine=$2 program=$3 form_texts=${4:-}

# Every call into the display gets a deadline: a program that stopped answering must not hang it.
bounded() { timeout 10 "$@"; }

"$wine" "$program" &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT

window=
info=
# A window shown but not yet mapped may miss the close request (Wine's does).
mapped() {
  info=$(xwininfo -name 'Moravel!...' 2>/dev/null || true)
  window=$(sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$info")
  [[ -n $window && $info == *"Map State: IsViewable"* ]]
}
wait_until 30 mapped || [[ -n $window ]] || fail "no window titled Moravel!... appeared"

width=$(sed -n 's/^ *Width: //p' <<<"$info")
height=$(sed -n 's/^ *Height: //p' <<<"$info")
[[ $width == 568 && $height == 411 ]] || fail "window is ${width}x${height}, not 568x411"

# ended SECONDS: the program has ended within SECONDS.
ended() { wait_until "$1" gone "$app"; }

# The places of what a user clicks, in the window's client pixels, and the texts the form shows,
# from form_texts: one line each, tab-separated. A result is a shown read-only field that a label
# names: "result NAME X Y CAPTION TEXT"; the buttons: "button CAPTION X Y".
plan() {
  local decimal table texts
  # The separator the program takes from the same locale under Wine.
  decimal=$(locale decimal_point 2>&1)
  [[ $decimal != *locale:* ]] || fail "the locale ${LC_ALL:-} is not generated here: $decimal"
  table=$("$wine" "$form_texts" table) || fail "form_texts table failed"
  texts=$("$wine" "$form_texts" "$decimal" "$decimal" U_Nagr_Disp1=24 I_Nagr_Disp1=500 Command2) ||
    fail "form_texts could not compute 24 V at 500 mA"
  /usr/bin/python3 - "$table" "$texts" <<'EOF'
import json, sys
table = json.loads(sys.argv[1])
texts = json.loads(sys.argv[2])
records = {record["name"]: record for record in table}
def pixels(twips):  # as the window places its controls: 15 twips a pixel, rounded
    return (twips + 7) // 15
def centre(record):  # a control's place is in its parent's, up to the form
    x, y = pixels(record["width"]) // 2, pixels(record["height"]) // 2
    while record:
        x, y = x + pixels(record["left"]), y + pixels(record["top"])
        record = records.get(record["parent"])
    return x, y
for label in table:
    field = records.get(label["buddy"])
    if label["kind"] == "Label" and label["shown"] and field and field["shown"] and field["readOnly"]:
        print("result", field["name"], *centre(field), label["caption"], texts[field["name"]], sep="\t")
for button in table:
    if button["kind"] == "Button":
        print("button", button["caption"], *centre(button), sep="\t")
EOF
}

typed() { bounded xdotool "$@" || fail "xdotool could not $* in the window"; }

# copied TEXT: the clipboard holds TEXT, as `got` then tells.
copied() {
  got=$(bounded xclip -o -selection clipboard 2>/dev/null || true)
  [[ $got == "$1" ]]
}

compute() {
  local lines origin_x origin_y
  lines=$(plan) || exit 1
  origin_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  origin_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  # No window manager gives the window the keyboard: give it as one would. The focus starts in the
  # load voltage with its text selected; Tab selects the next field's.
  bounded xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard"
  typed type --delay 20 24
  typed key Tab
  typed type --delay 20 500
  typed key Tab space
  local kind name at_x at_y text caption shown got
  while IFS=$'\t' read -r kind name at_x at_y caption text; do
    [[ $kind == result ]] || continue
    # Clicked, all of it selected and copied: the copy may reach the clipboard a while later.
    bounded xdotool mousemove $((origin_x + at_x)) $((origin_y + at_y)) click 1 key ctrl+a ctrl+c ||
      fail "xdotool could not click $name"
    wait_until 5 copied "$text" ||
      fail "24 V at 500 mA: $name («$caption») shows '$got', the form writes '$text'"
    shown+=${shown:+ / }$got
  done <<<"$lines"
  read -r at_x at_y < <(sed -n 's/^button\tВыход\t\([0-9]*\)\t\([0-9]*\)$/\1 \2/p' <<<"$lines") ||
    fail "the form has no button «Выход»"
  bounded xdotool mousemove $((origin_x + at_x)) $((origin_y + at_y)) click 1 ||
    fail "xdotool could not click «Выход»"
  ended 20 || fail "moravel still runs 20 s after «Выход»"
  summary="24 V at 500 mA shows $shown; «Выход» ended it"
}

close_box() {
  # A busy machine can be slow to answer: ask again, as a user clicks again.
  for _ in 1 2 3; do
    "$check" close "$window" 2>/dev/null || true
    ! ended 10 || break
  done
  ! kill -0 "$app" 2>/dev/null || fail "moravel still runs after its close box"
  summary="closed by its close box"
}

summary=
if [[ -n $form_texts ]]; then compute; else close_box; fi
status=0
wait "$app" || status=$?
[[ $status == 0 ]] || fail "moravel ended with status $status"
echo "window 568x411 shown; $summary; moravel ended with status 0"
