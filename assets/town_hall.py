# The town halls: Harbour City's on the market square, the hall with two rows of tall windows between
# pilasters under a cornice and balustrade, the portico's columns, entablature and pediment before its
# door, and the clock tower under a pyramid roof; and Border Town's smaller one (below). As the
# church's, each part is modelled in metres round the middle of the block it stands in for and fitted
# into the unit cube. Run by scripts/assets inside Blender:
# blender -b --python assets/town_hall.py -- content/models/town_hall.glb

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402

HALL = (38.0, 18.0, 14.0)
PORTICO = (12.0, 8.0, 1.2)
CLOCK_TOWER = (6.0, 8.0, 6.0)

SLOTS = {"wall": (0.61, 0.35, 0.26), "stone": (0.85, 0.8, 0.7), "glass": (0.12, 0.14, 0.2)}


def rigid(p):
    return {}


def block(shape, center, size, slot):
    return shape.add(kit.box(center, size, slot, rigid))


def column(shape, x, z, bottom, top, radius, sides=8):
    """A round column with a square base and capital."""
    shape.add(kit.loft([((x, bottom, z), radius, radius), ((x, top, z), radius * 0.9, radius * 0.9)], sides,
                       "stone", rigid))
    block(shape, (x, bottom + 0.15, z), (radius * 2.6, 0.3, radius * 2.6), "stone")
    block(shape, (x, top - 0.12, z), (radius * 2.5, 0.24, radius * 2.5), "stone")
    return shape


def hall():
    s = kit.Shape()
    block(s, (0, -0.6, 0), (37.2, 16.8, 13.2), "wall")
    block(s, (0, -8.6, 0), (38, 0.8, 14), "stone")  # plinth
    block(s, (0, -1.2, 0), (37.4, 0.4, 13.4), "stone")  # the course between the floors
    block(s, (0, 8.0, 0), (38, 0.8, 14), "stone")  # cornice
    for x in [-18.6 + k * 37.2 / 12 for k in range(13)]:  # pilasters on the front and the back
        for side in (-1, 1):
            block(s, (x, -0.6, side * 6.75), (0.8, 16.8, 0.5), "stone")
    for x in [-17.6 + k * 1.6 for k in range(23)]:  # the balustrade's posts
        for side in (-1, 1):
            block(s, (x, 8.9, side * 6.8), (0.25, 1.0, 0.25), "stone")
    for side in (-1, 1):
        block(s, (0, 9.5, side * 6.8), (37.4, 0.2, 0.4), "stone")
        block(s, (side * 18.6, 8.9, 0), (0.4, 1.0, 13.6), "stone")
    return s


def hall_windows():
    s = kit.Shape()
    bays = [-18.6 + (k + 0.5) * 37.2 / 12 for k in range(12)]
    for x in bays:
        for side in (-1, 1):
            z = side * 6.66
            for bottom, top in ((-6.8, -2.6), (0.4, 5.6)):
                if abs(x) < 6.5 and bottom < 0 and side < 0:
                    continue  # behind the portico
                kit.faced(s, [(x - 0.8, bottom, z), (x + 0.8, bottom, z), (x + 0.8, top, z), (x - 0.8, top, z)],
                          "glass", (0, 0, side))
    kit.faced(s, [(-1.4, -9.0, -6.66), (1.4, -9.0, -6.66), (1.4, -4.6, -6.66), (-1.4, -4.6, -6.66)], "glass",
              (0, 0, -1))  # the door behind the portico's columns
    return s


def portico():
    s = kit.Shape()
    block(s, (0, -3.85, 0), (12, 0.3, 1.2), "stone")  # steps
    for k in range(6):
        column(s, -5.0 + k * 2.0, -0.05, -3.7, 2.1, 0.32)
    block(s, (0, 2.5, 0), (12, 0.8, 1.2), "stone")  # entablature
    for side in (-1, 1):  # the pediment, front and back, and its roof
        kit.faced(s, [(-6, 2.9, side * 0.6), (6, 2.9, side * 0.6), (0, 4.0, side * 0.6)], "stone", (0, 0, side))
        slope = [(0, 4.0, -0.6), (0, 4.0, 0.6), (side * 6, 2.9, 0.6), (side * 6, 2.9, -0.6)]
        kit.faced(s, slope, "stone", (side * 0.18, 1, 0))
    return s


