#!/usr/bin/env python3
"""Draws the game's levels as PNG images and makes their assets with carpool-tool.

Each level's bottom grid is drawn as text, one character per pixel, the top line being
the top of the picture and the grid's exit row (the row facing the road). Its passenger
columns are listed front first; the picture puts the front on its bottom line.

    R O Y L B P K G N   red, orange, yellow, lime, blue, purple, pink, grey, brown
    #                   block            T   tube (its mouth and cars are listed below)
    .                   free cell        _   hole (transparent: nothing is built there)

Usage:
    scripts/make_levels.py --check              solve every level, print how hard it is
    scripts/make_levels.py --tool PATH [--out assets/levels]
                                                draw the images, make and decode the assets

Only the Python standard library is used.
"""

import argparse
import json
import os
import random
import struct
import subprocess
import sys
import zlib
from collections import deque

# 8-bit colours of the default palette (each within the decoding tolerance of it).
PIXEL = {
    "R": (255, 0, 0, 255),
    "O": (255, 106, 0, 255),
    "Y": (255, 213, 0, 255),
    "L": (85, 255, 0, 255),
    "B": (0, 170, 255, 255),
    "P": (128, 0, 255, 255),
    "K": (255, 0, 255, 255),
    "G": (191, 191, 191, 255),
    "N": (128, 53, 0, 255),
    "#": (0, 0, 0, 255),
    "T": (64, 64, 64, 255),
    ".": (255, 255, 255, 255),
    "_": (0, 0, 0, 0),
}
# ColorType values of the car colours.
COLOR_TYPE = {"R": 4, "O": 5, "Y": 6, "L": 7, "B": 8, "P": 9, "K": 10, "G": 11, "N": 12}
CARS = set(COLOR_TYPE)
DESIGN = {"car": 1, "stickman": 0}

# The levels in play order. "slots" is the number of parking slots open at that level in
# the game scene (assets/scenes/game.json), used by --check. "easy" marks the levels that
# teach the game: --check fails unless tapping any car that can move always wins them.
# "tubes" maps a tube's cell (x, y) to its mouth cell and the colours of its cars, the
# first one coming out first; y counts from the bottom line.
LEVELS = [
    {
        # Two colours and plenty of room: tap any car, watch it fill up.
        "name": "level01",
        "slots": 3,
        "easy": True,
        "design": "car",
        "bottom": [
            "R.B",
            "...",
            "B.R",
        ],
        "columns": ["RRRBBB", "BBBRRR"],
        "tubes": {},
    },
    {
        # Blocks hide the back row: free a path first. Every column opens with a different
        # colour, and tapping whatever can move still wins with the three open slots.
        "name": "level02",
        "slots": 3,
        "easy": True,
        "design": "car",
        "bottom": [
            "Y..R",
            "#R.#",
            "BY.B",
        ],
        "columns": ["RRYRBB", "BRBYYR", "YYBYBR"],
        "tubes": {},
    },
    {
        # A tube: its cars come out one by one where the lime car stands.
        "name": "level03",
        "slots": 4,
        "design": "stickman",
        "bottom": [
            "O.LB.",
            "#..#.",
            "BT.O#",
            "..O.L",
        ],
        "columns": ["OOLBOLB", "LBOOBLO", "BLOLBOL", "BBLBLO"],
        "tubes": {(1, 1): ((1, 2), "LB")},
    },
    {
        # Four colours, a narrow way out and a full row of slots to plan for.
        "name": "level04",
        "slots": 4,
        "design": "car",
        "bottom": [
            "K.P..Y",
            "#.#.##",
            "R..Y.P",
            ".#R#K.",
            "......",
        ],
        "columns": ["RYKPYR", "KPRYKP", "PRYKRK", "YKPRPY"],
        "tubes": {},
    },
    {
        # Two tubes and five colours.
        "name": "level05",
        "slots": 5,
        "design": "car",
        "bottom": [
            "G..B..L",
            "#T.#.##",
            "N...#.T",
            ".#B.L..",
            "..#N.G.",
        ],
        "columns": ["NGBLNGBL", "BLGNBLN", "GNLBGBG", "LBNGLNL", "GLBNGNB"],
        "tubes": {(1, 3): ((2, 3), "NL"), (6, 2): ((5, 2), "GB")},
    },
]


