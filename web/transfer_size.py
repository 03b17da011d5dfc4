#!/usr/bin/env python3
"""Prints what the web page's files weigh on the wire and fails when the compressed total
passes the budget. Compressed is gzip -9 (what any web server can send); brotli's figure
is printed too where Debian's brotli command is installed."""

import argparse
import gzip
import shutil
import subprocess
import sys
from pathlib import Path


def brotli_size(data: bytes):
    tool = shutil.which("brotli")
    if not tool:
        return None
    done = subprocess.run([tool, "-c", "-q", "11", "-"], input=data, capture_output=True, check=True)
    return len(done.stdout)


def kb(n) -> str:
    return "-" if n is None else f"{n / 1024:.1f} KB"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--budget-kb", type=float, required=True)
    parser.add_argument("files", nargs="+", type=Path)
    args = parser.parse_args()

    rows = []
    for path in args.files:
        data = path.read_bytes()
        rows.append((path.name, len(data), len(gzip.compress(data, 9, mtime=0)), brotli_size(data)))
    total = [sum(r[1] for r in rows), sum(r[2] for r in rows)]
    brotli_total = None if any(r[3] is None for r in rows) else sum(r[3] for r in rows)
    print(f"{'web page':16}{'bytes':>12}{'gzip -9':>12}{'brotli':>12}")
    for name, raw, gz, br in rows:
        print(f"{name:16}{kb(raw):>12}{kb(gz):>12}{kb(br):>12}")
    print(f"{'total':16}{kb(total[0]):>12}{kb(total[1]):>12}{kb(brotli_total):>12}"
          f"   budget {args.budget_kb:.0f} KB compressed")
    if total[1] > args.budget_kb * 1024:
        print(f"the web page is {kb(total[1])} compressed, over its budget of "
              f"{args.budget_kb:.0f} KB", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
