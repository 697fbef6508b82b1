#!/usr/bin/env python3
"""The vehicle model maker: builds each vehicle's model from its short
description in tools/models/<model>.json and writes assets/models/<model>.glb,
the glTF 2.0 binary file the game draws the vehicle from.

A description gives the vehicle's side outlines (its "shells"), a few boxes and
the standard parts (lamps, bumpers, mirrors, a spare wheel, a tank...), every
place as a fraction of the vehicle's size: z from its rear face (0) to its
front face (1), y from the ground (0) to its roof (1), x from its middle (0) to
its side (0.5). The sizes themselves, and where the wheels stand, come from the
catalogue entry the description names, so a model always fits the vehicle it is
drawn for. docs/models.md states what a model must hold.

    model_maker.py [--catalogue FILE] [--descriptions DIR] [--out DIR] [MODEL...]
    model_maker.py --check      fails when a committed model differs from what
                                its description makes now

Only Python's standard library is used; the output is the same on every run.
"""
import argparse
import json
import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The look of each material: base colour, roughness (below 1 the sun leaves a
# highlight), emission.
# Only the names "paint", "head light" and "rear light" mean something to the
# game; the others are drawn in their own colour.
MATERIALS = {
    "paint": ([0.85, 0.1, 0.1], 0.5, None),
    "glass": ([0.09, 0.12, 0.17], 0.2, None),
    "chrome": ([0.72, 0.73, 0.75], 0.3, None),
    "head light": ([0.86, 0.86, 0.8], 0.3, None),
    "rear light": ([0.8, 0.05, 0.05], 1.0, None),
    "trim": ([0.14, 0.14, 0.15], 1.0, None),
    "tyre": ([0.07, 0.07, 0.075], 1.0, None),
    "plate": ([0.92, 0.92, 0.85], 1.0, None),
    "indicator": ([0.95, 0.55, 0.08], 1.0, None),
    "sign": ([1.0, 0.62, 0.1], 1.0, [0.9, 0.5, 0.05]),
    "canvas": ([0.32, 0.33, 0.26], 1.0, None),
    "steel": ([0.42, 0.43, 0.45], 1.0, None),
    "wood": ([0.45, 0.3, 0.16], 1.0, None),
    "cargo": ([0.86, 0.62, 0.16], 1.0, None),
    "sand": ([0.72, 0.6, 0.4], 1.0, None),
    "stop": ([0.8, 0.08, 0.08], 1.0, None),
    "white": ([0.9, 0.9, 0.88], 1.0, None),
}

# Positions are stored in millimetres as 16-bit integers (a node scale of
# 1/1000 turns them back into metres): a third the size of floats, and any
# vehicle up to 32 m long fits.
MM = 1000.0


# ---------------------------------------------------------------- geometry

def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def area2d(poly):
    return 0.5 * sum(poly[i][0] * poly[(i + 1) % len(poly)][1] -
                     poly[(i + 1) % len(poly)][0] * poly[i][1] for i in range(len(poly)))


def ear_clip(poly):
    """Triangles (index triples) of a simple 2D polygon, either winding."""
    n = len(poly)
    if n < 3:
        return []
    ccw = area2d(poly) > 0
    idx = list(range(n))
    tris = []

    def convex(a, b, c):
        cr = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        return cr > 1e-12 if ccw else cr < -1e-12

    def inside(p, a, b, c):
        def s(p1, p2, p3):
            return (p1[0] - p3[0]) * (p2[1] - p3[1]) - (p2[0] - p3[0]) * (p1[1] - p3[1])
        d1, d2, d3 = s(p, a, b), s(p, b, c), s(p, c, a)
        neg = d1 < -1e-12 or d2 < -1e-12 or d3 < -1e-12
        pos = d1 > 1e-12 or d2 > 1e-12 or d3 > 1e-12
        return not (neg and pos)

    guard = 0
    while len(idx) > 3 and guard < 10000:
        guard += 1
        for k in range(len(idx)):
            i0, i1, i2 = idx[k - 1], idx[k], idx[(k + 1) % len(idx)]
            a, b, c = poly[i0], poly[i1], poly[i2]
            if not convex(a, b, c):
                continue
            if any(inside(poly[j], a, b, c) for j in idx if j not in (i0, i1, i2)
                   and poly[j] not in (a, b, c)):
                continue
            tris.append((i0, i1, i2))
            idx.pop(k)
            break
        else:
            break  # degenerate rest: left out
    if len(idx) == 3:
        tris.append(tuple(idx))
    return tris


class Mesh:
    """Triangles grouped by material; positions shared within a material and
    rounded to whole millimetres. Every triangle is wound counter-clockwise
    seen from the side it faces, as glTF wants: the game works out flat
    normals from the winding."""

    def __init__(self):
        self.parts = {}

    def _part(self, material):
        if material not in MATERIALS:
            raise ValueError(f"unknown material {material!r}")
        return self.parts.setdefault(material, {"points": [], "index": {}, "tris": []})

    def _point(self, part, p):
        key = tuple(int(round(c * MM)) for c in p)
        at = part["index"].get(key)
        if at is None:
            at = len(part["points"])
            part["index"][key] = at
            part["points"].append(key)
        return at

    def tri(self, material, a, b, c, outward):
        n = cross(sub(b, a), sub(c, a))
        if dot(n, outward) < 0:
            b, c = c, b
        part = self._part(material)
        ids = [self._point(part, p) for p in (a, b, c)]
        if len(set(ids)) == 3:
            part["tris"].append(ids)

    def poly(self, material, pts, outward):
        """A flat polygon facing `outward`, triangulated in its own plane."""
        ax = max(range(3), key=lambda i: abs(outward[i]))
        u, v = [i for i in range(3) if i != ax]
        flat = [(p[u], p[v]) for p in pts]
        for i, j, k in ear_clip(flat):
            self.tri(material, pts[i], pts[j], pts[k], outward)

    def quad(self, material, a, b, c, d, outward):
        self.tri(material, a, b, c, outward)
        self.tri(material, a, c, d, outward)

    def box(self, material, lo, hi, faces="xXyYzZ"):
        """An axis-aligned box; `faces` names the faces drawn (x: -x, X: +x...)."""
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        if "x" in faces:
            self.quad(material, (x0, y0, z0), (x0, y1, z0), (x0, y1, z1), (x0, y0, z1), (-1, 0, 0))
        if "X" in faces:
            self.quad(material, (x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1), (1, 0, 0))
        if "y" in faces:
            self.quad(material, (x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), (0, -1, 0))
        if "Y" in faces:
            self.quad(material, (x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1), (0, 1, 0))
        if "z" in faces:
            self.quad(material, (x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0), (0, 0, -1))
        if "Z" in faces:
            self.quad(material, (x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (0, 0, 1))

    def cylinder(self, material, centre, axis, radius, length, segments, caps=True,
                 hole=0.0, cap_material=None):
        """A prism of `segments` sides round `axis` ("x", "y" or "z"), its flat
        sides `radius` from the axis (a tyre stands on one, on the ground);
        with a `hole` radius the caps are rings (a tyre round its rim)."""
        radius /= math.cos(math.pi / segments)
        hole /= math.cos(math.pi / segments)
        a = "xyz".index(axis)
        u, v = [i for i in range(3) if i != a]
        half = length / 2

        def at(angle, r, end):
            p = list(centre)
            p[a] += end * half
            p[u] += r * math.cos(angle)
            p[v] += r * math.sin(angle)
            return tuple(p)

        step = 2 * math.pi / segments
        for i in range(segments):
            t0, t1 = (i + 0.5) * step - step, (i + 0.5) * step
            out = [0.0, 0.0, 0.0]
            out[u] = math.cos((t0 + t1) / 2)
            out[v] = math.sin((t0 + t1) / 2)
            self.quad(material, at(t0, radius, -1), at(t1, radius, -1), at(t1, radius, 1),
                      at(t0, radius, 1), tuple(out))
            if not caps:
                continue
            for end in (-1, 1):
                normal = [0.0, 0.0, 0.0]
                normal[a] = end
                m = cap_material or material
                if hole > 0:
                    self.quad(m, at(t0, radius, end), at(t1, radius, end), at(t1, hole, end),
                              at(t0, hole, end), tuple(normal))
                else:
                    c = list(centre)
                    c[a] += end * half
                    self.tri(m, tuple(c), at(t0, radius, end), at(t1, radius, end), tuple(normal))


# ---------------------------------------------------------------- the vehicle

class Frame:
    """Turns a description's fractions into metres in glTF's axes: +y up, the
    front towards +z, the vehicle's left side towards +x."""

    def __init__(self, v):
        self.length, self.width, self.height = v["length"], v["width"], v["height"]
        self.wheel_base, self.track, self.radius = v["wheelBase"], v["track"], v["wheelRadius"]

    def z(self, f):
        return (f - 0.5) * self.length

    def y(self, f):
        return f * self.height

    def x(self, f):
        return f * self.width

    def axles(self):
        return (self.wheel_base / 2, -self.wheel_base / 2)


def arch_points(frame, z_axle, sill, front_to_rear=True, segments=7):
    """The wheel arch over one axle as it crosses the sill line: points from
    the front foot, over the wheel, to the rear foot."""
    r = frame.radius
    big = r * 1.18
    dy = sill - r
    if abs(dy) >= big:
        return []
    half = math.sqrt(big * big - dy * dy)
    start = math.atan2(dy, half)  # the front foot's angle
    end = math.pi - start
    pts = []
    for i in range(segments + 1):
        t = start + (end - start) * i / segments
        pts.append((z_axle + big * math.cos(t), r + big * math.sin(t)))
    return pts if front_to_rear else pts[::-1]


class Shell:
    """A side outline pushed out across the vehicle: flat sides (leaning in
    towards the top when its top is narrower) joined by a band of faces round
    the outline."""

    def __init__(self, frame, d):
        self.frame = frame
        self.d = d
        pts = [(frame.z(z), frame.y(y)) for z, y in d["outline"]]
        self.open_bottom = d.get("openBottom", False)
        self.materials = {}  # edge index: material
        for k, m in d.get("edges", {}).items():
            for i in k.split(","):
                self.materials[int(i)] = m
        n = len(pts)
        if d.get("arches", False):
            # The outline runs from the rear foot over the top to the front
            # foot; the sill line back to the rear foot goes round the wheels.
            sill = min(pts[0][1], pts[-1][1])
            bottom = []
            for z_axle in sorted(frame.axles(), reverse=True):
                if pts[0][0] + frame.radius < z_axle < pts[-1][0] - frame.radius:
                    bottom += arch_points(frame, z_axle, sill)
            first_arch = n - 1 + 1
            pts += bottom
            for i in range(first_arch, len(pts) - 1):
                self.materials.setdefault(i, "trim")
            # The edges into and out of each arch stay the shell's.
        self.pts = pts
        self.closing = len(pts) - 1  # the edge from the last point back to the first
        lo = min(p[1] for p in pts)
        hi = max(p[1] for p in pts)
        w0 = frame.x(d.get("width", 1.0)) / 2
        w1 = frame.x(d.get("top", d.get("width", 1.0))) / 2
        self.x_at = lambda y: w0 + (w1 - w0) * ((y - lo) / (hi - lo) if hi > lo else 0)
        self.x_offset = frame.x(d.get("x", 0.0))

    def build(self, mesh):
        material = self.d.get("material", "paint")
        pts = self.pts
        ccw = area2d(pts) > 0  # counter-clockwise in (z, y)
        for side in (1, -1):
            side_pts = [(self.x_offset + side * self.x_at(y), y, z) for z, y in pts]
            # The side's outward normal leans in with the taper.
            lean = (self.x_at(max(p[1] for p in pts)) - self.x_at(min(p[1] for p in pts)))
            span = max(p[1] for p in pts) - min(p[1] for p in pts) or 1
            outward = (side * 1.0, -side * lean / span, 0.0)
            tris = ear_clip(pts)
            for i, j, k in tris:
                mesh.tri(material, side_pts[i], side_pts[j], side_pts[k], outward)
        n = len(pts)
        pillar = self.d.get("pillar", 0.06)
        frame = self.d.get("frame", material)
        for i in range(n):
            if i == self.closing and self.open_bottom:
                continue
            (z0, y0), (z1, y1) = pts[i], pts[(i + 1) % n]
            # Outward in (z, y): the edge turned a quarter away from the inside.
            ez, ey = z1 - z0, y1 - y0
            out = (0.0, -ez, ey) if ccw else (0.0, ez, -ey)
            m = self.materials.get(i, material)
            xa0, xa1 = self.x_at(y0), self.x_at(y1)
            ox = self.x_offset
            corners = lambda s0, s1: ((ox + s0 * xa0, y0, z0), (ox + s1 * xa0, y0, z0),
                                      (ox + s1 * xa1, y1, z1), (ox + s0 * xa1, y1, z1))
            if m == "glass" and pillar > 0:
                # A screen framed by the shell's own pillars at both sides.
                f0 = max(0.0, 1 - pillar * 2 / (xa0 + xa1))
                mesh.quad(frame, *corners(1, f0), out)
                mesh.quad("glass", *corners(f0, -f0), out)
                mesh.quad(frame, *corners(-f0, -1), out)
            else:
                mesh.quad(m, *corners(1, -1), out)

    def side_plane(self, side):
        """A point maker on the outside of one side: (z, y) to a point a few
        millimetres out from the side face (side 1: left, +x)."""
        def at(z, y, out=0.006):
            return (self.x_offset + side * (self.x_at(y) + out), y, z)
        return at

    def front_z(self, y, rear=False):
        """Where the outline is at height y: its front (or rear) face."""
        best = None
        n = len(self.pts)
        for i in range(n):
            (z0, y0), (z1, y1) = self.pts[i], self.pts[(i + 1) % n]
            if (y0 - y) * (y1 - y) <= 0 and y0 != y1:
                z = z0 + (z1 - z0) * (y - y0) / (y1 - y0)
                if best is None or (z < best if rear else z > best):
                    best = z
        return best


def inset_convex(poly, d):
    """A convex polygon moved in by d on every edge."""
    n = len(poly)
    ccw = area2d(poly) > 0
    lines = []
    for i in range(n):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
        ex, ey = x1 - x0, y1 - y0
        length = math.hypot(ex, ey)
        if length < 1e-9:
            continue
        nx, ny = (-ey / length, ex / length) if ccw else (ey / length, -ex / length)
        lines.append(((x0 + nx * d, y0 + ny * d), (ex, ey)))
    out = []
    for i in range(len(lines)):
        (p, r), (q, s) = lines[i - 1], lines[i]
        den = r[0] * s[1] - r[1] * s[0]
        if abs(den) < 1e-12:
            out.append(q)
            continue
        t = ((q[0] - p[0]) * s[1] - (q[1] - p[1]) * s[0]) / den
        out.append((p[0] + r[0] * t, p[1] + r[1] * t))
    return out


def clip(poly, axis, value, keep_above):
    """Sutherland-Hodgman: the part of a polygon on one side of a line."""
    out = []
    n = len(poly)
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        ina = (a[axis] >= value) == keep_above
        inb = (b[axis] >= value) == keep_above
        if ina:
            out.append(a)
        if ina != inb:
            t = (value - a[axis]) / (b[axis] - a[axis])
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def side_windows(shell, spec, frame, mesh):
    """Glass on both sides of a shell: its outline moved in by the frame's
    width, cut between the pillars, and any panes listed by hand."""
    for side in (1, -1):
        if spec.get("side") == "right" and side == 1:
            continue
        if spec.get("side") == "left" and side == -1:
            continue
        at = shell.side_plane(side)
        outward = (side, 0, 0)
        panes = []
        if "inset" in spec:
            lo = frame.y(spec.get("from", 0))
            base = [p for p in shell.pts]
            if lo > 0:
                base = clip(base, 1, lo, True)
            inner = inset_convex(base, spec["inset"])
            cuts = [frame.z(z) for z in spec.get("pillars", [])]
            edges = [-1e9] + cuts + [1e9]
            half = spec.get("pillar", 0.07) / 2
            for k in range(len(edges) - 1):
                piece = inner
                if edges[k] > -1e8:
                    piece = clip(piece, 0, edges[k] + half, True)
                if edges[k + 1] < 1e8:
                    piece = clip(piece, 0, edges[k + 1] - half, False)
                if len(piece) >= 3:
                    panes.append(piece)
        for z0, z1, y0, y1 in spec.get("panes", []):
            panes.append([(frame.z(z0), frame.y(y0)), (frame.z(z1), frame.y(y0)),
                          (frame.z(z1), frame.y(y1)), (frame.z(z0), frame.y(y1))])
        if "band" in spec:
            z0, z1, y0, y1, count, gap = spec["band"]
            a, b = frame.z(z0), frame.z(z1)
            step = (b - a) / count
            for i in range(count):
                panes.append([(a + i * step + gap / 2, frame.y(y0)),
                              (a + (i + 1) * step - gap / 2, frame.y(y0)),
                              (a + (i + 1) * step - gap / 2, frame.y(y1)),
                              (a + i * step + gap / 2, frame.y(y1))])
        material = spec.get("material", "glass")
        for pane in panes:
            pts = [at(z, y) for z, y in pane]
            mesh.poly(material, pts, outward)


class Vehicle:
    def __init__(self, desc, sizes):
        self.desc = desc
        self.f = Frame(sizes)
        self.body = Mesh()
        self.fittings = Mesh()  # what stands out past the body: not measured
        self.nodes = []  # (name, mesh or None, translation)
        self.shells = []

    def shell(self, name):
        for s in self.shells:
            if s.d.get("name") == name:
                return s
        raise ValueError(f"no shell named {name!r}")

    def build(self):
        f, d = self.f, self.desc
        for sd in d.get("shells", []):
            s = Shell(f, sd)
            s.build(self.body)
            self.shells.append(s)
        for w in d.get("windows", []):
            side_windows(self.shell(w.get("shell", "body")), w, f, self.body)
        for b in d.get("boxes", []):
            self.add_box(b)
        for c in d.get("cylinders", []):
            self.add_cylinder(c)
        if "underbody" in d:
            self.add_underbody(d["underbody"])
        self.add_lamps()
        if "mirrors" in d:
            self.add_mirrors(d["mirrors"])
        if "spare" in d:
            self.add_spare(d["spare"])
        self.add_wheels()
        if self.fittings.parts:
            self.nodes.append(("Fittings", self.fittings, (0.0, 0.0, 0.0)))
        return self

    def add_box(self, b):
        f = self.f
        z0, z1 = (f.z(z) for z in b["z"])
        y0, y1 = (f.y(y) for y in b["y"])
        if "x" in b:
            xs = [tuple(sorted(f.x(x) for x in b["x"]))]
            if b.get("mirror", True) and not (xs[0][0] <= 0 <= xs[0][1]):
                xs.append((-xs[0][1], -xs[0][0]))
        else:
            half = f.x(b.get("width", 1.0)) / 2
            xs = [(-half, half)]
        mesh = self.fittings if b.get("fitting", False) else self.body
        for x0, x1 in xs:
            mesh.box(b.get("material", "trim"), (x0, y0, z0), (x1, y1, z1),
                     b.get("faces", "xXyYzZ"))

    def add_cylinder(self, c):
        f = self.f
        axis = c.get("axis", "z")
        segments = c.get("segments", 10)
        r = c["radius"] * (f.height if axis != "y" else f.width)
        if axis == "z":
            z0, z1 = (f.z(z) for z in c["z"])
            centres = [(f.x(c.get("x", 0)), f.y(c["y"]), (z0 + z1) / 2)]
            length = z1 - z0
        elif axis == "y":
            y0, y1 = (f.y(y) for y in c["y"])
            xs = [f.x(c.get("x", 0))]
            if c.get("mirror", False):
                xs.append(-xs[0])
            centres = [(x, (y0 + y1) / 2, f.z(c["z"])) for x in xs]
            length = y1 - y0
        else:
            x0, x1 = (f.x(x) for x in c["x"])
            centres = [((x0 + x1) / 2, f.y(c["y"]), f.z(c["z"]))]
            length = x1 - x0
        for centre in centres:
            self.body.cylinder(c.get("material", "paint"), centre, axis, r, length, segments,
                               cap_material=c.get("caps"))

    def lamp_z(self, y, rear):
        """The front (or rear) face of the shells at height y."""
        best = None
        for s in self.shells:
            z = s.front_z(y, rear)
            if z is not None and (best is None or (z < best if rear else z > best)):
                best = z
        return best

    def add_lamps(self):
        f = self.f
        lamps = self.desc["lamps"]
        for kind, node_prefix, material in (("head", "HeadLight", "head light"),
                                            ("rear", "RearLight", "rear light")):
            spec = lamps[kind]
            rear = kind == "rear"
            y0, y1 = (f.y(y) for y in spec["y"])
            x0, x1 = (f.x(x) for x in spec["x"])
            face = spec.get("z")
            face = f.z(face) if face is not None else self.lamp_z((y0 + y1) / 2, rear)
            depth = 0.04
            for side, suffix in ((1, "L"), (-1, "R")):
                lamp = Mesh()
                xa, xb = sorted((side * x0, side * x1))
                if rear:
                    lo, hi = (xa, y0, face - depth / 2), (xb, y1, face + depth / 2)
                else:
                    lo, hi = (xa, y0, face - depth / 2), (xb, y1, face + depth / 2)
                lamp.box(material, lo, hi, "xXyYz" if rear else "xXyYZ")
                # The lamp node stands where the light shines from: the middle
                # of its glass.
                at = ((xa + xb) / 2, (y0 + y1) / 2, face)
                self.nodes.append((f"{node_prefix} {suffix}", lamp, at))
            if "indicator" in spec:
                ix0, ix1 = (f.x(x) for x in spec["indicator"])
                for side in (1, -1):
                    xa, xb = sorted((side * ix0, side * ix1))
                    self.body.box("indicator", (xa, y0, face - depth / 2),
                                  (xb, y0 + (y1 - y0) * 0.6, face + depth / 2),
                                  "xXyYz" if rear else "xXyYZ")

    def add_underbody(self, u):
        """The dark floor between the tyres' inner faces, so no daylight shows
        under the sills."""
        f = self.f
        half = f.track / 2 - f.radius * 0.35 - 0.02
        y0, y1 = (f.y(y) for y in u["y"])
        z0, z1 = (f.z(z) for z in u.get("z", [0.05, 0.95]))
        self.body.box("trim", (-half, y0, z0), (half, y1, z1), "xXyzZ")

    def add_mirrors(self, m):
        """Wing mirrors, a node of their own: they stand out past the body's
        width, which is measured without them."""
        f = self.f
        mesh = Mesh()
        self.nodes.append(("Mirrors", mesh, (0.0, 0.0, 0.0)))
        y = f.y(m["y"])
        z = f.z(m["z"])
        w, h, dz = m.get("size", [0.1, 0.12, 0.14])
        reach = m.get("reach", 0.16)
        base = f.x(m.get("x", 0.5))
        for side in (1, -1):
            out = side * (base + reach)
            xa, xb = sorted((side * base, out))
            mesh.box("trim", (xa, y - 0.02, z - 0.025), (xb, y + 0.02, z + 0.025))
            ha, hb = sorted((out - side * w, out + side * 0.0))
            mesh.box("paint", (ha, y - h / 2, z - dz / 2), (hb, y + h / 2, z + dz / 2), "xXyYZ")
            mesh.quad("glass", (ha + 0.01, y - h / 2 + 0.01, z - dz / 2),
                           (hb - 0.01, y - h / 2 + 0.01, z - dz / 2),
                           (hb - 0.01, y + h / 2 - 0.01, z - dz / 2),
                           (ha + 0.01, y + h / 2 - 0.01, z - dz / 2), (0, 0, -1))

    def tyre(self, width, radius):
        mesh = Mesh()
        mesh.cylinder("tyre", (0, 0, 0), "x", radius, width, 12, hole=radius * 0.6)
        return mesh

    def add_spare(self, s):
        f = self.f
        r = f.radius * s.get("scale", 0.95)
        width = f.radius * 0.7
        y = f.y(s["y"])
        face = self.lamp_z(y, rear=True) if s.get("z") is None else f.z(s["z"])
        centre = (f.x(s.get("x", 0)), y, face - width / 2)
        self.body.cylinder("tyre", centre, "z", r, width, 12, hole=r * 0.55)
        self.body.cylinder("steel", (centre[0], centre[1], centre[2] - 0.01), "z", r * 0.55,
                           width * 0.8, 8)

    def add_wheels(self):
        f = self.f
        width = f.radius * 0.7
        tyre = self.tyre(width, f.radius)
        for name, sx, sz in (("Wheel FL", 1, 1), ("Wheel FR", -1, 1), ("Wheel RL", 1, -1),
                             ("Wheel RR", -1, -1)):
            self.nodes.append((name, tyre, (sx * f.track / 2, f.radius, sz * f.wheel_base / 2)))


# ---------------------------------------------------------------- glTF binary

def pad4(b, fill=b"\0"):
    return b + fill * ((4 - len(b) % 4) % 4)


def write_glb(path, vehicle):
    """The model as glTF 2.0 binary: a "Body" node with one primitive per
    material, the lamp and wheel nodes beside it."""
    bin_data = bytearray()
    views, accessors, meshes = [], [], []
    mesh_index = {}
    materials = []
    material_index = {}

    def material(name):
        if name not in material_index:
            colour, rough, emit = MATERIALS[name]
            m = {"name": name, "pbrMetallicRoughness": {
                "baseColorFactor": colour + [1.0], "metallicFactor": 0.0,
                "roughnessFactor": rough}}
            if emit:
                m["emissiveFactor"] = emit
            material_index[name] = len(materials)
            materials.append(m)
        return material_index[name]

    def view(data, target):
        nonlocal bin_data
        views.append({"buffer": 0, "byteOffset": len(bin_data), "byteLength": len(data),
                      "target": target})
        bin_data += pad4(bytes(data))
        return len(views) - 1

    def mesh_of(name, mesh):
        if id(mesh) in mesh_index:
            return mesh_index[id(mesh)]
        prims = []
        for mat in sorted(mesh.parts):
            part = mesh.parts[mat]
            if not part["tris"]:
                continue
            pos = bytearray()
            for p in part["points"]:
                pos += struct.pack("<hhhh", *p, 0)
            lo = [min(p[i] for p in part["points"]) for i in range(3)]
            hi = [max(p[i] for p in part["points"]) for i in range(3)]
            v = view(pos, 34962)
            views[v]["byteStride"] = 8
            accessors.append({"bufferView": v, "componentType": 5122, "count": len(part["points"]),
                              "type": "VEC3", "min": lo, "max": hi})
            pa = len(accessors) - 1
            idx = bytearray()
            for t in part["tris"]:
                idx += struct.pack("<HHH", *t)
            iv = view(idx, 34963)
            accessors.append({"bufferView": iv, "componentType": 5123,
                              "count": 3 * len(part["tris"]), "type": "SCALAR"})
            prims.append({"attributes": {"POSITION": pa}, "indices": len(accessors) - 1,
                          "material": material(mat), "mode": 4})
        meshes.append({"name": name, "primitives": prims})
        mesh_index[id(mesh)] = len(meshes) - 1
        return len(meshes) - 1

    scale = [1 / MM] * 3
    nodes = [{"name": "Body", "mesh": mesh_of("body", vehicle.body), "scale": scale}]
    for name, mesh, at in vehicle.nodes:
        # Positions in millimetres: the node's scale brings them back to
        # metres, in a child so the node's own place stays in metres.
        node = {"name": name, "translation": [round(c, 4) for c in at]}
        if mesh is not None:
            inner = {"name": name + " mesh", "mesh": mesh_of(name.split()[0].lower(), mesh),
                     "scale": scale,
                     "translation": [round(-c, 4) for c in at] if not name.startswith("Wheel")
                     else [0, 0, 0]}
            nodes.append(inner)
            node["children"] = [len(nodes) - 1]
        nodes.append(node)
    roots = [i for i, n in enumerate(nodes) if not n["name"].endswith(" mesh")]
    doc = {
        "asset": {"version": "2.0", "generator": "Tight Spot model maker"},
        "extensionsUsed": ["KHR_mesh_quantization"],
        "extensionsRequired": ["KHR_mesh_quantization"],
        "scene": 0,
        "scenes": [{"name": vehicle.desc.get("name", "vehicle"), "nodes": roots}],
        "nodes": nodes,
        "meshes": meshes,
        "materials": materials,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(bin_data)}],
    }
    text = pad4(json.dumps(doc, separators=(",", ":"), sort_keys=True).encode(), b" ")
    blob = bytes(bin_data)
    total = 12 + 8 + len(text) + 8 + len(blob)
    out = struct.pack("<4sII", b"glTF", 2, total)
    out += struct.pack("<I4s", len(text), b"JSON") + text
    out += struct.pack("<I4s", len(blob), b"BIN\0") + blob
    if path:
        with open(path, "wb") as fh:
            fh.write(out)
    return out


