#!/usr/bin/env python3
"""Runs every content script twice over a copy of the checkout's content and compares every byte: a script writes
the same files from the same inputs, whatever its order of hashing (each run gets another hash seed) and however
often it runs, and its first run leaves the committed content as it is (a script that moves what another wrote, or
whose output was not committed, shows there). Arguments: script names to check (default: all of
scripts/make_*.py)."""
import concurrent.futures
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

CHECKOUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# What the scripts read and write, relative to the checkout; a script finds them beside its own folder.
TREES = ["scripts", "resources", os.path.join("tests", "fixtures", "fuzz"), os.path.join("tests", "fixtures", "backend")]
# Windows edited by hand after their scripts wrote them (the layout at every size): a run of the script undoes
# the edits until the script makes them itself, so these alone are not compared with the committed files.
EDITED_BY_HAND = {os.path.join("resources", "GUI", p) for p in (
    "Collections/CollectionsWindow.json", "Diary/Diary.json", "Inventory/ItemInfoWindow.json",
    "MiniGames/Bingo/MainPanel.json", "MiniGames/Flow/MainPanel.json", "MiniGames/Mahjong/MainPanel.json",
    "MiniGames/MemoryCards/MainPanel.json", "MiniGames/Pairs/MainPanel.json", "MiniGames/Puzzle/MainPanel.json",
    "MiniGames/Words/MainPanel.json", "Shop/ShopWindow.json")}


def snapshot(root):
    files = {}
    for tree in TREES:
        for folder, _, names in os.walk(os.path.join(root, tree)):
            if "__pycache__" in folder:
                continue
            for name in names:
                path = os.path.join(folder, name)
                with open(path, "rb") as f:
                    files[os.path.relpath(path, root)] = hashlib.sha256(f.read()).hexdigest()
    return files


def run(root, script, seed):
    env = dict(os.environ, PYTHONHASHSEED=str(seed), PYTHONDONTWRITEBYTECODE="1")
    done = subprocess.run([sys.executable, os.path.join(root, "scripts", script)], cwd=root, env=env,
                          capture_output=True, text=True)
    if done.returncode != 0:
        return "%s failed (exit %d): %s" % (script, done.returncode, done.stderr[-2000:])
    return None


def check(script):
    """None when two runs of `script` write the same bytes; else what differed."""
    with tempfile.TemporaryDirectory(prefix="content-repeat-") as root:
        for tree in TREES:
            source = os.path.join(CHECKOUT, tree)
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(root, tree), ignore=shutil.ignore_patterns("__pycache__"))
        committed = snapshot(root)
        failed = run(root, script, 1)
        if failed:
            return failed
        first = snapshot(root)
        changed = sorted(p for p in set(committed) | set(first)
                         if committed.get(p) != first.get(p) and p not in EDITED_BY_HAND)
        if changed:
            return "%s changed the committed content: %s" % (script, ", ".join(changed[:10]))
        failed = run(root, script, 2)
        if failed:
            return failed
        second = snapshot(root)
        changed = sorted(p for p in set(first) | set(second) if first.get(p) != second.get(p))
        if changed:
            return "%s wrote other bytes on its second run: %s" % (script, ", ".join(changed[:10]))
    return None


def main():
    scripts = sys.argv[1:] or sorted(n for n in os.listdir(os.path.join(CHECKOUT, "scripts"))
                                     if n.startswith("make_") and n.endswith(".py"))
    workers = max(1, min(4, os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        results = list(pool.map(check, scripts))
    faults = [r for r in results if r]
    for script, result in zip(scripts, results):
        print("%-32s %s" % (script, "same bytes" if not result else "DIFFERS"))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
