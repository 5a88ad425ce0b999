#!/usr/bin/env python3
"""Checks every #include of core/, gui/ and apps/ against the table of rooms.

The build writes the table (rooms.txt): one line per room, its name, its
wing, its folder under the wing (a colon and file names where only those
headers are its interface) and the rooms it uses ("core": every room of the
core). A source may include its own room's headers and those of the rooms
its room uses, directly or through them; the core uses no window and no
program, the windows no program.

Then the check is tried on planted includes, each of which it must refuse.

    check_includes.py ROOMS_TXT SOURCE_DIR
"""
import pathlib
import re
import sys

WINGS = ["core", "gui", "apps"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


class Room:
    def __init__(self, line):
        fields = line.split()
        self.name, self.wing = fields[0], fields[1]
        path, _, files = fields[2].partition(":")
        self.path = path
        self.files = files.split(",") if files else []
        self.uses = fields[3:]


def load(table):
    rooms = [Room(line) for line in pathlib.Path(table).read_text().splitlines() if line.strip()]
    return {room.name: room for room in rooms}


def closure(rooms, name):
    """Every room that name may include: itself and what it uses, transitively."""
    seen, todo = set(), [name]
    while todo:
        room = todo.pop()
        if room in seen:
            continue
        seen.add(room)
        if room == "core":
            todo += [r.name for r in rooms.values() if r.wing == "core"]
        else:
            todo += rooms[room].uses
    seen.discard("core")
    return seen


def room_of_source(rooms, relative):
    """The room a source file belongs to: the longest folder that holds it."""
    best = None
    for room in rooms.values():
        folder = f"{room.wing}/{room.path}/"
        if relative.startswith(folder) and not room.files:
            if best is None or len(folder) > len(f"{best.wing}/{best.path}/"):
                best = room
    return best


def room_of_include(rooms, included):
    """The room whose header an include names, or None for no room's."""
    best = None
    for room in rooms.values():
        if not included.startswith(room.path + "/"):
            continue
        if room.files and included[len(room.path) + 1:] not in room.files:
            continue
        # The narrower interface wins over the folder it lies in.
        key = (len(room.path), bool(room.files))
        if best is None or key > (len(best.path), bool(best.files)):
            best = room
    return best


def violations(rooms, sources):
    """sources: (path relative to the project, text). Yields messages."""
    wing_rank = {wing: i for i, wing in enumerate(WINGS)}
    for room in rooms.values():
        for used in room.uses:
            other_wing = "core" if used == "core" else rooms[used].wing if used in rooms else None
            if other_wing is None:
                yield f"rooms.txt: {room.name} uses {used}, which is no room"
            elif wing_rank[other_wing] > wing_rank[room.wing]:
                yield f"rooms.txt: {room.name} ({room.wing}) uses {used} ({other_wing})"
    for relative, text in sources:
        room = room_of_source(rooms, relative)
        if room is None:
            yield f"{relative}: in no room"
            continue
        allowed = closure(rooms, room.name)
        for match in INCLUDE.finditer(text):
            included = match.group(1)
            line = text.count("\n", 0, match.start()) + 1
            if included.split("/")[0] in WINGS + ["tests", "bench", "fuzz"]:
                yield f"{relative}:{line}: includes {included} by its place in the project, not by its room"
                continue
            if "/" not in included:
                continue  # a header beside the source, or a generated one
            target = room_of_include(rooms, included)
            if target is None:
                yield f"{relative}:{line}: includes {included}, of no room"
            elif target.name != room.name and target.name not in allowed and \
                    not (target.path == room.path and target.wing == room.wing):
                yield f"{relative}:{line}: {room.name} includes {included} of {target.name}, which it does not use"


def project_sources(root):
    for wing in WINGS:
        for path in sorted((root / wing).rglob("*")):
            if path.name.endswith((".h", ".cpp", ".cpp.in", ".h.in")) and path.is_file():
                yield str(path.relative_to(root)), path.read_text(encoding="utf-8", errors="replace")


def main():
    rooms = load(sys.argv[1])
    root = pathlib.Path(sys.argv[2])
    sources = list(project_sources(root))
    found = list(violations(rooms, sources))
    for message in found:
        print(message)
    if found:
        print(f"{len(found)} include(s) against the table of rooms")
        return 1

    # Planted includes the check must refuse, and one it must let through.
    def planted(file, include):
        text = dict(sources)[file] + f'\n#include "{include}"\n'
        return list(violations(rooms, [(file, text)]))
    refused = [
        ("core/numtext/parse_number.cpp", "main_window/main_window.h"),  # the core on a window
        ("core/numtext/parse_number.cpp", "model/circuit.h"),            # a room it does not use
        ("gui/artwork/captions.cpp", "sheet/sheet.h"),                    # a window room it does not use
        ("gui/sheet/sheet.cpp", "response_window/response_window.h"),     # past the module's interface
        ("core/model/circuit.cpp", "tests/support/design_of.h"),          # a test's support
    ]
    missed = [(file, include) for file, include in refused if not planted(file, include)]
    for file, include in missed:
        print(f"planted: {file} including {include} was not refused")
    if planted("gui/sheet/sheet.cpp", "response_window/response_view.h"):
        print("planted: gui/sheet/sheet.cpp including the module's interface was refused")
        missed.append(None)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
