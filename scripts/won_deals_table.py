#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tests/solver/won_deals.inc from solver runs: for each game, the three won seeds (or as many as
were won) whose winning plan needed fewest nodes, each with that plan, and a node budget twice the
largest of them.

usage: won_deals_table.py [FOLDER] [--games all|N,M,...] [--resolve] [--inc FILE] [--write]
  FOLDER (build/solvability) holds GAME.jsonl, GAME.*.jsonl and GAME/*.jsonl: the lines of tarvik-solve
  --json, from scripts/solvability.sh (its shards, GAME/A-B.jsonl) or scripts/won_deals_scan.py.
  --games: only these games' rows are made anew; the other rows are kept as the table file has them.
  --resolve: first solves again, with the solver as built now, each seed-and-plan of those games' rows in
  the table file and each won seed in FOLDER, that plan alone (into FOLDER/GAME.resolve.jsonl, which is
  then all that is read): a change to the search moves the node counts the rows must hold.
  --write: the table goes to the table file (tests/solver/won_deals.inc) instead of standard output.
After a change to the search, `scripts/won_deals_table.py build/won-deals --resolve --write` makes the
rows again; a game left short of three is scanned on with scripts/won_deals_scan.py."""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess

ROW = re.compile(r"^\{(\d+), \{(.*)\}, (\d+)\},$")
PAIR = re.compile(r"\{(\d+), (\d+)\}")
CAP_NODES = 1000000  # a row past ~150,000 is too slow for the suite anyway


def read_rows(path):
    rows = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                m = ROW.match(line.strip())
                if m:
                    rows[int(m.group(1))] = [(int(s), int(p)) for s, p in PAIR.findall(m.group(2))]
    return rows


def read_lines(folder, g, only_resolved):
    deals = []
    if not os.path.isdir(folder):
        return deals
    names = [f"{g}.resolve.jsonl"] if only_resolved else sorted(
        n for n in os.listdir(folder) if n == f"{g}.jsonl" or (n.startswith(f"{g}.") and n.endswith(".jsonl")))
    # scripts/solvability.sh keeps a game's shards in FOLDER/GAME/.
    shards = os.path.join(folder, str(g))
    if not only_resolved and os.path.isdir(shards):
        names += sorted(os.path.join(str(g), n) for n in os.listdir(shards) if n.endswith(".jsonl"))
    for name in names:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            with open(path) as f:
                deals += [json.loads(l) for l in f if l.strip() and '"summary"' not in l]
    return deals


def solve_alone(solve, g, seed, plan):
    cmd = [solve, "--game", str(g), "--seed", str(seed), "--plan", str(plan), "--nodes", str(CAP_NODES),
           "--budget-ms", "600000", "--json"]
    d = json.loads(subprocess.run(cmd, capture_output=True, text=True, check=True).stdout.splitlines()[0])
    d["tried"] = plan
    return d


def resolve(folder, games, rows, solve):
    tries = {}
    for g in games:
        pairs = set(rows.get(g, []))
        pairs |= {(d["seed"], d["plan"]) for d in read_lines(folder, g, False) if d["verdict"] == "won"}
        tries[g] = sorted(pairs)
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        done = {g: list(pool.map(lambda sp, g=g: solve_alone(solve, g, *sp), tries[g])) for g in games}
    os.makedirs(folder, exist_ok=True)
    for g in games:
        with open(os.path.join(folder, f"{g}.resolve.jsonl"), "w") as f:
            for d in done[g]:
                f.write(json.dumps(d, separators=(",", ":")) + "\n")


def row_of(g, deals):
    # What solving the plan alone again takes: its positions, and where the core's line would not play
    # as taps, the search over the taps after it as well.
    need = lambda d: max(d["planNodes"], d["nodes"])
    won = sorted((d for d in deals if d["verdict"] == "won"), key=lambda d: (need(d), d["seed"]))
    seen, pick = set(), []
    for d in won:
        if d["seed"] not in seen:
            seen.add(d["seed"])
            pick.append(d)
    if not pick:
        return [f"// game {g}: no won deal found, see docs/solvability.md"]
    lines = []
    if len(pick) < 3:
        lines.append(f"// game {g}: only {len(pick)} won deal(s) found, see docs/solvability.md")
    pick = pick[:3]
    budget = 2 * max(need(d) for d in pick) + 1000
    deals_text = ", ".join("{%d, %d}" % (d["seed"], d["plan"]) for d in pick)
    lines.append("{%d, {%s}, %d}," % (g, deals_text, budget))
    return lines


def kept_lines(path, g):
    """The table file's own lines for game g: its row and the note before it."""
    out = []
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                line = line.rstrip("\n")
                m = ROW.match(line.strip())
                if (m and int(m.group(1)) == g) or re.match(rf"^// game {g}:", line):
                    out.append(line)
    return out


def main():
    a = argparse.ArgumentParser()
    a.add_argument("folder", nargs="?", default="build/solvability")
    a.add_argument("--games", default="all")
    a.add_argument("--resolve", action="store_true")
    a.add_argument("--inc", default="tests/solver/won_deals.inc")
    a.add_argument("--write", action="store_true")
    a.add_argument("--solve", default="build/tarvik/tarvik-solve")
    o = a.parse_args()
    games = list(range(45)) if o.games == "all" else [int(g) for g in o.games.split(",")]
    rows = read_rows(o.inc)
    if o.resolve:
        resolve(o.folder, games, rows, o.solve)
    lines = []
    for g in range(45):
        if g in games:
            lines += row_of(g, read_lines(o.folder, g, o.resolve))
        else:
            lines += kept_lines(o.inc, g)
    text = ("// SPDX-License-Identifier: GPL-3.0-or-later\n"
            "// Made by scripts/won_deals_table.py from solver runs: game, up to three won seeds with the\n"
            "// plan that won each, node budget.\n" + "\n".join(lines) + "\n")
    if o.write:
        with open(o.inc, "w") as f:
            f.write(text)
    else:
        print(text, end="")


main()
