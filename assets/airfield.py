# The airfield's hangars: walls with their steel ribs under a barrel-vaulted roof closed by its gable
# ends, and the sliding doors, a row of ribbed panels on their track. As the church's, each part is
# modelled in metres round the middle of the block it stands in for and fitted into the unit cube. Run
# by scripts/assets inside Blender: blender -b --python assets/airfield.py -- content/models/airfield.glb

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402

HANGAR = (44.0, 18.0, 36.0)
DOOR = (36.0, 14.0, 0.2)

SLOTS = {"steel": (0.58, 0.6, 0.6)}
ARCH = 14  # segments of the vault


def rigid(p):
    return {}


def block(shape, center, size, slot="steel"):
    return shape.add(kit.box(center, size, slot, rigid))


def vault_point(t, spring, rise, half):
    return (half * math.cos(t), spring + rise * math.sin(t))


def hangar():
    s = kit.Shape()
    half, spring, rise, depth = 22.0, 2.0, 7.0, 18.0
    block(s, (0, -3.5, 0), (43, 11, 35))  # walls
    for z in [-17.5 + k * 5.0 for k in range(8)]:  # ribs along the long sides
        for side in (-1, 1):
            block(s, (side * 21.7, -3.5, z), (0.5, 11, 0.6))
    arc = [vault_point(math.pi * k / ARCH, spring, rise, half) for k in range(ARCH + 1)]
    for k in range(ARCH):
        (x0, y0), (x1, y1) = arc[k], arc[k + 1]
        mid = ((x0 + x1) / 2, (y0 + y1) / 2 - spring)
        kit.faced(s, [(x0, y0, -depth), (x1, y1, -depth), (x1, y1, depth), (x0, y0, depth)], "steel",
                  (mid[0], mid[1], 0))
    for side in (-1, 1):  # the gable ends under the vault
        kit.faced(s, [(x, y, side * 17.5) for x, y in arc], "steel", (0, 0, side))
    return s


def door():
    s = kit.Shape()
    panels = 6
    width = 36.0 / panels
    for k in range(panels):
        x = -18.0 + width * (k + 0.5)
        z = -0.05 if k % 2 == 0 else 0.05  # the panels run on two tracks
        block(s, (x, 0, z), (width + 0.1, 14, 0.1))
        for y in (-5.0, -1.5, 2.0, 5.5):  # the panels' stiffening ribs
            block(s, (x, y, z - 0.08), (width - 0.4, 0.2, 0.06))
    block(s, (0, 6.85, -0.02), (36.4, 0.3, 0.24))  # the track
    return s


def fitted(shape, size):
    shape.points = [(x / size[0], y / size[1], z / size[2]) for x, y, z in shape.points]
    return shape


def main():
    out = sys.argv[sys.argv.index("--") + 1]
    kit.clear_scene()
    parts = {"Hangar": (hangar(), HANGAR), "HangarDoor": (door(), DOOR)}
    for name, (shape, size) in parts.items():
        kit.make_rigid_object(name, fitted(shape, size), SLOTS)
        print(f"airfield: {name} {shape.triangles()} triangles")
    kit.export_glb(out)


main()
