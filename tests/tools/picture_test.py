#!/usr/bin/env python3
"""vorlane-picture: PNG -> PCX, read back by Pillow and shown by the player.

  picture_test.py BIN_FOLDER HOME

Test pictures are made with Pillow; the nearest colours are worked out here, apart
from the tool. The PCX must decode in Pillow (an independent reader) to the picture
in the player's start palette, the player must show it so (a headless screenshot),
the preview must be the same, and dithering must keep the picture's colour better
than the nearest colour alone.
"""
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "install"))
from course_run import SKIP, Checks  # noqa: E402

try:
    from PIL import Image
except ImportError:
    Image = None

# The player's start palette by pixel value, in 6-bit components.
START = [(63, 63, 63), (63, 0, 0), (0, 63, 0), (63, 63, 0), (0, 0, 63), (63, 0, 63),
         (0, 63, 63), (42, 42, 42), (21, 21, 21), (42, 0, 0), (0, 42, 0), (42, 42, 0),
         (0, 0, 42), (42, 0, 42), (0, 42, 42), (0, 0, 0)]
PALETTE = [tuple((v * 255 + 31) // 63 for v in c) for c in START]

COURSE = """version "3.02"
home ""
line2 ""
mode VGA

page player
    l at=0,0 colour=1 mode=opaque size=0,0 file="BILD.PCX"
    P tenths=5
end
"""


def nearest(palette, rgb):
    return min(range(16), key=lambda i: (sum((a - b) ** 2 for a, b in zip(rgb, palette[i])), i))


def test_picture(width, height):
    """Gradients, blocks of palette colours, a disc: something of everything."""
    img = Image.new("RGB", (width, height))
    px = img.load()
    for y in range(height):
        for x in range(width):
            if y < height // 2:
                px[x, y] = (x * 255 // max(1, width - 1), y * 510 // max(1, height),
                            255 - x * 255 // max(1, width - 1))
            elif x < width // 2:
                px[x, y] = PALETTE[(x // 8 + y // 8) % 16]
            else:
                inside = (x - width * 3 // 4) ** 2 + (y - height * 3 // 4) ** 2 < (height // 5) ** 2
                px[x, y] = (200, 120, 40) if inside else (90, 90, 160)
    return img


def run(bin_folder, args, cwd):
    return subprocess.run([os.path.join(bin_folder, "vorlane-picture")] + args, cwd=cwd,
                          capture_output=True, text=True, timeout=60)


def shown(bin_folder, home, work, width, height):
    """The picture as the player shows it: a headless screenshot's top-left corner."""
    with open(os.path.join(work, "k.vrs"), "w") as f:
        f.write(COURSE)
    subprocess.run([os.path.join(bin_folder, "vorlane-asm"), "k.vrs", "-o", "KURS.VRC"],
                   cwd=work, check=True, capture_output=True)
    r = subprocess.run([os.path.join(bin_folder, "vorlane"), "--headless", "--home", home,
                        "--screenshot", "shot.png", "KURS.VRC"], cwd=work, capture_output=True,
                       text=True, timeout=60)
    if r.returncode != 0:
        return None, r.stderr
    return Image.open(os.path.join(work, "shot.png")).convert("RGB").crop((0, 0, width, height)), ""


def block_error(a, b, size=8):
    """Mean difference of the two pictures' colours averaged over size x size blocks."""
    w, h = a.size
    total, n = 0.0, 0
    pa, pb = a.load(), b.load()
    for by in range(0, h - size + 1, size):
        for bx in range(0, w - size + 1, size):
            for c in range(3):
                sa = sum(pa[x, y][c] for y in range(by, by + size) for x in range(bx, bx + size))
                sb = sum(pb[x, y][c] for y in range(by, by + size) for x in range(bx, bx + size))
                total += abs(sa - sb) / (size * size)
                n += 1
    return total / n


def main():
    bin_folder, home = sys.argv[1:3]
    if Image is None:
        print("SKIP: Pillow is not installed (python3-pil, scripts/deps test)")
        return SKIP
    c = Checks()
    for width, height, mode in [(203, 97, "RGB"), (64, 48, "RGBA"), (640, 480, "RGB"),
                                (33, 20, "P"), (17, 9, "L")]:
        what = "%dx%d %s" % (width, height, mode)
        with tempfile.TemporaryDirectory() as work:
            original = test_picture(width, height)
            source = original.convert(mode) if mode != "RGBA" else original.copy()
            if mode == "RGBA":
                source.putalpha(255)
                source.putpixel((0, 0), (255, 255, 255, 0))  # transparent: over black
                original.putpixel((0, 0), (0, 0, 0))
            source.save(os.path.join(work, "in.png"))
            # What the tool reads is the PNG's colours (a P or L picture has its own).
            wanted_rgb = source.convert("RGB") if mode != "RGBA" else original
            r = run(bin_folder, ["--preview", "preview.png", "in.png", "BILD.PCX"], work)
            if not c.check(r.returncode == 0, "%s: exit %d: %s" % (what, r.returncode, r.stderr)):
                continue
            want = Image.new("RGB", (width, height))
            src = wanted_rgb.load()
            want.putdata([PALETTE[nearest(PALETTE, src[x, y])] for y in range(height)
                          for x in range(width)])
            pcx = Image.open(os.path.join(work, "BILD.PCX"))
            c.check(pcx.format == "PCX" and pcx.size == (width, height),
                    "%s: Pillow reads %s %r" % (what, pcx.format, pcx.size))
            c.check(list(pcx.convert("RGB").getdata()) == list(want.getdata()),
                    "%s: Pillow's reading of the PCX is not the picture in the palette" % what)
            preview = Image.open(os.path.join(work, "preview.png")).convert("RGB")
            c.check(list(preview.getdata()) == list(want.getdata()),
                    "%s: the preview is not the picture in the palette" % what)
            screen, err = shown(bin_folder, home, work, width, height)
            if c.check(screen is not None, "%s: the player: %s" % (what, err)):
                c.check(list(screen.getdata()) == list(want.getdata()),
                        "%s: the player shows another picture" % what)
            if mode != "RGB":
                continue
            # Dithered: the player shows what Pillow reads, and the colours over small
            # blocks come nearer to the original than the nearest colours alone.
            r = run(bin_folder, ["--dither", "in.png", "BILD.PCX"], work)
            if not c.check(r.returncode == 0, "%s --dither: %s" % (what, r.stderr)):
                continue
            dithered = Image.open(os.path.join(work, "BILD.PCX")).convert("RGB")
            screen, err = shown(bin_folder, home, work, width, height)
            if c.check(screen is not None, "%s --dither: the player: %s" % (what, err)):
                c.check(list(screen.getdata()) == list(dithered.getdata()),
                        "%s --dither: the player shows another picture than Pillow reads" % what)
            gradient = (0, 0, width, height // 2)
            near = block_error(want.crop(gradient), original.crop(gradient))
            dith = block_error(dithered.crop(gradient), original.crop(gradient))
            c.check(dith < near * 0.35, "%s: dithering does not bring the colours nearer "
                    "(block error %.1f dithered, %.1f nearest)" % (what, dith, near))
            c.check(set(dithered.getdata()) <= set(PALETTE),
                    "%s --dither: colours outside the palette" % what)

    with tempfile.TemporaryDirectory() as work:
        test_picture(40, 30).save(os.path.join(work, "in.png"))
        # A palette of its own: 16 greys, as a 4x4 PNG.
        greys = [(k * 17,) * 3 for k in range(16)]
        pal = Image.new("RGB", (4, 4))
        pal.putdata(greys)
        pal.save(os.path.join(work, "greys.png"))
        r = run(bin_folder, ["--palette", "greys.png", "in.png", "G.PCX"], work)
        if c.check(r.returncode == 0, "--palette: " + r.stderr):
            img = Image.open(os.path.join(work, "G.PCX"))
            src = Image.open(os.path.join(work, "in.png")).convert("RGB").load()
            want = [greys[nearest(greys, src[x, y])] for y in range(30) for x in range(40)]
            c.check(list(img.convert("RGB").getdata()) == want,
                    "--palette: not the picture in the given palette")
        # Errors: a clear line, exit 1 for the files, 2 for the command line.
        Image.new("RGB", (641, 10)).save(os.path.join(work, "wide.png"))
        Image.new("RGB", (100, 351)).save(os.path.join(work, "tall.png"))
        open(os.path.join(work, "not.png"), "w").write("no picture")
        for args, code, says in [
                (["wide.png", "W.PCX"], 1, "larger than the screen's 640x480"),
                (["--mode", "ega", "tall.png", "T.PCX"], 1, "larger than the screen's 640x350"),
                (["not.png", "N.PCX"], 1, "not.png: not a PNG"),
                (["missing.png", "M.PCX"], 1, "missing.png"),
                (["in.png", "nofolder/X.PCX"], 1, "nofolder/X.PCX"),
                (["--dihter", "in.png", "D.PCX"], 2, "did you mean --dither?"),
                (["--mode", "cga", "in.png", "D.PCX"], 2, "--mode takes vga or ega"),
                (["in.png"], 2, "needs IN.PNG and OUT.PCX")]:
            r = run(bin_folder, args, work)
            c.check(r.returncode == code and says in r.stderr and
                    len(r.stderr.strip().splitlines()) == 1,
                    "%r: exit %d, %r" % (args, r.returncode, r.stderr))
        left = sorted(n for n in os.listdir(work) if n.endswith(".PCX") or n.startswith("."))
        c.check(left == ["G.PCX"], "files left by failed runs: %r" % left)
    return c.report()


if __name__ == "__main__":
    sys.exit(main())
