#!/usr/bin/env bash
# Prints how fast the game runs its frames against real time: each play of data/plays (the frames after
# the boot, which must run at least 500 times real time), the idle sample world (at least 1,000 times),
# and the boot to the end of the start-up, unpaced, on a fresh save and on a second launch (within 50 ms
# each). Each figure is the median of three runs (WF_SPEED_RUNS sets another number). A figure that
# misses its mark is marked MISSED; with WF_SPEED_STRICT=1 the script then exits 1.
# It does not by default: the marks are against real time, which a machine busy with other work (CI's
# shared runners) cannot promise. A play that fails (or a play whose save it continues) is printed as
# FAILED and makes the script exit 1 whatever the marks.
# Usage: scripts/play-speed.sh [WRENFALL-EXECUTABLE] (default: the release build's).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-${WF_BUILD_DIR:-build/release}/tools/wrenfall}
work=$(mktemp -d "${TMPDIR:-/tmp}/wrenfall-playspeed-XXXXXX")
trap 'rm -rf "$work"' EXIT
missed=0
failed=0
runs=${WF_SPEED_RUNS:-3}
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "scripts/play-speed.sh: WF_SPEED_RUNS must be a whole number from 1 up, not \"$runs\"" >&2
  exit 2
fi

# field FILE NAME: a number of the run's times file.
field() { sed -E "s/.*\"$2\":([-0-9.e+]+).*/\1/" "$1"; }
median() { sort -g | sed -n "$(((runs + 1) / 2))p"; }

# The plays a continued play's save comes from, in order (a play not listed continues first-steps').
continues() {
  case "$1" in
    finish-the-missions | battle-pass | first-farm-pass | site-search) echo first-missions ;;
    free-or-paid | free-or-paid-offline | first-blueprint | first-pickaxe | hud-column) echo first-missions finish-the-missions ;;
    workshop-quest-search) echo first-missions finish-the-missions ;;
    trade-ship-hint) echo first-missions ;;
    hold-through-the-flight | no-ads-before-the-ad) echo first-missions finish-the-missions first-blueprint ;;
    later-missions) echo first-missions finish-the-missions first-blueprint ;;
    later-mission-cards) echo first-missions finish-the-missions first-blueprint later-missions ;;
    island-mission-cards) echo first-missions finish-the-missions first-blueprint later-missions later-mission-cards ;;
    beacon-watchtower) echo first-missions finish-the-missions first-blueprint later-missions later-mission-cards island-mission-cards ;;
    windmill-ghost) echo first-missions finish-the-missions first-blueprint later-missions later-mission-cards island-mission-cards beacon-watchtower ;;
    beacon-again) echo first-missions finish-the-missions first-blueprint later-missions later-mission-cards island-mission-cards beacon-watchtower ;;
    first-purchase-next-start) echo first-purchase ;;
    first-home-editor-again) echo first-home-editor ;;
    descension-poof | descension-scroll) echo debug-panels ;;
    veteran-shatter) echo veteran-save ;;
    first-cave-again) echo first-cave ;;
    first-gems-offer | first-gems-trader | kraken-gate) echo first-cave first-cave-again ;;
    gem-mine-skip) echo first-cave first-cave-again first-gems-offer ;;
    first-spheres-store) echo first-cave first-cave-again first-gems-trader ;;
    first-sphere-reborn) echo first-cave first-cave-again first-gems-trader first-spheres-store ;;
    spheres-merge) echo first-cave first-cave-again first-gems-trader first-spheres-store first-sphere-reborn ;;
    item-screens) echo first-cave first-cave-again first-gems-trader first-spheres-store first-sphere-reborn ;;
    first-afk-raid) echo first-missions finish-the-missions first-blueprint ;;
    first-settings-kept) echo first-settings ;;
    first-sheep-again) echo first-sheep ;;
    vip-bag) echo vip-subscription ;;
    ascension-materials) echo first-cave first-cave-again first-gems-trader first-spheres-store first-sphere-reborn ;;
    second-cave) echo first-cave first-cave-again ;;
    cave-dead-tree) echo first-cave ;;
    cave-fatman-again) echo cave-fatman ;;
    sign-in-dots) echo settings ;;
    grove-museum) echo grove-monument ;;
    grove-lighthouse) echo grove-monument grove-museum ;;
    hud-drift) echo first-missions ;;
    wardrobe-outfit-offer) echo store-packs ;;
    wardrobe-arrow) echo first-missions ;;
    bag-vip-parts) echo vip-subscription ;;
    vip-apiary-ends) echo vip-subscription ;;
    grove-land-cell) echo grove-monument grove-museum grove-lighthouse ;;
    keeper-blueprint | keeper-map-marker) echo first-quest ;;
    keeper-deposit) echo first-quest keeper-blueprint ;;
    keeper-rescue) echo first-quest keeper-blueprint keeper-deposit ;;
    water-worker-at-work) echo first-water-worker ;;
    storehouse-full-tip) echo first-trade ;;
    raid-hub-rescue) echo first-kraken ;;
    *) echo first-steps ;;
  esac
}

