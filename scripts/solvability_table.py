#!/usr/bin/env python3
"""Makes docs/solvability.md from tarvik-solve --json results, one file a game (G.jsonl)."""
import json
import os
import statistics
import sys

NAMES = ["Klondike", "Big Harp", "Agnes", "Merry Twos", "Golf", "Chinese", "Look of Fortune", "Fans",
         "Icebreaker", "Four Seasons", "Duke", "Shifted Cross", "Threes", "Canfield", "Trial",
         "Dogs to the Basket", "Scorpion", "Pyramid", "Free Cell", "Napoleon's Tomb", "Gothic Castle",
         "Parterre", "Fair Market", "New Fashioned", "Eight Sphinxes", "First and Last", "WindMill", "Sultan",
         "Women's Kingdom", "Swedish Packet", "Four Packages", "Kings Corners", "Royal Marriage", "Peacock",
         "Spider", "Yukon", "Baker's Dozen", "Eagle Wing", "Rouge et Noir", "Forty Thieves", "Aces Up",
         "Chameleon", "Flower Garden", "Osmosis", "Octagon"]


def main():
    folder, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    commit = sys.argv[4] if len(sys.argv) > 4 else ""
    rows, missing = [], []
    for g, name in enumerate(NAMES):
        path = os.path.join(folder, f"{g}.jsonl")
        deals = []
        if os.path.exists(path):
            with open(path) as f:
                deals = [json.loads(line) for line in f if line.strip() and '"summary"' not in line]
        if not deals:
            missing.append(name)
            rows.append(f"| {g} | {name} | – | – | – | – | – | – | – |")
            continue
        n = len(deals)
        won = [d for d in deals if d["verdict"] == "won"]
        lost = sum(d["verdict"] == "lost" for d in deals)
        unknown = n - len(won) - lost
        ms = statistics.median(d["ms"] for d in deals)
        moves = f'{statistics.median(d["moves"] for d in won):.0f}' if won else "–"
        seeds = ", ".join(str(d["seed"]) for d in won[:3]) or "none"
        rows.append(f"| {g} | {name} | {n} | {100 * len(won) / n:.1f} % | {100 * lost / n:.1f} % | "
                    f"{100 * unknown / n:.1f} % | {ms:.0f} | {moves} | {seeds} |")
    print("# How often the deals of each game are won\n")
    print(f"Made by `scripts/solvability.sh` from `tarvik-solve --game N --seeds {first}-{last} "
          "--budget-ms 1000 --json`: for each game, the share of deals the solver won (a line of player's "
          "moves that the host replays to the win), proved lost (the whole reachable space searched), "
          "or left unknown when the second ran out; the median time over all deals and the median length "
          "of the won lines in moves (a move is one or two taps). The solver knows the deal: it looks at "
          "face-down cards and the stock's order, as a player replaying a deal could. \"Unknown\" is not "
          "\"lost\": most unknown deals are open, large spaces a second does not cover."
          + (f" Solver of commit `{commit}`." if commit else "") + "\n")
    if last - first + 1 < 1000:
        print(f"This run covers seeds {first}..{last}; the script's default, seeds 0..999, takes about "
              "two hours on six cores at a second a deal.\n")
    print("| # | game | deals | won | lost | unknown | median ms | median moves | first won seeds |")
    print("|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        print(r)
    deep = []
    for g, name in enumerate(NAMES):
        path = os.path.join(folder, f"{g}.deep.jsonl")
        if not os.path.exists(path):
            continue
        with open(path) as f:
            deals = [json.loads(line) for line in f if line.strip() and '"summary"' not in line]
        won = [d["seed"] for d in deals if d["verdict"] == "won"]
        lost = sum(d["verdict"] == "lost" for d in deals)
        deep.append(f"| {g} | {name} | {len(deals)} | {', '.join(map(str, won)) or 'none'} | {lost} |")
    if deep:
        print("\n## Games with no deal won in the first pass\n")
        print("Tried again on seeds 0..19 with 5 seconds a deal (`--budget-ms 5000`):\n")
        print("| # | game | deals | seeds won | proved lost |")
        print("|---|---|---|---|---|")
        for r in deep:
            print(r)
    if missing:
        print(f"\nNot measured in this run: {', '.join(missing)}.")


main()
