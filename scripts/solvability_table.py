#!/usr/bin/env python3
"""Makes docs/solvability.md from tarvik-solve --json results, one file a game (G.jsonl), and the later
seeds scanned for the games with fewer than three won deals (G.scan.jsonl)."""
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
    scan_ms = sys.argv[5] if len(sys.argv) > 5 else "1000"
    scan_seconds = int(sys.argv[6]) if len(sys.argv) > 6 else 300
    deep_ms = sys.argv[7] if len(sys.argv) > 7 else "3000"
    deep_seconds = int(sys.argv[8]) if len(sys.argv) > 8 else 300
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
          "of the won lines in moves (a move is one to three taps). The solver knows the deal: it looks at "
          "face-down cards and the stock's order, as a player replaying a deal could. \"Unknown\" is not "
          "\"lost\": most unknown deals are open, large spaces a second does not cover. The search tries four "
          "plans in turn, each with an even share of the second: best first and deepest first, each with a "
          "plain count of cards home and with weights on the cards lying on those the foundations want next."
          + (f" Solver of commit `{commit}`." if commit else "") + "\n")
    if last - first + 1 < 1000:
        print(f"This run covers seeds {first}..{last}; the script's default, seeds 0..999, takes about "
              "three hours on four cores at a second a deal.\n")
    print("| # | game | deals | won | lost | unknown | median ms | median moves | first won seeds |")
    print("|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        print(r)
    def later(kind):
        rows = []
        for g, name in enumerate(NAMES):
            path = os.path.join(folder, f"{g}.{kind}.jsonl")
            if not os.path.exists(path):
                continue
            with open(path) as f:
                deals = [json.loads(line) for line in f if line.strip() and '"summary"' not in line]
            if not deals:
                continue
            seeds = [d["seed"] for d in deals]
            won = [d["seed"] for d in deals if d["verdict"] == "won"]
            lost = sum(d["verdict"] == "lost" for d in deals)
            rows.append(f"| {g} | {name} | {min(seeds)}..{max(seeds)} | {len(deals)} | "
                        f"{', '.join(map(str, won)) or 'none'} | {lost} |")
        return rows

    def table(rows):
        print("| # | game | seeds scanned | deals | seeds won | proved lost |")
        print("|---|---|---|---|---|---|")
        for r in rows:
            print(r)

    scanned = later("scan")
    if scanned:
        print(f"\n## Games with fewer than three won deals in seeds {first}..{last}\n")
        print(f"Scanned on through the later seeds at {scan_ms} ms a deal, in blocks of 30, until three deals "
              f"were won in all or {scan_seconds} s had passed:\n")
        table(scanned)
    deep = later("deep")
    if deep:
        print("\n## Games with no won deal in those seeds\n")
        print(f"Tried on through the seeds after those at {deep_ms} ms a deal, until one was won or "
              f"{deep_seconds} s had passed:\n")
        table(deep)
    print("""
## Why games won no deal before, and what changed

- Games whose foundation cards may be taken back let the search move cards from one foundation to
  another: each such move only renames the piles, yet counted as a new position (the deepest line of a
  Forty Thieves search was a thousand moves, nearly all of them such). Those moves are no longer offered.
- Flower Garden's bouquet gives any of its cards to a tap, which first brings it to the top: every order
  of the sixteen cards was a new position, and the search's best line after 300 moves had no card home. The bouquet now counts as a set, and bringing a card to the
  top, lifting it and putting it down is one move of three taps.
- The score weighs the cards lying on those the foundations want next, read from each foundation's own
  rank rule, suit rule and base, so foundations that build down (Rouge et Noir, Fair Market) or start at a
  Two or a Three (Merry Twos, Threes) are judged as they build; each covering card costs once, so a card
  going home never looks worse than leaving it.
- No one way of searching wins every game: the burial weights walk some games (Peacock, Shifted Cross)
  into corners, best first widens over plateaus of moves alike where deepest first runs through
  (Kings Corners, Trial). The four plans run in turn.
- The same plans, before the expansion became cheaper, won no deal of Gothic Castle, First and Last,
  Swedish Packet, Four Packages or Spider in seeds 0..359 at a second a deal, nor of Gothic Castle in
  seeds 60..1679 or of First and Last in 60..1109 at 200 ms a deal; Four Packages' best line after
  1.5 s had about 80 of its 104 cards home.
- What is left is mostly the cost of a position: a few thousand positions a second in the two-deck games,
  where a won line is 150 to 600 moves long. The games still short of three won deals are named above
  with the seeds tried.
""")
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "solvability_tried.md")) as f:
        print(f.read(), end="")
    if missing:
        print(f"\nNot measured in this run: {', '.join(missing)}.")


main()
