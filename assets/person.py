# The game's people: one skeleton (the humanoid rig the animations and the ragdoll move), the bodies
# (man, woman, heavy, slim; a child is the slim body made small), a head with its face, hair styles,
# and the outfits' parts, each a skinned mesh of its own in content/models/person.glb. A person wears
# one body, the head, one hair style and the parts of its outfit (content/outfits/). Every face's
# material is a colour slot ("top", "legs", "hat", ...) that an outfit colours.
#
#   blender -b --factory-startup --python assets/person.py -- content/models/person.glb

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402

# Default colours of the slots (an outfit or a level recolours them).
SLOTS = {
    "skin": (0.87, 0.69, 0.56), "head": (0.87, 0.69, 0.56), "lips": (0.62, 0.34, 0.32),
    "eye": (0.94, 0.94, 0.92), "pupil": (0.08, 0.06, 0.05), "hair": (0.22, 0.15, 0.1),
    "top": (0.24, 0.38, 0.62), "sleeves": (0.24, 0.38, 0.62), "legs": (0.2, 0.2, 0.24),
    "shoes": (0.09, 0.08, 0.08), "jacket": (0.16, 0.17, 0.2), "tie": (0.55, 0.1, 0.12),
    "hat": (0.1, 0.14, 0.3), "peak": (0.05, 0.05, 0.06), "trim": (0.85, 0.7, 0.25),
    "vest": (0.95, 0.75, 0.1), "stripe": (0.85, 0.87, 0.85), "explosive": (0.62, 0.16, 0.1),
    "wire": (0.15, 0.15, 0.15), "dress": (0.62, 0.2, 0.32), "coat": (0.32, 0.27, 0.2),
    "belt": (0.08, 0.07, 0.06), "sash": (0.72, 0.1, 0.1), "glasses": (0.03, 0.03, 0.04),
    "plume": (0.95, 0.95, 0.95),
}

# The rig: (bone, parent, head, tail) in the game's axes. The limbs' joints are the humanoid's visible
# limbs (LeftArm, not its shoulder pivot ArmL), which both the animations and the ragdoll's bodies move.
BONES = [
    ("Hips", None, (0, 0.95, 0), (0, 1.05, 0)),
    ("Spine", "Hips", (0, 1.05, 0), (0, 1.41, 0)),
    ("Chest", "Spine", (0, 1.41, 0), (0, 1.55, 0)),
    ("Head", "Spine", (0, 1.65, 0), (0, 1.8, 0)),
    ("LeftArm", "Spine", (-0.22, 1.55, 0), (-0.24, 0.95, 0)),
    ("RightArm", "Spine", (0.22, 1.55, 0), (0.24, 0.95, 0)),
    ("LeftLeg", "Hips", (-0.1, 0.95, 0), (-0.1, 0.05, 0)),
    ("RightLeg", "Hips", (0.1, 0.95, 0), (0.1, 0.05, 0)),
]


def blend(t, a, b):
    """Weights moving from bone a to bone b as t goes from 0 to 1."""
    t = min(1.0, max(0.0, t))
    return {a: 1.0 - t, b: t} if a != b else {a: 1.0}


def torso_skin(p):
    y = p[1]
    if y < 1.0:
        return {"Hips": 1.0}
    if y < 1.12:
        return blend((y - 1.0) / 0.12, "Hips", "Spine")
    if y < 1.32:
        return {"Spine": 1.0}
    if y < 1.58:
        return blend((y - 1.32) / 0.14, "Spine", "Chest")
    return blend((y - 1.58) / 0.06, "Chest", "Head")


LIMB = {"L": "Left", "R": "Right"}


def arm_skin(side):
    return lambda p: blend((1.53 - p[1]) / 0.06, "Chest", LIMB[side] + "Arm")


def leg_skin(side):
    return lambda p: blend((0.98 - p[1]) / 0.12, "Hips", LIMB[side] + "Leg")


