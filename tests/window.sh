#!/usr/bin/env bash
# The real program in a real window, with a real pointer. Run under xvfb-run: window.sh BUILD_FOLDER
set -euo pipefail
game=$1/bin/nimbovale
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=none SDL_VIDEODRIVER=x11
save=$XDG_DATA_HOME/nimbovale/Nimbovale.conf

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# refused TEXT COMMAND...: the command fails with one line that holds TEXT.
refused() {
  local text=$1 said
  shift
  if said=$(timeout 120 "$@" 2>&1); then fail "$* was not refused"; fi
  [[ $said == *"$text"* && $said != *$'\n'* ]] || fail "$* said: $said"
}

# click_until TEXT X Y: clicks there until the main save holds TEXT.
click_until() {
  for _ in {1..400}; do
    grep -qsa "$1" "$save" && return
    xdotool mousemove --window "$window" "$2" "$3" click 1
    sleep 0.25
  done
  fail "the save never held $1"
}

# close_window WINDOW: asks it to close, as a window manager does for the close button.
close_window() {
  python3 - "$1" <<'END'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
event = Event()
event.xclient.type = 33
event.xclient.window = int(sys.argv[1])
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, event.xclient.window, 0, 0, ctypes.byref(event))
x.XCloseDisplay(display)
END
}

"$game" --version | grep -q '^Nimbo Vale [0-9]' || fail "no version"
"$game" --help | grep -q -- --fullscreen || fail "no help"
refused --colour "$game" --colour
printf '[services]\nadverts = "no"\n' > "$work/bad.toml"
refused services.adverts "$game" --config "$work/bad.toml"

# Minimising the window is going to the background, which ends the game before the title was reached.
"$game" &
running=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Nimbo Vale$')
sleep 4
xdotool windowunmap "$window"
timeout 30 tail --pid=$running -f /dev/null || fail "the game went on in the background of the first run"
wait $running || fail "exit status $? after minimising the first run"
grep -qsa tcoin "$save" && fail "a run that ended before the title left a valid save"

"$game" &
running=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Nimbo Vale$')
click_until german 820 140
refused "$XDG_DATA_HOME/nimbovale" "$game"

# In a window of half the size, the continue button is at half its coordinates.
xdotool windowsize --sync "$window" 640 360
click_until tcoin 320 304

# Only going to the background stores this key.
grep -qa currarr "$save" && fail "the game went to the background by itself"
cp "$save" "$work/title.conf"
kill -TERM $running
timeout 30 tail --pid=$running -f /dev/null || fail "SIGTERM did not end the game"
wait $running || fail "exit status $? after SIGTERM"
grep -qa currarr "$save" || fail "nothing was saved on SIGTERM"

# Once past the first screens, minimising saves and the game stays; closing the window ends it.
cp "$work/title.conf" "$save"
"$game" &
running=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Nimbo Vale$')
sleep 4
for _ in {1..60}; do
  xdotool windowunmap --sync "$window"
  sleep 0.5
  grep -qa currarr "$save" && break
  xdotool windowmap --sync "$window"
done
grep -qa currarr "$save" || fail "minimising saved nothing"
kill -0 $running || fail "the game ended when it was minimised"
xdotool windowmap --sync "$window"
close_window "$window"
timeout 30 tail --pid=$running -f /dev/null || fail "closing the window did not end the game"
wait $running || fail "exit status $? after closing the window"

mkdir -p "$work/copy/bin" "$work/copy/share/nimbovale"
cp "$game" "$work/copy/bin"
cp "$1"/share/nimbovale/*.zip "$work/copy/share/nimbovale"
truncate --size 100 "$work/copy/share/nimbovale/LEVELS_panel.zip"
refused LEVELS_panel "$work/copy/bin/nimbovale"
