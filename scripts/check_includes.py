"""Fails on an include of a header whose library the including file's library does not link, and on a link that
breaks the layers.

The libraries, their folders and their links come from the build (libraries.json, written when CMake configures), so
the link graph in CMake is the one rule: a library sees its own headers, those of the libraries it links, and those that
these pass on to whoever links them. An include of our own folders is checked whether it is written with quotes or
with angle brackets. The layers (cmake/Layers.txt, which CMake reads too) say which way a link may go: only to a layer
below, so that no link goes up and none closes a cycle. Drawing the graph anew never changes either check.

The header of each pop-up in src/ui/popups says which library brings it ("Brought by features/wallet."): the one
that registers its module, or, where the one list of src/app registers it, the one that declares the class it
builds. A line that names another, or a module that nothing registers, fails as an include does.

    check_includes.py [--libraries FILE]            checks src/, sandbox/ and the tools' libraries
    check_includes.py [--libraries FILE] --graph    prints the graph of the client's libraries
    check_includes.py [--libraries FILE] --doc FILE fails unless FILE holds that graph; with --fix, writes it there
"""
import argparse
import json
import os
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BACKEND_ONLY = re.compile(r"SDL|pango/|cairo|librsvg/")
INCLUDE = re.compile(r'\s*#\s*include\s*(["<])([^">]+)')
CHECKED = ("src", "sandbox", "tools")
GRAPH_START = "<!-- libraries: the output of scripts/check_includes.py --graph -->"
GRAPH_END = "<!-- end of libraries -->"
GRAPH_WIDTH = 120
LAYERS = ROOT / "cmake" / "Layers.txt"


class Libraries:
    """The build's libraries: which folder holds each, and which libraries each may include from."""

    def __init__(self, graph):
        self.graph = graph
        folders = [(entry["folder"], name) for name, entry in graph.items() if entry["folder"]]
        # The deepest folder first, so that a file of games/rummy/rules is not taken for one of games/rummy.
        self.folders = sorted(folders, key=lambda item: -len(item[0]))
        self._visible = {}

    @classmethod
    def load(cls, path):
        return cls(json.loads(Path(path).read_text()))

    def library_of(self, path):
        """The library whose folder holds `path`, relative to the checkout; None for a file of none."""
        return next((name for folder, name in self.folders if path.startswith(folder + "/")), None)

    def passed_on(self, name):
        """The library and all it hands on to whoever links it."""
        result, waiting = set(), [name]
        while waiting:
            library = waiting.pop()
            if library not in result:
                result.add(library)
                waiting.extend(self.graph[library]["passes"])
        return result

    def visible(self, name):
        """The libraries whose headers `name` may include: itself and what its links pass on."""
        if name not in self._visible:
            seen = {name}
            for link in self.graph[name]["links"]:
                seen |= self.passed_on(link)
            self._visible[name] = seen
        return self._visible[name]

    def own_header(self, header):
        """Whether `header` is named from one of our own folders, as the include roots spell them."""
        top = header.split("/", 1)[0]
        if top in ("sandbox", "tools", "tests"):
            return True
        return any(folder.startswith("src/") and folder[4:].split("/", 1)[0] == top for folder, _ in self.folders)

    def fault(self, path, quote, header):
        """Why the include of `header` in the file `path` (relative to the checkout) is wrong, or None."""
        client = path.startswith(("src/", "sandbox/"))
        if quote == "<" and not self.own_header(header):
            if client and BACKEND_ONLY.match(header) and self.library_of(path) != "engine_backend":
                return "only engine/backend uses this library"
            return None
        own = self.library_of(path)
        if own is None:
            return "this file is in no library" if client else None
        target = header if header.startswith(("sandbox/", "tools/", "tests/")) else "src/" + header
        other = self.library_of(target)
        if other is None:
            if target.startswith("src/"):
                return "not a header of the client, named from src/"
            # The tools share the tests' header-only helpers.
            return "not a header of a library" if client else None
        if other not in self.visible(own):
            return f"{own} does not link {other}"
        return None


class Layers:
    """The layers of cmake/Layers.txt, from the bottom up, each a list of library names in which * stands for any text."""

    def __init__(self, text):
        self.lines = [line.split() for line in text.splitlines() if line.strip() and not line.startswith("#")]

    @classmethod
    def load(cls, path=LAYERS):
        return cls(Path(path).read_text())

    def of(self, name):
        """The number of the layer that names `name`, counted from the bottom; None for a library of none."""
        for number, patterns in enumerate(self.lines, 1):
            if any(re.fullmatch(re.escape(p).replace(r"\*", ".*"), name) for p in patterns):
                return number
        return None

    def faults(self, libraries):
        """Each library that no layer names, and each link that does not go to a layer below."""
        faults = []
        for name, entry in libraries.graph.items():
            layer = self.of(name)
            if layer is None:
                faults.append(f"{name} is in no layer of cmake/Layers.txt")
                continue
            for link in entry["links"]:
                below = self.of(link)
                if below is not None and below >= layer:
                    faults.append(f"{name} links {link}, which is not in a layer below its own (cmake/Layers.txt)")
        return faults


def check(libraries, root=ROOT):
    faults = []
    for top in CHECKED:
        for file in sorted(f for f in (root / top).rglob("*") if f.suffix in (".h", ".cpp")):
            path = file.relative_to(root).as_posix()
            if libraries.library_of(path) is None and not path.startswith("src/"):
                continue
            for number, line in enumerate(file.read_text().splitlines(), 1):
                match = INCLUDE.match(line)
                if match and (why := libraries.fault(path, *match.groups())):
                    faults.append(f"{path}:{number}: {match[2]}: {why}")
    return faults