def skirt_skin(p):
    """Cloth below the waist: the hips carry it, the nearer leg pulls its hem."""
    y = p[1]
    side = "L" if p[0] < 0 else "R"
    pull = min(0.6, max(0.0, (0.95 - y) / 0.5)) * min(1.0, abs(p[0]) / 0.08)
    return {"Hips": 1.0 - pull, LIMB[side] + "Leg": pull}


def head_skin(p):
    return {"Head": 1.0} if p[1] > 1.57 else blend((p[1] - 1.5) / 0.07, "Chest", "Head")


def bone_skin(bone):
    return lambda p: {bone: 1.0}


# Bodies: the torso's rings (height, half width, half depth) and the limbs' thickness.
BODIES = {
    "man": {"torso": [(0.86, 0.15, 0.1), (0.98, 0.165, 0.11), (1.1, 0.155, 0.105), (1.24, 0.17, 0.11),
                      (1.38, 0.19, 0.12), (1.48, 0.19, 0.11), (1.54, 0.15, 0.09), (1.57, 0.06, 0.055)],
            "arm": 1.0, "leg": 1.0, "chest": 0.0},
    "woman": {"torso": [(0.86, 0.16, 0.1), (0.97, 0.18, 0.115), (1.1, 0.135, 0.095), (1.24, 0.145, 0.1),
                        (1.36, 0.16, 0.115), (1.47, 0.165, 0.1), (1.53, 0.13, 0.085), (1.57, 0.055, 0.05)],
              "arm": 0.85, "leg": 0.95, "chest": 0.0},
    "heavy": {"torso": [(0.86, 0.17, 0.12), (0.98, 0.2, 0.15), (1.1, 0.215, 0.17), (1.24, 0.215, 0.165),
                        (1.38, 0.205, 0.14), (1.48, 0.195, 0.12), (1.54, 0.155, 0.095), (1.57, 0.065, 0.06)],
              "arm": 1.2, "leg": 1.2, "chest": 0.0},
    "slim": {"torso": [(0.86, 0.135, 0.09), (0.98, 0.145, 0.095), (1.1, 0.13, 0.09), (1.24, 0.145, 0.095),
                       (1.38, 0.165, 0.105), (1.48, 0.17, 0.1), (1.54, 0.135, 0.08), (1.57, 0.05, 0.05)],
             "arm": 0.85, "leg": 0.88, "chest": 0.0},
}


def torso_rings(rings, grow=0.0, top=None, bottom=None):
    out = []
    for y, rx, rz in rings:
        if (top is not None and y > top) or (bottom is not None and y < bottom):
            continue
        out.append(((0, y, 0.0), rx + grow, rz + grow))
    return out


def arm(side, thick, sleeve_slot="sleeves"):
    x = -1 if side == "L" else 1
    skin = arm_skin(side)
    shape = kit.Shape()
    rings = [((x * 0.215, 1.53, 0), 0.055 * thick, 0.055 * thick), ((x * 0.225, 1.4, 0), 0.05 * thick, 0.05 * thick),
             ((x * 0.235, 1.25, 0), 0.043 * thick, 0.045 * thick), ((x * 0.24, 1.1, 0), 0.038 * thick, 0.04 * thick),
             ((x * 0.242, 1.0, 0), 0.032 * thick, 0.034 * thick)]
    shape.add(kit.loft(rings, 8, sleeve_slot, skin, cap_top=True))
    shape.add(kit.ellipsoid((x * 0.2, 1.49, 0), (0.045 * thick, 0.042, 0.045 * thick), sleeve_slot, skin, 8, 5))
    # The hand: a flat palm and a thumb turned forward.
    shape.add(kit.loft([((x * 0.244, 1.0, 0.005), 0.028, 0.035), ((x * 0.246, 0.94, 0.01), 0.022, 0.045),
                        ((x * 0.246, 0.87, 0.01), 0.016, 0.036)], 8, "skin", bone_skin(LIMB[side] + "Arm"),
                       cap_bottom=True))
    shape.add(kit.ellipsoid((x * 0.238, 0.965, 0.045), (0.013, 0.03, 0.013), "skin", bone_skin(LIMB[side] + "Arm"), 6, 4))
    return shape


