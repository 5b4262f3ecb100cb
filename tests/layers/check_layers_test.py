#!/usr/bin/env python3
"""tools/check_layers.py on a small project of its own: the spellings that
slip past an include tree are each caught, and a tidy project passes.

    check_layers_test.py CHECKER SDL_INCLUDE_DIR
"""

import json
import os
import subprocess
import sys
import tempfile

CHECKER, SDL = sys.argv[1], sys.argv[2]

# unit -> (its source, the layers whose trees it may see, whether it links SDL)
UNITS = {
    "src/run/run.cpp": ('#include "run/run.h"\n', ["run"], False),
    "src/sdl/window.cpp": ('#include <SDL.h>\n#include "run/run.h"\n', ["sdl", "run"], True),
}
FAULTS = [
    ("SDL from a layer that does not link it", "src/run/run.cpp", "#include <SDL2/SDL.h>\n",
     "src/run/run.cpp: includes /usr/include/SDL2/SDL.h, a header of /usr/include/SDL2, which its layer does not link"),
    ("a climb out of the unit's folder", "src/run/run.cpp", '#include "../sdl/window.h"\n',
     "src/run/run.cpp: includes src/sdl/window.h by climbing out of its folder"),
    ("a climb from a header that lands back in an allowed tree", "src/run/run.h", '#include "../run/other.h"\n',
     "src/run/run.h: includes src/run/other.h by climbing out of its folder"),
    ("a folder below the unit's own that is another layer", "src/run/run.cpp", '#include "sub/hidden.h"\n',
     "src/run/run.cpp: includes src/run/sub/hidden.h from outside its layer"),
]


def project(root, extra_file=None, extra_text=""):
    # Headers of different text: GCC takes two files of the same size, time
    # and text for one under #pragma once.
    files = {h: f"#pragma once\n// {h}\n" for h in ("src/run/run.h", "src/run/other.h", "src/sdl/window.h",
                                                    "src/run/sub/hidden.h")}
    files.update({unit: text for unit, (text, _, _) in UNITS.items()})
    if extra_file:
        files[extra_file] = files[extra_file] + extra_text
    for name, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
        with open(os.path.join(root, name), "w") as f:
            f.write(text)
    build = os.path.join(root, "build")
    # Each layer's tree holds its own headers, as the build makes them.
    for layer, headers in {"run": ["run.h", "other.h"], "sdl": ["window.h"]}.items():
        tree = os.path.join(build, "layers", layer, layer)
        os.makedirs(tree, exist_ok=True)
        for h in headers:
            os.symlink(os.path.join(root, "src", layer, h), os.path.join(tree, h))
    commands = []
    for unit, (_, layers, sdl) in UNITS.items():
        flags = [f"-I{os.path.join(build, 'layers', layer)}" for layer in layers]
        if sdl:
            flags += ["-isystem", SDL]
        commands.append({"directory": build, "file": os.path.join(root, unit),
                         "command": " ".join(["c++", *flags, "-std=c++20", "-o", "x.o", "-c", os.path.join(root, unit)])})
    with open(os.path.join(build, "compile_commands.json"), "w") as f:
        json.dump(commands, f)
    return subprocess.run([sys.executable, CHECKER, build, root], capture_output=True, text=True)


failures = []
with tempfile.TemporaryDirectory() as root:
    tidy = project(root)
    if tidy.returncode != 0:
        failures.append(f"a tidy project fails:\n{tidy.stderr}")
for what, file, text, said in FAULTS:
    with tempfile.TemporaryDirectory() as root:
        run = project(root, file, text)
        if run.returncode == 0 or said not in run.stderr:
            failures.append(f"{what}: status {run.returncode}, saying:\n{run.stderr or run.stdout}")
if failures:
    sys.exit("check_layers_test: " + "\n".join(failures))
print(f"check_layers_test: a tidy project passes, {len(FAULTS)} wrong includes are caught")