POPUPS = "src/ui/popups/"
MODULE = re.compile(r"^\s*inline constexpr (?:Popup)?Module<.*>\s+(\w+)\{")
BROUGHT_BY = re.compile(r"^\s*/// Brought by ([\w/]+)\.")
ADDED = re.compile(r"modules\(\)\.add<([\w:]+)>\(\s*popups::(\w+)\s*\)")
FACTORY = re.compile(r"modules\(\)\.addFactory\(\s*popups::(\w+)\s*,")
BUILT = re.compile(r"\b(?:create|make_shared)<([\w:]+)>")


def declares(text, name):
    """Whether `text` defines the class or struct `name`, not only names it."""
    return re.search(rf"\b(?:class|struct)\s+{re.escape(name)}\b(?:\s+final)?\s*[:{{]", text) is not None


def call_body(text, start):
    """The text from `start` up to the parenthesis that closes the call whose arguments begin there."""
    depth = 1
    for index in range(start, len(text)):
        depth += {"(": 1, ")": -1}.get(text[index], 0)
        if depth == 0:
            return text[start:index]
    return text[start:]


def registrations(libraries, files):
    """Each pop-up module that a source registers, with the library that brings it and where that is seen."""
    found = {}
    for path, text in files.items():
        if not path.endswith(".cpp"):
            continue
        built = [(match[2], match[1]) for match in ADDED.finditer(text)]
        for match in FACTORY.finditer(text):
            made = BUILT.search(call_body(text, match.end()))
            built.append((match[1], made[1] if made else None))
        includes = [match[2] for match in map(INCLUDE.match, text.splitlines()) if match]
        for module, cls in built:
            short = cls.rsplit("::", 1)[-1] if cls else None
            where = next((f"src/{header}" for header in includes
                          if short and declares(files.get(f"src/{header}", ""), short)), path)
            # The one list of the application brings nothing itself: the class's library does.
            library = libraries.library_of(where if path.startswith("src/app/") else path)
            found[module] = (library, f"{cls} of {where}" if cls and where != path else f"registered in {path}")
    return found


def brought_by_faults(libraries, files):
    """Each pop-up header whose modules do not say truly which library brings them."""
    registered = registrations(libraries, files)
    faults = []
    for path in sorted(p for p in files if p.startswith(POPUPS) and p.endswith(".h")):
        claim = None
        for number, line in enumerate(files[path].splitlines(), 1):
            if match := BROUGHT_BY.match(line):
                claim = (number, match[1])
                continue
            if not (match := MODULE.match(line)):
                continue
            module, at = match[1], claim[0] if claim else number
            library, source = registered.get(module, (None, None))
            folder = libraries.graph[library]["folder"].removeprefix("src/") if library else None
            if folder is None:
                faults.append(f"{path}:{at}: nothing registers popups::{module}")
            elif claim is None:
                faults.append(f"{path}:{number}: popups::{module} says nothing of who brings it: "
                              f"'/// Brought by {folder}.'")
            elif claim[1] != folder:
                faults.append(f"{path}:{at}: popups::{module} is brought by {folder} ({source}), not by {claim[1]}")
            claim = None
    return faults


def tree_sources(root=ROOT):
    return {file.relative_to(root).as_posix(): file.read_text()
            for file in sorted((root / "src").rglob("*")) if file.suffix in (".h", ".cpp")}


def graph_text(libraries):
    """The client's libraries from the top down, each with its folder and what it links."""
    graph = libraries.graph
    order, placed = [], set()

    def place(name):
        if name not in placed:
            placed.add(name)
            for link in graph[name]["links"]:
                place(link)
            order.append(name)

    # The sandbox first, so that it is drawn just above the protocol that it shares with the client.
    for top in ("sandbox", "src/"):
        for name, entry in graph.items():
            if entry["folder"].startswith(top):
                place(name)
    lines = []
    for name in reversed(order):
        folder = graph[name]["folder"] or "(a group)"
        line = f"{name:<18} {folder:<24}"
        for link in graph[name]["links"] or ["-"]:
            if len(line) + 1 + len(link) > GRAPH_WIDTH:
                lines.append(line)
                line = " " * 43
            line += " " + link
        lines.append(line)
    return "\n".join(lines) + "\n"


def doc_with_graph(text, graph):
    start, end = text.find(GRAPH_START), text.find(GRAPH_END)
    if start < 0 or end < start:
        raise ValueError(f"the document has no lines {GRAPH_START} ... {GRAPH_END}")
    block = f"{GRAPH_START}\n```\n{graph}```\n"
    return text[:start] + block + text[end:]


def main():
    parser = argparse.ArgumentParser()
    preset = os.environ.get("ZANDREL_PRESET", "release")
    parser.add_argument("--libraries", default=ROOT / "build" / preset / "libraries.json")
    parser.add_argument("--graph", action="store_true")
    parser.add_argument("--doc")
    parser.add_argument("--fix", action="store_true")
    arguments = parser.parse_args()
    libraries = Libraries.load(arguments.libraries)

    if arguments.graph:
        print(graph_text(libraries), end="")
        return 0
    if arguments.doc:
        doc = Path(arguments.doc)
        text = doc.read_text()
        wanted = doc_with_graph(text, graph_text(libraries))
        if wanted == text:
            return 0
        if arguments.fix:
            doc.write_text(wanted)
            return 0
        print(f"{arguments.doc}: the graph of the libraries is not the build's; run ./dev lint --fix")
        return 1

    faults = Layers.load().faults(libraries) + check(libraries) + brought_by_faults(libraries, tree_sources())
    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