def leg(side, thick, trouser_slot="legs"):
    x = -1 if side == "L" else 1
    skin = leg_skin(side)
    shape = kit.Shape()
    rings = [((x * 0.095, 1.0, 0), 0.085 * thick, 0.09 * thick), ((x * 0.1, 0.8, 0), 0.075 * thick, 0.08 * thick),
             ((x * 0.1, 0.6, 0), 0.06 * thick, 0.065 * thick), ((x * 0.1, 0.48, 0.005), 0.055 * thick, 0.058 * thick),
             ((x * 0.1, 0.3, -0.005), 0.052 * thick, 0.058 * thick), ((x * 0.1, 0.1, 0), 0.043 * thick, 0.045 * thick)]
    shape.add(kit.loft(rings, 8, trouser_slot, skin))
    # The shoe: a heel, a sole and a rounded toe.
    foot = bone_skin(LIMB[side] + "Leg")
    shape.add(kit.loft([((x * 0.1, 0.0, 0.035), 0.05, 0.12), ((x * 0.1, 0.05, 0.03), 0.052, 0.12),
                        ((x * 0.1, 0.09, 0.0), 0.045, 0.07), ((x * 0.1, 0.12, -0.005), 0.044, 0.05)],
                       8, "shoes", foot, cap_bottom=True, cap_top=True, squareness=2.6))
    return shape


def body(kind):
    proportions = BODIES[kind]
    shape = kit.Shape()
    shape.add(kit.loft(torso_rings(proportions["torso"]), 12, "top", torso_skin, cap_bottom=True, squareness=2.4))
    if proportions["chest"] > 0:
        for x in (-0.055, 0.055):
            shape.add(kit.ellipsoid((x, 1.35, 0.07), (0.06, 0.06, proportions["chest"] + 0.012), "top", torso_skin, 8, 5))
    shape.add(kit.loft([((0, 1.53, 0.0), 0.05, 0.05), ((0, 1.64, 0.0), 0.045, 0.045)], 8, "skin", head_skin))
    for side in "LR":
        shape.add(arm(side, proportions["arm"]))
        shape.add(leg(side, proportions["leg"]))
    return shape


def head():
    shape = kit.Shape()
    skin = bone_skin("Head")
    shape.add(kit.ellipsoid((0, 1.67, 0.005), (0.092, 0.118, 0.108), "head", skin, 14, 10))
    shape.add(kit.ellipsoid((0, 1.605, 0.03), (0.062, 0.04, 0.06), "head", skin, 10, 5))  # jaw and chin
    for x in (-1, 1):
        shape.add(kit.ellipsoid((x * 0.092, 1.67, -0.0), (0.012, 0.026, 0.018), "head", skin, 6, 4))  # ears
        shape.add(kit.ellipsoid((x * 0.034, 1.683, 0.094), (0.018, 0.011, 0.009), "eye", skin, 6, 4))
        shape.add(kit.ellipsoid((x * 0.034, 1.683, 0.102), (0.008, 0.008, 0.004), "pupil", skin, 6, 3))
        shape.add(kit.box((x * 0.036, 1.707, 0.1), (0.034, 0.008, 0.012), "hair", skin, tilt_z=-x * 8))
    shape.add(kit.loft([((0, 1.645, 0.104), 0.016, 0.014), ((0, 1.69, 0.1), 0.008, 0.008)], 6, "head", skin,
                       cap_bottom=True))  # nose
    shape.add(kit.box((0, 1.617, 0.092), (0.038, 0.009, 0.014), "lips", skin))
    return shape


