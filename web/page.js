// The page around the game: fits the canvas at 9:16, queues pointer, key and focus events for
// the engine's web input, unlocks Web Audio on the first interaction, keeps the saves folder in
// IndexedDB, and offers window.sparkwell.state() (the game's state as JSON).
"use strict";
(function () {
  var canvas = document.getElementById("game");
  var status = document.getElementById("status");
  // [kind, x, y, value, time]: what WebInputSource takes, each event at the time it happened (the
  // event's own time stamp, on performance.now()'s clock).
  var events = [];
  // Event kinds, as engine/platform/web/WebInputSource.h numbers them.
  var POINTER_DOWN = 1, POINTER_UP = 2, POINTER_MOVE = 3, KEY_DOWN = 4, KEY_UP = 5, WHEEL = 6,
      FOCUS_LOST = 7, FOCUS_GAINED = 8, HIDDEN = 9, SHOWN = 10;

  // The largest 9:16 box in the window, drawn at the screen's pixel density up to 960 rows (the
  // desktop's default window): the engine rasterizes every pixel on one thread, most of it in
  // bilinear texture sampling, so a 2x screen would cost four times as much.
  function fit() {
    var w = window.innerWidth, h = window.innerHeight;
    var cssH = Math.min(h, w * 16 / 9), cssW = cssH * 9 / 16;
    canvas.style.width = Math.floor(cssW) + "px";
    canvas.style.height = Math.floor(cssH) + "px";
    var scale = Math.min(window.devicePixelRatio || 1, 960 / cssH);
    canvas.width = Math.max(90, Math.round(cssW * scale));
    canvas.height = Math.max(160, Math.round(cssH * scale));
  }
  window.addEventListener("resize", fit);
  fit();

  function canvasPoint(e) {
    var r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  }
  var activePointer = null;
  canvas.addEventListener("pointerdown", function (e) {
    unlockAudio();
    canvas.focus();
    if (activePointer !== null || (e.pointerType === "mouse" && e.button !== 0)) return;
    activePointer = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    var p = canvasPoint(e);
    events.push([POINTER_DOWN, p[0], p[1], 0, e.timeStamp]);
    e.preventDefault();
  });
  function release(e) {
    if (e.pointerId !== activePointer) return;
    activePointer = null;
    var p = canvasPoint(e);
    events.push([POINTER_UP, p[0], p[1], 0, e.timeStamp]);
    e.preventDefault();
  }
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);
  canvas.addEventListener("pointermove", function (e) {
    if (activePointer !== null && e.pointerId !== activePointer) return;
    var p = canvasPoint(e);
    events.push([POINTER_MOVE, p[0], p[1], 0, e.timeStamp]);
  });
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  canvas.addEventListener("wheel", function (e) {
    events.push([WHEEL, 0, 0, e.deltaY < 0 ? 1 : e.deltaY > 0 ? -1 : 0, performance.now()]);
    e.preventDefault();
  }, { passive: false });
  var gameKeys = { 8: 1, 9: 1, 13: 1, 27: 1, 32: 1, 37: 1, 38: 1, 39: 1, 40: 1, 112: 1, 122: 1 };
  window.addEventListener("keydown", function (e) {
    unlockAudio();
    events.push([KEY_DOWN, 0, 0, e.keyCode, performance.now()]);
    if (gameKeys[e.keyCode]) e.preventDefault();
  });
  window.addEventListener("keyup", function (e) { events.push([KEY_UP, 0, 0, e.keyCode, performance.now()]); });
  window.addEventListener("blur", function () { events.push([FOCUS_LOST, 0, 0, 0, performance.now()]); });
  window.addEventListener("focus", function () { events.push([FOCUS_GAINED, 0, 0, 0, performance.now()]); });
  document.addEventListener("visibilitychange", function () {
    events.push([document.hidden ? HIDDEN : SHOWN, 0, 0, 0, performance.now()]);
    if (document.hidden) persist();
  });
  window.addEventListener("pagehide", persist);

  // Browsers let a page make sound only after the player has interacted with it.
  var audio = { context: null, buses: [], buffers: [], voices: {} };
  function unlockAudio() {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return;
    if (!audio.context) {
      audio.context = new Ctx();
      // The engine's limiter on the desktop: -1 dBFS, instant attack, 80 ms release.
      var limiter = audio.context.createDynamicsCompressor();
      limiter.threshold.value = -1;
      limiter.knee.value = 0;
      limiter.ratio.value = 20;
      limiter.attack.value = 0;
      limiter.release.value = 0.08;
      limiter.connect(audio.context.destination);
      for (var b = 0; b < 3; ++b) {
        var g = audio.context.createGain();
        g.connect(limiter);
        audio.buses.push(g);
      }
    }
    if (audio.context.state === "suspended") audio.context.resume();
  }

  // The saves folder lives in IndexedDB: read before the game starts, written after it saves.
  var syncing = false, again = false;
  function persist() {
    if (!window.Module || !Module.FS || !Module.calledRun) return;
    if (syncing) { again = true; return; }
    syncing = true;
    Module.FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn("sparkwell: saving to IndexedDB failed", err);
      Module.sparkwellSaved = (Module.sparkwellSaved || 0) + 1;
      if (again) { again = false; persist(); }
    });
  }

  var started = performance.now();
  var args = [];
  // ?lang=en picks the English texts; ?level=N opens level N (as `sparkwell play --level N`).
  var query = new URLSearchParams(location.search);
  var lang = query.get("lang"), level = query.get("level");
  if (lang === "en" || lang === "zh") args.push("--lang", lang);
  if (level && /^[0-9]{1,3}$/.test(level)) args.push("--level", level);

  window.Module = {
    canvas: canvas,
    arguments: args,
    sparkwellEvents: events,
    sparkwellAudio: audio,
    sparkwellPersist: persist,
    // "fixed" or "step" (app/WebMain.cpp): how the game's frames are paced, for tests.
    sparkwellPace: query.get("pace") || "",
    sparkwellEnded: function () {
      status.innerHTML = "Sparkwell<small>游戏已结束，刷新页面重新开始</small>";
      status.style.display = "block";
    },
    preRun: [function () {
      Module.FS.mkdir("/sparkwell");
      Module.FS.mount(Module.IDBFS, {}, "/sparkwell");
      Module.addRunDependency("sparkwell-saves");
      Module.FS.syncfs(true, function (err) {
        if (err) console.warn("sparkwell: reading IndexedDB failed", err);
        Module.removeRunDependency("sparkwell-saves");
      });
    }],
    onRuntimeInitialized: function () {
      status.style.display = "none";
      Module.sparkwellLoadMs = performance.now() - started;
    },
    setStatus: function (text) {
      var m = /\((\d+)\/(\d+)\)/.exec(text || "");
      if (m) status.innerHTML = "Sparkwell<small>正在加载… " + Math.round(100 * m[1] / m[2]) + "%</small>";
    },
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
  };

  window.sparkwell = {
    // The game's state (the fields of `sparkwell sim`, the shown panel and popup, the selected and
    // unlocked level, the visible buttons' centres in canvas pixels), or null before it runs.
    state: function () {
      if (!Module.calledRun || !Module._sparkwell_state) return null;
      return JSON.parse(Module.UTF8ToString(Module._sparkwell_state()));
    },
    // Canvas pixels to page coordinates (for pointer events).
    toPage: function (x, y) {
      var r = canvas.getBoundingClientRect();
      return { x: r.left + x * r.width / canvas.width, y: r.top + y * r.height / canvas.height };
    },
    loadMs: function () { return Module.sparkwellLoadMs || null; },
    // ?pace=step: runs up to `frames` frames of the game (stopping before the frame that would see a
    // tap at `tapAt` seconds of the level, or at its end, when given) and draws when `draw` is set.
    advance: function (frames, tapAt, draw) {
      return Module._sparkwell_advance(frames, tapAt === undefined || tapAt === null ? -1 : tapAt, draw ? 1 : 0);
    },
    // True once every save the game made is in IndexedDB.
    savesSettled: function () {
      var s = this.state();
      return !!s && !s.savePending && !syncing && !again;
    },
  };
})();
