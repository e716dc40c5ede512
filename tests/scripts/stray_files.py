#!/usr/bin/env python3
"""Fails a test run in which a test wrote outside a temporary folder of its own.

Every test runs in one working folder that starts empty. `start` empties it and notes the files of the source tree
that git does not track; `check`, after the last test, fails on anything left in the working folder and on any such
file of the source tree that was not there at the start. The build folder is left out: it is where the tests are
meant to put their pictures.

    stray_files.py start|check WORKING_FOLDER SOURCE_TREE BUILD_FOLDER
"""

import os
import shutil
import subprocess
import sys
from pathlib import Path


def untracked(source: Path, build: Path) -> set[str]:
    """The files of the source tree that git does not track, ignored ones included, outside the build folder."""
    skipped = set()
    try:
        inside = build.resolve().relative_to(source.resolve())
        skipped.add(inside.parts[0])
    except ValueError:
        pass
    if (source / ".git").exists() and shutil.which("git"):
        listing = subprocess.run(["git", "-C", str(source), "ls-files", "--others", "-z", "--", "."]
                                 + [f":(exclude){name}" for name in skipped],
                                 check=True, capture_output=True).stdout.decode()
        return {name for name in listing.split("\0") if name}
    # Not a clone: every file is compared, which serves as well for what appears.
    found = set()
    for folder, folders, names in os.walk(source):
        relative = Path(folder).relative_to(source)
        if relative == Path("."):
            folders[:] = [name for name in folders if name not in skipped and name != ".git"]
        found.update(str(relative / name) for name in names)
    return found


def main(mode: str, working: Path, source: Path, build: Path) -> int:
    state = build / "stray_files.state"
    if mode == "start":
        working.mkdir(parents=True, exist_ok=True)
        for entry in working.iterdir():
            if entry.is_dir() and not entry.is_symlink():
                shutil.rmtree(entry)
            else:
                entry.unlink()
        state.write_text("\n".join(sorted(untracked(source, build))), encoding="utf-8")
        return 0

    before = set(state.read_text(encoding="utf-8").splitlines()) if state.exists() else set()
    left = sorted(str(entry.relative_to(working)) for entry in working.rglob("*"))
    new = sorted(untracked(source, build) - before)
    for name in left:
        print(f"a test left {name} in its working folder {working}")
    for name in new:
        print(f"a test wrote {name} into the source tree {source}")
    if left or new:
        print("Tests write only inside a temporary folder of their own (the engine's writable folder, or "
              "TemporaryFolder).")
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[1] not in ("start", "check"):
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]), Path(sys.argv[4])))