def hair(style):
    skin = bone_skin("Head")
    shape = kit.Shape()
    if style == "bald":
        return shape

    def hairline(p):
        # High over the forehead, over the tops of the ears, down to the nape.
        front = max(0.0, p[2] / 0.118)
        back = max(0.0, -p[2] / 0.118)
        return p[1] > 1.655 + 0.085 * front ** 1.5 - 0.05 * back

    cap = kit.ellipsoid((0, 1.685, -0.002), (0.1, 0.112, 0.118), "hair", skin, 12, 8, keep=hairline)
    shape.add(cap)
    if style == "long":
        shape.add(kit.loft([((0, 1.44, -0.06), 0.11, 0.04), ((0, 1.56, -0.075), 0.105, 0.05),
                            ((0, 1.7, -0.05), 0.1, 0.07)], 10, "hair", head_skin, cap_bottom=True))
    elif style == "bun":
        shape.add(kit.ellipsoid((0, 1.74, -0.11), (0.045, 0.045, 0.04), "hair", skin, 8, 5))
    return shape


def front_z(rings, y, x):
    """Where the front of a torso of `rings` (height, half width, half depth) is at height y, x across."""
    for (y0, rx0, rz0), (y1, rx1, rz1) in zip(rings, rings[1:]):
        if y0 <= y <= y1:
            t = (y - y0) / (y1 - y0)
            rx, rz = rx0 + (rx1 - rx0) * t, rz0 + (rz1 - rz0) * t
            u = min(1.0, abs(x) / rx)
            return rz * (1 - u ** 2.4) ** (1 / 2.4)
    raise ValueError(f"no ring at {y}")


def front_strip(rings, rows, lift, slot, skin):
    """A strip lying on the front of the torso: rows of (height, half width), bottom up, `lift` proud."""
    shape = kit.Shape()
    grid = []
    for y, half in rows:
        row = []
        for x in (-half, -half / 2, 0.0, half / 2, half):
            p = (x, y, front_z(rings, y, x) + lift)
            row.append(shape.vertex(p, skin(p)))
        grid.append(row)
    for r in range(len(rows) - 1):
        for k in range(4):
            shape.face((grid[r][k], grid[r][k + 1], grid[r + 1][k + 1], grid[r + 1][k]), slot)
    return shape


def jacket_rings(kind, bottom):
    rings = [(y, rx + 0.012, rz + 0.012) for y, rx, rz in BODIES[kind]["torso"] if y <= 1.55]
    return [(bottom, rings[0][1] + 0.01, rings[0][2] + 0.01)] + rings


def jacket(kind, bottom=0.84, slot="jacket", collar=True):
    rings = jacket_rings(kind, bottom)
    shape = kit.loft([((0, y, 0.0), rx, rz) for y, rx, rz in rings], 12, slot, torso_skin, squareness=2.4)
    if collar:
        shape.add(kit.loft([((0, 1.52, -0.01), 0.075, 0.07), ((0, 1.58, -0.015), 0.07, 0.065)], 10, slot,
                           torso_skin))
    return shape


def shirt_front(kind="man"):
    """The shirt seen in the jacket's V, with the lapels' edges."""
    rings = jacket_rings(kind, 0.84)
    shape = front_strip(rings, [(1.22, 0.004), (1.32, 0.025), (1.42, 0.045), (1.53, 0.065)], 0.008, "top",
                        torso_skin)
    return shape


def skirt(top_y, bottom_y, top_r, bottom_r, slot, open_front=False):
    keep = (lambda a, y: abs(math.atan2(math.sin(a), math.cos(a))) > 0.25 or y > 0.9) if open_front else None
    rings = []
    n = 4
    for i in range(n + 1):
        t = i / n
        y = bottom_y + (top_y - bottom_y) * t
        rx = bottom_r[0] + (top_r[0] - bottom_r[0]) * t
        rz = bottom_r[1] + (top_r[1] - bottom_r[1]) * t
        rings.append(((0, y, -0.005), rx, rz))
    return kit.loft(rings, 14, slot, skirt_skin, squareness=2.2, keep=keep)


