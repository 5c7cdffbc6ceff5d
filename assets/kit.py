# Geometry kit for the asset scripts: shapes built in the game's own axes (x right, y up, z forward,
# metres, feet at the origin), each vertex with its bone weights and each face with its material slot,
# turned into Blender objects and exported as glTF binaries. Run inside Blender's Python.

import math
import os

import bpy


def game_to_blender(p):
    """The game's axes to Blender's (z up, the model facing -Y); the glTF exporter then turns Blender's
    axes into glTF's, and the engine mirrors X when it loads them."""
    x, y, z = p
    return (-x, -z, y)


class Shape:
    """Vertices with weights ({bone: weight}) and faces with a material slot name. A face's corners run so
    that Cross(b - a, c - a) points out of the surface in the game's (left-handed) axes."""

    def __init__(self):
        self.points = []
        self.weights = []
        self.faces = []  # (indices, slot)

    def vertex(self, p, weights):
        self.points.append(tuple(p))
        self.weights.append(dict(weights))
        return len(self.points) - 1

    def face(self, indices, slot):
        self.faces.append((tuple(indices), slot))

    def add(self, other):
        base = len(self.points)
        self.points += other.points
        self.weights += other.weights
        self.faces += [(tuple(i + base for i in f), s) for f, s in other.faces]
        return self

    def triangles(self):
        return sum(len(f) - 2 for f, _ in self.faces)


def ring_point(center, rx, rz, angle, squareness=2.0):
    """A point on a superellipse round `center` in the horizontal plane; angle 0 faces +Z (the front)."""
    c, s = math.cos(angle), math.sin(angle)
    e = 2.0 / squareness
    x = rx * math.copysign(abs(s) ** e, s)
    z = rz * math.copysign(abs(c) ** e, c)
    return (center[0] + x, center[1], center[2] + z)


def loft(rings, segments, slot, skin, cap_bottom=False, cap_top=False, squareness=2.0, keep=None):
    """A tube through horizontal rings (center, rx, rz), bottom to top; `skin(p)` gives each vertex's
    weights; `keep(angle, y)` may leave quads out (an open front)."""
    shape = Shape()
    grid = []
    for center, rx, rz in rings:
        row = []
        for k in range(segments):
            p = ring_point(center, rx, rz, 2 * math.pi * k / segments, squareness)
            row.append(shape.vertex(p, skin(p)))
        grid.append(row)
    for r in range(len(rings) - 1):
        for k in range(segments):
            k2 = (k + 1) % segments
            if keep is not None:
                mid_angle = 2 * math.pi * (k + 0.5) / segments
                mid_y = (rings[r][0][1] + rings[r + 1][0][1]) / 2
                if not keep(mid_angle, mid_y):
                    continue
            shape.face((grid[r][k], grid[r][k2], grid[r + 1][k2], grid[r + 1][k]), slot)
    if cap_bottom:
        shape.face(tuple(reversed(grid[0])), slot)
    if cap_top:
        shape.face(tuple(grid[-1]), slot)
    return shape


def ellipsoid(center, radii, slot, skin, segments=10, stacks=7, keep=None):
    """A closed ellipsoid; `keep(p)` keeps only the faces it accepts at every corner (a cut shell)."""
    shape = Shape()
    cx, cy, cz = center
    rx, ry, rz = radii
    top = shape.vertex((cx, cy + ry, cz), skin((cx, cy + ry, cz)))
    rows = []
    for i in range(1, stacks):
        phi = math.pi * i / stacks
        row = []
        for k in range(segments):
            theta = 2 * math.pi * k / segments
            p = (cx + rx * math.sin(phi) * math.sin(theta), cy + ry * math.cos(phi),
                 cz + rz * math.sin(phi) * math.cos(theta))
            row.append(shape.vertex(p, skin(p)))
        rows.append(row)
    bottom = shape.vertex((cx, cy - ry, cz), skin((cx, cy - ry, cz)))

    def wanted(indices):
        return keep is None or all(keep(shape.points[i]) for i in indices)

    add_face = shape.face

    def face(indices, slot):  # the rows run top down: turned round to face outwards
        add_face(tuple(reversed(indices)), slot)

    for k in range(segments):
        k2 = (k + 1) % segments
        f = (top, rows[0][k2], rows[0][k])
        if wanted(f):
            face(f, slot)
    for i in range(len(rows) - 1):
        for k in range(segments):
            k2 = (k + 1) % segments
            f = (rows[i][k], rows[i][k2], rows[i + 1][k2], rows[i + 1][k])
            if wanted(f):
                face(f, slot)
    for k in range(segments):
        k2 = (k + 1) % segments
        f = (bottom, rows[-1][k], rows[-1][k2])
        if wanted(f):
            face(f, slot)
    return shape