# run NAME ARGS...: $runs runs, each on a fresh data directory unless WF_KEEP_DATA names one; prints the
# medians "multiple boot_ms", or "failed" when a run (or the runs preparing it) did not exit 0. With
# $prep set (the plays, starting "new", whose save a continued play goes on with), each fresh directory is
# first given their save: the plays before run once, and each run starts on a copy of their folder.
run() {
  local name=$1
  shift
  local multiples=() boots=() prepared=
  if [ -n "${prep:-}" ] && [ -z "${WF_KEEP_DATA:-}" ]; then
    prepared=$work/prepared-$name
    for before in $prep; do
      "$exe" --data-dir "$prepared" --play "data/plays/$before.json" >/dev/null 2>&1 || { echo failed; return; }
    done
  fi
  for ((i = 1; i <= runs; i++)); do
    local data=${WF_KEEP_DATA:-$work/data-$name-$i}
    [ -n "$prepared" ] && cp -a "$prepared" "$data"
    rm -f "$work/times.json"
    WRENFALL_TIMES="$work/times.json" "$exe" --data-dir "$data" "$@" >/dev/null 2>&1 || { echo failed; return; }
    multiples+=("$(awk -v s="$(field "$work/times.json" simulated_seconds)" \
                       -v w="$(field "$work/times.json" frames_seconds)" 'BEGIN { printf "%.1f", (w > 0 ? s / w : 0) }')")
    boots+=("$(field "$work/times.json" boot_ms)")
    [ -z "${WF_KEEP_DATA:-}" ] && rm -rf "$data"
  done
  [ -n "$prepared" ] && rm -rf "$prepared"
  echo "$(printf '%s\n' "${multiples[@]}" | median) $(printf '%s\n' "${boots[@]}" | median)"
}

# verdict VALUE OP MARK: sets $v to ok or MISSED (and the exit status to 1 for a miss).
verdict() {
  if awk -v v="$1" -v m="$3" "BEGIN { exit !(v $2 m) }"; then v=ok; else v=MISSED; missed=1; fi
}

# A build without the development tools (CMake's WF_DEV_TOOLS off, as the release build is) has no cheat
# windows or debug panels: the plays that open the developer console, or continue a save one of them made,
# cannot run there. The play tests run them on the debug build.
cache=$(dirname "$exe")/../CMakeCache.txt
no_dev_tools=0
[ -f "$cache" ] && grep -q '^WF_DEV_TOOLS:BOOL=OFF$' "$cache" && no_dev_tools=1
opens_console() { grep -q '"key": *"leftCtrl"' "data/plays/$1.json"; }
needs_dev_tools() {
  opens_console "$1" && return 0
  if grep -qE '"start": *"continue"' "data/plays/$1.json"; then
    for before in $(continues "$1"); do opens_console "$before" && return 0; done
  fi
  return 1
}

for play in data/plays/*.json; do
  name=$(basename "$play" .json)
  if [ "$no_dev_tools" = 1 ] && needs_dev_tools "$name"; then
    printf 'play %-18s skipped: it opens the developer console, and this build has no development tools\n' "$name"
    continue
  fi
  # The cloud-save restore is offered the save the upload play left on a game server: offline (as here)
  # there is none, and its tap on the cloud save's button has nothing to take.
  [ "$name" = cloud-save-restore ] && continue
  # The remote offer, the gift letter and the map letters come from a game server's offers and mail
  # answers (the play tests start a loopback server with them): offline there is no offer, no letter and
  # no button to tap.
  case "$name" in remote-offer | remote-offer-compact | remote-offer-treasure | mail-gift | mystery-map) continue ;; esac
  # A play that continues a save is timed on the save of the first walk.
  prep=
  if grep -qE '"start": *"continue"' "$play"; then prep=$(continues "$name"); fi
  read -r multiple boot < <(run "$name" --play "$play")
  if [ "$multiple" = failed ]; then
    printf 'play %-18s FAILED: the play (or a play before it) did not exit 0\n' "$name"
    failed=1
    continue
  fi
  verdict "$multiple" ">=" 500
  printf 'play %-18s %8.1fx real time after the boot (at least 500x: %s), boot %.1f ms\n' "$name" "$multiple" \
    "$v" "$boot"
done

prep=
read -r multiple boot < <(run idle --seconds 60)
verdict "$multiple" ">=" 1000
printf 'idle world, 60 s        %8.1fx real time after the boot (at least 1000x: %s)\n' "$multiple" "$v"
verdict "$boot" "<=" 50
printf 'boot on a fresh save    %8.1f ms (within 50 ms: %s)\n' "$boot" "$v"
# The start-up ends only once the splash has shown for its least time (1.2 s of the game's clock): a run
# of 1 s never got there and timed the whole run as its boot. A run of 3 s does, and one that still does
# not (no frames after the boot) is reported, not timed.
mkdir -p "$work/again"
"$exe" --data-dir "$work/again" --seconds 3 >/dev/null 2>&1
read -r multiple boot < <(WF_KEEP_DATA="$work/again" run again --seconds 3)
if [ "$multiple" = failed ] || awk -v m="$multiple" 'BEGIN { exit !(m <= 0) }'; then
  printf 'boot on a second launch  FAILED: the start-up did not end within the run\n'
  failed=1
else
  verdict "$boot" "<=" 50
  printf 'boot on a second launch %8.1f ms (within 50 ms: %s)\n' "$boot" "$v"
fi
if [ "$missed" -ne 0 ]; then
  echo "some figures missed their marks on this machine"
  [ "${WF_SPEED_STRICT:-0}" = 1 ] && exit 1
fi
# A play that fails is a fault, not a slow machine.
[ "$failed" -eq 0 ] || { echo "some plays failed"; exit 1; }
exit 0
