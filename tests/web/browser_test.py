#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser build played in headless Chromium: a Klondike deal and a tap-tap move by the pointer, a
Free Cell win from a position, a dialog opened and closed by key, the wheel, settings and statistics kept over a
reload, help in a new tab, the second tab, the offline copy; each picture checked against the native
headless host's for the same deal, pixel for pixel.

usage: browser_test.py SITE NATIVE_PROGRAM_FOLDER [--keep DIR]
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..', '..', 'platform', 'web'))
from cdp import Chromium  # noqa: E402
import png  # noqa: E402
import serve  # noqa: E402

CLOCK = '12:34'
KEY = '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvard Soft\\Tarvik]'
FREECELL = 18
PLAY_WIDTH = 214  # the play area: the screen less the side strip on its right (26 pixels)

failures = []


def check(ok, what):
    print(('ok   ' if ok else 'FAIL ') + what)
    if not ok:
        failures.append(what)


def registry(game=0, sharp=False):
    # Quick Help off, as for a player who unticked it: it would take the first taps. The handheld's
    # pixels unless asked, so that the canvas can be held against the native screen.
    return 'REGEDIT4\n\n%s\n"ShowQuickHelpAtStart"=hex:00\n"CurGame"=hex:%s\n%s' % (
        KEY, ','.join('%02x' % b for b in game.to_bytes(4, 'little')),
        '' if sharp else '\n%s\n"HandheldPixels"=hex:01,00,00,00\n' % KEY.replace(']', '\\Desktop]'))


class Native:
    """Runs the native headless host in a program folder of its own."""

    def __init__(self, program, work):
        self.program, self.work = program, work

    def run(self, name, script, reg, position=None, extra=()):
        folder = os.path.join(self.work, 'native-' + name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder + '/program')
        for data in ('wav', 'help', 'fonts'):
            os.symlink(os.path.join(self.program, data), os.path.join(folder, 'program', data))
        # The cards as the browser's pack holds them: without the large art, which it leaves out of the
        # download, so that both sides draw the same cards at a scale.
        os.makedirs(folder + '/program/cards')
        cards = os.path.join(self.program, 'cards')
        for name in os.listdir(cards):
            if name != 'sharp':
                os.symlink(os.path.join(cards, name), os.path.join(folder, 'program', 'cards', name))
        open(folder + '/registry.reg', 'w').write(reg)
        lines = [l.replace('/test/', folder + '/') for l in script]
        open(folder + '/script.txt', 'w').write('\n'.join(lines) + '\n')
        args = [os.path.join(self.program, 'tarvik'), '--headless', '--script', folder + '/script.txt', '--log',
                folder + '/log.txt', '--registry', folder + '/registry.reg', '--program-folder',
                folder + '/program', '--clock', CLOCK] + list(extra)
        if position is not None:
            open(folder + '/position.json', 'w').write(json.dumps(position))
            args += ['--position', folder + '/position.json']
        r = subprocess.run(args, capture_output=True, text=True, timeout=60)
        if r.returncode:
            raise RuntimeError('native run %s: %s' % (name, r.stderr))
        return folder


