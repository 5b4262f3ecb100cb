import os, subprocess, sys, re, importlib

sys.path.insert(0, os.path.dirname(__file__))
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
PNG = "/tmp/art/png"
os.makedirs(OUT, exist_ok=True)
os.makedirs(PNG, exist_ok=True)

batches = sys.argv[1:] or ["batch1"]
sprites = []
for b in batches:
    m = importlib.import_module(b)
    sprites += m.S


def alpha_bbox(png):
    # opaque-enough pixels only, so soft shadows and faint glows stay out of the touch box
    r = subprocess.run(["convert", png, "-alpha", "extract", "-threshold", "35%",
                        "-format", "%@", "info:"], capture_output=True, text=True, check=True)
    m = re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", r.stdout.strip())
    w, h, x, y = map(int, m.groups())
    return (x, y, x + w, y + h)


rows = []
for name, frames, origin, bbox, detail in sprites:
    files = []
    for fn, text in frames:
        with open(os.path.join(OUT, fn), "w") as fh:
            fh.write(text)
        files.append(fn)
        base = os.path.join(PNG, fn[:-4])
        subprocess.run(["/tmp/svg2png", os.path.join(OUT, fn), base + ".png"], check=True,
                       stdout=subprocess.DEVNULL)
        if detail > 1:
            subprocess.run(["/tmp/svg2png", os.path.join(OUT, fn), base + f"@{detail}.png", str(detail)],
                           check=True, stdout=subprocess.DEVNULL)
    if bbox == "auto":
        boxes = [alpha_bbox(os.path.join(PNG, fn[:-4] + ".png")) for fn in files]
        bbox = (min(b[0] for b in boxes), min(b[1] for b in boxes),
                max(b[2] for b in boxes), max(b[3] for b in boxes))
    o = "origin=center" if origin == "center" else f"origin={origin[0]},{origin[1]}"
    cols = [name, ",".join(files), o]
    if bbox:
        cols.append("bbox=" + ",".join(str(v) for v in bbox))
    if detail > 1:
        cols.append(f"detail={detail}")
    rows.append(cols)

widths = [max(len(r[0]) for r in rows), min(26, max(len(r[1]) for r in rows)), len("origin=center")]
with open("/tmp/art/rows_" + "_".join(batches) + ".txt", "w") as fh:
    for r in rows:
        line = "  ".join(c.ljust(widths[i]) if i < 3 and i < len(r) - 1 else c for i, c in enumerate(r))
        line = line.replace("  ", "  ", 1)
        fh.write(line.rstrip() + "\n")
print(open("/tmp/art/rows_" + "_".join(batches) + ".txt").read())