def clock_tower():
    s = kit.Shape()
    block(s, (0, 0, 0), (5.4, 8, 5.4), "wall")
    for x in (-2.7, 2.7):
        for z in (-2.7, 2.7):
            block(s, (x, 0, z), (0.7, 8, 0.7), "stone")
    block(s, (0, 3.8, 0), (6.2, 0.5, 6.2), "stone")
    ring = [(-3.1, 4.05, -3.1), (3.1, 4.05, -3.1), (3.1, 4.05, 3.1), (-3.1, 4.05, 3.1)]
    for k in range(4):  # the pyramid roof above the block
        a, b = ring[k], ring[(k + 1) % 4]
        kit.faced(s, [a, b, (0, 7.2, 0)], "wall", ((a[0] + b[0]) / 2, 1, (a[2] + b[2]) / 2))
    block(s, (0, 7.6, 0), (0.12, 1.0, 0.12), "stone")  # the finial
    return s


# The smaller town hall on Border Town's square: a hall of one block with its tower rising from the
# middle, the clock on the tower's front and the belfry above it.
SQUARE_HALL = (22.0, 10.0, 10.0)
SQUARE_TOWER = (5.0, 24.0, 5.0)
SQUARE_TOWER_ROOF = (5.4, 5.0, 5.4)


def square_hall():
    s = kit.Shape()
    block(s, (0, 0, 0), (21.6, 10, 9.6), "wall")
    block(s, (0, -4.7, 0), (22, 0.6, 10), "stone")  # plinth
    for x in [-10.55 + k * 21.1 / 8 for k in range(9)]:
        for side in (-1, 1):
            block(s, (x, 0, side * 4.9), (0.5, 10, 0.3), "stone")
    return s


def square_hall_windows():
    s = kit.Shape()
    for k in range(8):
        x = -10.55 + (k + 0.5) * 21.1 / 8
        for side in (-1, 1):
            z = side * 4.86
            for bottom, top in ((-2.6, 0.2), (1.6, 3.8)):
                if side < 0 and bottom < 0 and abs(x) < 2.5:
                    continue  # the doorway
                kit.faced(s, [(x - 0.6, bottom, z), (x + 0.6, bottom, z), (x + 0.6, top, z), (x - 0.6, top, z)],
                          "glass", (0, 0, side))
    return s


def square_tower():
    s = kit.Shape()
    block(s, (0, 0, 0), (4.6, 24, 4.6), "wall")
    for x in (-2.3, 2.3):
        for z in (-2.3, 2.3):
            block(s, (x, 0, z), (0.5, 24, 0.5), "stone")
    for y in (-1.8, 8.9):
        block(s, (0, y, 0), (5.0, 0.4, 5.0), "stone")  # string courses
    block(s, (0, 11.7, 0), (5.2, 0.6, 5.2), "stone")  # cornice
    return s


def square_tower_windows():
    s = kit.Shape()
    for side in (-1, 1):
        for axis in (0, 2):
            for x in (-0.9, 0.9):
                p = [(x - 0.5, 9.4, 0), (x + 0.5, 9.4, 0), (x + 0.5, 11.1, 0), (x - 0.5, 11.1, 0)]
                if axis == 2:
                    points = [(px, py, side * 2.36) for px, py, _ in p]
                else:
                    points = [(side * 2.36, py, px) for px, py, _ in p]
                outward = (0, 0, side) if axis == 2 else (side, 0, 0)
                kit.faced(s, points, "glass", outward)
    return s


def square_tower_roof():
    s = kit.Shape()
    ring = [(-2.7, -2.5, -2.7), (2.7, -2.5, -2.7), (2.7, -2.5, 2.7), (-2.7, -2.5, 2.7)]
    for k in range(4):
        a, b = ring[k], ring[(k + 1) % 4]
        kit.faced(s, [a, b, (0, 2.2, 0)], "wall", ((a[0] + b[0]) / 2, 1, (a[2] + b[2]) / 2))
    kit.faced(s, list(reversed(ring)), "wall", (0, -1, 0))
    block(s, (0, 2.35, 0), (0.1, 0.3, 0.1), "stone")  # the finial
    return s


def fitted(shape, size):
    shape.points = [(x / size[0], y / size[1], z / size[2]) for x, y, z in shape.points]
    return shape


def main():
    out = sys.argv[sys.argv.index("--") + 1]
    kit.clear_scene()
    parts = {"Hall": (hall(), HALL), "HallWindows": (hall_windows(), HALL), "Portico": (portico(), PORTICO),
             "ClockTower": (clock_tower(), CLOCK_TOWER), "SquareHall": (square_hall(), SQUARE_HALL),
             "SquareHallWindows": (square_hall_windows(), SQUARE_HALL), "SquareTower": (square_tower(), SQUARE_TOWER),
             "SquareTowerWindows": (square_tower_windows(), SQUARE_TOWER),
             "SquareTowerRoof": (square_tower_roof(), SQUARE_TOWER_ROOF)}
    for name, (shape, size) in parts.items():
        kit.make_rigid_object(name, fitted(shape, size), SLOTS)
        print(f"town_hall: {name} {shape.triangles()} triangles")
    kit.export_glb(out)


main()