def peaked_cap(crown_r, top_r, height, slot="hat", badge=True):
    skin = bone_skin("Head")
    shape = kit.loft([((0, 1.745, -0.005), crown_r, crown_r + 0.008), ((0, 1.745 + height * 0.5, -0.005),
                      crown_r + 0.005, crown_r + 0.013), ((0, 1.745 + height, -0.01), top_r, top_r + 0.01)],
                     12, slot, skin, cap_top=True)
    shape.add(kit.loft([((0, 1.735, -0.005), crown_r + 0.004, crown_r + 0.012), ((0, 1.765, -0.005),
                        crown_r + 0.006, crown_r + 0.014)], 12, "peak", skin))  # the band
    shape.add(kit.box((0, 1.742, 0.12), (0.15, 0.012, 0.075), "peak", skin, tilt_x=-14))  # the peak
    if badge:
        shape.add(kit.box((0, 1.78, crown_r + 0.016), (0.03, 0.03, 0.008), "trim", skin))
    return shape


def hard_hat():
    skin = bone_skin("Head")
    dome = kit.ellipsoid((0, 1.72, 0.0), (0.115, 0.1, 0.13), "hat", skin, 12, 8, keep=lambda p: p[1] > 1.715)
    dome.add(kit.loft([((0, 1.715, 0.01), 0.135, 0.16), ((0, 1.73, 0.005), 0.12, 0.14)], 12, "hat", skin,
                      cap_bottom=True))
    dome.add(kit.box((0, 1.815, 0.0), (0.03, 0.02, 0.24), "hat", skin))  # the ridge
    return dome


def shako():
    skin = bone_skin("Head")
    shape = kit.loft([((0, 1.74, -0.005), 0.1, 0.11), ((0, 1.93, -0.005), 0.11, 0.12)], 12, "hat", skin,
                     cap_top=True)
    shape.add(kit.box((0, 1.742, 0.12), (0.15, 0.012, 0.075), "peak", skin, tilt_x=-14))
    shape.add(kit.ellipsoid((0, 1.98, 0.08), (0.03, 0.07, 0.03), "plume", skin, 6, 5))
    shape.add(kit.box((0, 1.83, 0.125), (0.05, 0.06, 0.01), "trim", skin))
    return shape


def band_across(center_z, y_from, y_to, slot, width=0.045, depth=0.012, side=1):
    """A strap across the chest, front and back, from one shoulder to the other hip."""
    shape = kit.Shape()
    length = math.hypot(0.32, y_from - y_to)
    angle = math.degrees(math.atan2(y_from - y_to, 0.32)) * side
    for z in (center_z, -center_z):
        shape.add(kit.box((0, (y_from + y_to) / 2, z), (length, width, depth), slot, torso_skin, tilt_z=angle))
    return shape


def police_parts():
    shape = peaked_cap(0.1, 0.118, 0.06)
    shape.add(kit.loft([((0, 0.97, 0), 0.178, 0.122), ((0, 1.02, 0), 0.178, 0.122)], 12, "belt", torso_skin,
                       squareness=2.4))
    shape.add(kit.box((-0.085, 1.4, 0.128), (0.035, 0.04, 0.008), "trim", torso_skin))  # the badge
    for x in (-1, 1):  # shoulder tabs
        shape.add(kit.box((x * 0.15, 1.535, 0), (0.09, 0.012, 0.05), "peak", torso_skin, tilt_z=-x * 12))
    return shape


