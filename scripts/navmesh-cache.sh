#!/usr/bin/env bash
# Rewrites the sample levels' baked navigation meshes that the game ships in data/builtin/NavMesh: runs
# every play of data/plays on a fresh data directory with nothing shipped, so that each level it visits
# bakes its mesh and keeps it, and copies in, for each level, the meshes the first play to bake there
# kept: its first bake (the level as a player first enters it) as the entry, and the states it baked
# after (a room's stair shown once the level starts, a cave's rooms laid out) as the entry's earlier
# bakes, in the order they were baked, so that none of them is baked again on a new save; then the tiles
# the levels' obstacles bake once they start, as "Tiles.navtiles". Run it after a change to a level's
# geometry or to the bake: a stale shipped mesh is only slower (the game bakes again and keeps its own), and a test
# of the sample world fails while the base island's is stale.
# Usage: scripts/navmesh-cache.sh [WRENFALL-EXECUTABLE] (default: the release build's).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "${1:-${WF_BUILD_DIR:-build/release}/tools/wrenfall}")
work=$(mktemp -d "${TMPDIR:-/tmp}/wrenfall-navmesh-XXXXXX")
trap 'rm -rf "$work"' EXIT
# A copy of the data folder without the shipped meshes, so that none is reused.
cp -r data "$work/data"
rm -rf "$work/data/builtin/NavMesh"
mkdir -p "$work/runs" "$work/kept"
# Every play in its own data directory, several at once (a continued play fails here without the save
# it continues, and bakes nothing).
export exe work
ls data/plays/*.json | xargs -P "$(nproc)" -I{} sh -c \
  '"$exe" --data "$work/data" --data-dir "$work/runs/$(basename {} .json)" --play {} >/dev/null 2>&1 || true'
# In play order, the first run to bake a level wins. Its bakes, oldest first: the highest-numbered
# earlier bake down to the entry itself; shipped as the entry, then earlier bakes 1, 2, ...
for run in "$work"/runs/*/; do
  [ -d "$run/NavMesh" ] || continue
  for mesh in "$run"NavMesh/*-NavMesh.navmesh; do
    [ -f "$mesh" ] || continue
    name=$(basename "$mesh")
    [ -f "$work/kept/$name" ] && continue
    bakes=()
    for ((n = 9; n >= 1; n--)); do
      [ -f "${mesh%.navmesh}.$n.navmesh" ] && bakes+=("${mesh%.navmesh}.$n.navmesh")
    done
    bakes+=("$mesh")
    cp "${bakes[0]}" "$work/kept/$name"
    for ((n = 1; n < ${#bakes[@]}; n++)); do
      cp "${bakes[$n]}" "$work/kept/${name%.navmesh}.$n.navmesh"
    done
  done
done
# A level that only continued plays reach (the raid hub, after the kraken) is baked by none of these
# runs: its shipped mesh stays, and the script says so, since only a play of its own chain would check it.
for mesh in data/builtin/NavMesh/*-NavMesh.navmesh; do
  [ -f "$mesh" ] || continue
  name=$(basename "$mesh")
  [ -f "$work/kept/$name" ] && continue
  cp "${mesh%.navmesh}"*.navmesh "$work/kept/"
  echo "kept as shipped (no play from a new save reaches it): $name" >&2
done
rm -rf data/builtin/NavMesh
mkdir -p data/builtin/NavMesh
cp "$work/kept/"*.navmesh data/builtin/NavMesh/
# Then the tiles the levels' obstacles bake once they start (the home's furniture set in place, a cave's
# doors closing), which no whole mesh holds: every play again, now with the meshes just shipped and on
# the save it continues, and the tiles they all kept, each once, shipped as "Tiles.navtiles". A play
# that opens the home's editor (or continues a save one did) is left out: where a player drags the
# furniture is the player's own, and a tile for it would only serve that one play.
rm -rf "$work/data/builtin/NavMesh" "$work/tiles"
cp -r data/builtin/NavMesh "$work/data/builtin/NavMesh"
mkdir -p "$work/tiles"
source <(sed -n '/^continues()/,/^}/p' scripts/play-speed.sh)
export -f continues
ls data/plays/*.json | xargs -P "$(nproc)" -I{} bash -c '
  play=$(basename {} .json); dir="$work/tiles/$play"
  chain=""
  grep -qE "\"start\": *\"continue\"" {} && chain=$(continues "$play")
  for p in $chain $play; do grep -q "\"HomeEditorButton\"" "data/plays/$p.json" && exit 0; done
  for before in $chain; do
    "$exe" --data "$work/data" --data-dir "$dir" --play "data/plays/$before.json" >/dev/null 2>&1 || true
  done
  "$exe" --data "$work/data" --data-dir "$dir" --play {} >/dev/null 2>&1 || true'
find "$work/tiles" -path '*/NavMesh/Tiles*.navtiles' -exec cat {} + | LC_ALL=C sort -u > data/builtin/NavMesh/Tiles.navtiles
ls data/builtin/NavMesh
