#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the verdict files data/solvability/NN-name.txt from the shards of scripts/solvability.sh
(tarvik-solve --json lines, OUT/GAME/FIRST-LAST.jsonl), for each game whose 3,600 seeds are all there,
and docs/solvability.md from every verdict file.

usage: solvability_table.py --shards DIR --data DIR --page FILE [--commit C] [--game "N M ..."]"""
import argparse
import glob
import json
import os
import re
import statistics

NAMES = ["Klondike", "Big Harp", "Agnes", "Merry Twos", "Golf", "Chinese", "Look of Fortune", "Fans",
         "Icebreaker", "Four Seasons", "Duke", "Shifted Cross", "Threes", "Canfield", "Trial",
         "Dogs to the Basket", "Scorpion", "Pyramid", "Free Cell", "Napoleon's Tomb", "Gothic Castle",
         "Parterre", "Fair Market", "New Fashioned", "Eight Sphinxes", "First and Last", "WindMill", "Sultan",
         "Women's Kingdom", "Swedish Packet", "Four Packages", "Kings Corners", "Royal Marriage", "Peacock",
         "Spider", "Yukon", "Baker's Dozen", "Eagle Wing", "Rouge et Noir", "Forty Thieves", "Aces Up",
         "Chameleon", "Flower Garden", "Osmosis", "Octagon"]
SEEDS = 3600
# Published shares won, where a source measured a game under the same name (what differs is said).
PUBLISHED = {
    0: "81.945 % ± 0.084 % (Blake and Gent, \"thoughtful\": every card known, as our solver knows it; how many "
       "cards their Klondike turns and how often it redeals may differ from ours)",
    18: "all but one of Microsoft's 32,000 numbered deals (no. 11982) won, widely checked by solvers; "
        "4 cells, 8 columns as ours, but a different shuffle",
}


def slug(name):
    return re.sub(r"[^a-z0-9]+", "-", name.lower().replace("'", "")).strip("-")


def data_path(folder, g):
    return os.path.join(folder, f"{g:02d}-{slug(NAMES[g])}.txt")


def write_game(g, shards, data, commit):
    deals = {}
    for path in glob.glob(os.path.join(shards, str(g), "*.jsonl")):
        with open(path) as f:
            for line in f:
                if line.strip() and '"summary"' not in line:
                    d = json.loads(line)
                    deals[d["seed"]] = d
    if len(deals) != SEEDS:
        return False
    os.makedirs(data, exist_ok=True)
    with open(data_path(data, g), "w") as f:
        f.write(f"# {NAMES[g]}: the solver's verdict on each deal; seed = the clock's minute x 60 + second.\n")
        f.write(f"# Made by scripts/solvability.sh{' with the solver of commit ' + commit if commit else ''}.\n")
        f.write("# seed verdict moves positions plan plan-positions\n")
        for s in range(SEEDS):
            d = deals[s]
            f.write(f"{s} {d['verdict']} {d['moves']} {d['nodes']} {d['plan']} {d['planNodes']}\n")
    return True


def read_game(path):
    rows = []
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            seed, verdict, moves, nodes, plan, plan_nodes = line.split()
            rows.append((int(seed), verdict, int(moves), int(nodes), int(plan), int(plan_nodes)))
    return rows


def page(data, out):
    lines = []
    total = {"won": 0, "lost": 0, "unknown": 0}
    for g, name in enumerate(NAMES):
        path = data_path(data, g)
        if not os.path.exists(path):
            lines.append(f"| {g} | {name} | – | – | – | – | – | – | not measured |")
            continue
        rows = read_game(path)
        n = len(rows)
        count = {v: sum(r[1] == v for r in rows) for v in total}
        for v in total:
            total[v] += count[v]
        won = [r for r in rows if r[1] == "won"]
        moves = f"{statistics.median(r[2] for r in won):.0f}" if won else "–"
        first = ", ".join(str(r[0]) for r in won[:3]) or "none"
        open_ = [r[3] for r in rows if r[1] == "unknown"]
        reach = f"{statistics.median(open_):,.0f}" if open_ else "–"
        lines.append(f"| {g} | {name} | {100 * count['won'] / n:.1f} % | {100 * count['lost'] / n:.1f} % | "
                     f"{100 * count['unknown'] / n:.1f} % | {reach} | {moves} | {first} | "
                     f"{PUBLISHED.get(g, '')} |")
    deals = sum(total.values())
    with open(out, "w") as f:
        f.write("# How often the deals of each game are won\n\n")
        f.write(
            "Every deal the program can deal, seeds 0..3599 of each game (the seed is the clock's minute × 60 "
            "+ second at the deal), given to `tarvik-solve` by `scripts/solvability.sh`; the verdicts are kept "
            "one file a game in `data/solvability/` (seed, verdict, moves of the won line, positions searched, "
            "and the plan and positions with which `tarvik-solve --plan P --nodes Q` finds the same line "
            "again), which the program ships in a compact form for its winnable deals. \"Won\" is a line of "
            "player's moves the host replays to the win; \"lost\" is proved (the whole reachable space "
            "searched); \"unknown\" is neither within the budget, and is not \"lost\". The solver knows the "
            "deal: it looks at face-down cards and the stock's order, as a player replaying a deal could.\n\n"
            "Each deal's budget is a count of positions expanded, not a time, so that a verdict is the "
            "same on a busy machine as on an idle one and in any run of seeds (`budget_nodes` in the "
            "script): Golf 6,000,000, enough for its largest space; Free Cell 2,000,000; the other games "
            "searched over their moves 30,000; the games still searched over the screen's taps, which "
            "expand some twenty thousand positions a second, 1,500, or 500 for those it rarely decides. "
            "The column \"positions, unknown\" gives how far the search went on the deals it left open: the "
            "median count of positions expanded. Many deals left unknown here are won with a larger budget; "
            "the table is remade as the solver grows, one game at a time with `scripts/solvability.sh --game "
            "N` (`CORE_NODES` or `NODES` raise the budget).\n\n"
            "\"Lost\" is proved: every position the moves reach was expanded (places alike, such as empty "
            "cells or columns, taken as one; a foundation whose cards stay put told by its top card and count), "
            "and no position was passed over. The table of positions seen gives up an old key when a bucket "
            "is full, which only makes a position searched twice; where the store of positions or the line's "
            "length runs out, the verdict is \"unknown\". Moves made at once as safe (a card home that no card "
            "still out could want to lie on) are taken as proof only where foundation cards never come back: "
            "where they may, a search that ran out of positions past such a move searches again without it "
            "before it says \"lost\". One bound ends a search at once, in the games the generic rules play "
            "whose foundations build a run of thirteen from one base rank, by suit or with suits mixed: when "
            "every card of the rank a foundation wants next lies, in a pile whose cards can go nowhere but "
            "home, under a card that cannot go home before one of them has (a later card of its suit; with "
            "suits mixed, a card of the next ranks where no foundation shows the rank below), no card of that "
            "rank can ever go home and the position is lost. Positions are told apart by 64-bit hashes.\n\n")
        if deals:
            f.write(f"All {deals:,} deals: {100 * total['won'] / deals:.1f} % won, "
                    f"{100 * total['lost'] / deals:.1f} % proved lost, {100 * total['unknown'] / deals:.1f} % "
                    "unknown.\n\n")
        f.write("| # | game | won | lost | unknown | positions, unknown | median moves | first won seeds | "
                "published share won |\n")
        f.write("|---|---|---|---|---|---|---|---|---|\n")
        f.write("\n".join(lines) + "\n")
        f.write(
            "\nPublished figures come from samples, not whole tables, and from variants that are rarely "
            "exactly ours: Blake and Gent's general solver (\"The Winnability of Klondike Solitaire and Many "
            "Other Patience Games\") estimates 73 variants of 35 games, Klondike with every card known at "
            "81.945 % ± 0.084 %. Our solver's share is a floor: \"unknown\" deals hold wins a longer search "
            "finds.\n")
        f.write(
            "\n## Following hints alone\n\n"
            "A hint never leads back to a position the deal has had a hint in, so a player pressing H and "
            "making the move never goes round in a circle; it says `hint none` only when no move leads "
            "anywhere new. Hints on the games searched over their moves come from that search. "
            "`NODES=100000 bench/hints_follow.sh build/tarvik 600000 0-3599 18` (each hint's search held to "
            "100,000 positions, so the walk is the same on any machine) measured Free Cell: 3,599 of its "
            "3,600 deals won by the hint alone, 1 stuck where every move led back. Klondike, seeds 0..999 "
            "with a 5-ms hint on a busy machine (`bench/hints_follow.sh build/tarvik 5 0-999 0`): 45.5 % "
            "won by the hint alone (455), 454 stuck where every move led back, 91 still going after 1,200 "
            "moves. All 45 games, seeds 0..99 each with a 1-ms hint: no loop in any of the 4,500 walks. The "
            "test suite walks seeds 0..99 of Free Cell, Klondike, Golf and Pyramid and 0..29 of Yukon with "
            "a 1-ms hint and finds no loop, and follows the hint alone through Free Cell's seeds 0..19, "
            "100,000 positions a hint, winning every one.\n")
        tried = os.path.join(os.path.dirname(os.path.abspath(__file__)), "solvability_tried.md")
        with open(tried) as t:
            f.write("\n" + t.read())


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--shards", required=True)
    a.add_argument("--data", required=True)
    a.add_argument("--page", required=True)
    a.add_argument("--commit", default="")
    a.add_argument("--game", default="")
    o = a.parse_args()
    games = [int(g) for g in o.game.split()] if o.game.strip() else range(len(NAMES))
    short = [NAMES[g] for g in games if not write_game(g, o.shards, o.data, o.commit)]
    if short:
        print("solvability_table.py: not all 3,600 seeds solved yet, file not made: " + ", ".join(short))
    page(o.data, o.page)


main()
