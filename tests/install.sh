#!/usr/bin/env bash
# The installed game runs from its prefix alone, with the source and build folders out of sight.
# Run under xvfb-run: install.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

if [[ ${1-} != --hidden && ${1-} != --in-sight ]]; then
  source=$(readlink -f "$1") build=$(readlink -f "$2")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  prefix=$work/prefix
  cmake --install "$build" --prefix "$prefix" >/dev/null
  # The driver is the game without a window, and finds its resources in the same way.
  cp "$build/bin/nimbovale-drive" "$prefix/bin"
  [[ $prefix != "$source"/* && $prefix != "$build"/* ]] || fail "the prefix lies inside $source or $build"
  for program in "$prefix"/bin/*; do
    ! grep -qF -e "$source" -e "$build" "$program" || fail "$program names the source or build folder"
  done
  # A mount namespace of its own covers both folders with empty ones. Where none may be made, as in
  # a chroot, the programs' own paths are all that shows they do without them.
  hide=(unshare --mount)
  ((EUID == 0)) || hide+=(--map-root-user)
  if "${hide[@]}" true 2>/dev/null; then
    "${hide[@]}" "$0" --hidden "$source" "$build" "$prefix"
  else
    echo "No mount namespace can be made here: the source and build folders stay in sight." >&2
    "$0" --in-sight "$source" "$build" "$prefix"
  fi
  exit
fi

source=$2 build=$3 prefix=$4
if [[ $1 == --hidden ]]; then
  # A build folder inside the source goes out of sight with it.
  for folder in "$source" "$build"; do [[ ! -d $folder ]] || mount -t tmpfs hidden "$folder"; done
  [[ ! -d $build || -z $(ls -A "$build") ]] || fail "the build folder is still in sight"
fi
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=none SDL_VIDEODRIVER=x11

# What a desktop needs to list the game: the entry, the program that it starts, and the icon it names.
entry=$prefix/share/applications/nimbovale.desktop
grep -qx "Exec=\"$prefix/bin/nimbovale\"" "$entry" || fail "the entry starts: $(grep ^Exec= "$entry")"
grep -qx 'Icon=nimbovale' "$entry" || fail "the entry names no icon"
for size in 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/nimbovale.png
  [[ $(head -c 24 "$icon" | od -An -tx1 -j16 | tr -d ' \n') == $(printf '%08x%08x' "$size" "$size") ]] ||
    fail "$icon is no PNG of $size pixels"
done

# The driver reaches the title, plays level 1, and downloads level 2 from the site that the install holds.
printf '[services]\nadverts = false\npush = false\ngame_services = false\n' >"$work/quiet.toml"
answers=$(
  timeout 120 "$prefix/bin/nimbovale-drive" --storage "$work/driven" --config "$work/quiet.toml" <<'END'
until screen declaration
tap privacy.langPop.cls
until screen Title
tap Titlepanel.start_mc
until screen gameselection
tap ch1
tap levelpanel.a1
until scene zoom41
solve
until shown mcGameCong.next_btn
tap mcGameCong.next_btn
wait 3000
events
state
END
)
[[ $(grep -c '"ok":true' <<<"$answers") == 14 ]] || fail "the driver answered: $answers"
[[ $answers == *'"name":"VOR_GAME_SERVER"'*'"level_name":"Level2"'* ]] || fail "level 2 came from no server"
tail -n 1 <<<"$answers" | grep -q '"screen":"game page"' || fail "level 2 did not start: $answers"
cmp "$work/driven/Nimbo_2.zip" "$prefix/share/nimbovale/site/levels/Nimbo_2.zip" || fail "level 2 differs"

# The program itself, in a real window, reaches the title: its first start ends there with coins saved.
save=$XDG_DATA_HOME/nimbovale/Nimbovale.conf
"$prefix/bin/nimbovale" &
running=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Nimbo Vale$')
for _ in {1..400}; do
  grep -qsa tcoin "$save" && break
  kill -0 $running 2>/dev/null || fail "the game ended before its title"
  # The language list's continue button, then nothing in the way of the title.
  xdotool mousemove --window "$window" 640 608 click 1
  sleep 0.25
done
grep -qsa tcoin "$save" || fail "the game never reached its title"
kill -TERM $running
wait $running || fail "exit status $? after SIGTERM"
