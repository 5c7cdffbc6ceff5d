# Relief round a level: a ring of ground that rises from below the level's flat ground into hills (or
# dunes) and stays high out past the draw distance, so that the land meets the sky's haze at the horizon
# instead of ending as a flat plane; far beyond, it sinks back under the ground. The ring's inside lies under the shared ground, so nothing lies on
# top of anything else. In metres, centred on the level; a level scales it to its own size and colours
# it. Run by scripts/assets inside Blender: blender -b --python assets/terrain.py -- content/models/terrain.glb

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402

SEGMENTS = 120        # round the ring
INNER = 150.0         # where the ring starts, under the ground
OUTER = 460.0         # past quality 0's draw distance of 400 m: the crests run out to here
EDGE = 900.0          # and then fall back under the ground, so that a farther view finds no edge
RINGS = [INNER, 160, 175, 195, 220, 250, 290, 335, 390, OUTER, 560, 700, EDGE]

SLOTS = {"ground": (0.5, 0.52, 0.4)}


def relief(seed, peak, waves, roughness):
    """A height for (angle, radius): sines of whole cycles round the ring (so it closes), rising from
    below the ground at the inner edge to full height a quarter of the way out."""
    rng = random.Random(seed)
    terms = [(cycles, rng.uniform(0, 2 * math.pi), rng.uniform(0.4, 1.0) / cycles ** roughness)
             for cycles in waves]
    total = sum(a for _, _, a in terms)

    def height(angle, radius):
        across = (radius - INNER) / (OUTER - INNER)
        rise = min(1.0, across * 4.0, (EDGE - radius) / (EDGE - OUTER))
        rise = rise * rise * (3 - 2 * rise)
        wave = sum(a * math.sin(c * angle + p + radius * 0.004 * c) for c, p, a in terms) / total
        return -2.0 + rise * (2.0 + peak * (0.55 + 0.45 * wave))
    return height


def ring(height):
    s = kit.Shape()
    grid = []
    for radius in RINGS:
        row = []
        for k in range(SEGMENTS):
            angle = 2 * math.pi * k / SEGMENTS
            p = (radius * math.sin(angle), height(angle, radius), radius * math.cos(angle))
            row.append(s.vertex(p, {}))
        grid.append(row)
    for r in range(len(RINGS) - 1):
        for k in range(SEGMENTS):
            k2 = (k + 1) % SEGMENTS
            # Seen from above (the ring's top faces up): inner k, outer k, outer k2, inner k2.
            s.face((grid[r][k], grid[r + 1][k], grid[r + 1][k2], grid[r][k2]), "ground")
    return s


def main():
    out = sys.argv[sys.argv.index("--") + 1]
    kit.clear_scene()
    parts = {"Hills": ring(relief(3, 22.0, [2, 3, 5, 7, 11, 17], 0.6)),
             "Dunes": ring(relief(8, 18.0, [4, 6, 9, 13, 19, 27], 0.35))}
    for name, shape in parts.items():
        kit.make_rigid_object(name, shape, SLOTS, smooth=True)
        print(f"terrain: {name} {shape.triangles()} triangles")
    kit.export_glb(out)


main()