# ---------------------------------------------------------------- command line

def catalogue_sizes(catalogue, family, name):
    for v in catalogue[family]["vehicles"]:
        if v["name"] == name:
            return v
    raise ValueError(f"the catalogue has no {family} named {name!r}")


def make(desc_path, catalogue):
    with open(desc_path) as fh:
        desc = json.load(fh)
    family, name = desc["vehicle"].split("/", 1)
    desc.setdefault("name", name)
    vehicle = Vehicle(desc, catalogue_sizes(catalogue, family, name)).build()
    return write_glb(None, vehicle), vehicle


def summary(vehicle):
    """What the model holds, as the loader must find it: for each node the
    materials of its triangles and their bounds in metres (glTF's axes)."""
    nodes = {"Body": (vehicle.body, (0.0, 0.0, 0.0))}
    for name, mesh, at in vehicle.nodes:
        nodes[name] = (mesh, (0.0, 0.0, 0.0) if not name.startswith("Wheel") else at)
    out = {}
    for name, (mesh, at) in nodes.items():
        pts = [p for part in mesh.parts.values() if part["tris"] for p in part["points"]]
        out[name] = {
            "materials": sorted(m for m, part in mesh.parts.items() if part["tris"]),
            "lo": [min(p[i] for p in pts) / MM + at[i] for i in range(3)],
            "hi": [max(p[i] for p in pts) / MM + at[i] for i in range(3)],
            "triangles": sum(len(part["tris"]) for part in mesh.parts.values()),
        }
    return out