def explosive_vest():
    shape = jacket("man", bottom=0.98, slot="vest", collar=False)
    for k in range(10):
        a = 2 * math.pi * k / 10
        p = kit.ring_point((0, 1.1, 0), 0.185, 0.135, a, 2.4)
        shape.add(kit.loft([((p[0], 1.02, p[2]), 0.022, 0.022), ((p[0], 1.2, p[2]), 0.022, 0.022)], 6,
                           "explosive", torso_skin, cap_top=True))
    shape.add(kit.box((0.05, 1.32, 0.14), (0.09, 0.07, 0.03), "wire", torso_skin))  # the detonator
    shape.add(band_across(0.138, 1.3, 1.15, "wire", width=0.012, depth=0.006))
    return shape


def hivis_vest():
    shape = jacket("man", bottom=0.92, slot="vest", collar=False)
    for y in (1.08, 1.3):
        shape.add(kit.loft([((0, y, 0), 0.188, 0.128), ((0, y + 0.035, 0), 0.19, 0.128)], 12, "stripe",
                           torso_skin, squareness=2.4))
    return shape


def tie(kind="man"):
    rings = jacket_rings(kind, 0.84)
    return front_strip(rings, [(1.21, 0.001), (1.25, 0.024), (1.47, 0.011), (1.49, 0.016), (1.53, 0.014)], 0.013,
                       "tie", torso_skin)


def epaulettes():
    shape = kit.Shape()
    for x in (-1, 1):
        shape.add(kit.box((x * 0.19, 1.54, 0), (0.1, 0.02, 0.075), "trim", torso_skin, tilt_z=-x * 14))
    return shape


def medals(kind):
    rings = jacket_rings(kind, 0.84)
    shape = kit.Shape()
    for i, x in enumerate((-0.12, -0.09, -0.06)):
        z = front_z(rings, 1.4, x) + 0.004
        shape.add(kit.box((x, 1.4, z), (0.022, 0.03, 0.008), "trim" if i != 1 else "sash", torso_skin))
    return shape


def sunglasses():
    skin = bone_skin("Head")
    shape = kit.box((0, 1.688, 0.104), (0.11, 0.026, 0.012), "glasses", skin)
    shape.add(kit.box((-0.092, 1.69, 0.06), (0.006, 0.008, 0.08), "glasses", skin))  # the earpiece side
    return shape


def parts():
    """Every part by name: the models levels and outfits pick from."""
    made = {}
    for kind in BODIES:
        made["body_" + kind] = body(kind)
    made["head"] = head()
    for style in ("short", "long", "bun"):
        made["hair_" + style] = hair(style)
    made["jacket"] = jacket("man").add(shirt_front())
    made["jacket_heavy"] = jacket("heavy").add(shirt_front("heavy"))
    made["tie"] = tie()
    made["tie_heavy"] = tie("heavy")
    made["police"] = police_parts()
    made["explosive_vest"] = explosive_vest()
    made["dress"] = skirt(1.02, 0.5, (0.15, 0.11), (0.24, 0.2), "dress")
    made["hard_hat"] = hard_hat()
    made["hivis_vest"] = hivis_vest()
    made["long_coat"] = jacket("man").add(skirt(0.86, 0.42, (0.175, 0.125), (0.23, 0.18), "jacket", open_front=True))
    heavy_front = front_z(jacket_rings("heavy", 0.84), 1.26, 0.0)
    made["general"] = peaked_cap(0.105, 0.135, 0.075).add(epaulettes()).add(medals("heavy")).add(
        band_across(heavy_front + 0.006, 1.52, 1.0, "sash", width=0.06))
    made["band"] = shako().add(epaulettes()).add(band_across(0.131, 1.52, 1.0, "plume", width=0.035)).add(
        band_across(0.132, 1.52, 1.0, "plume", width=0.035, side=-1))
    made["sunglasses"] = sunglasses()
    return made


def main():
    out = sys.argv[sys.argv.index("--") + 1]
    kit.clear_scene()
    rig = kit.make_armature("Skeleton", BONES)
    for name, shape in parts().items():
        print(f"person: {name}: {shape.triangles()} triangles")
        kit.make_skinned_object(name, shape, rig, SLOTS)
    kit.export_glb(out)


main()