def box(center, size, slot, skin, tilt_z=0.0, tilt_x=0.0):
    """A box, turned by `tilt_z` degrees about the forward axis and `tilt_x` about the right one."""
    shape = Shape()
    cx, cy, cz = center
    hx, hy, hz = (s / 2 for s in size)
    cz_, sz_ = math.cos(math.radians(tilt_z)), math.sin(math.radians(tilt_z))
    cx_, sx_ = math.cos(math.radians(tilt_x)), math.sin(math.radians(tilt_x))
    corners = []
    for dx, dy, dz in [(-1, -1, -1), (1, -1, -1), (1, 1, -1), (-1, 1, -1),
                       (-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)]:
        x, y, z = dx * hx, dy * hy, dz * hz
        x, y = x * cz_ - y * sz_, x * sz_ + y * cz_
        y, z = y * cx_ - z * sx_, y * sx_ + z * cx_
        p = (cx + x, cy + y, cz + z)
        corners.append(shape.vertex(p, skin(p)))
    for f in [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (2, 3, 7, 6), (1, 2, 6, 5), (0, 4, 7, 3)]:
        shape.face(tuple(corners[i] for i in f), slot)
    return shape


def clear_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def make_armature(name, bones):
    """bones: [(name, parent, head, tail)] in the game's axes. Returns the armature object."""
    data = bpy.data.armatures.new(name)
    rig = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    made = {}
    for bone_name, parent, head, tail in bones:
        bone = data.edit_bones.new(bone_name)
        bone.head = game_to_blender(head)
        bone.tail = game_to_blender(tail)
        bone.roll = 0.0
        bone.use_deform = True
        if parent:
            bone.parent = made[parent]
            bone.use_connect = False
        made[bone_name] = bone
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


def make_material(slot, color):
    material = bpy.data.materials.get(slot)
    if material is None:
        material = bpy.data.materials.new(slot)
        material.use_nodes = True
        principled = material.node_tree.nodes.get("Principled BSDF")
        principled.inputs["Base Color"].default_value = (*color, 1.0)
        principled.inputs["Roughness"].default_value = 0.8
        principled.inputs["Specular"].default_value = 0.2
    return material


def faced(shape, points, slot, outward):
    """Adds the flat polygon `points` to `shape`, its corners turned so that it faces `outward`."""
    a, b, c = points[0], points[1], points[2]
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    normal = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    if sum(normal[i] * outward[i] for i in range(3)) < 0:
        points = list(reversed(points))
    shape.face(tuple(shape.vertex(p, {}) for p in points), slot)
    return shape


def make_rigid_object(name, shape, slot_colors, smooth=False):
    """A mesh object from `shape` that moves with its object only, its faces shaded flat unless `smooth`."""
    return _make_mesh_object(name, shape, slot_colors, smooth=smooth)


def make_skinned_object(name, shape, rig, slot_colors):
    """A mesh object from `shape`, bound to `rig` by its weights."""
    obj = _make_mesh_object(name, shape, slot_colors, smooth=True)
    groups = {}
    for v, weights in enumerate(shape.weights):
        total = sum(weights.values())
        for bone, w in weights.items():
            if w <= 0:
                continue
            if bone not in groups:
                groups[bone] = obj.vertex_groups.new(name=bone)
            groups[bone].add([v], w / total, "REPLACE")
    obj.parent = rig
    modifier = obj.modifiers.new("Skeleton", "ARMATURE")
    modifier.object = rig
    return obj


def _make_mesh_object(name, shape, slot_colors, smooth):
    mesh = bpy.data.meshes.new(name)
    # The turn to Blender's axes mirrors, so each face's corners are reversed to keep it facing out.
    mesh.from_pydata([game_to_blender(p) for p in shape.points], [], [tuple(reversed(f)) for f, _ in shape.faces])
    slots = []
    for _, slot in shape.faces:
        if slot not in slots:
            slots.append(slot)
    for slot in slots:
        mesh.materials.append(make_material(slot, slot_colors[slot]))
    for polygon, (_, slot) in zip(mesh.polygons, shape.faces):
        polygon.material_index = slots.index(slot)
        polygon.use_smooth = smooth
    mesh.update()
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    return obj


def export_glb(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_skins=True, export_animations=False,
                              export_morph=False, export_apply=False, export_yup=True, export_texcoords=True,
                              export_normals=True, export_materials="EXPORT", export_colors=False,
                              export_extras=False)
