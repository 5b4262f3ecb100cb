#!/usr/bin/env python3
"""The desktop game's manners toward the desktop it runs on.

    window_manners.py window GAME DESKTOP_FILE ICON_PNG
    window_manners.py no-display GAME

window: the game, started with a save left where older versions kept it,
opens a window whose class is the launcher's StartupWMClass and whose icon
is our logo (the launcher's PNG of the same size, within rasterisers'
differences), and the old save is moved into the save folder whole. It
runs on a virtual display (Xvfb) of its own, numbered by the server itself,
so that tests started at once never fight over a number.

no-display: started with no display and no video driver asked for, the game
says so on one line and exits non-zero at once, rather than running unseen.
"""

import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

# Rasterisers differ at the edges of shapes; a wrong or missing picture is
# far off. Mean difference per channel, 0 to 255.
ICON_TOLERANCE = 12


def fail(message):
    sys.exit(f"window_manners: {message}")


def read_png(path):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace:
        fail(f"{path}: only 8-bit RGBA without interlacing is read here")
    raw, stride, bpp = zlib.decompress(idat), width * 4, 4
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 4]) for i in range(0, stride, 4)])
        prev = line
    return width, height, rows


def startup_wm_class(desktop_file):
    for line in open(desktop_file, encoding="utf-8"):
        if line.startswith("StartupWMClass="):
            return line.strip().split("=", 1)[1]
    fail(f"{desktop_file} names no StartupWMClass")


def find_window(title, game, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if game.poll() is not None:
            fail(f"the game stopped before its window opened (status {game.returncode}): {game.stderr.read()}")
        tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
        for line in tree.splitlines():
            if f'"{title}"' in line:
                return line.split()[0]
        time.sleep(0.1)
    fail(f"no window titled {title} within {seconds} s")


class VirtualDisplay:
    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1080x1920x24", "-nolisten",
                                        "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            self.server.kill()
            fail("the virtual display did not start")
        self.name = f":{number}"
        return self

    def __exit__(self, *_):
        self.server.terminate()
        self.server.wait()


def premultiplied(r, g, b, a):
    return (r * a // 255, g * a // 255, b * a // 255, a)


def window(game_path, desktop_file, icon_png):
    want_class = startup_wm_class(desktop_file)
    with tempfile.TemporaryDirectory() as home:
        data = os.path.join(home, "data")
        old = os.path.join(data, "trickrooms", "trickrooms")
        os.makedirs(old)
        saved = "[Achievements]\nach3 = yes\n\n[Best]\nscore = 1234\n"
        with open(os.path.join(old, "user.ini"), "w") as f:
            f.write(saved)
        with VirtualDisplay() as display:
            os.environ["DISPLAY"] = display.name
            env = {k: v for k, v in os.environ.items() if not k.startswith("SDL_") and k != "WAYLAND_DISPLAY"}
            env.update(HOME=home, XDG_DATA_HOME=data, SDL_AUDIODRIVER="dummy")
            game = subprocess.Popen([game_path], env=env, stderr=subprocess.PIPE, text=True)
            try:
                win = find_window("Trick Rooms", game)
                wm_class = subprocess.run(["xprop", "-id", win, "WM_CLASS"], capture_output=True, text=True).stdout
                # The icon is set just after the window opens: on a busy
                # machine the window can be found first.
                deadline = time.monotonic() + 5
                while True:
                    icon = subprocess.run(["xprop", "-id", win, "-notype", "32c", "_NET_WM_ICON"],
                                          capture_output=True, text=True).stdout
                    if "not found" not in icon or time.monotonic() > deadline:
                        break
                    time.sleep(0.05)
                running = game.poll() is None
            finally:
                game.terminate()
                try:
                    _, err = game.communicate(timeout=10)
                except subprocess.TimeoutExpired:
                    game.kill()
                    _, err = game.communicate()
        if not running:
            fail(f"the game stopped early:\n{err}")

        # WM_CLASS(STRING) = "instance", "class"
        names = [part.strip().strip('"') for part in wm_class.split("=", 1)[-1].split(",")]
        if len(names) != 2 or names[1] != want_class:
            fail(f"the window's class is {wm_class.strip()!r}; the launcher's StartupWMClass is {want_class}")

        if "=" not in icon:
            fail(f"the window has no icon of its own: {icon.strip()}")
        numbers = [int(n) for n in icon.split("=", 1)[1].replace(",", " ").split()]
        width, height, argb = numbers[0], numbers[1], numbers[2:2 + numbers[0] * numbers[1]]
        png_w, png_h, rows = read_png(icon_png)
        if (width, height) != (png_w, png_h) or len(argb) != width * height:
            fail(f"the window's icon is {width}x{height}, the launcher's {os.path.basename(icon_png)} {png_w}x{png_h}")
        total = 0
        for y in range(height):
            for x in range(width):
                p = argb[y * width + x]
                ours = premultiplied((p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255)
                theirs = premultiplied(*rows[y][x])
                total += sum(abs(a - b) for a, b in zip(ours, theirs))
        mean = total / (width * height * 4)
        if mean > ICON_TOLERANCE:
            fail(f"the window's icon is not our logo: a mean difference of {mean:.1f} from {icon_png}")

        moved = os.path.join(data, "trickrooms", "user.ini")
        if not os.path.isfile(moved) or open(moved).read().find("ach3 = yes") < 0 or "1234" not in open(moved).read():
            fail(f"the old save was not moved to {moved}; the folder holds {sorted(os.listdir(os.path.dirname(moved)))}")
        if os.path.exists(old):
            fail(f"the old save folder {old} is still there: {sorted(os.listdir(old))}")
    print(f"window_manners: class {names[1]}, our icon ({width}x{height}, mean difference {mean:.1f}), old save moved")


def no_display(game_path):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    with tempfile.TemporaryDirectory() as home:
        env.update(HOME=home, XDG_DATA_HOME=home, SDL_AUDIODRIVER="dummy")
        start = time.monotonic()
        try:
            run = subprocess.run([game_path], env=env, capture_output=True, text=True, timeout=20)
        except subprocess.TimeoutExpired:
            fail("with no display the game ran on for 20 s instead of stopping")
        took = time.monotonic() - start
    lines = run.stderr.strip().splitlines()
    if run.returncode == 0 or took > 5 or len(lines) != 1 or "no display" not in lines[0]:
        fail(f"with no display: status {run.returncode} after {took:.1f} s, saying {run.stderr!r}")
    print(f"window_manners: no display, status {run.returncode} after {took:.2f} s: {lines[0]}")


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "window":
        window(*sys.argv[2:])
    elif len(sys.argv) == 3 and sys.argv[1] == "no-display":
        no_display(sys.argv[2])
    else:
        sys.exit(__doc__)