# --- PNG writing -----------------------------------------------------------------------


def png_bytes(rows):
    """An 8-bit RGBA PNG of rows of (r, g, b, a), the first row at the top."""
    height = len(rows)
    width = len(rows[0])
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def picture(lines):
    width = len(lines[0])
    for line in lines:
        if len(line) != width:
            raise ValueError("lines of different length: %r" % lines)
        for ch in line:
            if ch not in PIXEL:
                raise ValueError("unknown character %r" % ch)
    return [[PIXEL[ch] for ch in line] for line in lines]


# --- The level as a grid, y = 0 at the bottom line ----------------------------------


def grid_of(lines):
    height = len(lines)
    return {(x, height - 1 - row): ch for row, line in enumerate(lines) for x, ch in enumerate(line)}


def top_lines(columns):
    """The passenger picture of columns given front first: the front is the bottom line,
    a shorter column is topped up with holes."""
    height = max(len(c) for c in columns)
    padded = [c + "_" * (height - len(c)) for c in columns]
    return ["".join(c[y] for c in padded) for y in reversed(range(height))]


def check_shape(level):
    bottom = level["bottom"]
    if any(ch == "_" for ch in bottom[0]):
        raise ValueError("%s: a hole in the exit row" % level["name"])
    for (x, y), (mouth, colours) in level["tubes"].items():
        grid = grid_of(bottom)
        if grid.get((x, y)) != "T":
            raise ValueError("%s: tube (%d, %d) is not drawn as T" % (level["name"], x, y))
        if grid.get(mouth) is None or grid[mouth] in "#T_":
            raise ValueError("%s: tube (%d, %d) has a bad mouth" % (level["name"], x, y))
    cars = {}
    for ch in grid_of(bottom).values():
        if ch in CARS:
            cars[ch] = cars.get(ch, 0) + 1
    for _, colours in level["tubes"].values():
        for ch in colours:
            cars[ch] = cars.get(ch, 0) + 1
    waiting = {}
    for column in level["columns"]:
        for ch in column:
            waiting[ch] = waiting.get(ch, 0) + 1
    for ch in set(cars) | set(waiting):
        if waiting.get(ch, 0) != 3 * cars.get(ch, 0):
            raise ValueError(
                "%s: %s has %d cars and %d passengers"
                % (level["name"], ch, cars.get(ch, 0), waiting.get(ch, 0))
            )


# --- A small model of play, to prove each level can be won -------------------------


class Board:
    """Taps one car at a time and lets boarding settle before the next tap."""

    def __init__(self, level, slots):
        self.width = len(level["bottom"][0])
        self.height = len(level["bottom"])
        self.grid = grid_of(level["bottom"])
        # Tubes in the order decoding lists them: row by row from the bottom.
        self.tubes = sorted(level["tubes"].items(), key=lambda item: (item[0][1], item[0][0]))
        self.stacks = [list(colours) for _, (_, colours) in self.tubes]
        self.slots = [None] * slots  # (colour, passengers aboard)
        self.columns = [list(c) for c in level["columns"]]
        self.release()

    def key(self):
        return (
            tuple(sorted(self.grid.items())),
            tuple(tuple(s) for s in self.stacks),
            tuple(self.slots),
            tuple(tuple(c) for c in self.columns),
        )

    def copy(self):
        other = Board.__new__(Board)
        other.width, other.height = self.width, self.height
        other.grid = dict(self.grid)
        other.tubes = self.tubes
        other.stacks = [list(s) for s in self.stacks]
        other.slots = list(self.slots)
        other.columns = [list(c) for c in self.columns]
        return other

    def release(self):
        for index, (_, (mouth, _)) in enumerate(self.tubes):
            if self.stacks[index] and self.grid[mouth] == ".":
                self.grid[mouth] = self.stacks[index].pop(0)

    def can_leave(self, cell):
        """A way from the car's cell to the exit row over free cells."""
        seen = {cell}
        queue = deque([cell])
        while queue:
            x, y = queue.popleft()
            if y == self.height - 1:
                return True
            for dx, dy in ((0, 1), (1, 0), (0, -1), (-1, 0)):
                n = (x + dx, y + dy)
                if n not in seen and self.grid.get(n) == ".":
                    seen.add(n)
                    queue.append(n)
        return False

    def moves(self):
        if None not in self.slots:
            return []
        return [cell for cell, ch in sorted(self.grid.items()) if ch in CARS and self.can_leave(cell)]

    def tap(self, cell):
        colour = self.grid[cell]
        self.grid[cell] = "."
        self.release()
        self.slots[self.slots.index(None)] = (colour, 0)
        self.board()

    def board(self):
        changed = True
        while changed:
            changed = False
            for index, car in enumerate(self.slots):
                if car is None:
                    continue
                colour, aboard = car
                for column in self.columns:
                    if aboard < 3 and column and column[0] == colour:
                        column.pop(0)
                        aboard += 1
                        changed = True
                self.slots[index] = None if aboard == 3 else (colour, aboard)

    def won(self):
        return (
            all(ch not in CARS for ch in self.grid.values())
            and not any(self.stacks)
            and all(s is None for s in self.slots)
        )


