#!/usr/bin/env python3
"""Writes the whole-run simulator scripts from the room order and the rooms'
own scripts, so that a room joining the run, or a clock added or taken away,
is one edit and one run of this tool:

  tests/rooms/run/whole/perfect_run.sim    the best run: menu to the top grade
  tests/rooms/run/whole/secret_branch.sim  RGB, the secret level, back in the run
  tests/rooms/run/whole/fail_ROOM.sim      a run that fails in ROOM and ends on Results
  tests/rooms/run/whole/music.sim          the menu music's steps down over the first
                                           rooms, and its new start on the menu

A room is played by its solution, tests/rooms/solutions/ROOM.sim; the perfect
run plays a room's best, tests/rooms/run/best/ROOM.sim, where there is one
(the secret found in RGB, the secret level won, the zombie rooms waited out).
How each room is failed is tests/rooms/run/failures.txt. The expected scores
are worked out here from the room files, the same way the results screen's
maximum is (see assets/rooms/order.txt).

  tools/run_scripts.py          write the scripts
  tools/run_scripts.py --check  exit 1 if a written script is not what the
                                order, the rooms and the scripts make now
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ROOMS = ROOT / "assets/rooms"
SOLUTIONS = ROOT / "tests/rooms/solutions"
BEST = ROOT / "tests/rooms/run/best"
FAILURES = ROOT / "tests/rooms/run/failures.txt"
OUT = ROOT / "tests/rooms/run/whole"

SETUP = ("seed", "edition", "ads", "fps", "savedir", "start", "analytics")
NOT_PUZZLES = ("Excellent", "FinalChallenge", "Results")
DRIVING = ("DriveHerHome", "DriveThemHome")
COURAGE = {"Zombies": 15, "Zooombieeesss": 25}
SECRET = 200
ROUND = 10
SOLVED = 100


def order():
    rooms = []
    for line in (ROOMS / "order.txt").read_text().splitlines():
        line = line.strip()
        if line and not line.startswith("#"):
            rooms.append(line)
    return rooms


def kinds(room):
    out = set()
    for line in (ROOMS / (room + ".room")).read_text().splitlines():
        words = line.split()
        if words and not line.startswith("#"):
            out.add(words[0])
    return out


def is_puzzle(room):
    return room not in NOT_PUZZLES and "global_controller" in kinds(room)


def time_bonus(room):
    if "timer_controller" not in kinds(room):
        return 0
    return 20 if room in DRIVING else 10


RUN_TOTALS = ("totalscore", "timebonus", "couragebonus", "secretbonus")


def body(path):
    """A room script without its setup lines, and without the checks of the
    run's totals that only hold for the room played alone: the whole run
    checks its own after every room."""
    lines = []
    for line in path.read_text().splitlines():
        words = line.split()
        if words and words[0] in SETUP:
            continue
        if len(words) > 1 and words[0] == "expect" and words[1] in RUN_TOTALS:
            continue
        lines.append(line)
    return lines


def failures():
    table = {}
    for line in FAILURES.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        room, _, rest = line.partition(":")
        rest = rest.strip()
        table[room.strip()] = None if rest == "-" else [part.strip() for part in rest.split(";")]
    return table


class Run:
    """A script from the menu, with the score it must have reached."""

    def __init__(self, header):
        self.lines = header + ["start rm_menu", "frame", "tap @play", "expect room Tap"]
        self.total = self.time = self.courage = self.secret = 0

    def play(self, room, script, nxt, best=False):
        self.lines.append("# " + room)
        self.lines += body(script)
        if room in NOT_PUZZLES or room == "ElebirdVsSpidarms":
            pass
        elif best and room in COURAGE:
            self.total += SOLVED + COURAGE[room]
            self.courage += COURAGE[room]
        else:
            bonus = time_bonus(room)
            self.total += SOLVED + bonus
            self.time += bonus
        if nxt:
            self.lines.append("until room %s 3000" % nxt)
            self.expect_score()

    def expect_score(self):
        self.lines.append("expect totalscore %d" % self.total)

    def text(self):
        return "\n".join(self.lines) + "\n"


def solution(room):
    return SOLUTIONS / (room + ".sim")


def best(room):
    path = BEST / (room + ".sim")
    return path if path.is_file() else solution(room)


def perfect_run(rooms):
    run = Run(["# The best run there is, written by tools/run_scripts.py: every room",
               "# solved within its grace period, the zombie rooms waited out for their",
               "# courage, the secret found in RGB and the secret level won, the final",
               "# match won 3 to 0 by taps; the results show the top grade and achievement 15."])
    puzzles = rooms[rooms.index("Tap"):rooms.index("Excellent")]
    rgb = puzzles.index("RGB")
    path = puzzles[:rgb + 1] + ["ElebirdVsSpidarms"] + puzzles[rgb + 1:] + ["Excellent", "FinalChallenge"]
    for i, room in enumerate(path):
        nxt = path[i + 1] if i + 1 < len(path) else "Results"
        run.play(room, best(room), nxt, best=True)
        if room == "ElebirdVsSpidarms":
            run.total += SECRET
            run.secret = SECRET
            run.lines[-1] = "expect totalscore %d" % run.total
        if room == "FinalChallenge":
            run.total += 3 * ROUND + SOLVED
            run.lines[-1] = "expect totalscore %d" % run.total
    run.lines += ["expect timebonus %d" % run.time, "expect couragebonus %d" % run.courage,
                  "expect secretbonus %d" % run.secret, "expect playervictories 3", "expect mrsmartvictories 0"]
    if run.total == 5000:
        run.lines += ["expect exists rank_genius 1", "expect exists achievements 1"]
    run.lines += ["until rank_genius.opacity 1 600" if run.total == 5000 else "frames 400",
                  "expect global_controller.animatedscore %d" % run.total]
    return run


def secret_branch(rooms):
    run = Run(["# Into the secret level from RGB and back into the run, written by",
               "# tools/run_scripts.py: the points of RGB and its time bonus are kept, the",
               "# level's bonus joins them, and the run goes on where it left off."])
    rgb = rooms.index("RGB")
    back = rooms[rgb + 1]
    path = rooms[rooms.index("Tap"):rgb + 1] + ["ElebirdVsSpidarms", back]
    for i, room in enumerate(path):
        nxt = path[i + 1] if i + 1 < len(path) else rooms[rgb + 2]
        run.play(room, best(room) if room in ("RGB", "ElebirdVsSpidarms") else solution(room), nxt)
        if room == "ElebirdVsSpidarms":
            run.total += SECRET
            run.lines[-1] = "expect totalscore %d" % run.total
            run.lines += ["expect secretbonus %d" % SECRET, "expect puzzlesuccess 3"]
    return run


def failing_run(rooms, room, steps):
    run = Run(["# A run that fails in %s and ends on Results with the points of the" % room,
               "# rooms before it, written by tools/run_scripts.py."])
    for i, before in enumerate(rooms[rooms.index("Tap"):rooms.index(room)]):
        run.play(before, solution(before), rooms[rooms.index(before) + 1])
    run.lines.append("# %s, failed" % room)
    run.lines += ["frame"] + steps + ["expect puzzlesuccess 0", "until room Results 400", "expect totalscore %d" % run.total,
                                      "expect timebonus %d" % run.time, "expect couragebonus 0",
                                      "until global_controller.animatedscore %d 400" % run.total]
    return run


def music(rooms, table):
    lines = ["# The menu's music over the first rooms, written by tools/run_scripts.py:",
             "# Play sets it to 0.3, each room's start takes 0.05 off, the sixth room",
             "# stops it; a failure, the results and the home button bring the menu",
             "# back, which starts it again at full volume.",
             "start rm_menu", "frame", "print events", "tap @play"]
    puzzles = [r for r in rooms[rooms.index("Tap"):rooms.index("Excellent")] if is_puzzle(r)]
    steps = 0.3
    for i, room in enumerate(puzzles[:6]):
        steps = round(steps - 0.05, 2)
        lines += ["expect room " + room, "expect musicvolume %g" % steps, "print events"]
        lines += body(solution(room))
        lines.append("until room %s 3000" % puzzles[i + 1])
    seventh = puzzles[6]
    lines += ["expect musicvolume 0", "print events", "frame"] + table[seventh] + [
        "until room Results 400", "until global_controller.animatedscore %d 400" % sum(
            SOLVED + time_bonus(r) for r in puzzles[:6]), "frames 30", "print events", "tap @home",
        "expect room rm_menu", "expect musicvolume 1", "print events"]
    return "\n".join(lines) + "\n"


def scripts():
    rooms = order()
    table = failures()
    out = {"perfect_run.sim": perfect_run(rooms).text(), "secret_branch.sim": secret_branch(rooms).text(),
           "music.sim": music(rooms, table)}
    for room in rooms[rooms.index("Tap"):rooms.index("Results")]:
        if not (is_puzzle(room) or room == "FinalChallenge"):
            continue
        if room not in table:
            sys.exit("tests/rooms/run/failures.txt: no line for " + room)
        if table[room] is not None:
            out["fail_%s.sim" % room] = failing_run(rooms, room, table[room]).text()
    return out


def main():
    check = "--check" in sys.argv[1:]
    wanted = scripts()
    stale = []
    for name, text in wanted.items():
        path = OUT / name
        if not path.is_file() or path.read_text() != text:
            stale.append(name)
            if not check:
                OUT.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
    for path in OUT.glob("*.sim") if OUT.is_dir() else []:
        if path.name not in wanted:
            stale.append(path.name)
            if not check:
                path.unlink()
    if check and stale:
        print("tools/run_scripts.py: out of date, run it again: " + " ".join(sorted(stale)), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
