#!/usr/bin/env bash
# scripts/split-screen-bundles.py on a small content folder: the copy of a screen in screens.json wins
# over its family bundle's (an edit of the single bundle merged after the split), a family bundle no
# longer named is taken apart, labels follow their screens, the level reads every screens bundle ahead,
# and --check tells a stale layout from a split one.
set -euo pipefail
script="$(cd "$(dirname "$0")" && pwd)/split-screen-bundles.py"
work=$(mktemp -d "${TMPDIR:-/tmp}/split-screens-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
bundles=$work/content/bundles
mkdir -p "$bundles"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cat >"$bundles/screens.json" <<'EOF'
{"group": "Screens",
 "labels": {"StoreScreen": ["screen", "shop"], "StartScreen": ["screen"]},
 "scenes": [{"name": "StartScreen", "objects": []},
            {"name": "StoreScreen", "objects": [], "version": 2},
            {"name": "HeroScreen", "objects": []}]}
EOF
cat >"$bundles/screens-store.json" <<'EOF'
{"group": "Screens", "scenes": [{"name": "StoreScreen", "objects": [], "version": 1},
                                {"name": "ShopScreen", "objects": []}]}
EOF
cat >"$bundles/screens-retired.json" <<'EOF'
{"group": "Screens", "labels": {"PetScreen": ["pet"]}, "scenes": [{"name": "PetScreen", "objects": []}]}
EOF
cat >"$bundles/level.json" <<'EOF'
{"group": "Levels", "dependencies": ["shared", "screens", "screens-retired"], "scenes": []}
EOF

python3 "$script" --check "$work/content" >/dev/null 2>&1 && fail "--check passed an unsplit folder"
python3 "$script" "$work/content" >/dev/null
[ -e "$bundles/screens-retired.json" ] && fail "the bundle of a family that is no longer named was kept"

python3 - "$bundles" <<'EOF' || fail "the split folder is not as expected"
import json, sys
from pathlib import Path
folder = Path(sys.argv[1])
def read(name):
    return json.loads((folder / f"{name}.json").read_text())
def names(document):
    return [scene["name"] for scene in document["scenes"]]
main, store, hero, wardrobe, level = (read(n) for n in
    ("screens", "screens-store", "screens-hero", "screens-wardrobe", "level"))
checks = [
    (names(main) == ["StartScreen"], "screens.json keeps only the family-less screens"),
    (main["labels"] == {"StartScreen": ["screen"]}, "screens.json keeps its screens' labels only"),
    (names(store) == ["StoreScreen", "ShopScreen"], "the store's family holds its two screens"),
    (store["scenes"][0]["version"] == 2, "screens.json's copy of a screen wins over its family's"),
    (store["labels"] == {"StoreScreen": ["screen", "shop"]}, "a screen's labels move with it"),
    (names(hero) == ["HeroScreen"] and names(wardrobe) == ["PetScreen"], "each screen is in its family"),
    (wardrobe["labels"] == {"PetScreen": ["pet"]}, "labels of a taken-apart bundle move too"),
    (all(d["group"] == "Screens" for d in (main, store, hero, wardrobe)), "every screens bundle keeps its group"),
    (level["dependencies"] == ["shared", "screens", "screens-hero", "screens-store", "screens-wardrobe"],
     "the level reads every screens bundle ahead, and keeps its other dependencies"),
]
for ok, what in checks:
    if not ok:
        sys.exit(what)
EOF

python3 "$script" --check "$work/content" >/dev/null || fail "--check refused the folder the split left"
before=$(cat "$bundles"/*.json | md5sum)
python3 "$script" "$work/content" >/dev/null
[ "$(cat "$bundles"/*.json | md5sum)" = "$before" ] || fail "a second split changed the files"

# A family's screen added to screens.json leaves the layout stale.
python3 - "$bundles/screens.json" <<'EOF'
import json, sys
path = sys.argv[1]
document = json.load(open(path))
document["scenes"].append({"name": "QuestScreen", "objects": []})
open(path, "w").write(json.dumps(document, indent=2) + "\n")
EOF
python3 "$script" --check "$work/content" >/dev/null 2>&1 && fail "--check passed a family screen in screens.json"
echo "split-screen-bundles: all checks passed"
