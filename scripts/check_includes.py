"""Fails on an include that points against the order of the libraries in src/CMakeLists.txt."""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SANDBOX_MAY_USE = ("sandbox/", "protocol/", "engine/io/", "engine/core/")
BACKEND_ONLY = re.compile(r"SDL|pango/|cairo|librsvg/")
INCLUDE = re.compile(r'\s*#\s*include\s*(["<])([^">]+)')


def library_order():
    text = (ROOT / "src/CMakeLists.txt").read_text()
    folders = re.findall(r"zandrel_library\(\S+ ([^\s)]+)", text)
    return ["features" if folder == "${folder}" else folder for folder in folders]


ORDER = library_order()


def library_of(path):
    return next((folder for folder in ORDER if path.startswith(folder + "/")), None)


def fault_in_client(source, header):
    own, other = library_of(source), library_of(header)
    if own is None:
        return "this file is in no library"
    if other is None:
        return "not a header of the client, named from src/"
    if ORDER.index(other) > ORDER.index(own):
        return f"{own} may not include from {other}"
    if other == "features" and own != "app" and source.split("/")[:2] != header.split("/")[:2]:
        return "only app/ includes a feature"
    if other == "engine/backend" and own not in ("engine/backend", "app"):
        return "only app/ includes the backend"
    if other.startswith("games/") and not own.startswith(("games/", "app")):
        return "only app/ includes a game"
    return None


def fault(path, quote, header):
    if quote == "<":
        if BACKEND_ONLY.match(header) and not path.startswith("src/engine/backend/"):
            return "only engine/backend uses this library"
        return None
    if path.startswith("sandbox/"):
        return None if header.startswith(SANDBOX_MAY_USE) else "the sandbox uses only the protocol and the engine's io"
    return fault_in_client(path.removeprefix("src/"), header)


def main():
    faults = 0
    for file in sorted(f for top in ("src", "sandbox") for f in (ROOT / top).rglob("*") if f.suffix in (".h", ".cpp")):
        path = file.relative_to(ROOT).as_posix()
        for number, line in enumerate(file.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if match and (why := fault(path, *match.groups())):
                print(f"{path}:{number}: {match[2]}: {why}")
                faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