def triangles(vehicle):
    body = sum(len(p["tris"]) for p in vehicle.body.parts.values())
    seen, rest = set(), 0
    for _, mesh, _ in vehicle.nodes:
        if mesh is not None and id(mesh) not in seen:
            seen.add(id(mesh))
        if mesh is not None:
            rest += sum(len(p["tris"]) for p in mesh.parts.values())
    return body + rest


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--catalogue", default=os.path.join(ROOT, "assets", "catalogue.json"))
    p.add_argument("--descriptions", default=os.path.join(ROOT, "tools", "models"))
    p.add_argument("--out", default=os.path.join(ROOT, "assets", "models"))
    p.add_argument("--check", action="store_true",
                   help="compare with the committed files instead of writing")
    p.add_argument("--summary", metavar="FILE",
                   help="also write what each model holds (nodes, materials, bounds) as JSON")
    p.add_argument("models", nargs="*", help="model names (all by default)")
    a = p.parse_args(argv)
    with open(a.catalogue) as fh:
        catalogue = json.load(fh)
    names = a.models or sorted(n[:-5] for n in os.listdir(a.descriptions) if n.endswith(".json"))
    stale = 0
    held = {}
    if not a.check:
        os.makedirs(a.out, exist_ok=True)
    for name in names:
        data, vehicle = make(os.path.join(a.descriptions, name + ".json"), catalogue)
        held[name] = summary(vehicle)
        target = os.path.join(a.out, name + ".glb")
        if a.check:
            try:
                with open(target, "rb") as fh:
                    same = fh.read() == data
            except OSError:
                same = False
            if not same:
                print(f"{target}: differs from what tools/models/{name}.json makes; "
                      f"run tools/model_maker.py {name}")
                stale += 1
            continue
        with open(target, "wb") as fh:
            fh.write(data)
        print(f"{target}: {len(data)} bytes, {triangles(vehicle)} triangles")
    if a.summary:
        with open(a.summary, "w") as fh:
            json.dump(held, fh, indent=1, sort_keys=True)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
