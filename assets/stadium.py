# The stadium's seats: a row of tip-up seats, each a pan and a back facing the pitch, for the long stand
# (72 m) and for the side stands (60 m). As the church's, each part is modelled in metres round the
# middle of the strip it stands in for (the row along X, facing -Z) and fitted into the unit cube; only
# the faces seen from the pitch's side are made, so a seat costs eight triangles. Run by scripts/assets
# inside Blender: blender -b --python assets/stadium.py -- content/models/stadium.glb

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402

HEIGHT, DEPTH = 0.45, 0.5
PITCH = 0.5  # between seats
SLOTS = {"seat": (0.8, 0.1, 0.1)}


def seat(shape, x):
    """One seat at `x`: the strip's bottom is the tier's top (y = -HEIGHT / 2), its front at -DEPTH / 2."""
    half = 0.21
    floor, front, back = -HEIGHT / 2, -DEPTH / 2, DEPTH / 2
    pan_top, pan_front, pan_back = floor + 0.2, front + 0.05, back - 0.08
    top = HEIGHT / 2

    def quad(points, outward):
        kit.faced(shape, points, "seat", outward)

    quad([(x - half, floor, pan_front), (x + half, floor, pan_front), (x + half, pan_top, pan_front),
          (x - half, pan_top, pan_front)], (0, 0, -1))
    quad([(x - half, pan_top, pan_front), (x + half, pan_top, pan_front), (x + half, pan_top, pan_back),
          (x - half, pan_top, pan_back)], (0, 1, 0))
    quad([(x - half, pan_top, pan_back), (x + half, pan_top, pan_back), (x + half, top, pan_back + 0.03),
          (x - half, top, pan_back + 0.03)], (0, 0.3, -1))
    quad([(x - half, top, pan_back + 0.03), (x + half, top, pan_back + 0.03), (x + half, top, back),
          (x - half, top, back)], (0, 1, 0))


def row(length):
    s = kit.Shape()
    count = int(round(length / PITCH))
    for k in range(count):
        seat(s, -length / 2 + PITCH * (k + 0.5))
    return s


def fitted(shape, size):
    shape.points = [(x / size[0], y / size[1], z / size[2]) for x, y, z in shape.points]
    return shape


def main():
    out = sys.argv[sys.argv.index("--") + 1]
    kit.clear_scene()
    parts = {"SeatRow": (row(72.0), (72.0, HEIGHT, DEPTH)), "SeatRowSide": (row(60.0), (60.0, HEIGHT, DEPTH))}
    for name, (shape, size) in parts.items():
        kit.make_rigid_object(name, fitted(shape, size), SLOTS)
        print(f"stadium: {name} {shape.triangles()} triangles")
    kit.export_glb(out)


main()
