#!/usr/bin/env python3
"""Draws Ranvelo's button pictures as XPM files in resources/pictures.

Each picture is drawn on a key colour; the program makes the colour of the bottom-left pixel
transparent when it loads a picture, so the key colour must fill that corner. Run this script
after changing a drawing and commit the XPM files it writes.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self, width, height, key):
        self.w, self.h = width, height
        self.px = [[key] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # inclusive corners, filled
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def ring(self, cx, cy, r, c, width=1.0):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x - cx, y - cy)
                if r - width < d <= r:
                    self.put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(self.h):
            for x in range(self.w):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def text(self, x, y, s, c):
        """Digits in a 3 x 5 pixel font."""
        font = {
            "0": ["111", "101", "101", "101", "111"],
            "1": ["010", "110", "010", "010", "111"],
        }
        for ch in s:
            for dy, row in enumerate(font[ch]):
                for dx, bit in enumerate(row):
                    if bit == "1":
                        self.put(x + dx, y + dy, c)
            x += 4

    def write(self, name, colours):
        used = sorted({c for row in self.px for c in row})
        lines = ["/* XPM */", "static const char *%s[] = {" % name.replace("-", "_"),
                 '"%d %d %d 1",' % (self.w, self.h, len(used))]
        lines += ['"%s c %s",' % (c, colours[c]) for c in used]
        lines += ['"%s",' % "".join(row) for row in self.px]
        lines[-1] = lines[-1].rstrip(",")
        lines.append("};")
        with open(os.path.join(HERE, "pictures", name + ".xpm"), "w") as f:
            f.write("\n".join(lines) + "\n")


COLOURS = {
    "k": "#000000",  # black
    "w": "#FFFFFF",  # white
    "g": "#808080",  # grey
    "l": "#C0C0C0",  # light grey
    "d": "#404040",  # dark grey
    "y": "#FFFF00",  # yellow (the key colour of several pictures)
    "o": "#E0A000",  # dark yellow / orange
    "b": "#0000C0",  # blue
    "c": "#00FFFF",  # cyan
    "s": "#A6CAF0",  # light blue sky
    "r": "#800000",  # dark red
    "m": "#FF00FF",  # magenta
    "n": "#804000",  # brown
    "f": "#F8C890",  # skin
    "t": "#008080",  # teal (key colour where yellow is part of the picture)
    "e": "#00A000",  # green
    "p": "#E07050",  # darker skin
}


def stamp():
    """A revenue stamp: dark red perforated border, magenta 100, cyan patch, domed building."""
    c = Canvas(32, 32, "y")
    c.rect(2, 1, 29, 30, "r")
    for i in range(3, 29, 3):  # perforation: see-through notches on all four edges
        c.put(i, 1, "y"); c.put(i, 30, "y"); c.put(2, i, "y"); c.put(29, i, "y")
    c.rect(5, 4, 26, 27, "s")
    c.text(6, 5, "100", "m")
    c.rect(20, 5, 25, 9, "c")
    # the building: a dome on a drum, a columned front and steps, on white
    c.rect(5, 19, 26, 27, "w")
    c.ellipse(15.5, 13, 4, 3.5, "g")
    c.rect(13, 13, 18, 15, "d")
    c.put(15, 9, "k"); c.put(16, 9, "k")
    c.rect(8, 16, 23, 17, "k")
    for x in range(9, 23, 3):
        c.rect(x, 18, x, 23, "g")
    c.rect(7, 24, 24, 24, "k")
    c.rect(6, 25, 25, 26, "d")
    c.write("stamp", COLOURS)


def badge():
    """The yellow sunflower badge with a pair of scales."""
    c = Canvas(32, 32, "t")
    for k in range(16):  # petals
        a = 2 * math.pi * k / 16
        c.disc(15.5 + 11 * math.cos(a), 15.5 + 11 * math.sin(a), 3.2, "y")
    c.ring(15.5, 15.5, 12.5, "o", 1.0)
    c.disc(15.5, 15.5, 8.5, "o")
    c.disc(15.5, 15.5, 7.5, "y")
    # the scales: a post, a beam and two pans
    c.line(15, 9, 15, 21, "k"); c.line(16, 9, 16, 21, "k")
    c.line(9, 11, 22, 11, "k")
    c.line(9, 11, 8, 16, "k"); c.line(9, 11, 11, 16, "k")
    c.line(22, 11, 20, 16, "k"); c.line(22, 11, 23, 16, "k")
    c.line(7, 16, 12, 16, "k"); c.line(19, 16, 24, 16, "k")
    c.line(12, 21, 19, 21, "k")
    c.write("badge", COLOURS)


def handshake():
    """Two hands shaking, each from its sleeve."""
    c = Canvas(32, 32, "t")
    c.rect(0, 12, 7, 21, "b")      # left sleeve
    c.rect(24, 12, 31, 21, "g")    # right sleeve
    c.rect(0, 11, 7, 11, "k"); c.rect(0, 22, 7, 22, "k")
    c.rect(24, 11, 31, 11, "k"); c.rect(24, 22, 31, 22, "k")
    c.ellipse(15.5, 16.5, 9, 5, "f")  # the clasped hands
    for x in (12, 15, 18, 21):        # fingers over the other hand
        c.line(x, 12, x - 2, 20, "p")
    c.line(8, 14, 14, 12, "p")        # thumb
    c.frame(8, 12, 23, 21, "f")
    c.line(8, 11, 23, 11, "k"); c.line(8, 22, 23, 22, "k")
    c.write("handshake", COLOURS)


def printer():
    """A grey printer with a white sheet of paper and a small blue lamp."""
    c = Canvas(32, 32, "y")
    c.rect(9, 3, 22, 13, "w"); c.frame(9, 3, 22, 13, "k")   # sheet going in
    for y in (6, 8, 10):
        c.line(11, y, 20, y, "g")
    c.rect(3, 13, 28, 24, "l"); c.frame(3, 13, 28, 24, "k")  # body
    c.rect(4, 22, 27, 23, "g")
    c.rect(6, 16, 25, 17, "d")                               # paper slot
    c.rect(23, 19, 25, 20, "b")                              # lamp
    c.rect(7, 24, 24, 29, "w"); c.frame(7, 24, 24, 29, "k")  # printed sheet
    c.write("printer", COLOURS)


def portrait():
    """Head and shoulders of a man with glasses."""
    c = Canvas(32, 32, "t")
    c.ellipse(15.5, 31, 13, 8, "d")             # shoulders in a dark suit
    c.rect(14, 23, 17, 31, "w")                 # shirt
    c.line(15, 24, 15, 30, "r"); c.line(16, 24, 16, 30, "r")  # tie
    c.ellipse(15.5, 13, 7, 8.5, "f")            # head
    c.ellipse(15.5, 6, 7, 3, "k")               # hair
    c.frame(9, 11, 14, 14, "k"); c.frame(17, 11, 22, 14, "k")  # glasses
    c.line(15, 12, 16, 12, "k")
    c.line(14, 18, 17, 18, "p")                 # mouth
    c.write("portrait", COLOURS)


def folder():
    """An open yellow folder, 26 x 20."""
    c = Canvas(26, 20, "t")
    c.rect(1, 3, 9, 5, "o"); c.frame(1, 3, 9, 5, "k")
    c.rect(1, 5, 20, 18, "o"); c.frame(1, 5, 20, 18, "k")
    c.rect(5, 2, 22, 9, "w"); c.frame(5, 2, 22, 9, "k")      # a sheet inside
    for y in range(9, 19):                                   # the front flap, open
        x0 = 1 + (18 - y) // 2 + 2
        c.line(x0, y, x0 + 20, y, "y")
    c.line(3, 18, 23, 18, "k"); c.line(7, 9, 25, 9, "k"); c.line(25, 9, 23, 18, "k")
    c.line(7, 9, 3, 18, "k")
    c.write("folder", COLOURS)


def floppy():
    """A blue floppy disk with a cyan shutter and a white label, 23 x 22."""
    c = Canvas(23, 22, "t")
    c.rect(1, 1, 21, 20, "b"); c.frame(1, 1, 21, 20, "k")
    c.rect(6, 1, 16, 7, "c"); c.rect(12, 2, 14, 6, "b")     # shutter with its window
    c.rect(4, 11, 18, 20, "w"); c.frame(4, 11, 18, 20, "k")  # label
    for y in (14, 17):
        c.line(6, y, 16, y, "g")
    c.write("floppy", COLOURS)


def icon():
    """The program's icon: a yen sign on a stamp."""
    c = Canvas(32, 32, "t")
    c.rect(2, 2, 29, 29, "r")
    for i in range(4, 29, 3):
        c.put(i, 2, "t"); c.put(i, 29, "t"); c.put(2, i, "t"); c.put(29, i, "t")
    c.rect(5, 5, 26, 26, "w")
    c.line(9, 8, 15, 16, "k"); c.line(10, 8, 16, 16, "k")
    c.line(22, 8, 16, 16, "k"); c.line(21, 8, 15, 16, "k")
    c.rect(15, 16, 16, 24, "k")
    c.rect(10, 17, 21, 17, "k"); c.rect(10, 20, 21, 20, "k")
    c.write("ranvelo", COLOURS)


APP_ID = "org.ranvelo.Ranvelo"
ICON_SIZES = (16, 32, 48, 64, 128, 256)


def icon_pngs():
    """The program's icon for the desktop's icon theme, scaled without smoothing."""
    import subprocess
    source = os.path.join(HERE, "pictures", "ranvelo.xpm")
    for size in ICON_SIZES:
        folder = os.path.join(HERE, "icons", "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        target = os.path.join(folder, APP_ID + ".png")
        # The key colour (the bottom-left pixel) is transparent in the theme icon too.
        subprocess.run(["/usr/bin/convert", source, "-transparent", COLOURS["t"], "-filter", "point", "-resize",
                        "%dx%d" % (size, size), "-strip", target], check=True)


if __name__ == "__main__":
    for draw in (stamp, badge, handshake, printer, portrait, folder, floppy, icon):
        draw()
    icon_pngs()
