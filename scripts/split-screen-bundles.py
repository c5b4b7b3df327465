#!/usr/bin/env python3
"""Splits the screens' scenes of data/content into one bundle per screen family.

A screen's load reads and checks its whole bundle (its size and SHA-256 against the catalogue, then a scan
of the text): with every screen in one bundle, the first screen opened away from the island (in a cave, at
the grove) waited for the text of all 110 screens. Split by family, a load reads the screens that are
opened together, and the island's read-ahead of its screens reads the families side by side on the pool.

The screens live in bundles/screens.json (the family-less ones, and any screen added there) and
bundles/screens-<family>.json. The script gathers every scene of those files, files each under the first
family of FAMILIES whose pattern matches its name (the rest stay in screens.json), and writes the files
back, indented by two spaces: a screen's key, group and labels stay as they were. Where one scene is in
screens.json and in a family file, screens.json's copy wins (an edit of the single bundle merged after the
split). The level bundle's read-ahead lists every screens bundle. Afterwards regenerate the catalogue:
build/dev/engine/wf_content_catalog data/content

Usage: scripts/split-screen-bundles.py [--check] [CONTENT-FOLDER]   (default: data/content)
--check changes nothing and exits 1 when a file is not as the split would leave it.
"""

import json
import re
import sys
from pathlib import Path

MAIN = "screens"
# The bundle that reads every screens bundle ahead while it builds.
READER = "level"
# (family, pattern on the scene's name), in order: the first match wins.
FAMILIES = [
    ("raids", r"^(HeroRaid|AfkRaid|Raid|Dungeon|Teleport|RevivePlayer|Result|Fail|Loot)"),
    ("store", r"^(Store|Shop|NoAds|VipStore|SpheresStore)"),
    ("offers", r"Offer"),
    ("passes", r"Pass"),
    ("mine", r"^(MineMiniGame|GemsMine)"),
    ("glyphs", r"^(Glyph|Sphere|Ascension)"),
    ("wardrobe", r"^(Wardrobe|BuyWardrobe|Backpack|BuyBackpack|Pet)"),
    ("hero", r"^(Hero|ItemInfo|LevelUp)"),
    ("quests", r"^Quest"),
    ("events", r"^GameEvent"),
    ("trade", r"^(TradePort|Ship|Harbour|Exchange|ConfirmExchange|ResourceExchanger|ResourceReceiver|"
              r"ResourcesHint|QuickEarning)"),
    ("buildings", r"^(Home|UpgradeHome|Upgrade|FarmHouse|ResearchLab|Library|MonumentBlueprint|"
                  r"WaterWorker|WorkerTypeSelection)"),
]


def family_of(name):
    for family, pattern in FAMILIES:
        if re.search(pattern, name):
            return f"{MAIN}-{family}"
    return MAIN


def read(path):
    return json.loads(path.read_text(encoding="utf-8"))


def text_of(document):
    return json.dumps(document, indent=2, ensure_ascii=False) + "\n"


def layout(folder):
    """The files the split leaves: {path: text}, and the family files it removes."""
    main_file = folder / f"{MAIN}.json"
    if not main_file.is_file():
        sys.exit(f"split-screen-bundles: {main_file} does not exist")
    family_files = sorted(folder.glob(f"{MAIN}-*.json"))
    documents = [(path, read(path)) for path in [main_file] + family_files]
    # The main bundle's members other than its scenes and labels (its group) go to every family bundle.
    head = {key: value for key, value in documents[0][1].items() if key not in ("labels", "scenes")}

    scenes, labels, order = {}, {}, []
    for _, document in documents:
        for scene in document.get("scenes", []):
            name = scene["name"]
            if name in scenes:
                continue  # the main bundle came first: its copy wins
            scenes[name] = scene
            order.append(name)
        for key, value in document.get("labels", {}).items():
            labels.setdefault(key, value)

    bundles = {}
    for name in order:
        bundles.setdefault(family_of(name), []).append(name)
    bundles.setdefault(MAIN, [])

    files = {}
    for bundle, names in sorted(bundles.items()):
        document = dict(head)
        bundle_labels = {name: labels[name] for name in names if name in labels}
        if bundle_labels:
            document["labels"] = bundle_labels
        document["scenes"] = [scenes[name] for name in names]
        files[folder / f"{bundle}.json"] = text_of(document)

    reader_file = folder / f"{READER}.json"
    reader = read(reader_file)
    kept = [name for name in reader.get("dependencies", []) if name != MAIN and not name.startswith(MAIN + "-")]
    reader["dependencies"] = kept + sorted(bundles)
    files[reader_file] = text_of(reader)
    removed = [path for path, _ in documents[1:] if path not in files]
    return files, removed, bundles


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [arg for arg in args if arg != "--check"]
    folder = Path(args[0] if args else "data/content") / "bundles"
    files, removed, bundles = layout(folder)
    if check:
        stale = [path for path, text in files.items() if not path.is_file() or path.read_text(encoding="utf-8") != text]
        stale += removed
        if stale:
            names = ", ".join(path.name for path in stale)
            print(f"split-screen-bundles: {names} not as the split leaves them: run scripts/split-screen-bundles.py, "
                  "then the content catalogue tool", file=sys.stderr)
            return 1
        print(f"{folder}: the screens bundles are split by family.")
        return 0
    for path in removed:
        path.unlink()
    for path, text in files.items():
        path.write_text(text, encoding="utf-8")
    for bundle, names in sorted(bundles.items()):
        print(f"{bundle}: {len(names)} screens")
    return 0


if __name__ == "__main__":
    sys.exit(main())
