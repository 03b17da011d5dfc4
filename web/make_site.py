#!/usr/bin/env python3
"""Puts the web page's files in one folder that a static host serves as it is, and writes
its service worker (web/sw.js) with the list of those files and a cache name of this
version: the version number and a hash of every file's bytes and of the worker itself, so
any change of any of them makes a new cache. The folder is built beside the old one, then put in its place.

    make_site.py --out DIR --version 0.1.0 --service-worker web/sw.js FILE...
"""

import argparse
import hashlib
import json
import os
import shutil
import sys
from pathlib import Path


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--service-worker", type=Path, required=True)
    parser.add_argument("files", nargs="+", type=Path)
    args = parser.parse_args()

    names = [f.name for f in args.files]
    if len(set(names)) != len(names):
        sys.exit("make_site: two files of the same name")
    template = args.service_worker.read_text(encoding="utf-8")
    digest = hashlib.sha256(template.encode() + b"\0")
    for f in sorted(args.files, key=lambda f: f.name):
        digest.update(f.name.encode() + b"\0" + f.read_bytes() + b"\0")
    cache = f"carpool-{args.version}-{digest.hexdigest()[:12]}"

    if "@CACHE@" not in template or "@FILES@" not in template:
        sys.exit(f"make_site: {args.service_worker} lacks @CACHE@ or @FILES@")
    # The page is cached under its own name; "./" is answered with it.
    worker = template.replace("@CACHE@", cache).replace("@FILES@", json.dumps(sorted(names)))

    building = args.out.with_name(args.out.name + ".new")
    shutil.rmtree(building, ignore_errors=True)
    building.mkdir(parents=True)
    for f in args.files:
        shutil.copyfile(f, building / f.name)
    (building / "sw.js").write_text(worker, encoding="utf-8")
    old = args.out.with_name(args.out.name + ".old")
    shutil.rmtree(old, ignore_errors=True)
    if args.out.exists():
        os.rename(args.out, old)
    os.rename(building, args.out)
    shutil.rmtree(old, ignore_errors=True)
    print(f"site: {args.out} ({len(names) + 1} files, cache {cache})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
