#!/usr/bin/env python3
"""Parses each HTML file given strictly as HTML5: any parse error fails."""
import sys

import html5lib


def main(paths):
    failed = False
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        parser = html5lib.HTMLParser(strict=True)
        try:
            doc = parser.parse(data, transport_encoding="utf-8")
        except Exception as e:  # html5lib.html5parser.ParseError and friends
            print(f"{path}: not well-formed HTML5: {e}")
            failed = True
            continue
        ns = "{http://www.w3.org/1999/xhtml}"
        tables = doc.findall(f".//{ns}table")
        if len(tables) != 1 or tables[0].find(f"{ns}caption") is None \
                or tables[0].find(f"{ns}thead") is None:
            print(f"{path}: expected one table with caption and thead")
            failed = True
            continue
        if doc.findall(f".//{ns}script") or doc.findall(f".//{ns}link"):
            print(f"{path}: holds a script or an outside reference")
            failed = True
            continue
        print(f"{path}: strict HTML5 parse passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
