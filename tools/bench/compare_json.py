#!/usr/bin/env python3
"""Compares two JSON dumps of the report's datasets, row by row in order and cell by cell.

    compare_json.py EXPECTED.json ACTUAL.json

Numbers are equal within 1e-9 of their size (engines may sum in another order); the login
(P_USUARIO) is left out, as it names whoever ran the report. Prints one line per dataset that
differs and a last line "same" or "different"; exits 0 when they are the same, 1 otherwise.
"""
import json
import sys


def same_cell(a, b):
    if isinstance(a, (int, float)) and isinstance(b, (int, float)) and not isinstance(a, bool):
        return abs(a - b) <= 1e-9 * max(1.0, abs(a))
    return a == b


def same_row(a, b):
    a = {k: v for k, v in a.items() if k != "P_USUARIO"}
    b = {k: v for k, v in b.items() if k != "P_USUARIO"}
    return a.keys() == b.keys() and all(same_cell(a[k], b[k]) for k in a)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        expected = json.load(f)
    with open(sys.argv[2], encoding="utf-8") as f:
        actual = json.load(f)
    differs = False
    for name in sorted(set(expected) | set(actual)):
        want, got = expected.get(name), actual.get(name)
        if not isinstance(want, list) or not isinstance(got, list):
            if want != got:
                print(f"  {name}: differs")
                differs = True
            continue
        if len(want) != len(got):
            print(f"  {name}: {len(want)} rows against {len(got)}")
            differs = True
            continue
        rows = [i for i, (a, b) in enumerate(zip(want, got)) if not same_row(a, b)]
        if rows:
            print(f"  {name}: {len(rows)} of {len(want)} rows differ, the first at row {rows[0]}")
            differs = True
    print("different" if differs else "same")
    return 1 if differs else 0


if __name__ == "__main__":
    sys.exit(main())
