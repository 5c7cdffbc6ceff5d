# The village church: a nave under a pitched roof with buttresses and pointed windows, a bell tower with an
# open belfry and battlements, and a spire with its cross. Each part is modelled in metres round the middle
# of the block it stands in for and then fitted into the unit cube, so that a level's block (a cube scaled
# to the building's size, with its collider) draws the part in place of the cube. Run by scripts/assets
# inside Blender: blender -b --python assets/church.py -- content/models/church.glb

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402

# The blocks' sizes in metres (x, y, z): the nave's, the tower's and the spire's.
NAVE = (22.0, 18.0, 16.0)
TOWER = (6.0, 30.0, 6.0)
SPIRE = (4.8, 9.0, 4.8)

SLOTS = {"stone": (0.78, 0.72, 0.6), "roof": (0.45, 0.28, 0.22), "glass": (0.12, 0.14, 0.2)}


def rigid(p):
    return {}


def block(shape, center, size, slot, tilt_x=0.0):
    return shape.add(kit.box(center, size, slot, rigid, tilt_x=tilt_x))


def pointed_window(shape, x, z, bottom, top, width, outward):
    """A lancet on a wall facing +Z or -Z (outward is +1 or -1): a rectangle under a pointed arch."""
    spring = top - width * 0.9
    points = [(x - width / 2, bottom, z), (x + width / 2, bottom, z), (x + width / 2, spring, z),
              (x, top, z), (x - width / 2, spring, z)]
    return kit.faced(shape, points, "glass", (0, 0, outward))


def disc(shape, center, radius, axis, outward, sides=12):
    """A round window or clock face on a wall facing along `axis` (0 for X, 2 for Z)."""
    points = []
    for k in range(sides):
        a = 2 * math.pi * k / sides
        p = list(center)
        p[1] += radius * math.cos(a)
        p[2 - axis] += radius * math.sin(a)
        points.append(tuple(p))
    direction = [0, 0, 0]
    direction[axis] = outward
    return kit.faced(shape, points, "glass", direction)


def nave():
    s = kit.Shape()
    block(s, (0, -4, 0), (21, 10, 15), "stone")
    block(s, (0, -8.5, 0), (21.6, 1, 15.6), "stone")  # plinth
    block(s, (0, 0.9, 0), (21.8, 0.4, 15.8), "stone")  # cornice
    for x in (-9.0, -4.5, 0.0, 4.5, 9.0):
        for side in (-1, 1):
            block(s, (x, -5.5, side * 7.9), (0.8, 7, 0.8), "stone")
            block(s, (x, -1.4, side * 7.7), (0.6, 1.4, 0.4), "stone")
    for side in (-1, 1):  # gable ends
        kit.faced(s, [(side * 10.5, 1, -7.5), (side * 10.5, 1, 7.5), (side * 10.5, 8.5, 0)], "stone", (side, 0, 0))
    return s


def nave_roof():
    s = kit.Shape()
    length = math.hypot(8.1, 7.7)
    angle = math.degrees(math.atan2(7.7, 8.1))
    for side in (-1, 1):
        block(s, (0, 4.75, side * 4.05), (21.8, 0.3, length), "roof", tilt_x=side * angle)
    block(s, (0, 8.65, 0), (21.9, 0.35, 0.5), "roof")  # ridge
    return s


def nave_windows():
    s = kit.Shape()
    for x in (-6.75, -2.25, 2.25, 6.75):
        for side in (-1, 1):
            pointed_window(s, x, side * 7.56, -5.5, -0.3, 1.6, side)
    for side in (-1, 1):
        disc(s, (side * 10.56, 4.2, 0), 1.5, 0, side)
    return s


def tower():
    s = kit.Shape()
    block(s, (0, -4, 0), (5.6, 22, 5.6), "stone")  # shaft
    for y in (-5.0, 7.0):
        block(s, (0, y, 0), (6, 0.4, 6), "stone")  # string courses
    for x in (-2.2, 2.2):
        for z in (-2.2, 2.2):
            block(s, (x, 9.75, z), (1.2, 5.5, 1.2), "stone")  # belfry piers
    block(s, (0, 9.75, 0), (2.6, 5.5, 2.6), "stone")  # the bells' chamber behind the openings
    block(s, (0, 12.85, 0), (6, 0.7, 6), "stone")  # lintel
    block(s, (0, 13.5, 0), (5.8, 0.6, 5.8), "stone")  # parapet's foot
    for k in (-2.4, 0.0, 2.4):
        for side in (-1, 1):
            block(s, (k, 14.4, side * 2.65), (1.0, 1.2, 0.5), "stone")  # merlons
            if k != 0.0:
                continue
            block(s, (side * 2.65, 14.4, k), (0.5, 1.2, 1.0), "stone")
    for x in (-2.65, 2.65):
        for z in (-2.65, 2.65):
            block(s, (x, 14.4, z), (0.5, 1.2, 0.5), "stone")
    return s


def tower_windows():
    s = kit.Shape()
    for side in (-1, 1):
        disc(s, (0, 3.0, side * 2.86), 1.3, 2, side)
        disc(s, (side * 2.86, 3.0, 0), 1.3, 0, side)
        pointed_window(s, 0, side * 2.86, -3.5, 0.5, 0.9, side)
    return s


def spire():
    s = kit.Shape()
    sides = 8
    base, apex, radius = -4.5, 3.3, 2.2
    ring = [(radius * math.sin(2 * math.pi * (k + 0.5) / sides), base, radius * math.cos(2 * math.pi * (k + 0.5) / sides))
            for k in range(sides)]
    for k in range(sides):
        a, b = ring[k], ring[(k + 1) % sides]
        mid = ((a[0] + b[0]) / 2, 0, (a[2] + b[2]) / 2)
        kit.faced(s, [a, b, (0, apex, 0)], "roof", mid)
    block(s, (0, 3.9, 0), (0.15, 1.2, 0.15), "roof")  # the cross
    block(s, (0, 4.1, 0), (0.7, 0.15, 0.15), "roof")
    return s


def fitted(shape, size):
    """The shape in metres round its block's middle, put into the unit cube of that block."""
    shape.points = [(x / size[0], y / size[1], z / size[2]) for x, y, z in shape.points]
    return shape


def main():
    out = sys.argv[sys.argv.index("--") + 1]
    kit.clear_scene()
    parts = {"Nave": (nave(), NAVE), "NaveRoof": (nave_roof(), NAVE), "NaveWindows": (nave_windows(), NAVE),
             "Tower": (tower(), TOWER), "TowerWindows": (tower_windows(), TOWER), "Spire": (spire(), SPIRE)}
    for name, (shape, size) in parts.items():
        kit.make_rigid_object(name, fitted(shape, size), SLOTS)
        print(f"church: {name} {shape.triangles()} triangles")
    kit.export_glb(out)


main()