def solve(level, slots):
    """Number of reachable states, and whether a win is among them."""
    start = Board(level, slots)
    seen = {start.key()}
    stack = [start]
    won = False
    while stack:
        board = stack.pop()
        if board.won():
            won = True
            continue
        for cell in board.moves():
            nxt = board.copy()
            nxt.tap(cell)
            k = nxt.key()
            if k not in seen:
                seen.add(k)
                stack.append(nxt)
    return len(seen), won


def random_losses(level, slots, games=2000, seed=7):
    """Share of games lost by a player who taps any movable car at random."""
    rng = random.Random(seed)
    lost = 0
    for _ in range(games):
        board = Board(level, slots)
        while not board.won():
            options = board.moves()
            if not options:
                lost += 1
                break
            board.tap(rng.choice(options))
    return lost / games


# --- Making the assets -------------------------------------------------------------


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stdout + result.stderr)
        raise SystemExit("failed: " + " ".join(command))
    return result.stdout


def make(level, tool, out):
    name = level["name"]
    bottom_png = os.path.join(out, name + "_bottom.png")
    top_png = os.path.join(out, name + "_top.png")
    asset = os.path.join(out, name + ".json")
    with open(bottom_png, "wb") as f:
        f.write(png_bytes(picture(level["bottom"])))
    with open(top_png, "wb") as f:
        f.write(png_bytes(picture(top_lines(level["columns"]))))
    run([tool, "new", asset, "--bottom", bottom_png, "--top", top_png,
         "--design", level["design"], "--force"])
    if level["tubes"]:
        # Decoding adds the tube entries; their mouths and cars are filled in here, and a
        # second decoding (which keeps them) puts the file back in the tool's layout.
        with open(asset) as f:
            data = json.load(f)
        for entry in data["field_tube"]:
            (mx, my), colours = level["tubes"][(entry["x"], entry["y"])]
            entry["insideX"], entry["insideY"] = mx, my
            entry["color"] = [COLOR_TYPE[ch] for ch in colours]
        with open(asset, "w") as f:
            json.dump(data, f)
        run([tool, "decode", asset])
    run([tool, "validate", asset])
    return name + ".json"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tool", help="path of the built carpool-tool")
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "levels"))
    parser.add_argument("--check", action="store_true", help="solve each level and report")
    args = parser.parse_args()

    for level in LEVELS:
        check_shape(level)
    if args.check:
        for level in LEVELS:
            fewest = None
            for slots in range(1, level["slots"] + 1):
                _, won = solve(level, slots)
                if won:
                    fewest = slots
                    break
            if fewest is None:
                raise SystemExit("%s cannot be won with %d slots" % (level["name"], level["slots"]))
            loss = random_losses(level, level["slots"])
            print("%s: %d slots open, winnable with %d; random tapping loses %.0f%% of games"
                  % (level["name"], level["slots"], fewest, 100 * loss))
            if level.get("easy") and loss > 0:
                raise SystemExit("%s teaches the game but random tapping can lose it" % level["name"])
    if args.tool:
        names = [make(level, args.tool, args.out) for level in LEVELS]
        with open(os.path.join(args.out, "levels.json"), "w") as f:
            f.write(json.dumps(names, indent=2) + "\n")
        print("made " + ", ".join(names))


if __name__ == "__main__":
    main()