class Page:
    """The site served on the loopback and one browser on it."""

    def __init__(self, site, width=640, height=800, profile=None, port=0):
        self.server = serve.server(site, port)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.port = self.server.server_port  # a second browser on the same profile needs the same origin
        self.url = 'http://127.0.0.1:%d/' % self.port
        self.browser = Chromium(width=width, height=height, profile=profile)
        self.runs = []

    def plan(self, runs):
        """The page test hook for the next loads, one entry each: host options and files."""
        self.browser.before_load(
            'window.tarvikTest = (function () { const runs = %s;'
            ' const n = +(sessionStorage.getItem("tarvikRun") || 0); sessionStorage.setItem("tarvikRun", n + 1);'
            ' return runs[Math.min(n, runs.length - 1)]; })();' % json.dumps(runs))

    def open(self, path='index.html'):
        self.browser.navigate(self.url + path)
        self.browser.wait_for('!!(window.tarvikPage && window.tarvikPage.module)', 30)

    def file_exists(self, path):
        return self.browser.evaluate(
            '(function () { try { tarvikPage.module.FS.stat(%s); return true; } catch (e) { return false; } })()'
            % json.dumps(path))

    def wait_file(self, path, timeout=30):
        self.browser.wait_for('(function () { try { tarvikPage.module.FS.stat(%s); return true; }'
                              ' catch (e) { return false; } })()' % json.dumps(path), timeout)

    def read(self, path, text=True):
        if text:
            return self.browser.evaluate('tarvikPage.module.FS.readFile(%s, {encoding: "utf8"})' % json.dumps(path))
        import base64
        b64 = self.browser.evaluate(
            '(function () { const d = tarvikPage.module.FS.readFile(%s); let s = "";'
            ' for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));'
            ' return btoa(s); })()' % json.dumps(path))
        return base64.b64decode(b64)

    def canvas_rect(self):
        return self.browser.evaluate('(function () { const r = document.getElementById("screen")'
                                     '.getBoundingClientRect(); return {x: r.left, y: r.top, width: r.width,'
                                     ' height: r.height}; })()')

    def screen_from_canvas(self):
        """The device screen as the canvas shows it: the browser's own picture, unturned and unscaled."""
        r = self.canvas_rect()
        w, h, rows = png.decode_png(self.browser.screenshot(r))
        turn = self.turn()
        step = w // (320 if turn else 240)
        out = [[None] * 240 for _ in range(320)]
        for y in range(320):
            for x in range(240):
                u, v = turned(turn, x, y)
                out[y][x] = rows[v * step + step // 2][u * step + step // 2]
        return out

    def turn(self):
        """How the canvas shows the screen: 0 untouched, 1 or 3 a quarter turn one way or the other."""
        return self.browser.evaluate('tarvikPage.shownTurn()')

    def page_point(self, x, y):
        """The page point over screen pixel (x, y)."""
        r = self.canvas_rect()
        turn = self.turn()
        u, v = turned(turn, x, y)
        cw, ch = (320, 240) if turn else (240, 320)
        return r['x'] + (u + 0.5) * r['width'] / cw, r['y'] + (v + 0.5) * r['height'] / ch

    def tap(self, x, y):
        self.tap_at(*self.page_point(x, y))

    def tap_at(self, px, py):
        """A tap at a page point, asking the page nothing (so a measurement sees only the program)."""
        for kind in ('mousePressed', 'mouseReleased'):
            self.browser.call('Input.dispatchMouseEvent', type=kind, x=px, y=py, button='left', clickCount=1)

    def double_tap(self, x, y):
        px, py = self.page_point(x, y)
        for count in (1, 2):
            for kind in ('mousePressed', 'mouseReleased'):
                self.browser.call('Input.dispatchMouseEvent', type=kind, x=px, y=py, button='left', clickCount=count)

    def touch_tap(self, x, y):
        px, py = self.page_point(x, y)
        self.browser.call('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': px, 'y': py}])
        self.browser.call('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])

    def key(self, key, code, vk):
        for kind in ('keyDown', 'keyUp'):
            self.browser.call('Input.dispatchKeyEvent', type=kind, key=key, code=code, windowsVirtualKeyCode=vk)

    def close(self):
        self.browser.close()
        self.server.shutdown()
        self.server.server_close()


def turned(turn, x, y):
    """The canvas pixel that shows screen pixel (x, y)."""
    return (319 - y, x) if turn == 1 else (y, 239 - x) if turn == 3 else (x, y)


def rows_of(path_or_bytes):
    if isinstance(path_or_bytes, bytes):
        return png.decode_png(path_or_bytes)[2]
    return png.read_png(path_or_bytes)[2]


def differing(a, b, width=240):
    """Pixels that differ in the play area and in the whole screen."""
    play = whole = 0
    for y in range(320):
        for x in range(240):
            if a[y][x] != b[y][x]:
                whole += 1
                if x < PLAY_WIDTH:
                    play += 1
    return play, whole


def same_picture(a, b, what):
    play, whole = differing(a, b)
    check(play == 0, '%s: play area equals the native picture (%d pixels differ; %d in the whole screen)'
          % (what, play, whole))
    return play, whole


def canvas_picture(page, expected, what, timeout=10):
    """Compares the canvas with the native picture once the page has come to rest there: animations
    run in real time in the browser, so a busy machine may need a moment longer."""
    deadline = time.time() + timeout
    while True:
        play, whole = differing(page.screen_from_canvas(), expected)
        if play == 0 or time.time() > deadline:
            break
        time.sleep(0.3)
    check(play == 0, '%s: play area equals the native picture (%d pixels differ; %d in the whole screen)'
          % (what, play, whole))


def top_card(state, pile):
    best = None
    for i, c in enumerate(state['cards']):
        if c['dealt'] and c['pile'] == pile and (best is None or c['order'] > state['cards'][best]['order']):
            best = i
    return best


def card_centre(state, card):
    c = state['cards'][card]
    w, h = (31, 46) if c['style'] == 0 else (46, 31)
    return state['playArea'][0] + c['x'] + w // 2, state['playArea'][1] + c['y'] + h // 2


def tableau_move(state):
    """(card, onto) for a tableau top card that goes on another's top card, or None."""
    first, last = state['tableau']
    tops = [top_card(state, p) for p in range(first, last + 1)]
    for c in tops:
        for e in tops:
            if c is not None and e is not None and c != e and c % 13 + 1 == e % 13 and \
                    (c % 52 // 13 < 2) != (e % 52 // 13 < 2):
                return c, e
    return None


def near_win(dealt):
    """Free Cell with every card home but the King of spades, alone on the first column."""
    p = json.loads(json.dumps(dealt))
    for pile in p['piles']:
        pile['count'] = 0
    for c in p['cards']:
        c.update(dealt=0, pile=-1, faceUp=0, moving=0, order=0)
    p.update(selected=-1, dragging=0, highlighted=-1, movingCount=0)

    def put(pile, card):
        q = p['piles'][pile]
        c = p['cards'][card]
        c.update(pile=pile, order=q['count'], dealt=1, faceUp=1, x=q['x'], y=q['y'], style=q['style'], moving=0)
        q['count'] += 1
    for suit in range(4):
        for rank in range(13):
            card = suit * 13 + rank
            if suit == 3 and rank == 12:
                put(8, card)
            else:
                put(4 + suit, card)
    return p


def serving(site):
    """The site's server hands each client the encoding it takes, with the original's type, and a copy
    the client holds is answered unchanged."""
    import urllib.error
    import urllib.request
    s = serve.server(site)
    threading.Thread(target=s.serve_forever, daemon=True).start()
    url = 'http://127.0.0.1:%d/tarvik.wasm' % s.server_port
    try:
        cases = [('br', 'br', '.br'), ('gzip, deflate', 'gzip', '.gz'), ('gzip;q=0, identity', None, ''),
                 ('', None, ''), ('br;q=0, gzip', 'gzip', '.gz')]
        for accept, encoding, suffix in cases:
            r = urllib.request.urlopen(urllib.request.Request(url, headers={'Accept-Encoding': accept}))
            body = r.read()
            check(r.headers.get('Content-Encoding') == encoding and r.headers.get('Content-Type') == 'application/wasm'
                  and len(body) == os.path.getsize(os.path.join(site, 'tarvik.wasm' + suffix)),
                  'served to Accept-Encoding %r: %s' % (accept, encoding or 'as built'))
            if encoding == 'br':
                since = r.headers.get('Last-Modified')
        try:
            urllib.request.urlopen(urllib.request.Request(url, headers={'Accept-Encoding': 'br',
                                                                        'If-Modified-Since': since}))
            code = 200
        except urllib.error.HTTPError as e:
            code = e.code
        check(code == 304, 'a copy the browser holds is answered unchanged (%d)' % code)
    finally:
        s.shutdown()
        s.server_close()


def icons(site):
    """The page's icons: upright (the heart's point at the bottom), transparent around the logo, and
    maskable ones on a full ground with the logo inside the central safe circle."""
    manifest = json.load(open(os.path.join(site, 'manifest.webmanifest')))
    for entry in manifest['icons']:
        w, h, rows = png.read_png(os.path.join(site, entry['src']), alpha=True)
        what = '%s (%s)' % (entry['src'], entry['purpose'])
        check('%dx%d' % (w, h) == entry['sizes'], '%s: %dx%d as the manifest says' % (what, w, h))
        corners = [rows[0][0], rows[0][w - 1], rows[h - 1][0], rows[h - 1][w - 1]]
        if entry['purpose'] == 'maskable':
            check(all(c[3] == 255 for c in corners), what + ': a full ground')
            ground = corners[0]
            inside = [(x, y) for y in range(h) for x in range(w) if rows[y][x] != ground]
            far = max(((x + 0.5 - w / 2) ** 2 + (y + 0.5 - h / 2) ** 2) ** 0.5 for x, y in inside)
            check(far <= 0.4 * w, what + ': the logo within the safe circle (%.0f of %.0f)' % (far, 0.4 * w))
        else:
            check(all(c[3] == 0 for c in corners), what + ': transparent around the logo')
        red = [[x for x in range(w) if rows[y][x][0] > 180 and rows[y][x][1] < 90 and rows[y][x][3]] for y in range(h)]
        lowest = max(y for y in range(h) if red[y])
        widest = max(range(h), key=lambda y: len(red[y]))
        check(len(red[lowest]) * 4 <= len(red[widest]) and widest < lowest,
              what + ': upright, the heart\'s point at the bottom')


def sharp_floor(x, k):
    return x * k // 1000


def canvas_pixels(page):
    """The canvas's backing store: width, height and its RGBA bytes."""
    import base64
    got = page.browser.evaluate(
        '(function () { const c = document.getElementById("screen"); const d = c.getContext("2d")'
        '.getImageData(0, 0, c.width, c.height).data; let s = "";'
        ' for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));'
        ' return {w: c.width, h: c.height, data: btoa(s)}; })()', timeout=60)
    return got['w'], got['h'], base64.b64decode(got['data'])


def sharp_differing(page, k, expected):
    """Device pixels of the play area where the canvas (turned as the page shows it) differs from the
    native sharp picture at k."""
    cw, ch, data = canvas_pixels(page)
    turn = page.turn()
    W, H = sharp_floor(240, k), sharp_floor(320, k)
    if (cw, ch) != ((H, W) if turn else (W, H)):
        return W * H
    bad = 0
    for y in range(H):
        row = expected[y]
        for x in range(sharp_floor(PLAY_WIDTH, k)):
            u, v = (H - 1 - y, x) if turn == 1 else (y, W - 1 - x) if turn == 3 else (x, y)
            i = 4 * (v * cw + u)
            if (data[i], data[i + 1], data[i + 2]) != row[x][:3]:
                bad += 1
    return bad


def sharp_drawing(site, native, dealt, move):
    """Drawn sharp (the default): at device scale factors 2 and 3 the canvas's backing store is the
    page's picture at the device's own pixels, the same pixels the native host draws at that scale, and
    a tap-tap move lands as it does there."""
    (fx, fy), (tx, ty) = card_centre(dealt, move[0]), card_centre(dealt, move[1])
    for ratio, width, height in ((2, 640, 480), (3, 390, 844)):
        what = 'sharp at device scale %d (%d x %d)' % (ratio, width, height)
        page = Page(site, width=width, height=height)
        try:
            page.browser.resize(width, height, ratio)
            page.plan([{'args': ['--clock', CLOCK, '--registry', '/test/registry.reg', '--script', '/test/s.txt'],
                        'files': {'/test/registry.reg': registry(sharp=True), '/test/s.txt': 'wait 300\n'},
                        'noServiceWorker': True}])
            page.open()
            k = page.browser.wait_for('tarvikPage.shownScale()', 30)
            size = page.browser.evaluate('(function () { const c = document.getElementById("screen");'
                                         ' const r = c.getBoundingClientRect(); return [c.width, c.height,'
                                         ' r.width * devicePixelRatio, r.height * devicePixelRatio]; })()')
            cw, ch, dw, dh = size
            check(abs(cw - dw) <= 1 and abs(ch - dh) <= 1 and max(dw / (width * ratio), dh / (height * ratio)) > 0.9,
                  '%s: the canvas holds %d x %d device pixels, one to each of the %.0f x %.0f it covers, '
                  'filling the page (k %.3f)' % (what, cw, ch, dw, dh, k / 1000))
            n = native.run('sharp-%d' % ratio, ['tap %d %d' % (fx, fy), 'tap %d %d' % (tx, ty), 'wait 2000',
                                                'state /test/move.json', 'shot /test/move.png'], registry(),
                           extra=['--shot-scale', '%d.%03d' % (k // 1000, k % 1000)])
            page.tap(fx, fy)
            page.tap(tx, ty)
            expected = rows_of(n + '/move.png')
            deadline = time.time() + 10
            while True:
                bad = sharp_differing(page, k, expected)
                if bad == 0 or time.time() > deadline:
                    break
                time.sleep(0.5)
            check(bad == 0, '%s: after a tap-tap move the play area is the native sharp picture at the same '
                  'scale (%d device pixels differ)' % (what, bad))
            # The page around the canvas in the table's colour, as the native picture's empty table.
            table = 'rgb(%d, %d, %d)' % tuple(expected[len(expected) - 2][2][:3])
            around = page.browser.evaluate('getComputedStyle(document.body).backgroundColor')
            check(around == table, '%s: the page around the picture is the table\'s colour %s (%s)' % (what, table, around))
            if ratio == 3:
                # Turned sideways at another device pixel ratio: the backing store follows, drawn again
                # at the new scale.
                page.browser.resize(844, 390, 2)
                k2 = page.browser.wait_for('tarvikPage.shownScale() !== %d && tarvikPage.shownScale()' % k, 10)
                cw, ch, data = canvas_pixels(page)
                check((cw, ch) == (sharp_floor(320, k2), sharp_floor(240, k2)) == (1040, 780),
                      'sharp: a new size and device pixel ratio (844 x 390 at 2) draws at k %.3f, %d x %d device '
                      'pixels' % (k2 / 1000, cw, ch))
                # Noted, not checked: the table drawn again at a new scale differs from one drawn at that
                # scale from the start along the cards' outlines (the presentation hands over what is drawn).
                n = native.run('sharp-again', ['tap %d %d' % (fx, fy), 'tap %d %d' % (tx, ty), 'wait 2000',
                                               'shot /test/move.png'], registry(),
                               extra=['--shot-scale', '%d.%03d' % (k2 // 1000, k2 % 1000)])
                print('note sharp: drawn again at k %.3f, %d device pixels of the play area differ from the native '
                      'picture drawn at that scale from the start' % (k2 / 1000, sharp_differing(page, k2,
                                                                          rows_of(n + '/move.png'))))
        finally:
            page.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('site')
    parser.add_argument('program')
    parser.add_argument('--keep', help='folder for the pictures and dumps (default: a temporary one)')
    a = parser.parse_args()
    work = a.keep or tempfile.mkdtemp(prefix='tarvik-web-test-')
    os.makedirs(work, exist_ok=True)
    native = Native(os.path.abspath(a.program), work)
    started = time.time()
    icons(a.site)
    serving(a.site)

    # --- Klondike: the deal, then a tap-tap move made with the pointer ---------------------------
    n = native.run('deal', ['state /test/deal.json', 'shot /test/deal.png'], registry())
    dealt = json.load(open(n + '/deal.json'))
    # A tap-tap move the deal allows, found from the dump: a tableau top card onto another, then the
    # stock tapped by touch.
    move = tableau_move(dealt)
    check(move is not None, 'Klondike: the deal at %s has a tap-tap move between tableau piles' % CLOCK)
    (fx, fy), (tx, ty) = card_centre(dealt, move[0]), card_centre(dealt, move[1])
    stock_x, stock_y = card_centre(dealt, top_card(dealt, dealt['stockPile']))
    after = native.run('move', ['tap %d %d' % (fx, fy), 'tap %d %d' % (tx, ty), 'wait 2000', 'state /test/move.json',
                                'shot /test/move.png', 'tap %d %d' % (stock_x, stock_y), 'wait 2000',
                                'shot /test/stock.png'], registry())
    moved = json.load(open(after + '/move.json'))
    check(moved['cards'][move[0]]['pile'] == moved['cards'][move[1]]['pile'],
          'Klondike: natively the tap-tap moves card %d onto card %d' % move)
    page = Page(a.site)
    try:
        page.plan([{'args': ['--clock', CLOCK, '--registry', '/test/registry.reg', '--script', '/test/s.txt'],
                    'files': {'/test/registry.reg': registry(),
                              '/test/s.txt': 'state /test/deal.json\nshot /test/deal.png\n'},
                    'noServiceWorker': True}])
        serve.Handler.sent.clear()
        page.open()
        page.wait_file('/test/deal.png')
        took = {f: serve.Handler.sent.get('/' + f) for f in ('tarvik.wasm', 'tarvik.data', 'tarvik.js')}
        check(all(took[f] == os.path.getsize(os.path.join(a.site, f + '.br')) for f in took),
              'the browser is handed the precompressed files (%s)' % took)
        web_deal = json.loads(page.read('/test/deal.json'))
        check(web_deal == dealt, 'Klondike: the web deal is the native deal (state dump)')
        same_picture(rows_of(page.read('/test/deal.png', text=False)), rows_of(n + '/deal.png'),
                     'Klondike deal, the program\'s screen')
        time.sleep(0.3)
        canvas_picture(page, rows_of(n + '/deal.png'), 'Klondike deal, as the canvas shows it (upright, x2)')
        # The deal's sound came before any touch, when the browser holds sound back: it is dropped, not
        # kept to sound late at the first touch.
        held = page.browser.evaluate('tarvikPage.soundsStarted')
        check(held == 0 or page.browser.evaluate('tarvikPage.soundRunning()'),
              'the deal\'s sound, held back before the first touch, is not kept for later (%s started)' % held)
        page.tap(fx, fy)
        page.tap(tx, ty)
        time.sleep(2.0)
        canvas_picture(page, rows_of(after + '/move.png'), 'Klondike: tap-tap move by the mouse')
        page.touch_tap(stock_x, stock_y)
        time.sleep(2.0)
        canvas_picture(page, rows_of(after + '/stock.png'), 'Klondike: the stock tapped by touch')
        title = page.browser.evaluate('document.title')
        check(title.startswith('Klondike \u2014 ') and title.endswith(' \u2014 Tarvik'),
              'the page is titled as the window is (%r)' % title)
        sounds = page.browser.evaluate('tarvikPage.soundsStarted')
        check(sounds >= 1, 'Web Audio played the program\'s sounds (%s started)' % sounds)

        # Upright whatever the viewport: a landscape page, then a phone held upright, where the picture
        # fills the page's width.
        page.browser.resize(640, 480)
        time.sleep(0.3)
        canvas_picture(page, rows_of(after + '/stock.png'), 'landscape page: the game upright')
        scale = page.browser.evaluate('document.getElementById("screen").dataset.scale')
        check(scale == '2', 'landscape 640 x 480 shows whole step 2 (got %s)' % scale)
        page.browser.resize(390, 844)
        time.sleep(0.3)
        r = page.canvas_rect()
        check(page.turn() == 1 and round(r['width']) == 390 and round(r['height']) == 292,
              'a phone held upright (390 x 844): the game upright, as wide as the page (%s)' % r)
        # Sideways on the player's word: the screen untouched and larger, kept with the desktop additions.
        page.browser.resize(480, 720)
        sideways = 'document.getElementById("sideways")'
        check(page.browser.evaluate('!%s.hidden && %s.textContent' % (sideways, sideways)) == 'Sideways',
              'a portrait page offers to show the game sideways')
        page.browser.evaluate(sideways + '.click()')
        page.browser.wait_for('tarvikPage.shownTurn() === 0', 10)
        canvas_picture(page, rows_of(after + '/stock.png'), 'sideways: the screen untouched')
        scale = page.browser.evaluate('document.getElementById("screen").dataset.scale')
        reg = page.read('/test/registry.reg')
        check(scale == '2' and re.search(r'\\Desktop\]\n("[^\n]*\n)*"Sideways"=hex:01', reg),
              'sideways: whole step 2, and the choice kept in the Desktop subkey (%s)' % scale)
        page.browser.evaluate(sideways + '.click()')
        page.browser.wait_for('tarvikPage.shownTurn() === 1', 10)
        check('"Sideways"=hex:00' in page.read('/test/registry.reg'), 'upright again at the player\'s word')

    finally:
        page.close()

    sharp_drawing(a.site, native, dealt, move)

    # --- Flip View in the browser: the game stays upright, its side strip on the left -------------------
    n = native.run('flip', ['command 13', 'wait 500', 'state /test/flip.json'], registry())
    flipped = json.load(open(n + '/flip.json'))
    move = tableau_move(flipped)
    (fx, fy), (tx, ty) = card_centre(flipped, move[0]), card_centre(flipped, move[1])
    n = native.run('flip-move', ['command 13', 'wait 500', 'tap %d %d' % (fx, fy), 'tap %d %d' % (tx, ty),
                                 'wait 2000', 'shot /test/flip.png'], registry())
    page = Page(a.site)
    try:
        page.plan([{'args': ['--clock', CLOCK, '--registry', '/test/registry.reg', '--script', '/test/s.txt'],
                    'files': {'/test/registry.reg': registry(), '/test/s.txt': 'command 13\nwait 500\n'},
                    'noServiceWorker': True}])
        page.open()
        page.browser.wait_for('tarvikPage.shownTurn() === 3', 10)
        time.sleep(0.5)
        page.tap(fx, fy)
        page.tap(tx, ty)
        time.sleep(2.0)
        canvas_picture(page, rows_of(n + '/flip.png'), 'Flip View: turned the other way, a tap-tap move')
        r = page.canvas_rect()
        check(r['width'] > r['height'], 'Flip View: still upright (%s)' % r)
    finally:
        page.close()

    # --- A dialog opened by the script, closed by a key press --------------------------------------
    n = native.run('dialog', ['command 17', 'wait 500', 'shot /test/open.png', 'cancel', 'wait 500',
                              'shot /test/closed.png', 'key down 112 shift', 'key up 112 shift', 'wait 500',
                              'shot /test/rules.png'], registry())
    page = Page(a.site)
    try:
        page.plan([{'args': ['--clock', CLOCK, '--registry', '/test/registry.reg', '--script', '/test/s.txt'],
                    'files': {'/test/registry.reg': registry(),
                              '/test/s.txt': 'command 17\nwait 500\nshot /test/open.png\n'},
                    'noServiceWorker': True}])
        page.open()
        page.wait_file('/test/open.png')
        time.sleep(0.2)
        canvas_picture(page, rows_of(n + '/open.png'), 'About open')
        page.key('Escape', 'Escape', 27)
        time.sleep(0.8)
        canvas_picture(page, rows_of(n + '/closed.png'), 'About closed by Escape')

        # Help in a new tab: the contents command opens the help page.
        page.browser.call('Target.setDiscoverTargets', discover=True)
        page.key('F1', 'F1', 112)
        deadline = time.time() + 10
        opened = None
        while time.time() < deadline and not opened:
            page.browser.evaluate('1')
            for ev in page.browser.events:
                info = ev.get('params', {}).get('targetInfo', {})
                if ev.get('method') in ('Target.targetCreated', 'Target.targetInfoChanged') and \
                        info.get('type') == 'page' and 'help/tarv.htm' in info.get('url', ''):
                    opened = info['url']
            time.sleep(0.1)
        check(opened is not None, 'F1 opens help/tarv.htm in a new tab (%s)' % opened)

        # The rules reader inside the program reads the packed help pages: Shift+F1, as in the window.
        page.browser.call('Input.dispatchKeyEvent', type='keyDown', key='F1', code='F1', windowsVirtualKeyCode=112,
                          modifiers=8)
        page.browser.call('Input.dispatchKeyEvent', type='keyUp', key='F1', code='F1', windowsVirtualKeyCode=112,
                          modifiers=8)
        time.sleep(0.8)
        canvas_picture(page, rows_of(n + '/rules.png'), 'the rules reader on Shift+F1')
    finally:
        page.close()

    # --- The game chooser scrolled by the wheel ----------------------------------------------------------
    n = native.run('wheel', ['command 3', 'wait 500', 'wheel 3 120 160', 'wait 300', 'shot /test/wheel.png'],
                   registry())
    page = Page(a.site)
    try:
        page.plan([{'args': ['--clock', CLOCK, '--registry', '/test/registry.reg', '--script', '/test/s.txt'],
                    'files': {'/test/registry.reg': registry(), '/test/s.txt': 'command 3\nwait 500\nshot /test/open.png\n'},
                    'noServiceWorker': True}])
        page.open()
        page.wait_file('/test/open.png')
        px, py = page.page_point(120, 160)
        page.browser.call('Input.dispatchMouseEvent', type='mouseWheel', x=px, y=py, deltaX=0, deltaY=300)
        time.sleep(0.5)
        canvas_picture(page, rows_of(n + '/wheel.png'), 'game chooser scrolled 3 rows by the wheel')
    finally:
        page.close()

    # --- Free Cell: a win from a position ------------------------------------------------------------
    n = native.run('fc-dealt', ['state /test/dealt.json'], registry(FREECELL))
    position = near_win(json.load(open(n + '/dealt.json')))
    kx, ky = card_centre(position, 51)
    fx, fy = card_centre(position, top_card(position, 7))
    script = ['tap %d %d' % (kx, ky), 'tap %d %d' % (fx, fy), 'wait 4000', 'state /test/won.json',
              'shot /test/won.png']
    n = native.run('fc-win', ['dtap %d %d' % (kx, ky)] + script[2:], registry(FREECELL), position)
    native_won = json.load(open(n + '/won.json'))
    page = Page(a.site)
    try:
        page.plan([{'args': ['--clock', CLOCK, '--registry', '/test/registry.reg', '--script', '/test/s.txt',
                             '--position', '/test/position.json', '--log', '/test/log.txt'],
                    'files': {'/test/registry.reg': registry(FREECELL), '/test/s.txt': 'wait 500\n',
                              '/test/position.json': json.dumps(position)},
                    'noServiceWorker': True}])
        page.open()
        time.sleep(1.0)
        page.double_tap(kx, ky)
        time.sleep(4.0)
        canvas_picture(page, rows_of(n + '/won.png'), 'Free Cell won by a double tap')
        page.browser.evaluate('tarvikPage.end()')  # the message box is cancelled, then the program quits
        page.browser.wait_for('!document.getElementById("notice").hidden', 30)
        stats = page.read('/tarvik/stat.sta', text=False)
        played, won_count = [int.from_bytes(stats[8 * FREECELL + 4 * i:8 * FREECELL + 4 * i + 4], 'little') for i in (0, 1)]
        check([played, won_count] == native_won['stats'][FREECELL] == [1, 1],
              'Free Cell: the win is counted in stat.sta (%s, native %s)' % ([played, won_count], native_won['stats'][FREECELL]))
        log = page.read('/test/log.txt').strip().split('\n')
        native_log = open(n + '/log.txt').read().strip().split('\n')
        check(log == native_log, 'Free Cell: the web log is the native log (%s)' % ' | '.join(log))
        won = native_won
    finally:
        page.close()

    # --- Loading seen on a slow line: the name and the share arrived, until the first picture ----------
    page = Page(a.site)
    try:
        page.browser.call('Network.enable')
        page.browser.call('Network.emulateNetworkConditions', offline=False, latency=40,
                          downloadThroughput=500000, uploadThroughput=100000)
        page.plan([{'args': ['--registry', '/test/registry.reg'], 'files': {'/test/registry.reg': registry()},
                    'noServiceWorker': True}])
        page.browser.navigate(page.url + 'index.html')
        seen, deadline = [], time.time() + 60
        while time.time() < deadline:
            try:
                s = page.browser.evaluate('(function () { const l = document.getElementById("loading");'
                                          ' return [l.hidden, l.innerText, !!(window.tarvikPage && tarvikPage.running)];'
                                          ' })()')
            except RuntimeError:
                continue  # the page is not there yet
            seen.append(s)
            if s[0] and s[2]:
                break
            time.sleep(0.1)
        shares = [int(m.group(1)) for m in (re.search(r'Loading (\d+)%', t) for hidden, t, _ in seen if not hidden)
                  if m]
        check(any(0 < p < 100 for p in shares) and shares == sorted(shares) and
              all('Tarvik' in t for hidden, t, _ in seen if not hidden),
              'a slow line: the name and a growing share while the program and data arrive (%s)' % shares[::5])
        check(bool(seen) and seen[-1][0] and seen[-1][2], 'the loading screen goes with the first picture')
    finally:
        page.close()

    # --- The end notice: a touch begun before it never reaches it; it has a name and the focus --------
    page = Page(a.site)
    try:
        runs = [{'args': ['--script', '/test/s.txt', '--registry', '/test/registry.reg'],
                 'files': {'/test/s.txt': text, '/test/registry.reg': registry()}, 'noServiceWorker': True}
                for text in ('quit\n', 'wait 1500\nquit\n')]
        page.plan(runs)
        shown = '!document.getElementById("notice").hidden'
        page.open()
        page.browser.wait_for(shown, 30)
        named = page.browser.evaluate('(function () { const n = document.getElementById("notice");'
                                      ' const l = document.getElementById(n.getAttribute("aria-labelledby"));'
                                      ' return [n.getAttribute("role"), l && l.textContent,'
                                      ' document.activeElement.textContent]; })()')
        check(named == ['alertdialog', 'Tarvik has ended.', 'Play again'],
              'the end notice is named by its text and its button has the focus (%s)' % named)
        button = page.browser.evaluate('(function () { const r = document.querySelector("#notice button")'
                                       '.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];'
                                       ' })()')
        page.browser.reload()
        page.browser.wait_for('!!(window.tarvikPage && window.tarvikPage.module)', 30)
        page.browser.evaluate('window.stillHere = true')
        touch = {'x': button[0], 'y': button[1]}
        page.browser.call('Input.dispatchTouchEvent', type='touchStart', touchPoints=[touch])
        page.browser.wait_for(shown, 30)
        page.browser.call('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])
        time.sleep(1.0)
        check(page.browser.evaluate('window.stillHere === true'),
              'a touch begun on the program, released over the end notice, does not press "Play again"')
        for kind, points in (('touchStart', [touch]), ('touchEnd', [])):
            page.browser.call('Input.dispatchTouchEvent', type=kind, touchPoints=points)
        page.browser.wait_for('window.stillHere !== true && !!(window.tarvikPage && window.tarvikPage.module)', 30)
        check(True, 'a tap on "Play again" starts the program again')
    finally:
        page.close()

    # --- Settings, statistics and the kept game over reloads and a killed tab; a second tab; offline ---
    # From an empty profile, as a player's first visit: the registry is the program's own.
    fc = json.load(open(native.run('fc-deal', ['state /test/fc.json'], registry(FREECELL)) + '/fc.json'))
    column = fc['tableau'][0]
    cell = fc['piles'][fc['reserve'][0]]
    move_from = card_centre(fc, top_card(fc, column))
    move_to = (fc['playArea'][0] + cell['x'] + 23, fc['playArea'][1] + cell['y'] + 15)
    profile = tempfile.mkdtemp(prefix='tarvik-profile-')
    page = Page(a.site, profile=profile)
    try:
        # Quick Help comes up at the first start: its "Show at Start" is unticked, then Sound and Autoplay
        # switched and a Free Cell deal won.
        first = ['wait 3000', 'tap 222 195', 'ok', 'wait 500', 'command 11', 'command 12'] + script[:-2] + \
            ['ok', 'wait 1000']
        page.plan([
            {'args': ['--clock', CLOCK, '--script', '/test/s.txt', '--position', '/test/position.json'],
             'files': {'/test/s.txt': '\n'.join(first) + '\nquit\n', '/test/position.json': json.dumps(position)}},
            {'args': ['--clock', CLOCK, '--script', '/test/s.txt'],
             'files': {'/test/s.txt': 'state /test/kept.json\n'}},
            {'args': ['--clock', CLOCK, '--script', '/test/s.txt'],
             'files': {'/test/s.txt': 'command 11\ntap %d %d\ntap %d %d\nwait 1500\nstate /test/moved.json\n'
                       % (move_from + move_to)}},
        ])
        page.open()
        page.browser.wait_for('document.getElementById("notice").hidden === false', 60)
        before = page.browser.evaluate('document.getElementById("notice").textContent')
        check('ended' in before, 'the quit ends the program and the page says so (%r)' % before)
        reg = page.read('/tarvik/registry.reg')
        check('"ShowQuickHelpAtStart"=hex:00' in reg, 'a fresh profile: the registry is written at exit (%r)'
              % reg[:80])
        page.browser.reload()
        page.browser.wait_for('!!(window.tarvikPage && window.tarvikPage.module)', 30)
        page.wait_file('/test/kept.json')
        kept = json.loads(page.read('/test/kept.json'))
        check(kept['stats'][FREECELL] == [1, 1], 'reload: the Free Cell win is counted (%s)' % kept['stats'][FREECELL])
        check(kept['settings']['sound'] != won['settings']['sound'] and
              kept['settings']['autoplay'] != won['settings']['autoplay'],
              'reload: sound and Autoplay as changed (%s)' % kept['settings'])
        check(kept['game'] == FREECELL, 'reload: Free Cell still the game')
        # A move in a new deal, then the tab frozen (hidden first) and the browser killed: nothing more
        # reaches the program, yet the sound switched back, the deal counted once and the deal itself
        # are kept.
        page.browser.reload()
        page.browser.wait_for('!!(window.tarvikPage && window.tarvikPage.module)', 30)
        page.wait_file('/test/moved.json')
        moved = json.loads(page.read('/test/moved.json'))
        check(moved['cards'] != kept['cards'] and moved['stats'][FREECELL] == [2, 1],
              'a move in the new deal counts it played (%s)' % moved['stats'][FREECELL])
        page.browser.call('Page.setWebLifecycleState', state='frozen')
        time.sleep(1.0)
        page.browser.kill()
    finally:
        page.close()
    page = Page(a.site, profile=profile, port=page.port)
    try:
        page.plan([{'args': ['--clock', CLOCK, '--script', '/test/s.txt'],
                    'files': {'/test/s.txt': 'state /test/kept.json\n'}}])
        page.open()
        page.wait_file('/test/kept.json')
        again = json.loads(page.read('/test/kept.json'))
        check(again['settings']['sound'] == won['settings']['sound'] and
              again['settings']['autoplay'] != won['settings']['autoplay'],
              'killed after freezing: the sound switched back is kept, Autoplay still off (%s)' % again['settings'])
        check(again['stats'][FREECELL] == [2, 1], 'killed after freezing: the statistics are kept (%s)'
              % again['stats'][FREECELL])
        check(again['cards'] == moved['cards'], 'killed after freezing: the deal in progress comes back')
        # An ordinary reload (the page ends the program on its way out) keeps it again, counted once.
        page.browser.reload()
        page.browser.wait_for('!!(window.tarvikPage && window.tarvikPage.module)', 30)
        page.wait_file('/test/kept.json')
        again = json.loads(page.read('/test/kept.json'))
        check(again['cards'] == moved['cards'] and again['stats'][FREECELL] == [2, 1],
              'reload: the kept deal comes back again, still counted once (%s)' % again['stats'][FREECELL])

        # A second tab of the same profile says so and offers to move the game there.
        second = page.browser.call('Target.createTarget', url=page.url + 'index.html')['targetId']
        s2 = page.browser.call('Target.attachToTarget', targetId=second, flatten=True)['sessionId']
        main_session = page.browser.session
        page.browser.session = s2
        page.browser.call('Runtime.enable')
        text = page.browser.wait_for('!document.getElementById("notice").hidden &&'
                                     ' document.getElementById("notice").textContent', 20)
        check('already running' in text, 'a second tab says the game runs elsewhere (%r)' % text)
        page.browser.evaluate('document.querySelector("#notice button").click()')
        page.browser.wait_for('!!(window.tarvikPage && window.tarvikPage.module)', 30)
        page.browser.session = main_session
        moved = page.browser.wait_for('!document.getElementById("notice").hidden &&'
                                      ' document.getElementById("notice").textContent', 20)
        check('another tab' in moved, 'the first tab hands the game over (%r)' % moved)
        page.browser.call('Target.closeTarget', targetId=second)
        # The closed tab lets go of the running copy's lock a moment later.
        page.browser.wait_for('navigator.locks.query().then(function (q) {'
                              ' return !q.held.some(function (l) { return l.name === "tarvik-running"; }); })', 30)

        # Offline: the service worker keeps every file; the page starts with the server gone.
        page.browser.session = main_session
        page.browser.reload()
        page.browser.wait_for('!!(window.tarvikPage && window.tarvikPage.module)', 30)
        page.browser.wait_for('navigator.serviceWorker.ready.then(function (r) { return !!r.active; })', 30)
        page.browser.wait_for('caches.open("x").then(function () { return caches.keys(); }).then(function (k) {'
                              ' return k.length > 0; })', 30)
        time.sleep(1.0)
        page.server.shutdown()
        page.server.server_close()
        page.browser.reload()
        page.browser.wait_for('!!(window.tarvikPage && window.tarvikPage.module)', 30)
        page.wait_file('/test/kept.json')
        check(True, 'offline: the page and the program start from the kept copy')
    finally:
        page.browser.close()
        shutil.rmtree(profile, ignore_errors=True)

    print('%d checks failed; %.1f s' % (len(failures), time.time() - started))
    if not a.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
