// The page around the game (index.html), loaded before the game's own scripts:
// - the emscripten Module: the canvas, the log lines to the console, the loading bar (the content
//   package's and the game file's bytes), the address's options (?dev-tools);
// - what the game tells the page (Module.xePage, called from web/xe_library.js): its first frame,
//   notices, a stop, the storage's state, a script's end;
// - the pause notices (visibilitychange, pagehide, pageshow) and the audio context's resume when
//   the tab comes back;
// - persistent storage asked for, the service worker registered (secure contexts only);
// - window.xe, what tests and benchmarks read and call (runScript).
(function () {
  'use strict';

  var xe = (window.xe = {
    running: false,       // the game's loop runs
    firstFrameMs: null,   // navigation start to the first frame the game presented
    stopped: null,        // why the game stopped, once it has
    notices: [],          // every notice shown: {kind, text}
    storage: {persistent: null, busy: false, again: false, flushed: 0, failed: 0, lastError: '', persisted: null},
    script: null,         // the last script handed over: {output, code, ended}
    passes: null,         // while recording (xe.recordPasses): [{frame, ms}]
    serviceWorker: null,  // 'registered', 'unavailable' (not a secure context) or an error
  });

  function $(id) { return document.getElementById(id); }

  // --- loading ------------------------------------------------------------------------------
  var loaded = {data: 0, dataTotal: 0, wasm: 0, wasmTotal: 0};
  function showProgress() {
    var total = loaded.dataTotal + loaded.wasmTotal;
    var part = total ? (loaded.data + loaded.wasm) / total : 0;
    var pct = Math.max(0, Math.min(100, Math.round(part * 100)));
    $('loading-fill').style.width = pct + '%';
    document.querySelector('#loading .bar').setAttribute('aria-valuenow', String(pct));
    $('loading-text').textContent = pct < 100 ? 'Loading\u2026 ' + pct + '%' : 'Starting\u2026';
  }
  function setStatus(text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');  // the content package: "(loaded/total)"
    if (m) {
      loaded.data = +m[1];
      loaded.dataTotal = +m[2];
      showProgress();
    }
  }
  // The game file, counted as it streams in (compiled while it downloads). Its total is known
  // only when the server sends it unencoded; a compressed one counts as it arrives.
  function instantiateWasm(imports, receive) {
    fetch('xmas-escape.wasm', {credentials: 'same-origin'})
      .then(function (response) {
        if (!response.ok) throw new Error('xmas-escape.wasm: ' + response.status + ' ' + response.statusText);
        var encoded = response.headers.get('Content-Encoding');
        loaded.wasmTotal = encoded ? 0 : +(response.headers.get('Content-Length') || 0);
        if (response.body && typeof TransformStream === 'function') {
          var counted = response.body.pipeThrough(new TransformStream({
            transform: function (chunk, out) {
              loaded.wasm += chunk.length;
              if (!loaded.wasmTotal || loaded.wasm > loaded.wasmTotal) loaded.wasmTotal = loaded.wasm;
              showProgress();
              out.enqueue(chunk);
            },
          }));
          response = new Response(counted, {headers: {'Content-Type': 'application/wasm'}});
        }
        return WebAssembly.instantiateStreaming(response, imports);
      })
      .then(function (result) { receive(result.instance, result.module); })
      .catch(function (e) { stopped('The game could not be loaded: ' + (e && e.message || e)); });
    return {};
  }

  // --- what the game says ---------------------------------------------------------------------
  function firstFrame() {
    xe.firstFrameMs = performance.now();
    xe.running = true;
    $('loading').classList.add('done');
  }
  function stopped(message) {
    xe.running = false;
    xe.stopped = message;
    console.error(message);
    $('stopped-text').textContent = message;
    $('stopped').hidden = false;
    $('loading').classList.add('done');
  }
  function notice(kind, text) {
    xe.notices.push({kind: kind, text: text});
    var box = $('notices');
    var old = box.querySelector('[data-kind="' + kind + '"]');
    if (old) old.remove();
    var el = document.createElement('div');
    el.className = 'notice';
    el.dataset.kind = kind;
    el.textContent = text;
    var close = document.createElement('button');
    close.type = 'button';
    close.textContent = 'OK';
    close.addEventListener('click', function () { el.remove(); });
    el.appendChild(close);
    box.appendChild(el);
    console.warn(text);
  }
  function storageChanged(state) {
    var s = xe.storage;
    s.persistent = state.persistent;
    s.busy = state.busy;
    s.again = state.again;
    s.flushed = state.flushed;
    s.failed = state.failed;
    s.lastError = state.lastError;
  }
  function pass(frame, ms) {
    if (xe.passes) xe.passes.push({frame: frame, ms: ms});
  }
  // Each of the game's passes (events, one frame, drawing) with its wall time, from now on, into
  // xe.passes (scripts/bench --web); false stops.
  xe.recordPasses = function (on) {
    xe.passes = on ? [] : null;
    Module._xe_web_record_passes(on ? 1 : 0);
  };

  function scriptEnded(code) {
    var run = xe.script;
    if (!run) return;
    run.code = code;
    run.ended = true;
    run.resolve({code: code, output: run.output.slice()});
  }

  // Hands a driver script (docs/automation.md) to the game: it relaunches as a script run does
  // (unless options.relaunch is false: then it runs on the game as it is) and plays the script
  // one frame per browser frame. Resolves with {code, output} (the driver's exit code and printed
  // lines) once the script has ended.
  xe.runScript = function (text, options) {
    var relaunch = !(options && options.relaunch === false);
    if (!xe.running) return Promise.reject(new Error('the game is not running'));
    if (xe.script && !xe.script.ended) return Promise.reject(new Error('a script is already running'));
    var run = {output: [], code: null, ended: false};
    run.done = new Promise(function (resolve) { run.resolve = resolve; });
    xe.script = run;
    if (!Module.ccall('xe_web_run_script', 'number', ['string', 'number'], [String(text), relaunch ? 1 : 0])) {
      xe.script = null;
      return Promise.reject(new Error('the game did not take the script'));
    }
    return run.done;
  };

  // --- the game's log -------------------------------------------------------------------------
  function print(line) {
    console.log(line);
    if (xe.script && !xe.script.ended) xe.script.output.push(line);
  }
  function printErr(line) {
    // The game's own warnings and errors are the game's business, not the page's failures.
    (/\] (warning|error): /.test(line) ? console.warn : console.log)(line);
  }

  // --- the page's visibility: the application-pause notice -------------------------------------
  var hidden = false;
  function setHidden(h) {
    if (h === hidden) return;
    hidden = h;
    if (xe.running && Module._xe_web_page_hidden) Module._xe_web_page_hidden(h ? 1 : 0);
    var ctx = Module.xeAudioContext;  // the game's sound, made by SDL at its first frame
    if (ctx) (h ? ctx.suspend() : ctx.resume()).catch(function () {});
  }
  document.addEventListener('visibilitychange', function () { setHidden(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function () { setHidden(true); });
  window.addEventListener('pageshow', function () { setHidden(document.visibilityState === 'hidden'); });

  $('reload').addEventListener('click', function () { location.reload(); });
  // No page menu on a long press over the game.
  $('canvas').addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // --- storage and offline --------------------------------------------------------------------
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) { xe.storage.persisted = granted; }, function () {});
  }
  if (!window.isSecureContext || !('serviceWorker' in navigator)) {
    xe.serviceWorker = 'unavailable';
  } else {
    navigator.serviceWorker.register('sw.js').then(
      function () { xe.serviceWorker = 'registered'; },
      function (e) { xe.serviceWorker = String(e && e.message || e); console.warn('service worker: ' + xe.serviceWorker); });
  }

  var args = [];
  var params = new URLSearchParams(location.search);
  if (params.has('dev-tools')) args.push('--dev-tools');

  window.Module = {
    canvas: $('canvas'),
    arguments: args,
    print: print,
    printErr: printErr,
    setStatus: setStatus,
    instantiateWasm: instantiateWasm,
    onAbort: function (what) { stopped('The game stopped unexpectedly (' + what + ').'); },
    xePage: {
      firstFrame: firstFrame,
      stopped: stopped,
      notice: notice,
      storageChanged: storageChanged,
      scriptEnded: scriptEnded,
      pass: pass,
    },
  };
  if (!window.WebAssembly) stopped('This browser cannot run the game: it has no WebAssembly.');
})();
