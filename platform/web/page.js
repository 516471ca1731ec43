// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program: the canvas and its turn and scale, pointer and keys as the stylus and
// the device's keys, Web Audio, help pages in a new tab, one running copy per browser profile, the
// service worker, and starting the module with the browser's storage.
'use strict';

(function () {
  const ScreenW = 240, ScreenH = 320;
  const Kind = { Down: 0, Move: 1, Up: 2, DoubleTap: 3, KeyDown: 4, KeyUp: 5, Wheel: 6, Command: 7, Ok: 8, Cancel: 9 };
  const DoubleTapMs = 500, DoubleTapReach = 8;  // screen pixels
  const WholeStepShare = 0.85;  // a whole step that fills less of the fit than this is drawn smoothly

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const notice = document.getElementById('notice');
  const sidewaysButton = document.getElementById('sideways');
  let image = null;
  let turn = 1;  // 0 untouched, 1 a quarter as the device is held, 3 the other quarter
  let viewTurned = 0, sideways = 0;  // the program's Flip View; the player's wish to hold it sideways
  let rect = null;  // the canvas's place on the page, asked again after each layout
  // Drawn sharp (unless the player keeps the handheld's pixels): the program draws at k device pixels a
  // screen pixel (thousandths), the canvas's backing store is that picture, shown at one device pixel
  // each. `wanted` is the k that fills the page now; `shownScale` the k of the picture shown (0 the
  // screen's own pixels).
  const Unit = 1000;
  let handheld = false, wanted = Unit, shownScale = 0, laidOut = '';

  // ---------------------------------------------------------------------------------------------
  // Presentation: the game upright, turned as the device is held (screen pixel (x, y) at canvas pixel
  // (319 - y, x)); after Flip View the other quarter (at (y, 239 - x)), so that the game stays upright
  // with its side strip on the left. In a portrait page the player may ask for the screen untouched,
  // larger, to be played with the device held sideways as the handheld was. Drawn sharp at the
  // device's own pixels; with the handheld's pixels, whole steps where they fill the viewport, smooth
  // scaling otherwise.
  const ButtonBar = 44;  // CSS pixels kept below the picture in a portrait page for the sideways button

  function portrait() { return window.innerWidth <= window.innerHeight; }
  function chooseTurn() {
    if (portrait() && sideways) return 0;
    return viewTurned ? 3 : 1;
  }

  // The drawing's rounding rule: screen pixel x covers device pixels sharpFloor(x) .. sharpFloor(x + 1) - 1;
  // sharpPixelFloor(d) is the screen pixel whose device pixels hold device pixel d.
  function sharpFloor(x, k) { return Math.floor(x * k / Unit); }
  function sharpPixelFloor(d, k) { return Math.ceil((d + 1) * Unit / k) - 1; }
  // The largest k whose picture fits the area (device pixels), at least one device pixel a screen pixel.
  function sharpFitting(areaW, areaH, cw, ch) {
    let k = Math.max(Unit, Math.floor(Math.min(areaW * Unit / cw, areaH * Unit / ch)));
    while (k > Unit && (sharpFloor(cw, k) > areaW || sharpFloor(ch, k) > areaH)) --k;
    return k;
  }

  function layOut() {
    rect = null;
    turn = chooseTurn();
    const cw = turn ? ScreenH : ScreenW, ch = turn ? ScreenW : ScreenH;
    sidewaysButton.hidden = !portrait() || !page.running;
    sidewaysButton.textContent = sideways ? 'Upright' : 'Sideways';
    const bar = sidewaysButton.hidden ? 0 : ButtonBar;
    if (!handheld) {
      // The canvas keeps the picture it has until the program draws the new one: it is told of a new
      // scale or turn and hands the page a whole picture at once.
      const ratio = window.devicePixelRatio || 1;
      wanted = sharpFitting(Math.floor(window.innerWidth * ratio),
        Math.floor(Math.max(1, window.innerHeight - bar) * ratio), cw, ch);
      canvas.style.width = (sharpFloor(cw, wanted) / ratio) + 'px';
      canvas.style.height = (sharpFloor(ch, wanted) / ratio) + 'px';
      canvas.style.imageRendering = 'auto';
      canvas.dataset.scale = 'sharp';
      const now = wanted + ' ' + turn;
      if (now !== laidOut) {
        laidOut = now;
        ++page.layouts;
        if (wake) wake();
      }
      return;
    }
    if (canvas.width !== cw || canvas.height !== ch || !image) {
      canvas.width = cw;
      canvas.height = ch;
      image = context.createImageData(cw, ch);
      image.data.fill(255);
    }
    const ratio = window.devicePixelRatio || 1;
    const fit = Math.min(window.innerWidth * ratio / cw, Math.max(1, window.innerHeight - bar) * ratio / ch);
    const step = Math.floor(fit);
    const whole = step >= 1 && step / fit >= WholeStepShare;
    const scale = (whole ? step : fit) / ratio;
    canvas.style.width = (cw * scale) + 'px';
    canvas.style.height = (ch * scale) + 'px';
    canvas.style.imageRendering = whole ? 'pixelated' : 'auto';
    canvas.dataset.scale = whole ? String(step) : 'smooth';
    presentScreen();
  }

  // The program's own presents come turned and converted (RGBA) in its memory, where a picture made
  // once over them is handed to the canvas as it is: only the changed rectangle is copied, by the
  // canvas itself. A turn of the viewport shows the screen again from its pixels (blue, green, red).
  let screenAt = 0, heapPicture = null;
  function present(heap, rgba, turned, k, x, y, w, h) {
    const sw = k ? sharpFloor(ScreenW, k) : ScreenW, sh = k ? sharpFloor(ScreenH, k) : ScreenH;
    const cw = turned ? sh : sw, ch = turned ? sw : sh;
    if (canvas.width !== cw || canvas.height !== ch) {
      canvas.width = cw;
      canvas.height = ch;
    }
    shownScale = k;
    if (!heapPicture || heapPicture.data.buffer !== heap.buffer || heapPicture.data.byteOffset !== rgba ||
        heapPicture.width !== cw || heapPicture.height !== ch) {
      heapPicture = new ImageData(new Uint8ClampedArray(heap.buffer, rgba, 4 * cw * ch), cw, ch);
    }
    context.putImageData(heapPicture, 0, 0, x, y, w, h);
  }
  function presentScreen() {
    const heap = page.module && page.module.HEAPU8;
    if (!screenAt || !heap) return;
    const bgr = heap.subarray(screenAt, screenAt + ScreenW * ScreenH * 3);
    if (canvas.width !== image.width || canvas.height !== image.height) {
      canvas.width = image.width;
      canvas.height = image.height;
    }
    shownScale = 0;
    const out = image.data;
    for (let y = 0, i = 0; y < ScreenH; ++y) {
      for (let x = 0; x < ScreenW; ++x, i += 3) {
        const o = 4 * (turn === 1 ? x * ScreenH + (ScreenH - 1 - y) :
          turn === 3 ? (ScreenW - 1 - x) * ScreenH + y : y * ScreenW + x);
        out[o] = bgr[i + 2]; out[o + 1] = bgr[i + 1]; out[o + 2] = bgr[i]; out[o + 3] = 255;
      }
    }
    context.putImageData(image, 0, 0);
  }

  // ---------------------------------------------------------------------------------------------
  // Input: a queue the program takes from; a waiting program is woken by each new event.

  const input = [];
  let wake = null, up = false;
  const page = {
    closed: false,
    forwardRequests: 0,
    soundsStarted: 0,
    running: false,
    saves: 0,
    layouts: 0,
    sharpScale: function (handheldPixels) {
      if (!!handheldPixels !== handheld) {
        handheld = !!handheldPixels;
        layOut();
      }
      return handheld ? 0 : wanted;
    },
    shownTurn: function () { return turn; },
    shownScale: function () { return shownScale; },
    turn: function (turned, aside) {
      viewTurned = turned;
      sideways = aside;
      if (chooseTurn() !== turn) layOut();
      return turn;
    },
    soundRunning: function () { return !!audio && audio.state === 'running'; },
    present: function (heap, screen, rgba, turned, k, x, y, w, h) {
      if (!loading.hidden) loaded();
      screenAt = screen;
      if (turned !== turn && !k) { presentScreen(); return; }
      present(heap, rgba, turned, k, x, y, w, h);
    },
    takeInput: function () { return input.length ? input.shift() : null; },
    waitInput: function (ms) {
      if (!up) { up = true; programUp(); }
      return new Promise(function (resolve) {
        let timer = 0;
        wake = function () { wake = null; if (timer) clearTimeout(timer); resolve(); };
        if (ms >= 0) timer = setTimeout(wake, ms);
      });
    },
  };
  function push(e) {
    input.push(e);
    if (wake) wake();
  }

  // Canvas pixel to screen pixel; null outside the picture unless clamped. The canvas's place is asked
  // again only after the page was laid out anew (the page itself never scrolls).
  function toScreen(ev, clamp) {
    const r = rect || (rect = canvas.getBoundingClientRect());
    let u = Math.floor((ev.clientX - r.left) * canvas.width / r.width);
    let v = Math.floor((ev.clientY - r.top) * canvas.height / r.height);
    if (!clamp && (u < 0 || v < 0 || u >= canvas.width || v >= canvas.height)) return null;
    u = Math.max(0, Math.min(canvas.width - 1, u));
    v = Math.max(0, Math.min(canvas.height - 1, v));
    const k = shownScale;
    if (k) {
      // The sharp screen's device pixel under the canvas pixel, then the screen pixel that holds it,
      // by the drawing's own rule (as the window maps its pointer).
      const W = sharpFloor(ScreenW, k), H = sharpFloor(ScreenH, k);
      const sx = turn === 1 ? v : turn === 3 ? W - 1 - v : u;
      const sy = turn === 1 ? H - 1 - u : turn === 3 ? u : v;
      return [Math.max(0, Math.min(ScreenW - 1, sharpPixelFloor(sx, k))),
        Math.max(0, Math.min(ScreenH - 1, sharpPixelFloor(sy, k)))];
    }
    return turn === 1 ? [v, ScreenH - 1 - u] : turn === 3 ? [ScreenW - 1 - v, u] : [u, v];
  }

  // The second press of a double tap arrives as the double-tap message in place of a press, as the
  // handheld delivers it; a third press is a press again.
  let held = null, lastPress = null;
  canvas.addEventListener('pointerdown', function (ev) {
    if (!ev.isPrimary || ev.button !== 0) return;
    if (held !== null) release({ pointerId: held, clientX: ev.clientX, clientY: ev.clientY });  // its release was lost
    const p = toScreen(ev, false);
    if (!p) return;
    ev.preventDefault();
    unlockAudio();
    held = ev.pointerId;
    const double = lastPress && ev.timeStamp - lastPress.t <= DoubleTapMs &&
      Math.abs(p[0] - lastPress.x) <= DoubleTapReach && Math.abs(p[1] - lastPress.y) <= DoubleTapReach;
    lastPress = double ? null : { t: ev.timeStamp, x: p[0], y: p[1] };
    push([double ? Kind.DoubleTap : Kind.Down, p[0], p[1], 0, 0]);
  });
  // Moves and the release are followed over the whole page, so a drag may leave the canvas.
  window.addEventListener('pointermove', function (ev) {
    if (ev.pointerId !== held) return;
    const p = toScreen(ev, true);
    push([Kind.Move, p[0], p[1], 0, 0]);
  });
  function release(ev) {
    if (ev.pointerId !== held) return;
    held = null;
    const p = toScreen(ev, true);
    push([Kind.Up, p[0], p[1], 0, 0]);
  }
  window.addEventListener('pointerup', release);
  window.addEventListener('pointercancel', release);
  canvas.addEventListener('contextmenu', function (ev) { ev.preventDefault(); });
  // A touch on the picture is the stylus alone: no click follows it.
  canvas.addEventListener('touchend', function (ev) { if (ev.cancelable) ev.preventDefault(); }, { passive: false });

  // The wheel in rows, positive toward the player (the page scrolling down); a touchpad's small
  // steps are gathered into rows.
  const WheelRow = 100, WheelLine = 3;  // pixels, lines to a row
  let wheelRest = 0;
  canvas.addEventListener('wheel', function (ev) {
    const p = toScreen(ev, true);
    ev.preventDefault();
    const scale = ev.deltaMode === 1 ? 1 / WheelLine : ev.deltaMode === 2 ? canvas.height : 1 / WheelRow;
    wheelRest += ev.deltaY * scale;
    const rows = Math.trunc(wheelRest);
    if (!rows) return;
    wheelRest -= rows;
    push([Kind.Wheel, p[0], p[1], rows, 0]);
  }, { passive: false });

  // Keys as in the desktop window: the arrows are the device's cursor keys, turned with the picture;
  // Escape and Enter are the platform's Cancel and OK.
  const Left = 37, Up = 38, Right = 39, Down = 40;
  function cursorKey(key) {
    const vk = { ArrowLeft: Left, ArrowUp: Up, ArrowRight: Right, ArrowDown: Down }[key] || 0;
    if (!vk || !turn) return vk;
    if (turn === 3) return { [Right]: Down, [Down]: Left, [Left]: Up, [Up]: Right }[vk];
    return { [Right]: Up, [Down]: Right, [Left]: Down, [Up]: Left }[vk];
  }
  function virtualKey(ev) {
    const c = cursorKey(ev.key);
    if (c) return c;
    const code = ev.code || '';
    if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
    const f = /^F([0-9]+)$/.exec(code);
    if (f && +f[1] >= 1 && +f[1] <= 12) return 111 + +f[1];
    return { Backspace: 8, Tab: 9, Space: 32, PageUp: 33, PageDown: 34, End: 35, Home: 36, Delete: 46 }[code] || 0;
  }
  // Keys the browser keeps: reload and its developer tools.
  function browserKey(ev, vk) {
    return vk === 116 || vk === 123 || (ev.ctrlKey && ev.shiftKey && vk === 73);
  }
  function key(ev, down) {
    if (!notice.hidden) return;  // the notice's own buttons take the keys
    unlockAudio();
    if (down && !ev.repeat && ev.key === 'Escape') { ev.preventDefault(); push([Kind.Cancel, 0, 0, 0, 0]); return; }
    if (down && !ev.repeat && ev.key === 'Enter') { ev.preventDefault(); push([Kind.Ok, 0, 0, 0, 0]); return; }
    const vk = virtualKey(ev);
    if (!vk || browserKey(ev, vk)) return;
    ev.preventDefault();
    const mods = (ev.ctrlKey ? 1 : 0) | (ev.shiftKey ? 2 : 0) | (ev.altKey ? 4 : 0);
    push([down ? Kind.KeyDown : Kind.KeyUp, 0, 0, vk, mods]);
  }
  window.addEventListener('keydown', function (ev) { key(ev, true); });
  window.addEventListener('keyup', function (ev) { key(ev, false); });

  // ---------------------------------------------------------------------------------------------
  // Sound: the program's WAV files through Web Audio; a new sound replaces the one playing.

  // Making the audio context holds the main thread for tens of milliseconds, so it is made once the
  // program first waits for the player and that frame is on the screen (or at the first touch, if that
  // comes sooner). Until the player touches the page the browser keeps sound back; a sound asked for
  // meanwhile plays only if the context runs within a moment (an installed app may sound at once),
  // never late, at the first touch.
  const LateSoundMs = 500;
  let audio = null, playing = null, soundTicket = 0, touched = false, audioPlanned = false, waiting = null;
  const decoded = new Map();
  function makeAudio() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    return audio;
  }
  function planAudio() {
    if (audioPlanned) return;
    audioPlanned = true;
    requestAnimationFrame(function () {
      setTimeout(function () {
        makeAudio();
        soundIfRunning();
      }, 0);
    });
  }
  // The sound asked for before the first touch, if the context runs soon enough and by itself.
  function soundIfRunning() {
    const w = waiting;
    waiting = null;
    if (!w || !audio) return;
    const play = function () {
      if (w.ticket === soundTicket && !touched && performance.now() - w.asked <= LateSoundMs) {
        startSound(w.path, w.ticket);
      }
    };
    if (audio.state === 'running') play(); else audio.resume().then(play, function () { });
  }
  // The player's touch or key: sound may start.
  function unlockAudio() {
    touched = true;
    if (makeAudio() && audio.state === 'suspended') audio.resume();
  }
  page.playSound = function (path) {
    const ticket = ++soundTicket;
    if (playing) { try { playing.stop(); } catch (e) { } playing = null; }
    if (touched) {
      unlockAudio();
      startSound(path, ticket);
      return;
    }
    waiting = { path: path, ticket: ticket, asked: performance.now() };
    if (audio) soundIfRunning(); else planAudio();
  };
  function startSound(path, ticket) {
    if (!audio) return;
    let buffer = decoded.get(path);
    if (!buffer) {
      let bytes;
      try { bytes = page.module.FS.readFile(path); } catch (e) { return; }
      buffer = audio.decodeAudioData(bytes.slice().buffer);
      decoded.set(path, buffer);
    }
    buffer.then(function (b) {
      if (ticket !== soundTicket) return;
      const source = audio.createBufferSource();
      source.buffer = b;
      source.connect(audio.destination);
      source.start();
      playing = source;
      ++page.soundsStarted;
    }, function () { decoded.delete(path); });
  }

  // ---------------------------------------------------------------------------------------------
  // Pages and boxes

  // The program folder (/tarvik/) is served beside this page, so its help pages open as pages.
  page.openPage = function (path) {
    const local = path.replace(/^file:\/\//, '');
    const url = local.indexOf('/tarvik/') === 0 ? local.slice('/tarvik/'.length) : local;
    // Without noopener the answer tells whether the tab opened; the new page is cut loose by hand.
    const tab = window.open(url, '_blank');
    if (tab) tab.opener = null;
    return !!tab;
  };
  page.plainBox = function (text) {
    return new Promise(function (resolve) {
      showNotice(text, [['OK', function () { hideNotice(); resolve(); }]]);
    });
  };
  page.bringForward = function () { window.focus(); };
  // The caption changes at every move and every tick of its clock, and each new title costs the
  // browser a few milliseconds of the main thread: the page's title follows it at most once a second,
  // so that a move's change waits for the clock's next tick instead of costing one more.
  const TitleEveryMs = 1000;
  let titleWanted = '', titleTimer = 0, titleAt = -TitleEveryMs;
  function showTitle() {
    titleTimer = 0;
    titleAt = performance.now();
    if (document.title !== titleWanted) document.title = titleWanted;
  }
  // The page around the canvas in the table's colour (0x00BBGGRR), as the window's bands beside it.
  page.setBackdrop = function (colour) {
    const css = 'rgb(' + (colour & 255) + ', ' + ((colour >> 8) & 255) + ', ' + ((colour >> 16) & 255) + ')';
    document.documentElement.style.background = css;
    document.body.style.background = css;
  };
  page.setTitle = function (text) {
    titleWanted = text;
    if (!titleTimer) titleTimer = setTimeout(showTitle, Math.max(0, titleAt + TitleEveryMs - performance.now()));
  };

  // A notice's buttons answer only a press made while the notice was up (or a key): a touch that
  // began on the program's own last button sends its click after the release, wherever it lands.
  let pressedAt = -1, noticeAt = 0;
  window.addEventListener('pointerdown', function (ev) { pressedAt = ev.timeStamp; }, true);
  function showNotice(text, buttons) {
    notice.textContent = '';
    const p = document.createElement('p');
    p.id = 'notice-text';
    p.textContent = text;
    notice.appendChild(p);
    notice.setAttribute('aria-labelledby', p.id);
    for (const [label, act] of buttons) {
      const b = document.createElement('button');
      b.textContent = label;
      b.addEventListener('click', function (ev) {
        if (ev.detail !== 0 && pressedAt < noticeAt) return;
        act(ev);
      });
      notice.appendChild(b);
    }
    noticeAt = performance.now();
    loaded();
    notice.hidden = false;
    (notice.querySelector('button') || notice).focus();
  }
  function hideNotice() {
    notice.hidden = true;
    if (notice.contains(document.activeElement)) document.activeElement.blur();
  }

  // ---------------------------------------------------------------------------------------------
  // Loading: the name, and how much of the program and its data has arrived, until the first picture.

  const loading = document.getElementById('loading');
  const loadingTrack = document.getElementById('loading-track');
  const WasmBytes = +document.body.dataset.wasmBytes || 0, DataBytes = +document.body.dataset.dataBytes || 0;
  let wasmGot = 0, dataGot = 0;
  function showProgress() {
    const total = WasmBytes + DataBytes;
    const got = Math.min(wasmGot, WasmBytes) + Math.min(dataGot, DataBytes);
    const percent = total ? Math.floor(100 * got / total) : 0;
    document.getElementById('loading-bar').style.width = percent + '%';
    loadingTrack.setAttribute('aria-valuenow', String(percent));
    document.getElementById('loading-text').textContent = percent < 100 ? 'Loading ' + percent + '%' : 'Starting ...';
  }
  function loaded() { loading.hidden = true; }
  // The data's own download says how far it is ("Downloading data... (loaded/total)").
  function loadStatus(text) {
    const m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m) { dataGot = +m[1]; showProgress(); }
  }
  // The program's download counted as it streams into the compiler.
  function counted(response) {
    if (!response.ok || !response.body || !window.ReadableStream) return response;
    const reader = response.body.getReader();
    const stream = new ReadableStream({
      pull: function (c) {
        return reader.read().then(function (r) {
          if (r.done) { c.close(); return; }
          wasmGot += r.value.length;
          showProgress();
          c.enqueue(r.value);
        });
      },
    });
    return new Response(stream, { headers: { 'Content-Type': 'application/wasm' } });
  }
  function instantiateWasm(imports, done) {
    const get = function () { return fetch('tarvik.wasm', { credentials: 'same-origin' }); };
    get().then(function (response) {
      return WebAssembly.instantiateStreaming(counted(response), imports).catch(function () {
        wasmGot = 0;
        return get().then(function (r) { return counted(r).arrayBuffer(); }).then(function (bytes) {
          return WebAssembly.instantiate(bytes, imports);
        });
      });
    }).then(function (r) { done(r.instance, r.module); }, function (e) {
      showNotice('Tarvik could not be loaded: ' + e, [['Try again', function () { location.reload(); }]]);
    });
    return {};
  }

  // ---------------------------------------------------------------------------------------------
  // Storage: settled when the program's last write has reached IndexedDB.

  let pendingSyncs = 0, settledWaiters = [];
  page.syncStarted = function () { ++pendingSyncs; };
  page.syncDone = function (err) {
    pendingSyncs = Math.max(0, pendingSyncs - 1);
    if (err) console.warn('tarvik: storage sync failed', err);
    if (!pendingSyncs) { const w = settledWaiters; settledWaiters = []; w.forEach(function (f) { f(); }); }
  };
  page.storageError = function (err) { console.warn('tarvik: storage unavailable', err); };
  function settled() {
    return pendingSyncs ? new Promise(function (r) { settledWaiters.push(r); }) : Promise.resolve();
  }

  // ---------------------------------------------------------------------------------------------
  // Running: one copy per browser profile, held by a lock; the page's test hook may add host
  // options and files before the program starts.

  const channel = window.BroadcastChannel ? new BroadcastChannel('tarvik') : null;
  let ended = null;
  const endedPromise = new Promise(function (r) { ended = r; });

  page.end = close;
  function close() {
    page.closed = true;
    if (wake) wake();
  }

  function run() {
    const hook = window.tarvikTest || {};
    const args = ['--program-folder', '/tarvik', '--registry', '/tarvik/registry.reg'].concat(hook.args || []);
    const config = {
      tarvikPage: page,
      preRun: [function (module) { Object.assign(module.ENV, hook.env || {}); }],
      canvas: canvas,
      print: function (t) { console.log(t); },
      printErr: function (t) { console.warn(t); },
      setStatus: loadStatus,
      instantiateWasm: instantiateWasm,
    };
    return Tarvik(config).then(function (module) {
      page.module = module;
      for (const [file, text] of Object.entries(hook.files || {})) {
        const dir = file.slice(0, file.lastIndexOf('/'));
        if (dir) module.FS.mkdirTree(dir);
        module.FS.writeFile(file, text);
      }
      page.running = true;
      layOut();
      return module.tarvikRun(args).then(function () { page.running = false; layOut(); }).then(settled).then(function () { ended(0); return endedPromise; });
    });
  }

  function afterEnd() {
    if (page.handedOver) {
      showNotice('Tarvik moved to another tab.', []);
      return;
    }
    showNotice('Tarvik has ended.', [['Play again', function () { location.reload(); }]]);
  }

  // The program is built with WebAssembly's vector instructions (Chrome and Firefox from 2021, Safari
  // from 16.4): an older browser is told so rather than left with an empty canvas.
  function vectorsKnown() {
    return WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10,
      1, 8, 0, 65, 0, 253, 15, 253, 98, 11]));
  }

  function start() {
    if (!window.WebAssembly || !vectorsKnown()) {
      showNotice('Tarvik needs a newer browser: this one cannot run its WebAssembly.', []);
      return;
    }
    if (!navigator.locks) { run().then(afterEnd); return; }
    navigator.locks.request('tarvik-running', { ifAvailable: true }, function (lock) {
      if (!lock) { secondCopy(); return; }
      return run().then(afterEnd);
    });
  }

  // A second tab: says so and offers to move the game here; the running tab ends with its saving.
  function secondCopy() {
    if (channel) channel.postMessage({ ask: 'forward' });
    showNotice('Tarvik is already running in another tab of this browser.', [['Play here instead', function () {
      showNotice('Moving Tarvik here ...', []);
      if (channel) channel.postMessage({ ask: 'hand-over' });
      navigator.locks.request('tarvik-running', function () { hideNotice(); return run().then(afterEnd); });
    }]]);
  }
  if (channel) {
    channel.onmessage = function (ev) {
      if (!page.module || page.closed) return;
      if (ev.data && ev.data.ask === 'forward') { ++page.forwardRequests; if (wake) wake(); }
      if (ev.data && ev.data.ask === 'hand-over') { page.handedOver = true; close(); }
    };
  }

  // Leaving the page ends the program as closing its window does, so its settings and statistics
  // are written (and sent to storage) before the page goes. A phone ends a hidden or frozen tab
  // without that, so the program's files are written each time the page is hidden and when it is
  // frozen: from the handler itself, since a frozen page runs nothing after it.
  window.addEventListener('pagehide', function (ev) { if (!ev.persisted) close(); });
  function saveNow() {
    if (page.running && !page.closed) { page.module._tarvikSaveNow(); ++page.saves; }
  }
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') saveNow(); });
  document.addEventListener('freeze', saveNow);
  window.addEventListener('resize', layOut);
  // A new device pixel ratio (the browser's zoom, another screen) need not resize the viewport.
  function watchRatio() {
    if (!window.matchMedia) return;
    window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)').addEventListener('change',
      function () { layOut(); watchRatio(); }, { once: true });
  }
  watchRatio();
  sidewaysButton.addEventListener('click', function () {
    if (page.running && !page.closed) page.module._tarvikSetSideways(sideways ? 0 : 1);
  });
  layOut();

  // Work that can wait until the program first waits for the player: the audio context, and the
  // offline copy, whose download would otherwise compete with the start's own.
  function programUp() {
    planAudio();
    if ('serviceWorker' in navigator && !(window.tarvikTest && window.tarvikTest.noServiceWorker)) {
      navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('tarvik: no offline copy', e); });
    }
  }
  window.tarvikPage = page;
  start();
})();
