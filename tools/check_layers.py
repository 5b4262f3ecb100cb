#!/usr/bin/env python3
"""Holds every unit under src/ to its layer, however an include is spelled.

Each layer compiles against an include tree of its own (CMakeLists.txt), so
`#include "platform/sdl/app.h"` from the run does not build. Two spellings
slip past a tree: a system path (`<SDL2/SDL.h>` opens /usr/include/SDL2
through the compiler's default folders) and a path relative to the including
file (`"../frontend/frontend.h"`). So this asks the compiler itself which
headers each unit opens, with the unit's own command from
compile_commands.json, and fails when
  - a header of the project is not one of the unit's include trees holds, or
    is reached by climbing with `..`;
  - a header of a library's own folder (SDL's, say) is opened by a unit
    that is not given that folder, that is, one that does not link the
    library.

    check_layers.py BUILD_DIR SOURCE_DIR
"""

import concurrent.futures
import json
import os
import shlex
import subprocess
import sys


def include_dirs(args):
    dirs = []
    for i, a in enumerate(args):
        for flag in ("-I", "-isystem", "-iquote", "-idirafter"):
            if a == flag and i + 1 < len(args):
                dirs.append(args[i + 1])
            elif a.startswith(flag) and len(a) > len(flag) and flag == "-I":
                dirs.append(a[2:])
    return [os.path.abspath(d) for d in dirs]


def default_dirs(compiler):
    """The compiler's own search folders, where every unit may look."""
    out = subprocess.run([compiler, "-xc++", "-E", "-v", "-"], input="", capture_output=True, text=True).stderr
    dirs, inside = [], False
    for line in out.splitlines():
        if line.startswith("#include <...> search starts here"):
            inside = True
        elif line.startswith("End of search list"):
            break
        elif inside:
            dirs.append(os.path.realpath(line.strip()))
    return dirs


def opened_headers(entry):
    """(depth, path as opened) for every header the unit opens, in order."""
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    keep, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif a in ("-c", "-MD", "-MMD"):
            pass
        else:
            keep.append(a)
    run = subprocess.run(keep + ["-E", "-H", "-o", os.devnull], cwd=entry["directory"], capture_output=True,
                         text=True)
    headers = []
    for line in run.stderr.splitlines():
        dots = len(line) - len(line.lstrip("."))
        if dots and line[dots:dots + 1] == " ":
            path = line[dots + 1:]
            headers.append((dots, path if os.path.isabs(path) else os.path.join(entry["directory"], path)))
    return args, headers, run.returncode, run.stderr


_tree_files = {}


def tree_files(tree):
    """The real files an include tree holds, through its links."""
    if tree not in _tree_files:
        found = set()
        for root, _, files in os.walk(tree, followlinks=True):
            found.update(os.path.realpath(os.path.join(root, f)) for f in files)
        _tree_files[tree] = found
    return _tree_files[tree]


def inside(path, folder):
    return path == folder or path.startswith(folder.rstrip("/") + "/")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, source = (os.path.realpath(p) for p in sys.argv[1:])
    src = os.path.join(source, "src")
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = [e for e in json.load(f) if inside(os.path.realpath(e["file"]), src)]
    if not entries:
        sys.exit("check_layers: no unit under src/ in the build's compile_commands.json")
    project = (source, build)
    all_args = [shlex.split(e["command"]) if "command" in e else e["arguments"] for e in entries]
    defaults = default_dirs(all_args[0][0])
    # The folders of libraries: given to some units, outside the project, and
    # not the compiler's own.
    libraries = sorted({os.path.realpath(d) for a in all_args for d in include_dirs(a)
                        if not any(inside(os.path.realpath(d), p) for p in project)
                        and os.path.realpath(d) not in defaults})

    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        results = list(pool.map(opened_headers, entries))

    faults = []
    for entry, (args, headers, rc, stderr) in zip(entries, results):
        unit = os.path.relpath(os.path.realpath(entry["file"]), source)
        if rc != 0:
            said = "\n".join(line for line in stderr.splitlines() if not line.startswith("."))
            faults.append(f"{unit}: the preprocessor failed:\n{said}")
            continue
        trees = [d for d in include_dirs(args) if any(inside(os.path.realpath(d), p) for p in project)]
        given = {os.path.realpath(d) for d in include_dirs(args)}
        chain = [unit]
        for depth, opened in headers:
            del chain[depth:]
            by = chain[-1]
            real = os.path.realpath(opened)
            shown = os.path.relpath(real, source) if inside(real, source) else real
            chain.append(shown)
            if any(inside(real, p) for p in project):
                # A file beside the unit may be found in its own folder first
                # (src/main.cpp's "game/game.h"): what counts is that one of
                # its trees holds it. `..` anywhere in the written path is a
                # climb, even one that lands back in an allowed tree.
                climbs = ".." in opened.split(os.sep)
                if climbs or not any(real in tree_files(t) for t in trees):
                    faults.append(f"{by}: includes {shown} {'by climbing out of its folder' if climbs else 'from outside its layer'}"
                                  f" (opened as {opened}); include it as LAYER/HEADER through a library it links,"
                                  " or not at all")
                continue
            # The first step into a library is the fault; its own includes
            # follow from it.
            for lib in libraries:
                if inside(real, lib) and lib not in given and not os.path.isabs(by):
                    faults.append(f"{by}: includes {shown}, a header of {lib}, which its layer does not link")
    # One fault is met by every unit that includes the header: say it once.
    unique = list(dict.fromkeys(faults))
    for fault in unique:
        print(fault, file=sys.stderr)
    if unique:
        sys.exit(1)
    print(f"check_layers: {len(entries)} units under src/ keep to their layers")


if __name__ == "__main__":
    main()
