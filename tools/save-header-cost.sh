#!/bin/bash
# What including the save costs, measured on a configured debug build folder.
#
#   tools/save-header-cost.sh BUILD_DIR [HEADER...]   compile a unit that includes only HEADER (default
#                                                     storage/save/GameSaveData.h) with the exact flags
#                                                     the build uses for storage/save/GameSaveData.cpp
#                                                     (precompiled header included, ccache bypassed);
#                                                     prints user and wall seconds and peak memory.
#   tools/save-header-cost.sh BUILD_DIR --rebuild [-jN]
#                                                     make a one-line change to the save class, time the
#                                                     rebuild of everything it touches, then revert the
#                                                     change and rebuild again so the folder stays current.
#                                                     The figure depends on what else the machine runs.
#   tools/save-header-cost.sh BUILD_DIR --source FILE [-jN]
#                                                     the same for a one-line change to the source FILE
#                                                     (a new constant at its end): its unit, the archive
#                                                     and the links.
set -euo pipefail
bd=$(cd "$1" && pwd)
shift
root=$(cd "$(dirname "$0")/.." && pwd)
save=storage/save/GameSaveData.h

if [[ "${1:-}" == "--source" ]]; then
    src=$2
    jobs=${3:--j15}
    [[ -f "$root/$src" ]] || { echo "no source $src" >&2; exit 1; }
    if ninja -C "$bd" -n | grep -q 'Building CXX'; then
        echo "build $bd first: the rebuild is timed from an up-to-date folder" >&2
        exit 1
    fi
    cp "$root/$src" /tmp/source-probe-backup.cpp
    trap 'cp /tmp/source-probe-backup.cpp "$root/$src"' EXIT
    printf 'namespace {\n[[maybe_unused]] constexpr int kRebuildProbe = %s;\n}\n' "$RANDOM$RANDOM" >>"$root/$src"
    /usr/bin/time -o /tmp/source-probe-time.txt -f "rebuild: %e s wall, %U s user" ninja -C "$bd" "$jobs" \
        >/tmp/source-probe-build.log
    echo "units rebuilt: $(grep -c 'Building CXX' /tmp/source-probe-build.log || true)," \
        "links: $(grep -c 'Linking' /tmp/source-probe-build.log || true)"
    cat /tmp/source-probe-time.txt
    cp /tmp/source-probe-backup.cpp "$root/$src"
    trap - EXIT
    echo "change reverted; the next build of $bd compiles $src again"
    exit 0
fi

if [[ "${1:-}" == "--rebuild" ]]; then
    jobs=${2:--j15}
    if ninja -C "$bd" -n | grep -q 'Building CXX'; then
        echo "build $bd first: the rebuild is timed from an up-to-date folder" >&2
        exit 1
    fi
    cp "$root/$save" /tmp/save-probe-backup.h
    trap 'cp /tmp/save-probe-backup.h "$root/$save"' EXIT
    python3 - "$root/$save" "$RANDOM$RANDOM" <<'PY'
import sys
path, number = sys.argv[1], sys.argv[2]
text = open(path).read()
brace = text.index('{', text.index('class GameSaveData final')) + 1
open(path, 'w').write(text[:brace] + f'\n    static constexpr int kProbe = {number};' + text[brace:])
PY
    grep -q kProbe "$root/$save" || { echo "probe line not placed" >&2; exit 1; }
    # Counted from the build's own lines: a dry run stops at the glob check and names no unit.
    /usr/bin/time -o /tmp/save-probe-time.txt -f "rebuild: %e s wall, %U s user" ninja -C "$bd" "$jobs" \
        >/tmp/save-probe-build.log
    echo "units rebuilt: $(grep -c 'Building CXX' /tmp/save-probe-build.log || true)"
    cat /tmp/save-probe-time.txt
    cp /tmp/save-probe-backup.h "$root/$save"
    trap - EXIT
    echo "change reverted; the next build of $bd compiles those units again"
    exit 0
fi

headers=("$@")
[[ ${#headers[@]} -eq 0 ]] && headers=("$save")
cmd=$(python3 - "$bd" <<'EOF'
import json, sys
entries = json.load(open(sys.argv[1] + '/compile_commands.json'))
print(next(e['command'] for e in entries if e['file'].endswith('/storage/save/GameSaveData.cpp')))
EOF
)
cmd=${cmd#*ccache }                      # the compiler itself, not the cache
cmd=$(sed -E 's/ -o [^ ]+/ -o \/tmp\/save-header-cost.o/; s/ -c [^ ]+$//; s/ [^ ]+\.cpp$//' <<<"$cmd")
for h in "${headers[@]}"; do
    tu=/tmp/save-header-cost-$$.cpp
    echo "#include \"$h\"" >"$tu"
    (cd "$bd" && /usr/bin/time -f "%U s user, %e s wall, %M KB  $h" bash -c "$cmd -c $tu") 2>&1 | tail -1
    rm -f "$tu"
done
