#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A real-window run under Xvfb through the sdl backend: start, tap, drag, a picture, Ctrl+Q, the saved files.

window_test.py TARVIK PROGRAM_DIR [OUT_DIR]   (exit 77 when Xvfb or xdotool is missing: skipped)
The pictures (start.png from the program, window.png of the X window) are kept in OUT_DIR when given.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import xsession  # noqa: E402
SCALE = 2
CLOCK = "12:34"


def fail(message):
    print("window test: " + message, file=sys.stderr)
    sys.exit(1)


def read_png_rgb(path):
    """Decodes the 8-bit RGB PNGs xshot.py writes (filter 0 rows)."""
    data = open(path, "rb").read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = 1 + 3 * width
    return width, height, [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]


def main():
    if len(sys.argv) < 3:
        fail("usage: window_test.py TARVIK PROGRAM_DIR [OUT_DIR]")
    exe, program_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    out_dir = sys.argv[3] if len(sys.argv) > 3 else None
    if not shutil.which("Xvfb") or not shutil.which("xdotool"):
        print("window test: Xvfb or xdotool missing, skipped")
        sys.exit(77)

    work = tempfile.mkdtemp(prefix="tarvik-window-")
    procs = []
    try:
        for sub in ("cards", "fonts", "wav", "help"):
            if os.path.exists(os.path.join(program_dir, sub)):
                os.symlink(os.path.join(program_dir, sub), os.path.join(work, sub))
        env = dict(os.environ, XDG_RUNTIME_DIR=work)
        # In a sanitizer build, what the desktop's own libraries keep is not the program's leak.
        lsan = env.get("LSAN_OPTIONS", "")
        env["LSAN_OPTIONS"] = (lsan + ":" if lsan else "") + "suppressions=" + os.path.join(HERE, "lsan_sdl.supp")
        # Runtime folder of its own: tests running side by side must not find each other's copy.
        env["XDG_RUNTIME_DIR"] = os.path.join(work, "run")
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        # The player's folders too: the window keeps a game in progress at exit.
        for var, sub in (("XDG_STATE_HOME", "state"), ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache")):
            env[var] = os.path.join(work, sub)
        common = ["--registry", os.path.join(work, "registry.reg"), "--program-folder", work, "--clock", CLOCK]

        # Where the cards lie in this deal: the same clock headless, then no saving.
        with open(os.path.join(work, "probe.txt"), "w") as f:
            f.write("state %s\nkill\n" % os.path.join(work, "deal.json"))
        subprocess.run([exe, "--headless", "--script", os.path.join(work, "probe.txt")] + common, env=env, check=True)
        deal = json.load(open(os.path.join(work, "deal.json")))
        piles = deal["piles"]
        tops = {}
        for index, c in enumerate(deal["cards"]):
            if c["dealt"] and c["faceUp"] and c["pile"] >= 0:
                first, last = deal["tableau"]
                if first <= c["pile"] <= last and c["order"] + 1 == piles[c["pile"]]["count"]:
                    tops[c["pile"]] = (index, c)
        if len(tops) < 2:
            fail("no two face-up tableau cards in the deal")
        (_, tap_card), (_, drag_card) = [tops[p] for p in sorted(tops)[:2]]
        os.remove(os.path.join(work, "registry.reg")) if os.path.exists(os.path.join(work, "registry.reg")) else None

        # The X server and the window.
        # Beside other X servers starting and ending on the same machine, a display Xvfb names may not take
        # a connection: such a server is left for a new one before the program is started on it.
        for attempt in range(3):
            read_fd, write_fd = os.pipe()
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten",
                                     "tcp"], pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
            procs.append(xvfb)
            os.close(write_fd)
            number = os.read(read_fd, 16).decode().strip()
            os.close(read_fd)
            if not number:
                fail("Xvfb did not start")
            env["DISPLAY"] = ":" + number
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True,
                              timeout=20).returncode == 0:
                break
            xvfb.kill()
            xvfb.wait()
            procs.remove(xvfb)
        else:
            fail("no X server took a connection")
        with open(os.path.join(work, "script.txt"), "w") as f:
            f.write("shot %s\n" % os.path.join(work, "start.png"))
        # Quick Help stays shut: on a loaded machine it could open after any script line meant to close it,
        # and then take the taps below. The window shows the screen's own pixels at zoom 2, where the taps aim.
        quiet = ("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvard Soft\\Tarvik]\n\"ShowQuickHelpAtStart\"=hex:00\n\n"
                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvard Soft\\Tarvik\\Desktop]\n\"HandheldPixels\"=hex:01,00,00,00\n")
        with open(os.path.join(work, "registry.reg"), "w") as f:
            f.write(quiet)
        started = time.time()
        game = subprocess.Popen([exe, "--script", os.path.join(work, "script.txt"), "--log", os.path.join(work, "log.txt")]
                                + common, env=env)
        procs.append(game)
        # A loaded machine may take a while to map the window; a program that ended says why. The window is
        # found by its class: its caption names the game with a dash xdotool cannot match outside UTF-8.
        window = None
        deadline = time.time() + 30
        while not window and time.time() < deadline:
            if game.poll() is not None:
                fail("the program ended with %d before its window showed" % game.returncode)
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "^org.tarvik.Tarvik$"], env=env,
                                   capture_output=True, text=True, timeout=20)
            window = found.stdout.split()[0] if found.stdout.split() else None
            if not window:
                time.sleep(0.1)
        if not window:
            fail("no window after %.1f s (xdotool said: %s)" % (time.time() - started, found.stderr.strip()))
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=env, capture_output=True,
                                  text=True, check=True).stdout
        g = dict(line.split("=") for line in geometry.split())
        width, height = int(g["WIDTH"]), int(g["HEIGHT"])
        # Input goes through the X server as a player's would (XTEST), at absolute places: with no
        # window manager the keyboard follows the pointer into the window.
        left = int(g["X"]) + (width - 320 * SCALE) // 2
        top = int(g["Y"]) + (height - 240 * SCALE) // 2
        time.sleep(0.5)

        # A second copy finds this one, brings it forward and ends at once, having read and written nothing.
        with open(os.path.join(work, "second.txt"), "w") as f:
            f.write("quit\n")
        # (The same registry file: the same device.)
        second = subprocess.run([exe, "--headless", "--script", os.path.join(work, "second.txt"), "--log",
                                 os.path.join(work, "second.log")] + common, env=env, timeout=20)
        if second.returncode != 0:
            fail("the second copy ended with %d" % second.returncode)
        second_log = open(os.path.join(work, "second.log")).read() if os.path.exists(os.path.join(work, "second.log")) else ""
        if open(os.path.join(work, "registry.reg")).read() != quiet or os.path.exists(os.path.join(work, "stat.sta")) or second_log:
            fail("the second copy ran: " + second_log)
        if game.poll() is not None:
            fail("the first copy ended when the second started")

        def xdo(*args):
            subprocess.run(["xdotool"] + [str(a) for a in args], env=env, check=True)

        def to_window(x, y):
            # Landscape: screen pixel (x, y) shows at window pixel (319 - y, x), scaled.
            return left + (319 - y) * SCALE + SCALE // 2, top + x * SCALE + SCALE // 2

        # Tap a card: it is lifted and drawn with the cyan outline.
        u, v = to_window(tap_card["x"] + 23, tap_card["y"] + 15)
        xdo("mousemove", u, v)
        xdo("click", 1)
        # The picture once the lift shows (the program may be slow on a busy machine).
        cyan, deadline = 0, time.time() + 10
        while cyan < 20 and time.time() < deadline:
            time.sleep(0.3)
            subprocess.run([sys.executable, os.path.join(HERE, "xshot.py"), os.path.join(work, "window.png"),
                            g["X"], g["Y"], str(width), str(height)], env=env, check=True)
            w, h, rows = read_png_rgb(os.path.join(work, "window.png"))
            cyan = sum(row[i:i + 3] == b"\x00\xff\xff" for row in rows for i in range(0, 3 * w, 3))
        if cyan < 20:
            fail("the tapped card shows no selection outline (%d cyan pixels)" % cyan)

        # Drag another card a little way and let go.
        u, v = to_window(drag_card["x"] + 23, drag_card["y"] + 15)
        xdo("mousemove", u, v)
        xdo("mousedown", 1)
        for step in range(1, 9):
            xdo("mousemove", u - 6 * step, v + 4 * step)
            time.sleep(0.03)
        xdo("mouseup", 1)
        time.sleep(0.8)

        xdo("key", "ctrl+q")
        try:
            code = game.wait(timeout=15)
        except subprocess.TimeoutExpired:
            fail("Ctrl+Q did not end the program")
        elapsed = time.time() - started
        if code != 0:
            fail("exit code %d" % code)
        stats = open(os.path.join(work, "stat.sta"), "rb").read()
        if len(stats) != 360 or struct.unpack("<i", stats[:4])[0] < 1:
            fail("stat.sta not written with the played deal: %d bytes" % len(stats))
        registry = open(os.path.join(work, "registry.reg")).read()
        if "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvard Soft\\Tarvik]" not in registry or '"Deck"=' not in registry:
            fail("registry file without the settings:\n" + registry)
        if not os.path.exists(os.path.join(work, "start.png")):
            fail("the script's shot was not written")
        if out_dir:
            os.makedirs(out_dir, exist_ok=True)
            for name in ("start.png", "window.png"):
                shutil.copy(os.path.join(work, name), os.path.join(out_dir, name))
        print("window test: passed in %.1f s (%d cyan outline pixels)" % (elapsed, cyan))
    finally:
        xsession.end(procs)
        shutil.rmtree(work, ignore_errors=True)


main()
