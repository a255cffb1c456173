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


if __name__ == "__main__":
    make_scenery()
    make_heads()
    print("wrote %d pictures" % len(WRITTEN))
