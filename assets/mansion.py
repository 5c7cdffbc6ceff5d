# The mansion on its lawn and the marquee in its garden: the house with a pavilion at its middle, quoins,
# a string course and cornice, two rows of windows and a hipped roof with chimneys; the marquee's
# walls with their poles and scalloped valance, and its peaked roof. As the church's, each part is
# modelled in metres round the middle of the block it stands in for and fitted into the unit cube. Run
# by scripts/assets inside Blender: blender -b --python assets/mansion.py -- content/models/mansion.glb

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402

HOUSE = (46.0, 16.0, 18.0)
ROOF = (48.0, 2.0, 19.0)
MARQUEE = (9.0, 2.6, 6.0)
MARQUEE_ROOF = (9.6, 0.8, 6.6)

SLOTS = {"wall": (0.88, 0.82, 0.7), "trim": (0.95, 0.92, 0.85), "roof": (0.35, 0.29, 0.27),
         "glass": (0.16, 0.2, 0.25), "canvas": (0.96, 0.95, 0.92)}


def rigid(p):
    return {}


def block(shape, center, size, slot):
    return shape.add(kit.box(center, size, slot, rigid))


def house():
    s = kit.Shape()
    block(s, (0, -0.4, 0), (45.2, 15.2, 17.2), "wall")
    block(s, (0, -0.4, -8.9), (12, 15.2, 0.8), "wall")  # the pavilion at the front's middle
    block(s, (0, -7.6, 0), (46, 0.8, 18), "wall")  # plinth
    block(s, (0, -1.4, -0.1), (45.6, 0.4, 17.8), "wall")  # string course
    block(s, (0, 7.5, -0.1), (46, 0.6, 18.2), "wall")  # cornice
    for x in (-22.6, 22.6, -6.0, 6.0):  # quoins at the corners and the pavilion's
        for y in [-7.0 + 1.2 * k for k in range(12)]:
            z = -9.35 if abs(x) < 10 else -8.65
            width = 1.1 if k_even(y) else 0.7
            block(s, (x, y + 0.3, z), (width, 0.6, 0.12), "wall")
    kit.faced(s, [(-6.2, 7.8, -9.4), (6.2, 7.8, -9.4), (0, 10.0, -9.4)], "wall", (0, 0, -1))  # pediment
    return s


def k_even(y):
    return round((y + 7.0) / 1.2) % 2 == 0


def house_windows():
    s = kit.Shape()
    xs = [-20.0 + k * 4.0 for k in range(11)]
    for x in xs:
        for bottom, top in ((-5.8, -3.2), (1.4, 4.0)):
            if x == 0 and bottom < 0:
                continue  # the front door
            z = -9.36 if abs(x) < 6 else -8.66
            kit.faced(s, [(x - 0.8, bottom, z), (x + 0.8, bottom, z), (x + 0.8, top, z), (x - 0.8, top, z)],
                      "glass", (0, 0, -1))
            back = 8.66
            kit.faced(s, [(x - 0.8, bottom, back), (x + 0.8, bottom, back), (x + 0.8, top, back),
                          (x - 0.8, top, back)], "glass", (0, 0, 1))
    return s


def roof():
    """A hipped roof from the eaves (the block's bottom) to a ridge 4 m above them, with two chimneys."""
    s = kit.Shape()
    e = -1.0
    hx, hz, top, ridge = 24.0, 9.5, e + 4.0, 14.5
    corners = [(-hx, e, -hz), (hx, e, -hz), (hx, e, hz), (-hx, e, hz)]
    a, b = (-ridge, top, 0), (ridge, top, 0)
    kit.faced(s, [corners[0], corners[1], b, a], "roof", (0, 1, -1))
    kit.faced(s, [corners[2], corners[3], a, b], "roof", (0, 1, 1))
    kit.faced(s, [corners[1], corners[2], b], "roof", (1, 1, 0))
    kit.faced(s, [corners[3], corners[0], a], "roof", (-1, 1, 0))
    kit.faced(s, list(reversed(corners)), "roof", (0, -1, 0))
    for x in (-12.0, 12.0):
        block(s, (x, top - 0.2, 0), (1.4, 3.2, 2.2), "roof")
    return s


def marquee():
    s = kit.Shape()
    block(s, (0, -0.1, 0), (8.8, 2.4, 5.8), "canvas")
    for x in (-4.45, 4.45):
        for z in (-2.95, 2.95):
            block(s, (x, 0, z), (0.12, 2.6, 0.12), "canvas")
    for side in (-1, 1):  # the valance's scallops along the long sides
        for k in range(9):
            x0 = -4.5 + k
            kit.faced(s, [(x0, 1.1, side * 2.95), (x0 + 1, 1.1, side * 2.95), (x0 + 0.5, 0.7, side * 2.95)],
                      "canvas", (0, 0, side))
    return s


def marquee_roof():
    """A tent roof: a ridge along the marquee's length over eaves at the walls' top."""
    s = kit.Shape()
    e, top = -0.4, 1.4
    hx, hz = 4.8, 3.3
    a, b = (-hx + 0.6, top, 0), (hx - 0.6, top, 0)
    corners = [(-hx, e, -hz), (hx, e, -hz), (hx, e, hz), (-hx, e, hz)]
    kit.faced(s, [corners[0], corners[1], b, a], "canvas", (0, 1, -1))
    kit.faced(s, [corners[2], corners[3], a, b], "canvas", (0, 1, 1))
    kit.faced(s, [corners[1], corners[2], b], "canvas", (1, 1, 0))
    kit.faced(s, [corners[3], corners[0], a], "canvas", (-1, 1, 0))
    kit.faced(s, list(reversed(corners)), "canvas", (0, -1, 0))
    block(s, (0, top + 0.25, 0), (0.06, 0.5, 0.06), "canvas")  # the pennant's pole
    return s


def fitted(shape, size):
    shape.points = [(x / size[0], y / size[1], z / size[2]) for x, y, z in shape.points]
    return shape


def main():
    out = sys.argv[sys.argv.index("--") + 1]
    kit.clear_scene()
    parts = {"House": (house(), HOUSE), "HouseWindows": (house_windows(), HOUSE), "HouseRoof": (roof(), ROOF),
             "Marquee": (marquee(), MARQUEE), "MarqueeRoof": (marquee_roof(), MARQUEE_ROOF)}
    for name, (shape, size) in parts.items():
        kit.make_rigid_object(name, fitted(shape, size), SLOTS)
        print(f"mansion: {name} {shape.triangles()} triangles")
    kit.export_glb(out)


main()
