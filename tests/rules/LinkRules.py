#!/usr/bin/env python3
"""The link rules of the tree, checked as a test: every symbol a folder's library
needs from the tree's own libraries is defined in itself or in a library below
it (those it links). A static link does not catch an upward call when the
library above is on the command line anyway; this does.

Usage: LinkRules.py FOLDER_LIBRARIES   (written by CMake: name=file=below,below,...)
"""
import subprocess
import sys

# The reflection data of core's own classes is defined in data, next to the
# binding it needs; core's vtables name these bodies (engine/README.md).
ALLOWED = {
    ("rt_core", "_ZN2rt9Component7ReflectERNS_6FieldsE"),
    ("rt_core", "_ZN2rt9Transform7ReflectERNS_6FieldsE"),
    ("rt_core", "_ZN2rt9Behaviour7ReflectERNS_6FieldsE"),
}


def symbols(path, undefined):
    args = ["nm", "-g", "-P", "-u" if undefined else "--defined-only", path]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    found = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and not line.endswith(":"):
            found.add(parts[0])
    return found


def main():
    libraries = {}
    with open(sys.argv[1]) as listing:
        for line in listing:
            name, path, below = line.strip().split("=")
            libraries[name] = (path, [b for b in below.split(",") if b])

    def reach(name, seen):
        for below in libraries[name][1]:
            if below not in seen:
                seen.add(below)
                reach(below, seen)
        return seen

    definers = {}
    for name, (path, _) in libraries.items():
        for symbol in symbols(path, undefined=False):
            definers.setdefault(symbol, set()).add(name)

    violations = []
    for name, (path, _) in libraries.items():
        allowed = reach(name, {name})
        for symbol in sorted(symbols(path, undefined=True)):
            where = definers.get(symbol)
            if where and not (where & allowed) and (name, symbol) not in ALLOWED:
                violations.append(f"{name} uses {symbol}, defined in {', '.join(sorted(where))}")
    if violations:
        print("link rules broken (demangle with c++filt):\n" + "\n".join(violations))
        return 1
    print(f"link rules hold in {len(libraries)} libraries")
    return 0


if __name__ == "__main__":
    sys.exit(main())
