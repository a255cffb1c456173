#!/usr/bin/env python3
"""Writes the game's SVG art into assets/ (run from anywhere: python3 tools/artsheet/make_art.py).

Every picture is drawn here from a few shared shapes and one palette so the set stays
coherent. Only what nanosvg (SDL2_image) understands is emitted: paths, basic shapes,
linear/radial gradients, opacity and transforms with inline attributes; no text, filters,
masks or clip paths. Sizes are the on-screen sizes at the 1080x1920 reference layout.
"""
import math
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
WRITTEN = []


def f(v):
    if not isinstance(v, float):
        return str(v)
    t = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if t in ("", "-0") else t


def fr(v, user):
    """Gradient coordinate: nanosvg reads bare numbers as pixels even in bounding-box units,
    so bounding-box coordinates are written as percentages."""
    return f(float(v)) if user else f(float(v) * 100.0) + "%"


def attrs(a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), f(v)))
    return " ".join(out)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs, self.body, self.n = [], [], 0

    def _stops(self, stops):
        s = []
        for st in stops:
            o, c = st[0], st[1]
            a = st[2] if len(st) > 2 else 1
            s.append('<stop offset="%s" stop-color="%s"%s/>' % ("%.3f" % o, c, ' stop-opacity="%s"' % f(float(a)) if a != 1 else ""))
        return "".join(s)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        self.n += 1
        gid = "g%d" % self.n
        u = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, fr(x1, user), fr(y1, user), fr(x2, user), fr(y2, user), u, self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        self.n += 1
        gid = "g%d" % self.n
        u = ' gradientUnits="userSpaceOnUse"' if user else ""
        fxy = ""
        if fx is not None:
            fxy = ' fx="%s" fy="%s"' % (fr(fx, user), fr(fy, user))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, fr(cx, user), fr(cy, user), fr(r, user), fxy, u, self._stops(stops)))
        return "url(#%s)" % gid

    def add(self, s):
        self.body.append(s)
        return self

    def el(self, tag, **a):
        return self.add("<%s %s/>" % (tag, attrs(a)))

    def circle(self, cx, cy, r, **a):
        return self.el("circle", cx=cx, cy=cy, r=r, **a)

    def ellipse(self, cx, cy, rx, ry, **a):
        return self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **a)

    def rect(self, x, y, w, h, rx=0, **a):
        return self.el("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None, **a)

    def path(self, d, **a):
        return self.el("path", d=d, **a)

    def poly(self, pts, **a):
        return self.el("polygon", points=" ".join("%s,%s" % (f(float(x)), f(float(y))) for x, y in pts), **a)

    def open(self, **a):
        return self.add("<g %s>" % attrs(a))

    def close(self):
        return self.add("</g>")

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n' % (self.w, self.h, self.w, self.h, "".join(self.defs), "\n".join(self.body)))

    def save(self, rel):
        path = os.path.join(ASSETS, rel + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(self.text())
        WRITTEN.append((rel, self.w, self.h))


# ---------------------------------------------------------------- palette
P = {
    "ink": "#2B3A67",          # soft navy used for outlines of neutral things
    "gold": "#FFC83D", "gold_l": "#FFE68A", "gold_d": "#E89A0C", "gold_o": "#B86B00",
    "green": "#5CCB5F", "green_l": "#8FE38A", "green_d": "#2E9E45", "green_o": "#1F6F33",
    "blue": "#3FA9F5", "blue_l": "#7CCBFF", "blue_d": "#1F7BD1", "blue_o": "#17549A",
    "orange": "#FF9F2E", "orange_l": "#FFC46B", "orange_d": "#EC7412", "orange_o": "#A84E08",
    "red": "#FF5A5F", "red_l": "#FF8E8E", "red_d": "#DB3342", "red_o": "#9A1F2D",
    "grey": "#B9C2CF", "grey_l": "#DDE3EA", "grey_d": "#8E99A8", "grey_o": "#5E6878",
    "purple": "#A46BF5", "purple_l": "#C9A4FF", "purple_d": "#7A44D6", "purple_o": "#4F2A96",
    "pink": "#FF7BAC", "pink_l": "#FFB0CC", "pink_d": "#E4508A", "pink_o": "#A02E5E",
    "cream": "#FFF8EA", "cream_d": "#F4E3C1",
    "white": "#FFFFFF",
}


def col(name):
    return P[name], P[name + "_l"], P[name + "_d"], P[name + "_o"]


# ---------------------------------------------------------------- geometry
def pt(x, y):
    return "%s,%s" % (f(float(x)), f(float(y)))


def smooth(pts, start=True):
    """Catmull-Rom curve through the points as cubic segments."""
    d = ("M" + pt(*pts[0])) if start else ("L" + pt(*pts[0]))
    for i in range(len(pts) - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < len(pts) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s" % (pt(*c1), pt(*c2), pt(*p2))
    return d


def star_pts(cx, cy, R, r, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def rounded_star(cx, cy, R, r, n=5, rot=-90, k=0.18):
    """Star with softened tips: quadratic corners at every vertex."""
    pts = star_pts(cx, cy, R, r, n, rot)
    m = len(pts)
    d = ""
    for i in range(m):
        p, q, nx = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (q[0] + (p[0] - q[0]) * k, q[1] + (p[1] - q[1]) * k)
        b = (q[0] + (nx[0] - q[0]) * k, q[1] + (nx[1] - q[1]) * k)
        d += ("M" if i == 0 else "L") + pt(*a) + " Q" + pt(*q) + " " + pt(*b)
    return d + "Z"


def heart_d(cx, cy, s):
    """Heart of width ~s centred on (cx, cy)."""
    u = s / 100.0
    P_ = lambda x, y: pt(cx + x * u, cy + y * u)
    return ("M" + P_(0, 38) + " C" + P_(-8, 32) + " " + P_(-50, 8) + " " + P_(-50, -16) +
            " C" + P_(-50, -40) + " " + P_(-24, -52) + " " + P_(0, -30) +
            " C" + P_(24, -52) + " " + P_(50, -40) + " " + P_(50, -16) +
            " C" + P_(50, 8) + " " + P_(8, 32) + " " + P_(0, 38) + "Z")


def ring_d(cx, cy, R, r):
    """Annulus as one even-odd path."""
    return ("M%s A%s,%s 0 1 0 %s A%s,%s 0 1 0 %s Z M%s A%s,%s 0 1 1 %s A%s,%s 0 1 1 %s Z" %
            (pt(cx - R, cy), f(float(R)), f(float(R)), pt(cx + R, cy), f(float(R)), f(float(R)), pt(cx - R, cy),
             pt(cx - r, cy), f(float(r)), f(float(r)), pt(cx + r, cy), f(float(r)), f(float(r)), pt(cx - r, cy)))


def sector_d(cx, cy, r, a0, a1, r0=0):
    """Pie slice between angles in degrees (0 = up, clockwise)."""
    def p(a, rr):
        t = math.radians(a - 90)
        return (cx + rr * math.cos(t), cy + rr * math.sin(t))
    large = 1 if (a1 - a0) > 180 else 0
    if r0 <= 0:
        return "M%s L%s A%s,%s 0 %d 1 %s Z" % (pt(cx, cy), pt(*p(a0, r)), f(float(r)), f(float(r)), large, pt(*p(a1, r)))
    return "M%s L%s A%s,%s 0 %d 1 %s L%s A%s,%s 0 %d 0 %s Z" % (
        pt(*p(a0, r0)), pt(*p(a0, r)), f(float(r)), f(float(r)), large, pt(*p(a1, r)),
        pt(*p(a1, r0)), f(float(r0)), f(float(r0)), large, pt(*p(a0, r0)))


def rrect_d(x, y, w, h, r):
    return ("M%s H%s A%s,%s 0 0 1 %s V%s A%s,%s 0 0 1 %s H%s A%s,%s 0 0 1 %s V%s A%s,%s 0 0 1 %s Z" %
            (pt(x + r, y), f(float(x + w - r)), f(float(r)), f(float(r)), pt(x + w, y + r), f(float(y + h - r)),
             f(float(r)), f(float(r)), pt(x + w - r, y + h), f(float(x + r)), f(float(r)), f(float(r)),
             pt(x, y + h - r), f(float(y + r)), f(float(r)), f(float(r)), pt(x + r, y)))


# ================================================================ scenery
W, H = 1080, 1920


def sky(s, stops):
    s.rect(0, 0, W, H, fill=s.lin(stops))


def sun(s, cx, cy, r, core="#FFF4B8", rim="#FFD45C", glow="#FFF1A8", glow_a=0.55):
    s.circle(cx, cy, r * 2.6, fill=s.rad([(0, glow, glow_a), (1, glow, 0)]))
    s.circle(cx, cy, r, fill=s.rad([(0, core), (1, rim)]))


def cloud(s, cx, cy, k=1.0, fill="#FFFFFF", shade="#DDEFFF", a=0.95):
    s.open(opacity=a)
    blobs = [(-70, 10, 46), (-20, -22, 60), (45, -8, 50), (90, 16, 36)]
    for dx, dy, r in blobs:
        s.circle(cx + dx * k, cy + dy * k + 8 * k, r * k, fill=shade)
    s.rect(cx - 110 * k, cy + 8 * k, 220 * k, 46 * k, rx=23 * k, fill=shade)
    for dx, dy, r in blobs:
        s.circle(cx + dx * k, cy + dy * k, r * k, fill=fill)
    s.rect(cx - 110 * k, cy, 220 * k, 42 * k, rx=21 * k, fill=fill)
    s.close()


def ridge(seed, y, amp, n, x0=-60, x1=W + 60):
    rnd = random.Random(seed)
    pts = []
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        pts.append((x, y - amp * (0.35 + 0.65 * rnd.random())))
    return pts


def hill(s, seed, y, amp, n, fill, bottom=H + 10, **a):
    pts = ridge(seed, y, amp, n)
    d = smooth(pts) + " L%s L%s Z" % (pt(W + 60, bottom), pt(-60, bottom))
    s.path(d, fill=fill, **a)
    return pts


def hill_y(pts, x):
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        if ax <= x <= bx:
            t = (x - ax) / (bx - ax)
            t = t * t * (3 - 2 * t)
            return ay + (by - ay) * t
    return pts[-1][1]


def mountains(s, seed, y, amp, n, fill, snow=None, sharp=True, bottom=H + 10):
    rnd = random.Random(seed)
    pts = [(-60, y)]
    x = -60
    peaks = []
    while x < W + 60:
        w = (W + 120) / n * (0.7 + 0.6 * rnd.random())
        px, py = x + w / 2, y - amp * (0.5 + 0.5 * rnd.random())
        pts += [(px, py), (x + w, y - amp * 0.15 * rnd.random())]
        peaks.append((px, py, w))
        x += w
    d = "M" + " L".join(pt(*p) for p in pts) + " L%s L%s Z" % (pt(W + 60, bottom), pt(-60, bottom))
    s.path(d, fill=fill, stroke=fill, stroke_width=18, stroke_linejoin="round")
    if snow:
        for px, py, w in peaks:
            h = (y - py) * 0.3
            s.path("M%s L%s Q%s %s Q%s %s Q%s %s Z" % (
                pt(px, py), pt(px + w * 0.5 * h / (y - py) * 1.0 + 1, py + h),
                pt(px + w * 0.12, py + h * 0.7), pt(px, py + h * 0.95),
                pt(px - w * 0.12, py + h * 0.7), pt(px - w * 0.18, py + h * 1.05),
                pt(px - w * 0.3, py + h), pt(px - w * 0.5 * h / (y - py) - 1, py + h)),
                fill=snow, stroke=snow, stroke_width=12, stroke_linejoin="round")


def pine(s, x, y, h, fill="#2F8F55", dark="#23704A", trunk="#8A5A3C", snow=None):
    w = h * 0.5
    s.rect(x - h * 0.05, y - h * 0.12, h * 0.1, h * 0.16, fill=trunk)
    for i, (t, wf) in enumerate([(0.0, 1.0), (0.3, 0.8), (0.56, 0.58)]):
        by = y - h * 0.1 - h * t
        tw = w * wf
        th = h * 0.48
        s.path("M%s Q%s %s L%s Q%s %s Z" % (pt(x - tw / 2, by), pt(x, by + h * 0.06), pt(x + tw / 2, by),
                                            pt(x, by - th), pt(x - tw * 0.1, by - th * 0.5), pt(x - tw / 2, by)),
               fill=fill, stroke=dark, stroke_width=max(2, h * 0.02), stroke_linejoin="round")
        if snow:
            s.path("M%s L%s L%s Q%s %s Z" % (pt(x - tw * 0.18, by - th * 0.62), pt(x, by - th),
                                           pt(x + tw * 0.18, by - th * 0.62), pt(x, by - th * 0.55),
                                           pt(x - tw * 0.18, by - th * 0.62)), fill=snow)


def round_tree(s, x, y, r, fill="#5DBB5A", light="#84D67A", trunk="#8A5A3C"):
    s.rect(x - r * 0.13, y - r * 0.9, r * 0.26, r * 0.95, rx=r * 0.08, fill=trunk)
    s.circle(x, y - r * 1.45, r, fill=fill)
    s.circle(x - r * 0.3, y - r * 1.7, r * 0.45, fill=light, opacity=0.7)


def flowers(s, seed, pts_line, n, colors, r=9, yoff=(10, 120)):
    rnd = random.Random(seed)
    for _ in range(n):
        x = rnd.uniform(20, W - 20)
        y = hill_y(pts_line, x) + rnd.uniform(*yoff)
        c = rnd.choice(colors)
        rr = r * rnd.uniform(0.8, 1.3)
        for k in range(5):
            a = math.radians(k * 72 + rnd.uniform(0, 20))
            s.circle(x + rr * math.cos(a), y + rr * math.sin(a), rr * 0.7, fill=c)
        s.circle(x, y, rr * 0.55, fill="#FFE066")


def grass_tufts(s, seed, pts_line, n, fill, yoff=(20, 200), k=1.0):
    rnd = random.Random(seed)
    for _ in range(n):
        x = rnd.uniform(0, W)
        y = hill_y(pts_line, x) + rnd.uniform(*yoff)
        h = rnd.uniform(18, 30) * k
        s.path("M%s Q%s %s Q%s %s Q%s %s Q%s %s Z" % (
            pt(x - h * 0.5, y), pt(x - h * 0.4, y - h * 0.5), pt(x - h * 0.6, y - h), pt(x - h * 0.15, y - h * 0.5),
            pt(x, y - h * 1.3), pt(x + h * 0.15, y - h * 0.5), pt(x + h * 0.55, y - h * 0.9), pt(x + h * 0.4, y - h * 0.4),
            pt(x + h * 0.5, y)),
            fill=fill, opacity=0.8)


def palm(s, x, y, h, flip=1):
    tx, ty = x + flip * h * 0.35, y - h
    s.path("M%s Q%s %s L%s Q%s %s Z" % (pt(x - 16, y), pt(x + flip * h * 0.05, y - h * 0.6), pt(tx - 9, ty),
                                        pt(tx + 9, ty), pt(x + flip * h * 0.12, y - h * 0.6), pt(x + 16, y)),
           fill="#B9804F", stroke="#8C5A33", stroke_width=5, stroke_linejoin="round")
    for ang, ln in [(-160, 1.0), (-120, 0.85), (-60, 0.85), (-20, 1.0), (-90, 0.7), (160, 0.75), (20, 0.75)]:
        a = math.radians(ang)
        ex, ey = tx + math.cos(a) * h * 0.55 * ln, ty + math.sin(a) * h * 0.55 * ln + h * 0.18 * ln
        mx, my = (tx + ex) / 2, (ty + ey) / 2 - h * 0.12
        nx, ny = -(ey - ty), (ex - tx)
        L = math.hypot(nx, ny) or 1
        nx, ny = nx / L * h * 0.08, ny / L * h * 0.08
        s.path("M%s Q%s %s Q%s %s Z" % (pt(tx, ty), pt(mx + nx, my + ny), pt(ex, ey), pt(mx - nx, my - ny), pt(tx, ty)),
               fill="#3DBE6A", stroke="#2A8E4E", stroke_width=4, stroke_linejoin="round")
    for dx in (-10, 12):
        s.circle(tx + dx, ty + 14, 13, fill="#8C5A33")


def cactus(s, x, y, h, fill="#5DB85C", dark="#3C8E45"):
    w = h * 0.22
    s.rect(x - w / 2, y - h, w, h + 10, rx=w / 2, fill=fill, stroke=dark, stroke_width=5)
    s.path("M%s Q%s %s %s L%s" % (pt(x - w / 2, y - h * 0.45), pt(x - w * 1.6, y - h * 0.45),
                                  pt(x - w * 1.6, y - h * 0.75), "", pt(x - w * 1.6, y - h * 0.78)),
           fill="none", stroke=dark, stroke_width=w * 0.7 + 10, stroke_linecap="round")
    s.path("M%s Q%s %s %s L%s" % (pt(x - w / 2, y - h * 0.45), pt(x - w * 1.6, y - h * 0.45),
                                  pt(x - w * 1.6, y - h * 0.75), "", pt(x - w * 1.6, y - h * 0.78)),
           fill="none", stroke=fill, stroke_width=w * 0.7, stroke_linecap="round")
    s.path("M%s Q%s %s L%s" % (pt(x + w / 2, y - h * 0.3), pt(x + w * 1.5, y - h * 0.3), pt(x + w * 1.5, y - h * 0.55),
                               pt(x + w * 1.5, y - h * 0.6)), fill="none", stroke=dark, stroke_width=w * 0.6 + 10, stroke_linecap="round")
    s.path("M%s Q%s %s L%s" % (pt(x + w / 2, y - h * 0.3), pt(x + w * 1.5, y - h * 0.3), pt(x + w * 1.5, y - h * 0.55),
                               pt(x + w * 1.5, y - h * 0.6)), fill="none", stroke=fill, stroke_width=w * 0.6, stroke_linecap="round")
    s.rect(x - w * 0.12, y - h * 0.92, w * 0.14, h * 0.8, rx=w * 0.07, fill="#8ED88A", opacity=0.6)


def sparkle_stars(s, seed, n, y0, y1, color="#FFFFFF", rmax=4.0):
    rnd = random.Random(seed)
    for _ in range(n):
        s.circle(rnd.uniform(0, W), rnd.uniform(y0, y1), rnd.uniform(1.2, rmax), fill=color, opacity=rnd.uniform(0.4, 1))


def scene_meadow(s):
    sky(s, [(0, "#5EC4FF"), (0.55, "#A9E3FF"), (1, "#E8FAFF")])
    sun(s, 850, 300, 95)
    cloud(s, 250, 330, 1.2)
    cloud(s, 760, 620, 0.8, a=0.8)
    cloud(s, 140, 900, 0.7, a=0.7)
    hill(s, 11, 1300, 110, 4, "#B8EBA6")
    mid = hill(s, 12, 1420, 120, 5, "#8AD877")
    for x in (170, 830, 960):
        round_tree(s, x, hill_y(mid, x) + 40, 48, fill="#5DBB5A")
    near = hill(s, 13, 1600, 110, 4, "#66C45E")
    flowers(s, 1, near, 26, ["#FFFFFF", "#FF8FB8", "#FFD54F"], r=9, yoff=(30, 260))
    front = hill(s, 14, 1800, 70, 3, "#4FB04F")
    grass_tufts(s, 2, front, 16, "#3E9A45", yoff=(10, 110))


def scene_beach(s):
    sky(s, [(0, "#49B8F5"), (0.55, "#9FDDFF"), (1, "#DDF6FF")])
    sun(s, 230, 290, 90)
    cloud(s, 780, 380, 1.0)
    cloud(s, 360, 760, 0.7, a=0.8)
    s.rect(0, 1180, W, 500, fill=s.lin([(0, "#2C9FDB"), (1, "#6CD2EE")]))
    s.rect(0, 1176, W, 10, fill="#BDEBFF", opacity=0.8)
    rnd = random.Random(5)
    for i in range(9):
        y = 1230 + i * 34
        x = rnd.uniform(0, W - 200)
        s.rect(x, y, rnd.uniform(80, 200), 7, rx=3.5, fill="#FFFFFF", opacity=0.45)
    foam = ridge(21, 1500, 40, 6)
    s.path(smooth(foam) + " L%s L%s Z" % (pt(W + 60, H + 10), pt(-60, H + 10)), fill="#FFFFFF", opacity=0.85)
    sand = [(x, y + 16) for x, y in foam]
    s.path(smooth(sand) + " L%s L%s Z" % (pt(W + 60, H + 10), pt(-60, H + 10)), fill=s.lin([(0, "#FBE3A6"), (1, "#F2C676")]))
    dune = hill(s, 22, 1820, 60, 3, "#EDB866")
    palm(s, 90, 1720, 520, 1)
    palm(s, 1010, 1800, 420, -1)
    # starfish and shell
    s.path(rounded_star(720, 1700, 34, 15, k=0.3), fill="#FF8A65", stroke="#E0613E", stroke_width=4)
    s.path("M%s Q%s %s Q%s %s Z" % (pt(430, 1780), pt(460, 1730), pt(490, 1780), pt(460, 1795), pt(430, 1780)),
           fill="#FFD1DC", stroke="#E79BB0", stroke_width=4)


def scene_forest(s):
    sky(s, [(0, "#7CCFF0"), (0.6, "#C5ECF2"), (1, "#EAF8EC")])
    sun(s, 800, 260, 80, glow_a=0.4)
    cloud(s, 260, 380, 1.0)
    cloud(s, 860, 640, 0.7, a=0.8)
    mountains(s, 31, 1280, 260, 4, "#A7D7C8", sharp=False)
    back = hill(s, 32, 1330, 60, 6, "#86C8A2")
    for i in range(12):
        x = i * 96 + 20
        pine(s, x, hill_y(back, x) + 40, 200 + (i * 37) % 60, fill="#6DB38A", dark="#5A9F77", trunk="#6F8F7A")
    mid = hill(s, 33, 1500, 60, 5, "#5FAE6F")
    for i in range(8):
        x = i * 150 - 10 + (i % 2) * 40
        pine(s, x, hill_y(mid, x) + 50, 300 + (i * 53) % 80, fill="#3F9A5E", dark="#2E7E4B")
    near = hill(s, 34, 1740, 70, 4, "#4A9B52")
    for x, h in ((40, 480), (1040, 520)):
        pine(s, x, hill_y(near, x) + 60, h, fill="#2F8650", dark="#236B3F")
    grass_tufts(s, 3, near, 14, "#3A8444", yoff=(20, 150))
    for x, y in ((300, 1830), (760, 1860)):
        s.rect(x - 6, y - 30, 12, 30, fill="#F3E6D0")
        s.ellipse(x, y - 32, 30, 18, fill="#FF6B6B")
        s.circle(x - 10, y - 36, 5, fill="#FFFFFF")
        s.circle(x + 12, y - 30, 4, fill="#FFFFFF")


def scene_desert(s):
    sky(s, [(0, "#FFB76B"), (0.5, "#FFD9A0"), (1, "#FFF3D6")])
    sun(s, 760, 420, 130, core="#FFF8D8", rim="#FFE08A", glow="#FFF0B8", glow_a=0.6)
    cloud(s, 260, 320, 0.9, fill="#FFF6E6", shade="#FFE2BD", a=0.85)
    s.path("M-20,1300 L120,1300 L150,1160 L360,1160 L390,1300 L700,1300 L720,1210 L880,1210 L905,1300 L1100,1300 L1100,1400 L-20,1400 Z",
           fill="#F2B27C", stroke="#F2B27C", stroke_width=12, stroke_linejoin="round")
    hill(s, 41, 1380, 80, 3, "#F6CD86")
    d2 = hill(s, 42, 1540, 110, 3, "#F0BA6A")
    cactus(s, 870, hill_y(d2, 870) + 30, 240)
    d3 = hill(s, 43, 1760, 90, 3, "#E8A655")
    cactus(s, 140, hill_y(d3, 140) + 50, 330)
    rnd = random.Random(4)
    for _ in range(10):
        x = rnd.uniform(200, 1000)
        y = hill_y(d3, x) + rnd.uniform(60, 180)
        s.ellipse(x, y, rnd.uniform(14, 26), rnd.uniform(8, 12), fill="#C98A45", opacity=0.6)


def scene_snowfield(s):
    sky(s, [(0, "#86C9F5"), (0.55, "#CBE9FF"), (1, "#F2FAFF")])
    sun(s, 220, 300, 70, core="#FFFFFF", rim="#FFF4C2", glow_a=0.5)
    cloud(s, 780, 350, 1.0)
    mountains(s, 51, 1300, 420, 3, "#B7D6F0", snow="#FFFFFF")
    hill(s, 52, 1390, 70, 4, "#E3F0FB")
    mid = hill(s, 53, 1530, 90, 4, "#F4F9FF")
    for i, x in enumerate((120, 240, 860, 980)):
        pine(s, x, hill_y(mid, x) + 40, 260 + 40 * (i % 2), fill="#3C8E67", dark="#2B7052", snow="#FFFFFF")
    near = hill(s, 54, 1720, 80, 3, "#FFFFFF")
    s.path(smooth([(x, y + 26) for x, y in near]) + " L%s L%s Z" % (pt(W + 60, H + 10), pt(-60, H + 10)), fill="#E6F1FC")
    rnd = random.Random(7)
    for _ in range(60):
        s.circle(rnd.uniform(0, W), rnd.uniform(100, 1800), rnd.uniform(3, 8), fill="#FFFFFF", opacity=rnd.uniform(0.5, 0.95))


def scene_lake(s):
    sky(s, [(0, "#6CC6F6"), (0.55, "#B9E6FF"), (1, "#EAF8FF")])
    sun(s, 830, 280, 80)
    cloud(s, 250, 420, 1.1)
    mountains(s, 61, 1230, 330, 4, "#90B7E2", snow="#F2F8FF")
    hill(s, 62, 1250, 50, 5, "#79BE8C")
    s.rect(0, 1240, W, 360, fill=s.lin([(0, "#58B3E4"), (1, "#8ED6F2")]))
    s.open(opacity=0.22, transform="translate(0,2480) scale(1,-1)")
    mountains(s, 61, 1230, 330, 4, "#FFFFFF", bottom=1232)
    s.close()
    s.rect(0, 1570, W, 400, fill="#8ED6F2")
    rnd = random.Random(6)
    for i in range(8):
        s.rect(rnd.uniform(40, 900), 1280 + i * 36, rnd.uniform(60, 160), 6, rx=3, fill="#FFFFFF", opacity=0.5)
    shore = hill(s, 63, 1640, 60, 4, "#7CCB74")
    near = hill(s, 64, 1790, 70, 3, "#5DB65C")
    for x in (80, 150, 990):
        for k in range(4):
            s.rect(x + k * 14, hill_y(shore, x) - 60 - k * 10, 6, 90 + k * 10, rx=3, fill="#4C9A4C")
            s.rect(x + k * 14 - 3, hill_y(shore, x) - 70 - k * 10, 12, 34, rx=6, fill="#8A5A3C")
    grass_tufts(s, 8, near, 12, "#469D48", yoff=(20, 120))


def scene_canyon(s):
    sky(s, [(0, "#FF9F6B"), (0.5, "#FFCB91"), (1, "#FFEBC9")])
    sun(s, 280, 380, 100, core="#FFF6D6", rim="#FFD480", glow="#FFE7B0")
    cloud(s, 800, 300, 0.9, fill="#FFF1E2", shade="#FFD9BF", a=0.85)

    def mesa(x, y, w, h, fill, band):
        d = "M%s L%s L%s L%s L%s Z" % (pt(x - 30, y + h), pt(x, y + 30), pt(x + 30, y), pt(x + w - 30, y), pt(x + w + 30, y + h))
        s.path(d, fill=fill, stroke=fill, stroke_width=16, stroke_linejoin="round")
        for k in range(1, 4):
            yy = y + h * k / 4.2
            s.rect(x - 10 + k * 4, yy, w + 20 - k * 8, 12, rx=6, fill=band, opacity=0.55)
    mesa(-60, 1080, 420, 500, "#E79A6A", "#F3B98B")
    mesa(640, 1000, 480, 600, "#E18A59", "#F0AC7E")
    hill(s, 71, 1400, 60, 4, "#D97A4C")
    mesa(380, 1280, 300, 400, "#C9643D", "#DE845A")
    near = hill(s, 72, 1650, 90, 3, "#C25A38")
    hill(s, 73, 1820, 60, 3, "#A94A2F")
    rnd = random.Random(9)
    for _ in range(8):
        x = rnd.uniform(0, W)
        s.ellipse(x, hill_y(near, x) + rnd.uniform(60, 150), rnd.uniform(18, 34), rnd.uniform(10, 16), fill="#8E3D27", opacity=0.6)


def scene_city(s):
    sky(s, [(0, "#5FA8FF"), (0.55, "#A7CEFF"), (1, "#E3F0FF")])
    sun(s, 820, 260, 80)
    cloud(s, 260, 360, 1.0)
    cloud(s, 880, 640, 0.6, a=0.8)
    rnd = random.Random(10)
    x = -20
    while x < W:
        w = rnd.uniform(80, 150)
        h = rnd.uniform(180, 420)
        s.rect(x, 1350 - h, w, h + 400, rx=8, fill="#B4CCF0")
        x += w + rnd.uniform(0, 12)
    x = -30
    while x < W:
        w = rnd.uniform(110, 170)
        h = rnd.uniform(220, 460)
        top = 1480 - h
        s.rect(x, top, w, h + 400, rx=10, fill="#7C9EDB")
        s.rect(x, top, w, 16, rx=8, fill="#94B3E8")
        for wy in range(int(top + 40), 1440, 56):
            for wx in range(int(x + 18), int(x + w - 30), 38):
                lit = rnd.random() < 0.3
                s.rect(wx, wy, 20, 28, rx=4, fill="#FFE58A" if lit else "#A9C2EE")
        x += w + rnd.uniform(8, 24)
    park = hill(s, 81, 1560, 50, 4, "#79C96D")
    for xx in (120, 330, 700, 960):
        round_tree(s, xx, hill_y(park, xx) + 60, 46, fill="#52B354")
    near = hill(s, 82, 1760, 50, 3, "#5BB85A")
    s.path(smooth([(x_, y_ + 60) for x_, y_ in near]) + " L%s L%s Z" % (pt(W + 60, H + 10), pt(-60, H + 10)), fill="#4DA651")


def scene_garden(s):
    sky(s, [(0, "#86D8FF"), (0.55, "#C9F0FF"), (1, "#F3FFF0")])
    sun(s, 200, 280, 80)
    cloud(s, 760, 380, 1.1)
    hill(s, 91, 1330, 80, 4, "#A9E19A")
    hedge = hill(s, 92, 1470, 50, 8, "#69BE62")
    for i in range(10):
        x = i * 120 + 10
        s.circle(x, hill_y(hedge, x) + 20, 70, fill="#5FB25A")
    # fence
    for i in range(16):
        x = i * 72 + 4
        s.path("M%s L%s L%s L%s L%s Z" % (pt(x, 1640), pt(x, 1520), pt(x + 20, 1496), pt(x + 40, 1520), pt(x + 40, 1640)),
               fill="#FFFFFF", stroke="#D9DEE8", stroke_width=4, stroke_linejoin="round")
    s.rect(-10, 1545, W + 20, 18, fill="#F4F6FA")
    s.rect(-10, 1600, W + 20, 18, fill="#F4F6FA")
    near = hill(s, 93, 1680, 40, 4, "#63BD5E")
    rnd = random.Random(11)
    for _ in range(9):
        x = rnd.uniform(0, W)
        y = hill_y(near, x) + rnd.uniform(10, 40)
        s.circle(x, y, rnd.uniform(50, 70), fill="#4FA64F")
    flowers(s, 12, near, 30, ["#FF7BAC", "#FFD54F", "#B387FF", "#FFFFFF", "#FF8A65"], r=13, yoff=(-30, 40))
    front = hill(s, 94, 1850, 40, 3, "#4FA64F")
    s.path("M420,1930 Q500,1800 560,1700 L620,1700 Q640,1800 700,1930 Z", fill="#EBD3A7", opacity=0.9)


def scene_sunset(s):
    sky(s, [(0, "#6A4FB8"), (0.35, "#E0689A"), (0.62, "#FF9E6B"), (0.75, "#FFD98C"), (1, "#FFE9B8")])
    sparkle_stars(s, 13, 30, 40, 500, rmax=3)
    cloud(s, 240, 560, 1.0, fill="#FFB9A8", shade="#F08C96", a=0.8)
    cloud(s, 820, 800, 0.8, fill="#FFC9A0", shade="#F49E8E", a=0.8)
    s.circle(540, 1320, 420, fill=s.rad([(0, "#FFF1B0", 0.6), (1, "#FFF1B0", 0)]))
    s.circle(540, 1320, 190, fill=s.lin([(0, "#FFF6C8"), (1, "#FFC65C")]))
    s.rect(0, 1320, W, 600, fill=s.lin([(0, "#F58A7C"), (1, "#A55A9B")]))
    for i in range(7):
        w = 300 - i * 36
        s.rect(540 - w / 2, 1345 + i * 30, w, 9, rx=4.5, fill="#FFE3A3", opacity=0.7 - i * 0.07)
    left = "M-60,1300 Q120,1150 300,1290 Q360,1340 400,1420 L400,1930 L-60,1930 Z"
    s.path(left, fill="#7A3E78")
    right = "M1140,1240 Q960,1200 820,1360 Q760,1430 740,1520 L740,1930 L1140,1930 Z"
    s.path(right, fill="#6A356D")
    front = hill(s, 101, 1760, 70, 3, "#4F2A5C")
    palm(s, 980, front[-2][1] + 120, 380, -1)
    s.open(opacity=0.0)
    s.close()


def scene_aurora(s):
    sky(s, [(0, "#0B1638"), (0.45, "#1A3468"), (1, "#2F6190")])
    sparkle_stars(s, 14, 110, 0, 1300, rmax=4)
    for i, (y, c1, c2, a) in enumerate([(520, "#5CFFB0", "#39D3FF", 0.45), (700, "#7DFFCE", "#A37BFF", 0.35), (420, "#A3FF8C", "#5CFFE0", 0.25)]):
        pts = ridge(140 + i, y, 180, 5)
        up = [(x, yy - 160) for x, yy in pts]
        g = s.lin([(0, c1, 0), (0.55, c1, a), (1, c2, 0)])
        s.path(smooth(up) + " L" + " L".join(pt(x, yy + 40) for x, yy in reversed(pts)) + " Z", fill=g)
    s.circle(860, 260, 60, fill="#F4F7FF")
    s.circle(885, 245, 52, fill="#1A2E5E")
    mountains(s, 151, 1350, 380, 3, "#2A4D7A", snow="#9FC1E6")
    hill(s, 152, 1430, 60, 5, "#24456E")
    mid = hill(s, 153, 1580, 70, 4, "#CFE0F2")
    for i, x in enumerate((70, 180, 900, 1010)):
        pine(s, x, hill_y(mid, x) + 40, 280 + 40 * (i % 2), fill="#1D3B5C", dark="#16304C", snow="#DCE9F7")
    near = hill(s, 154, 1770, 60, 3, "#E5EEF9")
    sparkle_stars(s, 15, 30, 1650, 1900, color="#FFFFFF", rmax=3)


def leaf(s, x, y, L, ang, fill, vein):
    a = math.radians(ang)
    ex, ey = x + L * math.cos(a), y + L * math.sin(a)
    nx, ny = -math.sin(a) * L * 0.28, math.cos(a) * L * 0.28
    mx, my = (x + ex) / 2, (y + ey) / 2
    s.path("M%s Q%s %s Q%s %s Z" % (pt(x, y), pt(mx + nx, my + ny), pt(ex, ey), pt(mx - nx, my - ny), pt(x, y)), fill=fill)
    s.path("M%s L%s" % (pt(x, y), pt(x + (ex - x) * 0.85, y + (ey - y) * 0.85)), stroke=vein, stroke_width=max(2, L * 0.025), fill="none",
           stroke_linecap="round")


def scene_jungle(s):
    sky(s, [(0, "#6FD3C2"), (0.55, "#B8EED8"), (1, "#EFFFF3")])
    sun(s, 760, 300, 80, glow_a=0.45)
    cloud(s, 300, 420, 0.9, a=0.85)
    hill(s, 161, 1300, 140, 5, "#8ED4A4")
    mid = hill(s, 162, 1460, 120, 6, "#52B57A")
    for i in range(7):
        x = i * 170 + 40
        s.circle(x, hill_y(mid, x) + 10, 90, fill="#45A56C")
    near = hill(s, 163, 1650, 90, 4, "#2F925A")
    for x, y, L, ang in ((-20, 1900, 420, -60), (40, 1920, 380, -35), (1100, 1900, 420, -120), (1060, 1930, 360, -150),
                         (200, 1940, 300, -80), (880, 1950, 300, -100)):
        leaf(s, x, y, L, ang, "#2C8A4F", "#1E6B3B")
    for x, y, L, ang in ((-40, 120, 360, 40), (1120, 140, 380, 140), (-30, 360, 260, 10), (1110, 420, 260, 170)):
        leaf(s, x, y, L, ang, "#3BA565", "#2B844F")
    for x, ln in ((180, 520), (300, 340), (900, 600)):
        s.path("M%s Q%s %s %s" % (pt(x, -10), pt(x + 40, ln * 0.5), pt(x - 10, ln), ""), fill="none", stroke="#3E8F4E", stroke_width=8,
               stroke_linecap="round")
        for k in range(4):
            yy = ln * (0.25 + k * 0.2)
            leaf(s, x + 10, yy, 40, 20 + k * 40, "#4DB36A", "#3E8F4E")
    rnd = random.Random(16)
    for _ in range(6):
        x = rnd.uniform(120, 960)
        y = hill_y(near, x) + rnd.uniform(40, 140)
        for k in range(5):
            a = math.radians(k * 72)
            s.ellipse(x + 14 * math.cos(a), y + 14 * math.sin(a), 13, 13, fill="#FF5E7E")
        s.circle(x, y, 7, fill="#FFE066")


def scene_home(s):
    sky(s, [(0, "#5DB8FF"), (0.5, "#9FD8FF"), (1, "#E9F7FF")])
    s.circle(540, 1500, 760, fill="none", stroke="#FF8E8E", stroke_width=34, opacity=0.35)
    s.circle(540, 1500, 726, fill="none", stroke="#FFD36B", stroke_width=34, opacity=0.35)
    s.circle(540, 1500, 692, fill="none", stroke="#8FE38A", stroke_width=34, opacity=0.35)
    s.circle(540, 1500, 658, fill="none", stroke="#7CCBFF", stroke_width=34, opacity=0.35)
    cloud(s, 180, 330, 1.2)
    cloud(s, 880, 520, 1.0)
    cloud(s, 120, 1080, 0.8, a=0.85)
    cloud(s, 960, 1180, 0.9, a=0.85)
    hill(s, 171, 1450, 90, 4, "#B7ECA8")
    mid = hill(s, 172, 1580, 100, 5, "#8DDB7A")
    for x in (140, 940):
        round_tree(s, x, hill_y(mid, x) + 40, 56)
    near = hill(s, 173, 1740, 80, 4, "#69C760")
    flowers(s, 17, near, 20, ["#FFFFFF", "#FF9CC2", "#FFD54F"], r=10, yoff=(30, 160))


def scene_loading(s):
    sky(s, [(0, "#3E8DF0"), (0.6, "#63B5FF"), (1, "#9CDBFF")])
    for i in range(16):
        a0 = i * 22.5
        s.path(sector_d(540, 760, 1500, a0, a0 + 11.25), fill="#FFFFFF", opacity=0.07)
    s.circle(540, 760, 520, fill=s.rad([(0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)]))
    rnd = random.Random(18)
    for _ in range(26):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        c = rnd.choice(["#FFE066", "#FF8EB3", "#8FE38A", "#FFFFFF"])
        s.rect(x, y, 14, 24, rx=4, fill=c, opacity=0.7, transform="rotate(%d %s %s)" % (rnd.randint(0, 180), f(x), f(y)))
    hill(s, 181, 1700, 90, 4, "#7FD27A")
    hill(s, 182, 1820, 70, 3, "#5CBE5C")


SCENES = {
    "meadow": (scene_meadow, 760), "beach": (scene_beach, 800), "forest": (scene_forest, 800),
    "desert": (scene_desert, 760), "snowfield": (scene_snowfield, 760), "lake": (scene_lake, 760),
    "canyon": (scene_canyon, 760), "city": (scene_city, 760), "garden": (scene_garden, 800),
    "sunset": (scene_sunset, 720), "aurora": (scene_aurora, 700), "jungle": (scene_jungle, 800),
}


def make_scenery():
    for name, (fn, crop) in SCENES.items():
        s = Svg(W, H)
        fn(s)
        s.save("bg/bg_" + name)
        # Level-map tile: the same scene, cropped, inside a white frame with a rounded window.
        t = Svg(200, 200)
        k = 200.0 / 1080
        t.open(transform="scale(%s) translate(0,%d)" % (f(k), -crop))
        fn(t)
        t.close()
        t.path("M0,0 H200 V200 H0 Z " + rrect_d(10, 10, 180, 180, 30), fill="#FFFFFF", fill_rule="evenodd")
        t.path(rrect_d(10, 10, 180, 180, 30), fill="none", stroke="#000000", stroke_opacity=0.12, stroke_width=3)
        t.rect(1.5, 1.5, 197, 197, rx=6, fill="none", stroke="#D6DEEA", stroke_width=3)
        t.save("bg_level_" + name)
    s = Svg(W, H)
    scene_home(s)
    s.save("home/home_tamsel")
    s = Svg(W, H)
    scene_loading(s)
    s.save("Textures/loading/loading_bg")


# ================================================================ head pictures
BOYS = [0, 2, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 17]
SKINS = ["#FDDCC4", "#F6C7A1", "#E8AE82", "#C98B5E", "#9C6644"]
HAIRS = ["#3B2A20", "#6B4226", "#E0AC45", "#B5452D", "#22222E", "#8C5A3C"]
BACKS = ["#7CCBFF", "#FFB0CC", "#8FE38A", "#FFD36B", "#C9A4FF", "#FFB37A", "#7FE0D2"]
SHIRTS = ["#3FA9F5", "#FF5A5F", "#5CCB5F", "#FF9F2E", "#A46BF5", "#FF7BAC", "#2EC4B6"]


def darker(c, k=0.78):
    r, g, b = int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)
    return "#%02X%02X%02X" % (int(r * k), int(g * k), int(b * k))


def lighter(c, k=0.35):
    r, g, b = int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)
    return "#%02X%02X%02X" % (int(r + (255 - r) * k), int(g + (255 - g) * k), int(b + (255 - b) * k))


def head(i, boy, style, skin, hair, back, shirt, glasses=False, freckles=False):
    s = Svg(200, 200)
    s.circle(100, 100, 96, fill=s.lin([(0, lighter(back, 0.3)), (1, back)]))
    hd = darker(hair, 0.75)
    # hair that falls behind the head
    if not boy and style in (0, 4):
        s.path("M46,100 Q40,40 100,36 Q160,40 154,100 L160,160 Q130,172 100,168 Q70,172 40,160 Z", fill=hair, stroke=hd, stroke_width=3)
    if not boy and style == 1:
        for cx in (48, 152):
            s.circle(cx, 92, 22, fill=hair, stroke=hd, stroke_width=3)
    if not boy and style == 2:
        s.circle(100, 38, 24, fill=hair, stroke=hd, stroke_width=3)
    if not boy and style == 5:
        s.path("M140,70 Q186,80 170,150 Q160,120 140,110 Z", fill=hair, stroke=hd, stroke_width=3)
    s.path("M38,168 Q44,140 80,136 L120,136 Q156,140 162,168 A92,92 0 0 1 38,168 Z", fill=shirt, stroke=darker(shirt), stroke_width=3)
    s.path("M84,136 Q100,150 116,136 Z", fill=darker(shirt, 0.85))
    s.rect(88, 116, 24, 26, rx=8, fill=darker(skin, 0.92))
    for ex in (56, 144):
        s.circle(ex, 98, 10, fill=skin, stroke=darker(skin, 0.85), stroke_width=2)
    s.ellipse(100, 92, 44, 47, fill=skin, stroke=darker(skin, 0.85), stroke_width=2)
    # hair on top
    if boy:
        if style == 0:    # short crop
            s.path("M56,96 Q50,40 100,40 Q152,40 144,96 Q138,68 118,64 Q100,74 80,62 Q60,70 56,96 Z", fill=hair, stroke=hd, stroke_width=3, stroke_linejoin="round")
        elif style == 1:  # spiky
            s.path("M56,98 L52,62 L66,66 L68,40 L84,54 L94,30 L106,50 L122,32 L126,56 L144,46 L140,70 L150,72 L144,98 Q136,70 100,68 Q66,70 56,98 Z",
                   fill=hair, stroke=hd, stroke_width=3, stroke_linejoin="round")
        elif style == 2:  # side swoop
            s.path("M56,100 Q48,42 104,40 Q150,42 146,90 Q140,70 120,66 Q96,80 64,74 Q58,84 56,100 Z", fill=hair, stroke=hd, stroke_width=3, stroke_linejoin="round")
            s.path("M64,74 Q90,54 132,60", fill="none", stroke=lighter(hair, 0.3), stroke_width=4, stroke_linecap="round")
        elif style == 3:  # cap
            cap = shirt if shirt != back else "#FF5A5F"
            s.path("M58,86 Q58,40 100,40 Q142,40 142,86 Z", fill=cap, stroke=darker(cap), stroke_width=3)
            s.path("M96,84 Q140,76 168,90 Q140,96 96,92 Z", fill=darker(cap, 0.85), stroke=darker(cap), stroke_width=3, stroke_linejoin="round")
            s.circle(100, 42, 5, fill=darker(cap))
            s.path("M58,86 Q56,96 60,100 L66,86 Z", fill=hair)
        elif style == 4:  # curly
            for cx, cy, r in ((64, 72, 14), (78, 54, 16), (100, 46, 17), (122, 54, 16), (136, 72, 14), (90, 62, 12), (112, 62, 12)):
                s.circle(cx, cy, r, fill=hair, stroke=hd, stroke_width=3)
        else:             # buzz
            s.path("M58,90 Q56,46 100,46 Q144,46 142,90 Q130,64 100,64 Q70,64 58,90 Z", fill=hair, opacity=0.9)
    else:
        if style in (0, 1, 4):   # fringe
            s.path("M56,96 Q52,42 100,40 Q148,42 144,96 Q130,70 110,62 Q96,78 62,76 Q58,84 56,96 Z", fill=hair, stroke=hd, stroke_width=3, stroke_linejoin="round")
        elif style == 2:         # bun with fringe
            s.path("M56,92 Q54,46 100,46 Q146,46 144,92 Q120,66 100,70 Q80,66 56,92 Z", fill=hair, stroke=hd, stroke_width=3)
        elif style == 3:         # bob
            s.path("M48,128 Q36,44 100,40 Q164,44 152,128 Q146,100 140,84 Q110,74 92,60 Q80,82 60,86 Q54,100 48,128 Z", fill=hair, stroke=hd, stroke_width=3, stroke_linejoin="round")
        elif style == 5:         # ponytail with headband
            s.path("M56,92 Q54,44 100,42 Q146,44 144,92 Q124,64 100,66 Q76,64 56,92 Z", fill=hair, stroke=hd, stroke_width=3)
            s.path("M60,74 Q100,46 140,74", fill="none", stroke="#FF7BAC", stroke_width=8, stroke_linecap="round")
        if style == 4:           # bow
            s.path("M126,52 L108,42 L108,62 Z M126,52 L144,42 L144,62 Z", fill="#FF5A8A", stroke="#C93A68", stroke_width=3, stroke_linejoin="round")
            s.circle(126, 52, 6, fill="#FF7BAC", stroke="#C93A68", stroke_width=2)
        if style == 1:
            for cx in (48, 152):
                s.circle(cx, 72, 6, fill="#FFD36B")
    # face
    ink = "#2F2A3A"
    for ex in (82, 118):
        s.ellipse(ex, 96, 6, 7.5, fill=ink)
        s.circle(ex + 2, 93, 2.2, fill="#FFFFFF")
        if not boy:
            s.path("M%d,88 L%d,84 M%d,89 L%d,86" % (ex - 6, ex - 9, ex + 5, ex + 7), stroke=ink, stroke_width=2, stroke_linecap="round")
    s.path("M72,82 Q82,76 91,81 M109,81 Q118,76 128,82", fill="none", stroke=hd, stroke_width=4, stroke_linecap="round")
    s.ellipse(70, 112, 9, 6, fill="#FF8A9A", opacity=0.45)
    s.ellipse(130, 112, 9, 6, fill="#FF8A9A", opacity=0.45)
    if freckles:
        for dx, dy in ((-4, 0), (3, -3), (4, 4)):
            s.circle(70 + dx, 106 + dy, 1.6, fill=darker(skin, 0.7))
            s.circle(130 - dx, 106 + dy, 1.6, fill=darker(skin, 0.7))
    if i % 3 == 0:
        s.path("M86,114 Q100,132 114,114 Z", fill="#9E2F3F", stroke=ink, stroke_width=3, stroke_linejoin="round")
        s.path("M92,122 Q100,127 108,122 Q100,118 92,122 Z", fill="#FF7F8F")
    else:
        s.path("M87,114 Q100,126 113,114", fill="none", stroke=ink, stroke_width=4, stroke_linecap="round")
    if glasses:
        for ex in (82, 118):
            s.circle(ex, 96, 14, fill="#FFFFFF", fill_opacity=0.2, stroke="#2B3A67", stroke_width=4)
        s.path("M96,96 L104,96", stroke="#2B3A67", stroke_width=4)
    s.circle(100, 100, 96, fill="none", stroke="#FFFFFF", stroke_width=6)
    s.save("Textures/head/head_%02d" % i)


def make_heads():
    bstyle = gstyle = 0
    for i in range(19):
        boy = i in BOYS
        if boy:
            style, bstyle = bstyle % 6, bstyle + 1
        else:
            style, gstyle = gstyle % 6, gstyle + 1
        head(i, boy, style, SKINS[(i * 3) % 5], HAIRS[(i * 5 + (0 if boy else 2)) % 6], BACKS[i % 7], SHIRTS[(i * 4 + 1) % 7],
             glasses=(i in (5, 13, 16)), freckles=(i in (2, 10, 15)))


# ================================================================ icons (drawn in a 100 x 100 box)
INK = "#2B3A67"


def shine(s, cx, cy, rx, ry, rot=-30, a=0.55):
    s.ellipse(cx, cy, rx, ry, fill="#FFFFFF", opacity=a, transform="rotate(%d %s %s)" % (rot, f(float(cx)), f(float(cy))))


def draw_coin(s, cx=50, cy=50, r=44):
    k = r / 44.0
    s.circle(cx, cy + 3 * k, r, fill=P["gold_o"])
    s.circle(cx, cy, r, fill=s.lin([(0, "#FFE680"), (1, "#F5A814")]), stroke=P["gold_o"], stroke_width=5 * k)
    s.circle(cx, cy, r * 0.72, fill=s.lin([(0, "#F7B21E"), (1, "#FFD95A")]), stroke="#E08E00", stroke_width=3.5 * k)
    s.path(rounded_star(cx, cy + 1.5 * k, r * 0.44, r * 0.2, k=0.22), fill="#FFF3B8", stroke="#E08E00", stroke_width=3 * k, stroke_linejoin="round")
    s.path("M%s A%s,%s 0 0 1 %s" % (pt(cx - r * 0.74, cy - r * 0.12), f(r * 0.76), f(r * 0.76), pt(cx - r * 0.1, cy - r * 0.75)),
           fill="none", stroke="#FFFFFF", stroke_width=5 * k, stroke_linecap="round", opacity=0.7)


def draw_heart(s, hollow=False):
    if hollow:
        s.path(heart_d(50, 54, 92), fill="#FFFFFF", fill_opacity=0.55, stroke=P["red_d"], stroke_width=8, stroke_linejoin="round")
        s.path(heart_d(50, 54, 70), fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.6)
        return
    s.path(heart_d(50, 57, 92), fill=P["red_o"])
    s.path(heart_d(50, 54, 92), fill=s.lin([(0, "#FF8A8F"), (1, "#E53345")]), stroke=P["red_o"], stroke_width=5, stroke_linejoin="round")
    shine(s, 31, 36, 11, 7, -35, 0.7)
    s.circle(44, 30, 3.5, fill="#FFFFFF", opacity=0.7)


def draw_star(s, full=True, cx=50, cy=52, R=46):
    k = R / 46.0
    if full:
        s.path(rounded_star(cx, cy + 4 * k, R, R * 0.5), fill=P["gold_o"])
        s.path(rounded_star(cx, cy, R, R * 0.5), fill=s.lin([(0, "#FFE97A"), (1, "#FFAE12")]), stroke=P["gold_o"], stroke_width=5 * k, stroke_linejoin="round")
        s.path(rounded_star(cx, cy + 2 * k, R * 0.55, R * 0.28), fill="#FFF2A6", opacity=0.6)
        shine(s, cx - 12 * k, cy - 14 * k, 7 * k, 4 * k, -40, 0.8)
    else:
        s.path(rounded_star(cx, cy + 4 * k, R, R * 0.5), fill="#7D8A9C")
        s.path(rounded_star(cx, cy, R, R * 0.5), fill=s.lin([(0, "#D9E1EC"), (1, "#AEB9C8")]), stroke="#6F7C8F", stroke_width=5 * k, stroke_linejoin="round")
        s.path(rounded_star(cx, cy + 2 * k, R * 0.55, R * 0.28), fill="#C3CCD8")


def draw_bulb(s, glow=False):
    if glow:
        s.circle(50, 42, 48, fill=s.rad([(0, "#FFF6B0", 0.9), (1, "#FFF6B0", 0)]))
        for a in range(0, 360, 45):
            t = math.radians(a)
            s.path("M%s L%s" % (pt(50 + 36 * math.cos(t), 42 + 36 * math.sin(t)), pt(50 + 46 * math.cos(t), 42 + 46 * math.sin(t))),
                   stroke="#FFC83D", stroke_width=5, stroke_linecap="round")
    s.path("M36,62 Q22,50 22,36 Q22,10 50,10 Q78,10 78,36 Q78,50 64,62 L62,70 L38,70 Z",
           fill=s.rad([(0, "#FFFBE0"), (0.55, "#FFE45C"), (1, "#FFB81F")], cx=0.45, cy=0.35, r=0.7), stroke=P["gold_o"], stroke_width=5, stroke_linejoin="round")
    s.path("M42,60 L44,44 Q50,38 56,44 L58,60", fill="none", stroke="#F08A00", stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round")
    s.rect(36, 68, 28, 10, rx=4, fill="#B9C2CF", stroke="#5E6878", stroke_width=4)
    s.rect(38, 77, 24, 9, rx=4, fill="#9AA5B5", stroke="#5E6878", stroke_width=4)
    s.path("M44,86 Q50,94 56,86 Z", fill="#5E6878")
    shine(s, 36, 28, 8, 5, -50, 0.85)


def draw_hand(s, x=0, y=0, k=1.0, rot=0):
    """Pointing hand, index finger up, drawn around (50,50)."""
    s.open(transform="translate(%s %s) rotate(%s 50 50) translate(50 50) scale(%s) translate(-50 -50)" % (f(float(x)), f(float(y)), f(float(rot)), f(float(k))))
    skin, line = "#FFD9B8", "#B8744A"
    s.rect(40, 6, 18, 52, rx=9, fill=skin, stroke=line, stroke_width=4)
    s.path("M30,48 Q30,42 38,42 L70,44 Q78,44 78,52 L78,78 Q78,94 60,94 L46,94 Q30,94 30,78 Z", fill=skin, stroke=line, stroke_width=4, stroke_linejoin="round")
    s.path("M58,48 L58,60 M68,50 L68,62", stroke=line, stroke_width=3.5, stroke_linecap="round")
    s.path("M30,60 Q18,56 16,66 Q16,72 30,76", fill=skin, stroke=line, stroke_width=4, stroke_linejoin="round", stroke_linecap="round")
    s.rect(44, 9, 10, 10, rx=4, fill="#FFFFFF", opacity=0.6)
    s.close()


def draw_pointer(s):
    for r, c in ((34, "#FF5A5F"), (25, "#FFFFFF"), (16, "#FF5A5F"), (7, "#FFFFFF")):
        s.circle(36, 36, r, fill=c)
    s.circle(36, 36, 34, fill="none", stroke=P["red_o"], stroke_width=4)
    draw_hand(s, 14, 16, 0.72, -35)


def draw_rocket(s):
    s.open(transform="rotate(45 50 50)")
    s.path("M40,74 Q50,100 60,74 Z", fill="#FF9F2E")
    s.path("M44,74 Q50,90 56,74 Z", fill="#FFE066")
    s.path("M36,58 L22,76 L36,74 Z M64,58 L78,76 L64,74 Z", fill=P["red"], stroke=P["red_o"], stroke_width=4, stroke_linejoin="round")
    s.path("M50,6 Q70,22 68,56 L64,76 L36,76 L32,56 Q30,22 50,6 Z", fill=s.lin([(0, "#FFFFFF"), (1, "#D5DEEA")], 0, 0, 1, 0),
           stroke=INK, stroke_width=4.5, stroke_linejoin="round")
    s.path("M50,6 Q62,14 66,28 L34,28 Q38,14 50,6 Z", fill=P["red"], stroke=INK, stroke_width=4, stroke_linejoin="round")
    s.circle(50, 46, 10, fill=s.lin([(0, "#9FE0FF"), (1, "#3FA9F5")]), stroke=INK, stroke_width=4)
    s.circle(47, 43, 3, fill="#FFFFFF")
    s.path("M50,62 L50,74", stroke=P["red"], stroke_width=5, stroke_linecap="round")
    s.close()


def glyph(s, d, w=12, fill="none", ink=INK):
    """White glyph with a soft navy outline, for round buttons."""
    s.path(d, fill="none" if fill == "none" else ink, stroke=ink, stroke_width=w + 8, stroke_linecap="round", stroke_linejoin="round", opacity=0.35)
    s.path(d, fill=fill, stroke="#FFFFFF", stroke_width=w, stroke_linecap="round", stroke_linejoin="round")


def draw_shuffle(s):
    glyph(s, "M16,32 L30,32 Q44,32 52,50 Q60,68 74,68 L84,68 M16,68 L30,68 Q44,68 52,50 Q60,32 74,32 L84,32", w=10)
    glyph(s, "M76,22 L87,32 L76,42 M76,58 L87,68 L76,78", w=10)


def draw_back(s):
    glyph(s, "M58,22 L30,50 L58,78 M32,50 L78,50", w=13)


def draw_close(s):
    glyph(s, "M28,28 L72,72 M72,28 L28,72", w=14)


def draw_home(s):
    glyph(s, "M20,50 L50,22 L80,50 M30,42 L30,80 L70,80 L70,42", w=11)
    s.rect(43, 58, 14, 22, rx=3, fill="#FFFFFF")


def draw_gear(s):
    pts = []
    for i in range(8):
        a = i * 45
        for da, r in ((-16, 30), (-9, 42), (9, 42), (16, 30)):
            t = math.radians(a + da)
            pts.append((50 + r * math.cos(t), 50 + r * math.sin(t)))
    d = "M" + " L".join(pt(*p) for p in pts) + "Z"
    s.path(d, fill=INK, stroke=INK, stroke_width=12, stroke_linejoin="round", opacity=0.35)
    s.path(d, fill="#FFFFFF", stroke="#FFFFFF", stroke_width=4, stroke_linejoin="round")
    s.circle(50, 50, 13, fill="#5AA7E8", stroke=INK, stroke_width=3, stroke_opacity=0.35)


def draw_play_ad(s):
    s.rect(10, 20, 80, 60, rx=16, fill=P["red_o"])
    s.rect(10, 16, 80, 60, rx=16, fill=s.lin([(0, "#FF8A8F"), (1, "#E53345")]), stroke=P["red_o"], stroke_width=5)
    s.path("M42,32 L64,46 L42,60 Z", fill="#FFFFFF", stroke="#FFFFFF", stroke_width=6, stroke_linejoin="round")
    shine(s, 24, 26, 8, 4, -20, 0.6)


def draw_book(s, cover="#A46BF5", line="#4F2A96", star=True):
    s.path("M8,30 Q30,22 50,32 Q70,22 92,30 L92,84 Q70,76 50,86 Q30,76 8,84 Z", fill=cover, stroke=line, stroke_width=5, stroke_linejoin="round")
    s.path("M14,28 Q32,20 50,30 L50,80 Q32,70 14,78 Z", fill="#FFFFFF", stroke=line, stroke_width=3.5, stroke_linejoin="round")
    s.path("M86,28 Q68,20 50,30 L50,80 Q68,70 86,78 Z", fill="#F1F4FA", stroke=line, stroke_width=3.5, stroke_linejoin="round")
    for y in (40, 50, 60):
        s.path("M22,%d Q32,%d 42,%d M58,%d Q68,%d 78,%d" % (y, y - 4, y + 1, y + 1, y - 4, y), stroke="#C7CEDD", stroke_width=3, stroke_linecap="round", fill="none")
    if star:
        s.path(rounded_star(50, 20, 17, 8), fill="#FFD23D", stroke=P["gold_o"], stroke_width=3.5, stroke_linejoin="round")


def draw_map(s):
    s.path("M10,24 L36,14 L64,24 L90,14 L90,78 L64,88 L36,78 L10,88 Z", fill="#FFF3D6", stroke="#B98A4A", stroke_width=5, stroke_linejoin="round")
    s.path("M36,14 L36,78 M64,24 L64,88", stroke="#D8B47A", stroke_width=4)
    s.path("M18,70 Q34,52 50,62 Q64,70 80,46", fill="none", stroke="#FF5A5F", stroke_width=4, stroke_dasharray="2 7", stroke_linecap="round")
    s.path("M66,44 Q56,30 56,24 Q56,12 68,12 Q80,12 80,24 Q80,30 70,44 Z", fill="#FF5A5F", stroke=P["red_o"], stroke_width=4, stroke_linejoin="round")
    s.circle(68, 24, 5, fill="#FFFFFF")


def draw_tasks(s):
    s.rect(18, 14, 64, 80, rx=10, fill="#E9A35A", stroke="#9A5B22", stroke_width=5)
    s.rect(25, 22, 50, 66, rx=6, fill="#FFFFFF")
    s.rect(36, 8, 28, 14, rx=6, fill="#B9C2CF", stroke="#5E6878", stroke_width=4)
    for i, y in enumerate((38, 54, 70)):
        s.path("M31,%d L35,%d L42,%d" % (y, y + 4, y - 4), fill="none", stroke=P["green_d"], stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
        s.rect(47, y - 3, 22, 6, rx=3, fill="#C7CEDD")


def draw_trophy(s):
    s.path("M26,22 Q8,22 10,38 Q12,54 34,56 M74,22 Q92,22 90,38 Q88,54 66,56", fill="none", stroke=P["gold_o"], stroke_width=11, stroke_linecap="round")
    s.path("M26,22 Q8,22 10,38 Q12,54 34,56 M74,22 Q92,22 90,38 Q88,54 66,56", fill="none", stroke="#FFC83D", stroke_width=5, stroke_linecap="round")
    s.path("M24,12 L76,12 L74,40 Q70,62 50,66 Q30,62 26,40 Z", fill=s.lin([(0, "#FFE97A"), (1, "#FFAE12")]), stroke=P["gold_o"], stroke_width=5, stroke_linejoin="round")
    s.rect(44, 64, 12, 14, fill="#F5A814", stroke=P["gold_o"], stroke_width=4)
    s.rect(28, 78, 44, 14, rx=5, fill="#8C5A3C", stroke="#5B3820", stroke_width=4)
    s.path(rounded_star(50, 36, 12, 5.5), fill="#FFF3B8")
    shine(s, 34, 26, 5, 9, 0, 0.6)


def draw_calendar(s, star=True):
    s.rect(12, 20, 76, 72, rx=12, fill="#FFFFFF", stroke=INK, stroke_width=5)
    s.path("M12,44 L12,32 Q12,20 24,20 L76,20 Q88,20 88,32 L88,44 Z", fill=P["red"], stroke=INK, stroke_width=5, stroke_linejoin="round")
    for x in (32, 68):
        s.rect(x - 5, 10, 10, 20, rx=5, fill="#B9C2CF", stroke=INK, stroke_width=4)
    if star:
        s.path(rounded_star(50, 68, 17, 8), fill="#FFC83D", stroke=P["gold_o"], stroke_width=3.5, stroke_linejoin="round")


def draw_user(s):
    s.circle(50, 36, 20, fill="#FFFFFF", stroke=INK, stroke_width=5)
    s.path("M16,90 Q16,60 50,60 Q84,60 84,90 Z", fill="#FFFFFF", stroke=INK, stroke_width=5, stroke_linejoin="round")


def draw_music(s):
    glyph(s, "M38,72 L38,22 L78,14 L78,64", w=10)
    for cx, cy in ((28, 74), (68, 66)):
        s.ellipse(cx, cy, 15, 11, fill=INK, opacity=0.35, transform="rotate(-20 %d %d)" % (cx, cy))
        s.ellipse(cx, cy, 12, 8.5, fill="#FFFFFF", transform="rotate(-20 %d %d)" % (cx, cy))


def draw_sound(s):
    glyph(s, "M18,40 L34,40 L52,24 L52,76 L34,60 L18,60 Z", w=7, fill="#FFFFFF")
    glyph(s, "M64,36 Q72,50 64,64 M74,26 Q88,50 74,74", w=8)


def draw_share(s):
    glyph(s, "M30,50 L70,26 M30,50 L70,74", w=8)
    for cx, cy in ((30, 50), (70, 26), (70, 74)):
        s.circle(cx, cy, 14, fill=INK, opacity=0.35)
        s.circle(cx, cy, 11, fill="#FFFFFF")


def draw_plus(s):
    s.circle(50, 53, 42, fill=P["green_o"])
    s.circle(50, 50, 42, fill=s.lin([(0, P["green_l"]), (1, P["green_d"])]), stroke=P["green_o"], stroke_width=5)
    s.path("M50,28 L50,72 M28,50 L72,50", stroke="#FFFFFF", stroke_width=12, stroke_linecap="round")


def draw_check(s):
    s.circle(50, 53, 42, fill=P["green_o"])
    s.circle(50, 50, 42, fill=s.lin([(0, P["green_l"]), (1, P["green_d"])]), stroke=P["green_o"], stroke_width=5)
    s.path("M30,52 L44,66 L72,36", fill="none", stroke="#FFFFFF", stroke_width=11, stroke_linecap="round", stroke_linejoin="round")


def draw_lock(s):
    s.path("M30,46 L30,32 Q30,12 50,12 Q70,12 70,32 L70,46", fill="none", stroke="#5E6878", stroke_width=16, stroke_linecap="round")
    s.path("M30,46 L30,32 Q30,12 50,12 Q70,12 70,32 L70,46", fill="none", stroke="#C9D1DC", stroke_width=7, stroke_linecap="round")
    s.rect(18, 42, 64, 50, rx=12, fill=s.lin([(0, "#FFE07A"), (1, "#F5A814")]), stroke=P["gold_o"], stroke_width=5)
    s.circle(50, 62, 7, fill="#8A5200")
    s.rect(47, 64, 6, 14, rx=3, fill="#8A5200")
    shine(s, 30, 52, 5, 3, 0, 0.7)


def draw_banknote(s, cx=50, cy=50, k=1.0, rot=0):
    s.open(transform="translate(%s %s) rotate(%s) scale(%s)" % (f(float(cx)), f(float(cy)), f(float(rot)), f(float(k))))
    s.rect(-44, -24, 88, 52, rx=7, fill="#2E9E45")
    s.rect(-44, -28, 88, 52, rx=7, fill=s.lin([(0, "#9BE59A"), (1, "#4CBB5A")]), stroke="#1F6F33", stroke_width=4)
    s.rect(-36, -20, 72, 36, rx=5, fill="none", stroke="#2E9E45", stroke_width=3)
    s.circle(0, -2, 12, fill="#DDF7D5", stroke="#2E9E45", stroke_width=3)
    s.path("M4,-9 Q-6,-12 -5,-5 Q-4,-1 2,0 Q7,2 4,6 Q0,9 -5,5 M0,-14 L0,10", fill="none", stroke="#1F6F33", stroke_width=2.5, stroke_linecap="round")
    s.close()


def draw_money_stack(s):
    draw_banknote(s, 46, 62, 0.9, -12)
    draw_banknote(s, 52, 50, 0.9, 8)
    draw_coin(s, 74, 70, 18)


def draw_mini_wheel(s, cx=50, cy=52, r=40, rim=True):
    cols = [P["red"], P["gold"], P["blue"], P["green"], P["purple"], P["orange"], P["pink"], "#2EC4B6"]
    if rim:
        s.circle(cx, cy + 3, r + 6, fill="#7A44D6")
        s.circle(cx, cy, r + 6, fill="#A46BF5", stroke="#4F2A96", stroke_width=4)
    for i in range(8):
        s.path(sector_d(cx, cy, r, i * 45 - 22.5, i * 45 + 22.5), fill=cols[i])
    s.circle(cx, cy, r, fill="none", stroke="#FFFFFF", stroke_width=3)
    for i in range(8):
        t = math.radians(i * 45 - 90 + 22.5)
        s.circle(cx + (r + 3) * math.cos(t), cy + (r + 3) * math.sin(t), 2.6, fill="#FFF3B8")
    s.circle(cx, cy, r * 0.26, fill=s.lin([(0, "#FFE97A"), (1, "#F5A814")]), stroke=P["gold_o"], stroke_width=3)
    s.path("M%s L%s L%s Z" % (pt(cx - 9, cy - r - 8), pt(cx + 9, cy - r - 8), pt(cx, cy - r + 8)), fill="#FF5A5F", stroke=P["red_o"], stroke_width=3,
           stroke_linejoin="round")


def draw_gift(s, body="#FF5A8A", ribbon="#FFD23D", line="#A02E5E", opened=False):
    s.rect(16, 46, 68, 46, rx=8, fill=s.lin([(0, body), (1, darker(body, 0.82))]), stroke=line, stroke_width=5)
    s.rect(44, 46, 12, 46, fill=ribbon, stroke=darker(ribbon, 0.7), stroke_width=3)
    if opened:
        s.circle(50, 40, 30, fill=s.rad([(0, "#FFF6B0", 0.95), (1, "#FFF6B0", 0)]))
        for a in (-60, -30, 0, 30, 60):
            t = math.radians(a - 90)
            s.path("M%s L%s" % (pt(50 + 14 * math.cos(t), 40 + 14 * math.sin(t)), pt(50 + 34 * math.cos(t), 40 + 34 * math.sin(t))),
                   stroke="#FFD23D", stroke_width=5, stroke_linecap="round")
        s.open(transform="translate(4 2) rotate(-16 14 40)")
        s.rect(8, 22, 80, 18, rx=6, fill=lighter(body, 0.15), stroke=line, stroke_width=5)
        s.rect(42, 22, 12, 18, fill=ribbon, stroke=darker(ribbon, 0.7), stroke_width=3)
        s.close()
        return
    s.path("M50,30 Q30,6 24,18 Q20,30 50,30 Q70,6 76,18 Q80,30 50,30 Z", fill=ribbon, stroke=darker(ribbon, 0.7), stroke_width=4, stroke_linejoin="round")
    s.rect(10, 30, 80, 20, rx=6, fill=lighter(body, 0.15), stroke=line, stroke_width=5)
    s.rect(44, 30, 12, 20, fill=ribbon, stroke=darker(ribbon, 0.7), stroke_width=3)
    shine(s, 24, 38, 6, 3, 0, 0.6)


def draw_chest(s, opened=False):
    wood, wood_d, line, band = "#C9773A", "#9A5424", "#5B2E12", "#FFC83D"
    if opened:
        s.circle(50, 44, 40, fill=s.rad([(0, "#FFF6B0", 0.95), (1, "#FFF6B0", 0)]))
        s.path("M14,40 L20,14 Q50,4 80,14 L86,40 Z", fill=wood_d, stroke=line, stroke_width=5, stroke_linejoin="round")
        draw_coin(s, 38, 44, 12)
        draw_coin(s, 58, 42, 13)
        draw_coin(s, 48, 36, 11)
    s.rect(12, 46, 76, 46, rx=8, fill=s.lin([(0, wood), (1, wood_d)]), stroke=line, stroke_width=5)
    if not opened:
        s.path("M12,50 L12,36 Q12,16 50,16 Q88,16 88,36 L88,50 Z", fill=s.lin([(0, "#E09050"), (1, wood)]), stroke=line, stroke_width=5, stroke_linejoin="round")
        s.rect(12, 44, 76, 8, fill=band, stroke=darker(band, 0.6), stroke_width=3)
    for x in (26, 74):
        s.rect(x - 5, 46, 10, 46, fill=band, stroke=darker(band, 0.6), stroke_width=3)
    s.rect(41, 46, 18, 20, rx=4, fill=band, stroke=darker(band, 0.6), stroke_width=3)
    s.circle(50, 55, 3.5, fill=line)


def draw_piggy(s):
    pink, pd, line = "#FF9EC0", "#F07AA5", "#B83C6E"
    s.rect(26, 70, 12, 20, rx=5, fill=pd, stroke=line, stroke_width=4)
    s.rect(62, 70, 12, 20, rx=5, fill=pd, stroke=line, stroke_width=4)
    s.path("M88,52 Q98,48 94,40", fill="none", stroke=line, stroke_width=4, stroke_linecap="round")
    s.path("M28,30 L24,14 L40,24 Z", fill=pd, stroke=line, stroke_width=4, stroke_linejoin="round")
    s.ellipse(52, 54, 40, 30, fill=s.lin([(0, "#FFC2D8"), (1, pink)]), stroke=line, stroke_width=5)
    s.path("M46,26 L60,16 L62,32 Z", fill=pd, stroke=line, stroke_width=4, stroke_linejoin="round")
    s.ellipse(16, 56, 10, 12, fill="#FFB6CF", stroke=line, stroke_width=4)
    s.circle(13, 53, 2.2, fill=line)
    s.circle(13, 60, 2.2, fill=line)
    s.circle(34, 46, 4, fill="#2F2A3A")
    s.circle(35, 45, 1.4, fill="#FFFFFF")
    s.rect(44, 28, 20, 6, rx=3, fill=line)
    s.ellipse(38, 60, 6, 4, fill="#FF6F9C", opacity=0.5)
    shine(s, 62, 38, 10, 5, -15, 0.6)
    draw_coin(s, 54, 16, 11)


def draw_medal(s, face, face_d, line):
    s.path("M30,4 L44,4 L56,40 L42,44 Z", fill="#3FA9F5", stroke="#17549A", stroke_width=3, stroke_linejoin="round")
    s.path("M70,4 L56,4 L44,40 L58,44 Z", fill="#FF5A5F", stroke="#9A1F2D", stroke_width=3, stroke_linejoin="round")
    s.circle(50, 66, 30, fill=s.lin([(0, face), (1, face_d)]), stroke=line, stroke_width=5)
    s.circle(50, 66, 21, fill="none", stroke=line, stroke_width=2.5, opacity=0.6)
    s.path(rounded_star(50, 67, 13, 6), fill=lighter(face, 0.5), stroke=line, stroke_width=2.5)
    shine(s, 38, 54, 6, 3, -40, 0.7)


def draw_butterfly(s, wings="#FFFFFF", edge="#C9D1DC", body=True, wings_on=True):
    if wings_on:
        for sx in (1, -1):
            s.open(transform="translate(50 0) scale(%d 1) translate(-50 0)" % sx)
            s.path("M50,44 Q66,6 90,14 Q100,30 78,48 Z", fill=wings, stroke=edge, stroke_width=4, stroke_linejoin="round")
            s.path("M50,50 Q82,50 80,74 Q70,88 54,66 Z", fill=wings, stroke=edge, stroke_width=4, stroke_linejoin="round")
            s.circle(76, 28, 6, fill="#FFFFFF", opacity=0.55)
            s.circle(68, 64, 4, fill="#FFFFFF", opacity=0.55)
            s.close()
    if body:
        s.ellipse(50, 54, 5, 22, fill="#4A3A5C")
        s.circle(50, 30, 6, fill="#4A3A5C")
        s.path("M48,26 Q42,12 36,10 M52,26 Q58,12 64,10", fill="none", stroke="#4A3A5C", stroke_width=2.5, stroke_linecap="round")


def draw_sparkle(s, c="#FFFFFF"):
    s.circle(50, 50, 40, fill=s.rad([(0, c, 0.8), (1, c, 0)]))
    s.path("M50,4 Q55,45 96,50 Q55,55 50,96 Q45,55 4,50 Q45,45 50,4 Z", fill=c)


def draw_special_cell(s):
    draw_mini_wheel(s, 50, 52, 34)


def icon(rel, fn, size, w=None, h=None, pad=0):
    s = Svg(w or size, h or size)
    k = (size - 2 * pad) / 100.0
    s.open(transform="translate(%s %s) scale(%s)" % (f(float(((w or size) - size) / 2 + pad)), f(float(((h or size) - size) / 2 + pad)), f(k)))
    fn(s)
    s.close()
    s.save(rel)


def round_button(rel, fn, color="blue", size=128):
    c, l, d, o = col(color)
    s = Svg(size, size)
    k = size / 128.0
    s.open(transform="scale(%s)" % f(k))
    s.circle(64, 68, 58, fill=o)
    s.circle(64, 64, 58, fill=s.lin([(0, l), (1, d)]), stroke=o, stroke_width=5)
    s.ellipse(64, 40, 40, 18, fill="#FFFFFF", opacity=0.25)
    if fn:
        s.open(transform="translate(24 22) scale(0.8)")
        fn(s)
        s.close()
    s.close()
    s.save(rel)


def make_icons():
    I = "Textures/icons/"
    icon(I + "coin", draw_coin, 96)
    icon(I + "coin_small", draw_coin, 48)
    icon(I + "heart_red", lambda s: draw_heart(s, False), 96)
    icon(I + "heart_hollow", lambda s: draw_heart(s, True), 96)
    icon(I + "star_full", lambda s: draw_star(s, True), 96)
    icon(I + "star_empty", lambda s: draw_star(s, False), 96)
    icon(I + "star_small_full", lambda s: draw_star(s, True), 40)
    icon(I + "star_small_empty", lambda s: draw_star(s, False), 40)
    icon(I + "hint_light", draw_bulb, 128, pad=6)
    icon(I + "hint_pointer", draw_pointer, 128, pad=6)
    icon(I + "hint_rocket", draw_rocket, 128, pad=4)
    icon(I + "shuffle", draw_shuffle, 128, pad=8)
    icon(I + "bonus_words", draw_book, 128, pad=6)
    icon(I + "watch_ad", draw_play_ad, 128, pad=8)
    icon(I + "settings", draw_gear, 128, pad=10)
    icon(I + "back", draw_back, 128, pad=10)
    icon(I + "close", draw_close, 128, pad=10)
    icon(I + "home", draw_home, 128, pad=10)
    icon(I + "map", draw_map, 128, pad=6)
    icon(I + "tasks", draw_tasks, 128, pad=6)
    icon(I + "rank", draw_trophy, 128, pad=6)
    icon(I + "daily", draw_calendar, 128, pad=6)
    icon(I + "user", draw_user, 128, pad=12)
    icon(I + "music", draw_music, 128, pad=10)
    icon(I + "sound", draw_sound, 128, pad=10)
    icon(I + "share", draw_share, 128, pad=10)
    icon(I + "plus", draw_plus, 64)
    icon(I + "check", draw_check, 80)
    icon(I + "lock", draw_lock, 96)
    icon(I + "dictionary", lambda s: draw_book(s, "#3FA9F5", "#17549A", False), 128, pad=6)
    icon(I + "lucky_spin", draw_mini_wheel, 128, pad=4)
    icon(I + "money", draw_money_stack, 128, pad=4)
    icon(I + "banknote", lambda s: draw_banknote(s), 140, w=140, h=90)
    icon(I + "medal_gold", lambda s: draw_medal(s, "#FFE97A", "#F5A814", "#B86B00"), 100, w=100, h=110)
    icon(I + "medal_silver", lambda s: draw_medal(s, "#F2F5FA", "#AEB9C8", "#5E6878"), 100, w=100, h=110)
    icon(I + "medal_bronze", lambda s: draw_medal(s, "#FFC59A", "#D07A3E", "#7A3E14"), 100, w=100, h=110)
    icon(I + "gift_closed", draw_gift, 160)
    icon(I + "gift_open", lambda s: draw_gift(s, opened=True), 160)
    icon(I + "gift_1", lambda s: draw_gift(s, "#FF7BAC", "#FFD23D", "#A02E5E"), 140)
    icon(I + "gift_2", lambda s: draw_gift(s, "#3FA9F5", "#FFD23D", "#17549A"), 140)
    icon(I + "gift_3", lambda s: draw_gift(s, "#A46BF5", "#FFD23D", "#4F2A96"), 140)
    icon(I + "chest_closed", draw_chest, 200)
    icon(I + "chest_open", lambda s: draw_chest(s, True), 200)
    icon(I + "piggy_bank", draw_piggy, 200)
    U = "Textures/ui/"
    round_button(U + "btn_round_back", draw_back, "blue")
    round_button(U + "btn_round_settings", draw_gear, "blue")
    round_button(U + "btn_round_close", draw_close, "red")
    round_button(U + "btn_round_home", draw_home, "green")
    for c in ("blue", "green", "orange", "purple"):
        round_button(U + "btn_round_" + c, None, c)
    R = "Textures/reward/"

    def jinbi(s):
        for x, y in ((30, 78), (30, 70), (30, 62), (70, 80), (70, 72)):
            s.ellipse(x, y + 4, 26, 9, fill=P["gold_o"])
            s.ellipse(x, y, 26, 9, fill="#FFD34A", stroke=P["gold_o"], stroke_width=3)
        draw_coin(s, 52, 46, 30)
        for cx, cy in ((16, 30), (86, 36), (76, 14)):
            s.path("M%s Q%s %s Q%s %s Q%s %s Q%s %s Z" % (pt(cx, cy - 7), pt(cx + 1, cy - 1), pt(cx + 7, cy), pt(cx + 1, cy + 1), pt(cx, cy + 7),
                   pt(cx - 1, cy + 1), pt(cx - 7, cy), pt(cx - 1, cy - 1), pt(cx, cy - 7)), fill="#FFFFFF")
    icon(R + "ad_result_jinbi", jinbi, 320, pad=10)
    icon(R + "ad_result_light", lambda s: draw_bulb(s, True), 160, pad=4)
    icon(R + "ad_result_bazi", draw_pointer, 160, pad=6)
    icon(R + "ad_result_huojian", draw_rocket, 160, pad=4)
    icon(R + "turntable_xin", lambda s: draw_heart(s, False), 120, pad=4)
    D = "Textures/daily/"
    icon(D + "butterfly", lambda s: draw_butterfly(s, "#FFB628", "#C97A00"), 140, w=140, h=120)
    icon(D + "butterfly_wings", lambda s: draw_butterfly(s, body=False), 140, w=140, h=120)
    icon(D + "butterfly_body", lambda s: draw_butterfly(s, wings_on=False), 140, w=140, h=120)
    B = "Textures/board/"
    icon(B + "special_cell", draw_special_cell, 72)
    F = "Textures/fx/"
    icon(F + "sparkle", draw_sparkle, 64)
    icon(F + "sparkle_gold", lambda s: draw_sparkle(s, "#FFE066"), 64)
    icon(F + "star_particle", lambda s: draw_star(s, True), 48)
    icon(F + "heart_particle", lambda s: draw_heart(s, False), 48)
    icon(F + "coin_particle", draw_coin, 48)


# ================================================================ UI pieces
def pill_button(rel, color, w=320, h=128, r=48):
    c, l, d, o = col(color)
    s = Svg(w, h)
    s.rect(2, 10, w - 4, h - 12, rx=r, fill=o)
    s.rect(2, 2, w - 4, h - 14, rx=r, fill=s.lin([(0, l), (0.5, c), (1, d)]), stroke=o, stroke_width=4)
    s.rect(18, 10, w - 36, 34, rx=17, fill="#FFFFFF", opacity=0.3)
    s.save(rel)


def panel(rel, w, h, r, outer, inner, line, rim=16, lip=0, inner2=None):
    s = Svg(w, h)
    if lip:
        s.rect(3, 3 + lip, w - 6, h - 6 - lip, rx=r, fill=darker(outer, 0.8))
    s.rect(3, 3, w - 6, h - 6 - lip, rx=r, fill=s.lin([(0, lighter(outer, 0.2)), (1, outer)]), stroke=line, stroke_width=6)
    s.rect(3 + rim, 3 + rim, w - 6 - 2 * rim, h - 6 - lip - 2 * rim, rx=max(4, r - rim), fill=s.lin([(0, inner), (1, inner2 or inner)]),
           stroke=darker(outer, 0.85), stroke_width=3)
    s.save(rel)


def tile(s, x, y, w, h, r, top, lipc, line=None, lip=10, gloss=0.35, lw=3):
    s.rect(x, y + lip, w, h - lip, rx=r, fill=lipc)
    s.rect(x, y, w, h - lip, rx=r, fill=top, stroke=line, stroke_width=lw if line else None)
    if gloss:
        s.rect(x + r * 0.5, y + 8, w - r, (h - lip) * 0.22, rx=(h - lip) * 0.11, fill="#FFFFFF", opacity=gloss)


def ribbon(s, w, h, c, d, o):
    tail = h * 0.32
    s.path("M0,%s L%s,%s L%s,%s L%s,%s L0,%s L%s,%s Z" % (f(h * 0.3), f(tail * 1.6), f(h * 0.3), f(tail * 1.6), f(h * 0.95), f(tail * 0.4), f(h * 0.95),
                                                          f(h * 0.95), f(tail * 0.5), f(h * 0.62)), fill=d, stroke=o, stroke_width=5, stroke_linejoin="round")
    s.path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(w), f(h * 0.3), f(w - tail * 1.6), f(h * 0.3), f(w - tail * 1.6), f(h * 0.95),
                                                         f(w - tail * 0.4), f(h * 0.95), f(w), f(h * 0.95), f(w - tail * 0.5), f(h * 0.62)),
           fill=d, stroke=o, stroke_width=5, stroke_linejoin="round")
    s.path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (f(tail), f(h * 0.12), f(w / 2), f(-h * 0.02), f(w - tail), f(h * 0.12), f(w - tail), f(h * 0.8),
                                                       f(w / 2), f(h * 0.64), f(tail), f(h * 0.8)), fill=s.lin([(0, lighter(c, 0.3)), (1, c)]), stroke=o, stroke_width=6,
           stroke_linejoin="round")
    s.path("M%s,%s Q%s,%s %s,%s" % (f(tail + 20), f(h * 0.22), f(w / 2), f(h * 0.09), f(w - tail - 20), f(h * 0.22)), fill="none", stroke="#FFFFFF",
           stroke_width=8, stroke_linecap="round", opacity=0.4)


def make_ui():
    U = "Textures/ui/"
    for c in ("green", "blue", "orange", "red", "grey", "purple"):
        pill_button(U + "btn_" + c, c)
    panel(U + "dialog_frame", 900, 1100, 64, "#4DA3F0", "#FFF8EA", "#1F5FA8", rim=26, lip=10, inner2="#FCEFD6")
    panel(U + "dialog_frame_purple", 900, 1100, 64, "#A46BF5", "#FFF8EA", "#4F2A96", rim=26, lip=10, inner2="#FCEFD6")
    s = Svg(400, 240)
    s.rect(2, 2, 396, 236, rx=28, fill="#F3E3C3", stroke="#E0C793", stroke_width=4)
    s.rect(8, 10, 384, 224, rx=24, fill="#FBF1DD")
    s.save(U + "panel_inset")
    s = Svg(900, 160)
    tile(s, 2, 2, 896, 156, 32, "#FFFFFF", "#D2D8E2", line="#C3CAD6", lip=10, gloss=0)
    s.save(U + "panel_row")
    s = Svg(600, 120)
    # solid: whatever lies behind never shows through the message
    s.rect(0, 0, 600, 120, rx=60, fill="#1E2850")
    s.rect(4, 4, 592, 112, rx=56, fill="none", stroke="#5A6390", stroke_width=3)
    s.save(U + "toast_bg")
    s = Svg(600, 48)
    s.rect(0, 0, 600, 48, rx=24, fill="#2B3A67", opacity=0.35)
    s.rect(3, 3, 594, 42, rx=21, fill="#D9E0EA")
    s.rect(3, 3, 594, 12, rx=6, fill="#B7C1D0", opacity=0.7)
    s.save(U + "progress_back")
    for name, c in (("green", "green"), ("gold", "gold"), ("blue", "blue")):
        cc, l, d, o = col(c)
        s = Svg(600, 48)
        s.rect(3, 3, 594, 42, rx=21, fill=s.lin([(0, l), (1, d)]), stroke=o, stroke_width=3)
        s.rect(14, 8, 572, 10, rx=5, fill="#FFFFFF", opacity=0.45)
        s.save(U + "progress_fill_" + name)
    for state, c in (("on", "green"), ("off", "grey")):
        cc, l, d, o = col(c)
        for full in (False, True):
            s = Svg(160, 80)
            s.rect(2, 2, 156, 76, rx=38, fill=s.lin([(0, d), (1, cc)]), stroke=o, stroke_width=4)
            s.rect(8, 8, 144, 20, rx=10, fill="#000000", opacity=0.12)
            if full:
                kx = 120 if state == "on" else 40
                s.circle(kx, 43, 32, fill="#000000", opacity=0.18)
                s.circle(kx, 40, 32, fill=s.lin([(0, "#FFFFFF"), (1, "#E3E8EF")]), stroke=o, stroke_width=3)
                s.save(U + "toggle_" + state)
            else:
                s.save(U + "toggle_bg_" + state)
    s = Svg(72, 72)
    s.circle(36, 39, 32, fill="#000000", opacity=0.18)
    s.circle(36, 36, 32, fill=s.lin([(0, "#FFFFFF"), (1, "#E3E8EF")]), stroke="#8E99A8", stroke_width=3)
    s.save(U + "toggle_knob")
    s = Svg(56, 56)
    s.circle(28, 28, 26, fill="#FFFFFF")
    s.circle(28, 28, 21, fill=s.lin([(0, P["red_l"]), (1, P["red_d"])]))
    s.save(U + "badge_red")
    s = Svg(64, 64)
    s.circle(32, 32, 30, fill="#FFFFFF")
    s.circle(32, 32, 25, fill=s.lin([(0, P["green_l"]), (1, P["green_d"])]))
    s.path(rounded_star(32, 33, 15, 7), fill="#FFFFFF")
    s.save(U + "badge_full")
    s = Svg(120, 120)
    for i in range(10):
        t = math.radians(i * 36 - 90)
        s.circle(60 + 44 * math.cos(t), 60 + 44 * math.sin(t), 6 + i * 0.6, fill="#FFFFFF", opacity=0.25 + i * 0.075, stroke=INK,
                 stroke_width=2, stroke_opacity=0.2)
    s.save(U + "spinner")
    s = Svg(640, 640)
    for i in range(12):
        s.path(sector_d(320, 320, 320, i * 30 - 7, i * 30 + 7), fill=s.rad([(0, "#FFF3A0", 0.9), (1, "#FFF3A0", 0)], user=True, cx=320, cy=320, r=320))
    s.circle(320, 320, 170, fill=s.rad([(0, "#FFFFFF", 0.7), (1, "#FFF3A0", 0)]))
    s.save(U + "light_rays")
    s = Svg(600, 600)
    for i in range(16):
        s.path(sector_d(300, 300, 300, i * 22.5 - 5, i * 22.5 + 5), fill=s.rad([(0, "#FFE680", 0.85), (1, "#FFE680", 0)], user=True, cx=300, cy=300, r=300))
    s.circle(300, 300, 200, fill=s.rad([(0, "#FFF6C0", 0.9), (1, "#FFE680", 0)]))
    s.circle(300, 300, 120, fill=s.lin([(0, "#FFF3A6"), (1, "#FFC23A")]), stroke="#FFB020", stroke_width=6)
    s.save(U + "sun_glow")
    for name, c in (("tab_select", "blue"), ("tab_normal", "grey")):
        cc, l, d, o = col(c)
        s = Svg(360, 110)
        tile(s, 2, 2, 356, 106, 36, s.lin([(0, l), (1, cc)]), o, line=o, lip=8, gloss=0.3)
        s.save(U + name)
    s = Svg(300, 84)
    s.rect(0, 0, 300, 84, rx=42, fill="#1E2850", opacity=0.45)
    s.rect(3, 3, 294, 78, rx=39, fill="none", stroke="#FFFFFF", stroke_opacity=0.55, stroke_width=4)
    s.save(U + "counter_bar")
    s = Svg(130, 52)
    s.rect(2, 2, 126, 48, rx=24, fill="#FFF3D0", stroke=P["gold_o"], stroke_width=4)
    s.save(U + "price_tag")
    s = Svg(220, 220)
    s.circle(110, 110, 104, fill="none", stroke="#F5A814", stroke_width=12)
    s.circle(110, 110, 104, fill="none", stroke="#FFE680", stroke_width=5)
    s.save(U + "avatar_frame")
    s = Svg(220, 220)
    s.rect(6, 6, 208, 208, rx=40, fill="none", stroke=P["gold_o"], stroke_width=12)
    s.rect(6, 6, 208, 208, rx=40, fill="none", stroke="#FFD23D", stroke_width=7)
    s.save(U + "avatar_select")
    for name, c in (("ribbon_gold", "gold"), ("ribbon_blue", "blue"), ("ribbon_red", "red")):
        cc, l, d, o = col(c)
        s = Svg(860, 240)
        ribbon(s, 860, 240, cc, d, o)
        s.save(U + name)
    B = "Textures/board/"
    # wheel discs: light disc for dark letters (theme 0), glass disc for white letters (theme 1)
    s = Svg(760, 760)
    s.circle(380, 388, 372, fill="#2B3A67", opacity=0.18)
    s.circle(380, 380, 372, fill="#F7F3EA")
    s.circle(380, 380, 346, fill=s.rad([(0, "#FFFFFF"), (0.8, "#FFFDF6"), (1, "#F3ECDD")]), stroke="#E6DCC6", stroke_width=4)
    s.circle(380, 380, 150, fill="none", stroke="#EFE6D2", stroke_width=4)
    s.save(B + "wheel_bg_0")
    s = Svg(760, 760)
    # both discs are opaque, so the scenery never shows behind the letters
    s.circle(380, 380, 372, fill="#B9C0DE")
    s.circle(380, 380, 350, fill=s.rad([(0, "#36418A"), (1, "#1B2356")]))
    s.circle(380, 380, 350, fill="none", stroke="#8F98C6", stroke_width=5)
    s.circle(380, 380, 150, fill="none", stroke="#46519A", stroke_width=4)
    s.save(B + "wheel_bg_1")
    for name, top, bot, line in (("letter_select_0", "#FFD86B", "#FFB02E", "#E08E00"), ("letter_select_1", "#7B8CFF", "#4C5BD9", "#2E3BA8"),
                                 ("letter_select_tint", "#FFFFFF", "#E6E6E6", "#C8C8C8")):
        s = Svg(150, 150)
        s.circle(75, 80, 70, fill=line)
        s.circle(75, 75, 70, fill=s.lin([(0, top), (1, bot)]), stroke=line, stroke_width=4)
        s.ellipse(75, 40, 42, 18, fill="#FFFFFF", opacity=0.35)
        s.save(B + name)
    s = Svg(180, 180)
    tile(s, 4, 4, 172, 172, 30, s.lin([(0, "#FFFFFF"), (1, "#F2F5FA")]), "#C9D2E0", line="#D7DEE8", lip=12, gloss=0)
    s.save(B + "cell_bg_0")
    s = Svg(180, 180)
    # opaque like the theme 0 tile: scenery art never shows through an empty cell
    s.rect(4, 4, 172, 172, rx=30, fill="#2A3364")
    s.rect(6, 6, 168, 168, rx=28, fill="none", stroke="#7D86B4", stroke_width=4)
    s.save(B + "cell_bg_1")
    for t in (0, 1):
        s = Svg(180, 180)
        tile(s, 4, 4, 172, 172, 30, "#FFFFFF", "#B4B4B4", line="#9A9A9A" if t == 0 else "#FFFFFF", lip=12, gloss=0.0)
        s.rect(22, 14, 136, 34, rx=17, fill="#FFFFFF", opacity=0.0)
        s.save(B + "cell_found_%d" % t)
    s = Svg(180, 180)
    s.rect(5, 5, 170, 170, rx=32, fill="none", stroke=P["gold_o"], stroke_width=12)
    s.rect(5, 5, 170, 170, rx=32, fill="none", stroke="#FFD23D", stroke_width=7)
    s.save(B + "cell_select_frame")
    s = Svg(240, 240)
    s.rect(0, 0, 240, 240, rx=60, fill=s.rad([(0, "#FFF6B0", 0.9), (0.7, "#FFE066", 0.35), (1, "#FFE066", 0)]))
    s.save(B + "cell_highlight")
    icon(B + "cell_coin", draw_coin, 60)
    s = Svg(240, 110)
    s.rect(0, 4, 240, 106, rx=53, fill="#000000", opacity=0.12)
    s.rect(0, 0, 240, 104, rx=52, fill="#FFFFFF")
    s.save(B + "preview_bubble")
    for i, c in enumerate(("orange", "pink", "blue", "green", "purple", "gold")):
        cc, l, d, o = col(c)
        s = Svg(720, 200)
        ribbon(s, 720, 200, cc, d, o)
        for x, y, r in ((110, 40, 16), (610, 36, 14), (360, 14, 10)):
            s.path(rounded_star(x, y, r, r * 0.45), fill="#FFE066", stroke=P["gold_o"], stroke_width=3)
        s.save(B + "encourage_%d" % (i + 1))
    S = "Textures/spin/"
    s = Svg(720, 720)
    cols = [P["red"], P["gold"], P["blue"], P["green"], P["purple"], P["orange"], P["pink"], "#2EC4B6"]
    s.circle(360, 370, 356, fill="#4F2A96")
    s.circle(360, 360, 356, fill=s.lin([(0, "#B98AFF"), (1, "#7A44D6")]), stroke="#3D1F7A", stroke_width=6)
    for i in range(8):
        s.path(sector_d(360, 360, 306, i * 45 - 22.5, i * 45 + 22.5), fill=s.lin([(0, lighter(cols[i], 0.25)), (1, cols[i])]))
        s.path(sector_d(360, 360, 306, i * 45 - 22.5, i * 45 + 22.5, r0=240), fill="#FFFFFF", opacity=0.18)
    for i in range(8):
        t = math.radians(i * 45 - 22.5 - 90)
        s.path("M%s L%s" % (pt(360, 360), pt(360 + 306 * math.cos(t), 360 + 306 * math.sin(t))), stroke="#FFFFFF", stroke_width=8)
    s.circle(360, 360, 306, fill="none", stroke="#FFFFFF", stroke_width=8)
    for i in range(24):
        t = math.radians(i * 15)
        s.circle(360 + 331 * math.cos(t), 360 + 331 * math.sin(t), 10, fill="#FFF3B8" if i % 2 == 0 else "#FFD23D", stroke="#B86B00", stroke_width=2)
    s.save(S + "spin_wheel")
    s = Svg(110, 150)
    s.path("M55,146 L14,54 Q6,8 55,6 Q104,8 96,54 Z", fill=s.lin([(0, "#FF8A8F"), (1, "#DB3342")]), stroke="#9A1F2D", stroke_width=6, stroke_linejoin="round")
    s.circle(55, 50, 18, fill="#FFFFFF", stroke="#9A1F2D", stroke_width=4)
    s.save(S + "spin_pointer")
    s = Svg(220, 220)
    s.circle(110, 116, 100, fill=P["gold_o"])
    s.circle(110, 110, 100, fill=s.lin([(0, "#FFE97A"), (1, "#F5A814")]), stroke=P["gold_o"], stroke_width=6)
    s.circle(110, 110, 78, fill="none", stroke="#FFF3B8", stroke_width=4, opacity=0.8)
    s.ellipse(110, 60, 60, 22, fill="#FFFFFF", opacity=0.35)
    s.save(S + "spin_hub")
    s = Svg(460, 180)
    s.path("M150,0 L310,0 L380,150 L80,150 Z", fill=s.lin([(0, "#8E5BD9"), (1, "#5E33A8")]), stroke="#3D1F7A", stroke_width=6, stroke_linejoin="round")
    s.rect(30, 140, 400, 36, rx=18, fill="#7A44D6", stroke="#3D1F7A", stroke_width=6)
    s.save(S + "spin_stand")
    D = "Textures/daily/"
    s = Svg(120, 120)
    s.rect(4, 4, 112, 112, rx=24, fill="#FFFFFF")
    s.save(D + "day_cell")
    s = Svg(120, 120)
    s.rect(4, 4, 112, 112, rx=24, fill=s.lin([(0, "#FFD86B"), (1, "#FFB02E")]), stroke="#E08E00", stroke_width=5)
    s.rect(16, 12, 88, 22, rx=11, fill="#FFFFFF", opacity=0.35)
    s.save(D + "day_selected")
    s = Svg(120, 120)
    s.rect(6, 6, 108, 108, rx=24, fill="none", stroke=P["blue"], stroke_width=6)
    s.save(D + "day_today")
    icon(D + "day_finish", draw_check, 44)
    for name, fn in (("card_back", None), ("card_front", None), ("card_secret", None)):
        s = Svg(240, 320)
        if name == "card_back":
            tile(s, 4, 4, 232, 312, 28, s.lin([(0, "#7CCBFF"), (1, "#1F7BD1")]), "#17549A", line="#17549A", lip=10, gloss=0.25, lw=5)
            s.rect(24, 24, 192, 262, rx=18, fill="none", stroke="#FFFFFF", stroke_opacity=0.6, stroke_width=5)
            s.path(rounded_star(120, 152, 52, 24), fill="#FFE066", stroke=P["gold_o"], stroke_width=5)
        else:
            tile(s, 4, 4, 232, 312, 28, s.lin([(0, "#FFFDF6"), (1, "#FCEFD6")]), "#E0B45C", line="#D49A2A", lip=10, gloss=0, lw=5)
            s.rect(20, 20, 200, 270, rx=18, fill="none", stroke="#F3D08A", stroke_width=4)
            if name == "card_secret":
                s.path("M92,118 Q92,84 122,84 Q152,84 152,112 Q152,130 132,140 Q122,146 122,164", fill="none", stroke="#A46BF5", stroke_width=22,
                       stroke_linecap="round", stroke_linejoin="round")
                s.circle(122, 204, 14, fill="#A46BF5")
        s.save(D + name)
    s = Svg(84, 84)
    s.circle(42, 42, 40, fill="#FFFFFF")
    s.open(transform="translate(8 8) scale(0.68)")
    draw_play_ad(s)
    s.close()
    s.save(D + "video_badge")
    icon(D + "reward_box", draw_chest, 240)
    icon(D + "reward_box_open", lambda s: draw_chest(s, True), 240)
    s = Svg(220, 120)
    s.path("M24,4 L196,4 Q216,4 216,24 L216,76 Q216,96 196,96 L126,96 L110,116 L94,96 L24,96 Q4,96 4,76 L4,24 Q4,4 24,4 Z", fill="#FFFFFF",
           stroke="#C3CAD6", stroke_width=4, stroke_linejoin="round")
    s.save(D + "coin_tip")
    L = "Textures/levelmap/"
    for i, c in enumerate(("#7CCBFF", "#8FE38A", "#FFD36B", "#FFB0CC", "#C9A4FF", "#FFB37A")):
        s = Svg(1040, 520)
        tile(s, 4, 4, 1032, 512, 48, s.lin([(0, lighter(c, 0.35)), (1, c)]), darker(c, 0.75), line=darker(c, 0.6), lip=14, gloss=0, lw=6)
        s.rect(24, 24, 992, 460, rx=34, fill="none", stroke="#FFFFFF", stroke_opacity=0.5, stroke_width=5)
        s.save(L + "card_bg_%d" % i)
    for name, top, lipc, line in (("level_slot", "#FFFFFF", "#C9D2E0", "#AEB9C8"), ("level_slot_checked", "#FFD86B", "#E08E00", "#B86B00")):
        s = Svg(140, 140)
        tile(s, 4, 4, 132, 132, 30, top, lipc, line=line, lip=10, gloss=0.3, lw=4)
        s.save(L + name)
    s = Svg(200, 200)
    s.rect(10, 10, 180, 180, rx=30, fill="#1E2850", opacity=0.6)
    s.open(transform="translate(56 52) scale(0.88)")
    draw_lock(s)
    s.close()
    s.save(L + "scenery_locked")
    s = Svg(200, 200)
    s.rect(6, 6, 188, 188, rx=34, fill="none", stroke=P["gold_o"], stroke_width=12)
    s.rect(6, 6, 188, 188, rx=34, fill="none", stroke="#FFD23D", stroke_width=7)
    s.open(transform="translate(138 138) scale(0.56)")
    draw_check(s)
    s.close()
    s.save(L + "scenery_checked")
    T = "Textures/tutorial/"
    icon(T + "finger", lambda s: draw_hand(s), 160, w=160, h=180)
    s = Svg(600, 160)
    s.rect(0, 6, 600, 154, rx=44, fill="#000000", opacity=0.15)
    s.rect(0, 0, 600, 150, rx=44, fill="#FFFFFF", stroke="#FFD23D", stroke_width=6)
    s.save(T + "tip_bubble")
    s = Svg(48, 48)
    s.circle(24, 24, 22, fill="#FFFFFF", opacity=0.9)
    s.save(T + "guide_dot")
    # logo emblem; the title text is drawn over the ribbon by the game
    s = Svg(760, 500)
    s.circle(380, 190, 176, fill="#17549A")
    s.circle(380, 182, 176, fill=s.lin([(0, "#7CCBFF"), (1, "#1F7BD1")]), stroke="#17549A", stroke_width=8)
    s.circle(380, 182, 146, fill="#FFFFFF", opacity=0.95)
    for (gx, gy), c in zip(((0, -1), (-1, 0), (0, 0), (1, 0), (0, 1), (1, -1)), (P["orange"], P["green"], P["gold"], P["red"], P["purple"], P["blue"])):
        x, y = 380 + gx * 72 - 32, 182 + gy * 72 - 32
        tile(s, x, y, 64, 64, 14, c, darker(c, 0.7), line=darker(c, 0.6), lip=6, gloss=0.35, lw=3)
    s.path("M540,60 Q600,120 590,200", fill="none", stroke="#FFD23D", stroke_width=10, stroke_linecap="round")
    s.path("M575,196 L605,196 L616,270 L564,270 Z", fill="#FF5A8A", stroke="#A02E5E", stroke_width=5, stroke_linejoin="round")
    s.circle(590, 192, 14, fill="#FFD23D", stroke=P["gold_o"], stroke_width=4)
    s.open(transform="translate(30 300) scale(0.814 0.8)")
    ribbon(s, 860, 240, P["orange"], P["orange_d"], P["orange_o"])
    s.close()
    for x, y, r in ((150, 80, 22), (620, 330, 16), (120, 260, 14), (660, 50, 18)):
        s.path(rounded_star(x, y, r, r * 0.45), fill="#FFE066", stroke=P["gold_o"], stroke_width=3)
    s.save("Textures/loading/logo")


# ================================================================ ART.md
NINE = {
    "Textures/ui/btn_": "56 56 56 56", "Textures/ui/dialog_frame": "96 96 96 96", "Textures/ui/panel_inset": "40 40 40 40",
    "Textures/ui/panel_row": "44 44 44 44", "Textures/ui/toast_bg": "60 0 60 0 (L T R B; stretch width only)",
    "Textures/ui/progress_": "24 0 24 0 (stretch width only)", "Textures/ui/tab_": "44 44 44 44",
    "Textures/ui/counter_bar": "42 0 42 0 (stretch width only)", "Textures/ui/price_tag": "26 0 26 0 (stretch width only)",
    "Textures/board/preview_bubble": "55 0 55 0 (stretch width only)", "Textures/tutorial/tip_bubble": "48 48 48 48",
    "Textures/levelmap/card_bg_": "64 64 64 64", "Textures/board/cell_": None,
}

DESC = [
    ("bg/bg_", "scenery background, one per sceneryName (effect layer picture)"),
    ("bg_level_", "level-map scenery tile (sprite named bg_level_{name})"),
    ("home/home_tamsel", "home screen background (effect layer home/home_tamsel)"),
    ("Textures/loading/loading_bg", "loading screen background"),
    ("Textures/loading/logo", "logo emblem; the title text is drawn by the game over the orange ribbon (centre ~ 380,400)"),
    ("Textures/head/head_", "avatar faces; boys at sorted positions 0,2,4,5,6,7,9,11,12,13,14,15,17, girls at 1,3,8,10,16,18"),
    ("Textures/reward/ad_result_jinbi", "coin pile (shown halved: 160x160)"),
    ("Textures/reward/ad_result_light", "random hint reward: glowing light bulb"),
    ("Textures/reward/ad_result_bazi", "chosen-cell hint reward: finger on a bullseye"),
    ("Textures/reward/ad_result_huojian", "rocket hint reward"),
    ("Textures/reward/turntable_xin", "life reward of the lucky spin: heart"),
    ("Textures/icons/coin_small", "coin, small (flights, price tags)"),
    ("Textures/icons/coin", "coin"),
    ("Textures/icons/heart_red", "full life (m_LifeRed)"),
    ("Textures/icons/heart_hollow", "hollow life (m_LifeHollow)"),
    ("Textures/icons/star_small_", "calendar day-cell stars (StarNormalSprite / StarSelectedSprite)"),
    ("Textures/icons/star_", "stars: empty / full (m_NoFillStar / m_FillStar, Star1-3)"),
    ("Textures/icons/hint_light", "random hint button icon"),
    ("Textures/icons/hint_pointer", "chosen-cell hint button icon"),
    ("Textures/icons/hint_rocket", "rocket hint button icon"),
    ("Textures/icons/shuffle", "shuffle button glyph (white, for a round button)"),
    ("Textures/icons/bonus_words", "bonus-words button / m_ExtralIcon"),
    ("Textures/icons/watch_ad", "watch-ad (video) icon"),
    ("Textures/icons/gift_open", "gift box, open"),
    ("Textures/icons/gift_closed", "gift box, closed"),
    ("Textures/icons/gift_", "calendar month gifts 1-3 (closed)"),
    ("Textures/icons/chest_", "task chest closed / open"),
    ("Textures/icons/piggy_bank", "piggy bank"),
    ("Textures/icons/medal_", "rank medals (m_JinPaiSprite, m_YinPaiSprite, m_TongPaiSprite)"),
    ("Textures/icons/banknote", "cash banknote (balance flights, BalanceSprite)"),
    ("Textures/icons/money", "cash icon (banknotes and coin): cash button, m_Money"),
    ("Textures/icons/lucky_spin", "lucky spin icon (LuckyPlateButton image, m_LuckySpin)"),
    ("Textures/icons/lock", "padlock"),
    ("Textures/icons/check", "green check mark (rewarded mark, finished)"),
    ("Textures/icons/plus", "green plus (coin shop)"),
    ("Textures/icons/settings", "settings gear glyph (white)"),
    ("Textures/icons/back", "back arrow glyph (white)"),
    ("Textures/icons/close", "close X glyph (white)"),
    ("Textures/icons/home", "home glyph (white)"),
    ("Textures/icons/music", "music switch glyph (white)"),
    ("Textures/icons/sound", "sound switch glyph (white)"),
    ("Textures/icons/share", "share glyph (white)"),
    ("Textures/icons/user", "profile glyph (white)"),
    ("Textures/icons/map", "level map (explore) button icon"),
    ("Textures/icons/tasks", "task list button icon"),
    ("Textures/icons/rank", "rank list button icon (trophy)"),
    ("Textures/icons/daily", "daily puzzle button icon (calendar)"),
    ("Textures/icons/dictionary", "word dictionary button icon"),
    ("Textures/icons/", "icon"),
    ("Textures/ui/btn_round_", "round button; back/settings/close/home have the glyph baked in, colour-only ones take an icon on top"),
    ("Textures/ui/btn_", "pill button"),
    ("Textures/ui/dialog_frame", "dialog frame"),
    ("Textures/ui/panel_inset", "inset content panel inside dialogs"),
    ("Textures/ui/panel_row", "list row (white: tint it, e.g. rank-row colours)"),
    ("Textures/ui/toast_bg", "message toast background"),
    ("Textures/ui/progress_back", "progress bar back"),
    ("Textures/ui/progress_fill_", "progress bar fill (use sliced, or filled horizontally)"),
    ("Textures/ui/toggle_bg_", "toggle switch track (m_BgOn / m_BgOff)"),
    ("Textures/ui/toggle_knob", "toggle switch handle"),
    ("Textures/ui/toggle_", "whole switch, knob baked in (m_SpriteOn / m_SpriteOff)"),
    ("Textures/ui/badge_red", "number badge (task badge, hint counts)"),
    ("Textures/ui/badge_full", "full badge (lucky plate with 3 tokens)"),
    ("Textures/ui/spinner", "loading spinner (rotate it)"),
    ("Textures/ui/light_rays", "turning light behind rewards (m_LightRect, m_Light)"),
    ("Textures/ui/sun_glow", "decorative sun (home Sun, complete screen m_SunObj)"),
    ("Textures/ui/tab_", "tab button selected / normal"),
    ("Textures/ui/counter_bar", "coin / lives counter background"),
    ("Textures/ui/price_tag", "hint price tag"),
    ("Textures/ui/avatar_frame", "ring around an avatar"),
    ("Textures/ui/avatar_select", "avatar selection frame (m_SelectSquare)"),
    ("Textures/ui/ribbon_", "title ribbon (dialog headers, complete screen success banner)"),
    ("Textures/board/wheel_bg_", "letter wheel disc, theme 0 (dark letters) / theme 1 (white letters)"),
    ("Textures/board/letter_select_tint", "letter selection circle, white for tinting with bgColor"),
    ("Textures/board/letter_select_", "letter selection circle, theme 0 / theme 1"),
    ("Textures/board/cell_bg_", "grid cell, empty, theme 0 / theme 1 (designed for the 180-unit cell; scale by cellSize/180)"),
    ("Textures/board/cell_found_", "found-word cell background, white-grey so tinting with bgColor gives the colour"),
    ("Textures/board/cell_select_frame", "chosen-cell hint selection frame (m_SquareIamge)"),
    ("Textures/board/cell_highlight", "glow behind cells of the last word"),
    ("Textures/board/cell_coin", "coin on alone-answer cells"),
    ("Textures/board/preview_bubble", "swipe word preview bubble, white; the word on it takes bgColor, so tint it only when the text is white"),
    ("Textures/board/encourage_", "encouragement banners, BannerSpriteList in order (enBgIndex 1-6)"),
    ("Textures/board/special_cell", "special cell marker (small turntable)"),
    ("Textures/spin/spin_wheel", "lucky spin wheel; 8 slots, slot i centred at -45*i degrees, slot 0 at the top"),
    ("Textures/spin/spin_pointer", "lucky spin needle (tip at the bottom, place above the wheel)"),
    ("Textures/spin/spin_hub", "lucky spin centre button"),
    ("Textures/spin/spin_stand", "lucky spin stand"),
    ("Textures/daily/butterfly_wings", "butterfly wings, white: tint with ColorStr"),
    ("Textures/daily/butterfly_body", "butterfly body (same frame as the wings)"),
    ("Textures/daily/butterfly", "butterfly, coloured"),
    ("Textures/daily/day_cell", "calendar day background, white: tint with BgNormal/Selected/DisabledColor"),
    ("Textures/daily/day_selected", "calendar selected day"),
    ("Textures/daily/day_today", "calendar today ring"),
    ("Textures/daily/day_finish", "calendar finish mark (FinishImage)"),
    ("Textures/daily/card_back", "reward box card, face down (BMPanel)"),
    ("Textures/daily/card_front", "reward box card, face up (ZMPanel)"),
    ("Textures/daily/card_secret", "reward box card, secret face (ZMSecret)"),
    ("Textures/daily/video_badge", "video badge on a card (WatchAds)"),
    ("Textures/daily/reward_box_open", "daily reward box, open"),
    ("Textures/daily/reward_box", "daily reward box (GiftObj)"),
    ("Textures/daily/coin_tip", "calendar gift coin tip bubble"),
    ("Textures/levelmap/card_bg_", "level map card backgrounds (m_BgSpriteList, 6)"),
    ("Textures/levelmap/level_slot_checked", "level slot, current level (m_CheckedSprite)"),
    ("Textures/levelmap/level_slot", "level slot (m_CommonSprite)"),
    ("Textures/levelmap/scenery_locked", "scenery button locked overlay"),
    ("Textures/levelmap/scenery_checked", "scenery button selection mark"),
    ("Textures/tutorial/finger", "tutorial finger (fingertip at ~ 78,14)"),
    ("Textures/tutorial/tip_bubble", "tutorial tip panel"),
    ("Textures/tutorial/guide_dot", "guide line joint dot"),
    ("Textures/fx/", "particle sprite"),
]


def describe(rel):
    for prefix, text in DESC:
        if rel.startswith(prefix):
            return text
    return ""


def slices(rel):
    if rel.startswith("Textures/ui/btn_round_"):
        return ""
    for prefix, b in NINE.items():
        if rel.startswith(prefix) and b:
            return b
    return ""


def write_art_md():
    rows = sorted(WRITTEN)
    out = ["# Art", "",
           "Every picture of the game, as SVG drawn at its on-screen size in 1080 x 1920 reference layout units",
           "(SDL2_image rasterises an SVG at its own width/height). Load by the path without \".svg\".",
           "The files are generated by `python3 tools/artsheet/make_art.py`; change the script, not the SVGs, and run it",
           "again. `artsheet OUT.png assets/` (built from tools/artsheet) checks that every file loads and draws a contact sheet.",
           "",
           "Notes:",
           "- Nine-slice borders are in pixels, as left top right bottom (one number per side when all four are equal).",
           "- White or grey pictures marked \"tint\" are meant to be multiplied by a colour (bgColor, ColorStr, calendar colours).",
           "- Board cells are drawn for the 180-unit cell the letter cell scales from (`m_Mul` = cell size / 180).",
           "- No picture contains text; the game draws all text with the DejaVu fonts.",
           "",
           "| Path | Size | What | Nine-slice |",
           "|---|---|---|---|"]
    for rel, w, h in rows:
        out.append("| %s | %dx%d | %s | %s |" % (rel, w, h, describe(rel), slices(rel)))
    with open(os.path.join(ASSETS, "ART.md"), "w") as fh:
        fh.write("\n".join(out) + "\n")


if __name__ == "__main__":
    make_scenery()
    make_heads()
    make_icons()
    make_ui()
    write_art_md()
    print("wrote %d pictures" % len(WRITTEN))
