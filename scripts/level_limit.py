#!/usr/bin/env python3
"""Prints a level's time limit in seconds, or "none": scripts/level_limit.py story_one 3.

The limit is the level's LevelManager (the template's 0:59 unless the level file overrides it), read from
content/levels/<story>/level<index + 1>.json; a level with useTime false has none.
"""
import json
import pathlib
import sys

story, index = sys.argv[1], int(sys.argv[2])
root = pathlib.Path(__file__).resolve().parent.parent
level = json.loads((root / "content" / "levels" / story / f"level{index + 1}.json").read_text())
manager = {"useTime": True, "minutes": 0, "seconds": 59}
for item in level.get("objects", []):
    for component in item.get("components", []):
        if component.get("type") == "LevelManager":
            manager.update(component)
    manager.update(item.get("override", {}).get("LevelManager", {}))
print(f"{manager['minutes'] * 60 + manager['seconds']:g}" if manager["useTime"] else "none")
