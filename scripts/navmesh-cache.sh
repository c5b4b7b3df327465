#!/usr/bin/env bash
# Rewrites the sample levels' baked navigation meshes that the game ships in data/builtin/NavMesh: runs
# every play of data/plays on a fresh data directory with nothing shipped, so that each level it visits
# bakes its mesh and keeps it, and copies the kept meshes in. Run it after a change to a level's geometry
# or to the bake (a stale shipped mesh is only slower: the game bakes again and keeps its own).
# Usage: scripts/navmesh-cache.sh [WRENFALL-EXECUTABLE] (default: the release build's).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-${WF_BUILD_DIR:-build/release}/tools/wrenfall}
work=$(mktemp -d "${TMPDIR:-/tmp}/wrenfall-navmesh-XXXXXX")
trap 'rm -rf "$work"' EXIT
# A copy of the data folder without the shipped meshes, so that none is reused.
cp -r data "$work/data"
rm -rf "$work/data/builtin/NavMesh"
for play in data/plays/*.json; do
  "$exe" --data "$work/data" --data-dir "$work/run" --play "$play" >/dev/null 2>&1 || true
  mkdir -p "$work/kept"
  [ -d "$work/run/NavMesh" ] && cp "$work/run/NavMesh/"*.navmesh "$work/kept/"
  rm -rf "$work/run"
done
rm -rf data/builtin/NavMesh
mkdir -p data/builtin/NavMesh
cp "$work/kept/"*.navmesh data/builtin/NavMesh/
ls data/builtin/NavMesh
