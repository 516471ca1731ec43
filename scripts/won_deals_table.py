#!/usr/bin/env python3
"""Writes tests/solver/won_deals.inc from a solvability run (scripts/solvability.sh): for each game, the
three won seeds (or as many as were won) whose winning plan needed fewest nodes, each with that plan, and
a node budget twice the largest of them."""
import json
import os
import sys


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build/solvability"
    lines = []
    for g in range(45):
        deals = []
        for path in (os.path.join(folder, f"{g}.jsonl"), os.path.join(folder, f"{g}.scan.jsonl")):
            if os.path.exists(path):
                with open(path) as f:
                    deals += [json.loads(l) for l in f if l.strip() and '"summary"' not in l]
        won = sorted((d for d in deals if d["verdict"] == "won"), key=lambda d: (d["planNodes"], d["seed"]))
        seen, pick = set(), []
        for d in won:
            if d["seed"] not in seen:
                seen.add(d["seed"])
                pick.append(d)
        if not pick:
            lines.append(f"// game {g}: no won deal found, see docs/solvability.md")
            continue
        if len(pick) < 3:
            lines.append(f"// game {g}: only {len(pick)} won deal(s) found, see docs/solvability.md")
        pick = pick[:3]
        budget = 2 * max(d["planNodes"] for d in pick) + 1000
        deals_text = ", ".join("{%d, %d}" % (d["seed"], d["plan"]) for d in pick)
        lines.append("{%d, {%s}, %d}," % (g, deals_text, budget))
    print("// Made by scripts/won_deals_table.py from a solvability run: game, up to three won seeds with the")
    print("// plan that won each, node budget.")
    print("\n".join(lines))


main()
