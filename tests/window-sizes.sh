#!/usr/bin/env bash
# The real window at many sizes and in full screen. Every click is aimed at a point of the stage scaled
# to the window's size of the moment, and the window must then show what the driver shows after the
# same taps, redrawn at that size. Run under xvfb-run on a 1920×1200 screen: window-sizes.sh BUILD_FOLDER
# With SHOTS=FOLDER set, the pictures of the real window are kept there.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=none SDL_VIDEODRIVER=x11
# Without the outside services no consent form or prompt comes between the screens.
printf '[services]\nadverts = false\npush = false\ngame_services = false\n' > "$work/quiet.toml"
shots=${SHOTS:-$work/shots}
mkdir -p "$shots"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The driver plays the same road by the names of its buttons and keeps a picture of each stop.
"$build/bin/nimbovale-drive" --storage "$work/drive" --config "$work/quiet.toml" > "$work/drive.log" <<END
until screen declaration
wait 3000
shot $work/privacy.png
tap privacy.langPop.cls
until screen Title
wait 3000
shot $work/title.png
tap Titlepanel.start_mc
until screen gameselection
wait 2000
shot $work/map.png
tap ch1
wait 2000
shot $work/chapter.png
tap levelpanel.a1
until scene zoom41
wait 1000
tap mc41.skipbtn
until scene zoom55
wait 2000
shot $work/story.png
tap starttext.skipbtn
until scene main1
wait 2000
shot $work/room.png
tap settings_btn
wait 2000
shot $work/settings.png
tap close_sound
wait 2000
tap zoom1
until scene zoom1
wait 2000
shot $work/flowers.png
tap mc1.obj3
wait 2000
shot $work/rose.png
END
! grep -v '^{"ok":true' "$work/drive.log" || fail "the driver could not play the road"

geometry() {
  xdotool getwindowgeometry --shell "$window" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | paste -sd ' '
}

# resize WIDTH HEIGHT: with its corner at the screen's, so that all of it can be seen.
resize() {
  xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" "$1" "$2"
  [[ $(geometry) == "$1 $2" ]] || fail "the window is $(geometry), not $1 $2"
}

# tap X Y: clicks the point of the stage (1280×720) that lies there in the window as it is now.
tap() {
  local width height
  read -r width height < <(geometry)
  xdotool mousemove --window "$window" $(($1 * width / 1280)) $(($2 * height / 720)) click 1
}

# distance PICTURE: how far the window's picture lies from the driver's, both brought down to 160×90,
# as a fraction of the full scale (the same picture at another size lies within 0.015).
distance() {
  local seen
  seen=$shots/$1-$(geometry | tr ' ' x).png
  import -window "$window" "$seen"
  convert "$seen" -resize '160x90!' "$work/seen.png"
  convert "$work/$1.png" -resize '160x90!' "$work/expected.png"
  compare -metric RMSE "$work/seen.png" "$work/expected.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true
}

# shows PICTURE: waits until the window shows what the driver showed at that stop.
shows() {
  local off
  for _ in {1..60}; do
    off=$(distance "$1")
    awk -v off="$off" 'BEGIN { exit !(off < 0.03) }' && return
    sleep 0.5
  done
  fail "the window at $(geometry) never showed $1 (off by $off)"
}

# sized WIDTH HEIGHT: waits until the window manager has given the window that size.
sized() {
  for _ in {1..50}; do
    [[ $(geometry) == "$1 $2" ]] && return
    sleep 0.2
  done
  fail "the window is $(geometry), not $1 $2"
}

# start ARGUMENT...: a new game of its own, in a window found by its title.
start() {
  export XDG_DATA_HOME=$work/data$#
  "$build/bin/nimbovale" --config "$work/quiet.toml" "$@" &
  running=$!
  window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Nimbo Vale$')
}

# ends: SIGTERM saves and ends the game.
ends() {
  kill -TERM $running
  timeout 30 tail --pid=$running -f /dev/null || fail "SIGTERM did not end the game"
  wait $running || fail "exit status $? after SIGTERM"
}

# Without a window manager nothing holds the window to its least size, and the stage still fills it.
start
shows privacy
resize 480 270
shows privacy
tap 640 608
shows title
resize 1800 600
shows title
tap 720 566
shows map
resize 1000 750
shows map
tap 250 330
shows chapter
resize 1280 720
tap 304 494
shows story
resize 700 700
shows story
tap 1150 52
shows room
# A panel open while the window changes.
resize 960 720
tap 1224 658
shows settings
resize 500 400
shows settings
tap 1068 96
shows room
# Down to a pixel and beyond the screen, and back.
resize 1 1
resize 4000 3000
resize 900 500
shows room
resize 1600 900
tap 500 430
shows flowers
resize 1280 540
shows flowers
tap 1010 260
shows rose
ends
grep -qa objtaken_3 "$XDG_DATA_HOME/nimbovale/File1to10.conf" || fail "the rose was not kept"

# Full screen takes a window manager, and F11 goes between it and the window.
openbox >/dev/null 2>&1 &
for _ in {1..100}; do
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window && break
  sleep 0.1
done
read -r width height < <(xdotool getdisplaygeometry)
start --fullscreen
sized "$width" "$height"
shows privacy
tap 640 608
shows title
xdotool key --window "$window" F11
sized 1280 720
shows title
tap 720 566
shows map
xdotool key --window "$window" F11
sized "$width" "$height"
shows map
tap 250 330
shows chapter
ends
