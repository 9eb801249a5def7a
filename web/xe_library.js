// The browser's side of the web platform (engine/platform/web/): the functions its C++ declares
// extern "C", linked with --js-library. What the player sees is page.js's business: these only
// forward to the handlers it puts on Module.xePage, and keep the storage's state on
// Module.xeStorage where the page (and the tests, through it) read it.
mergeInto(LibraryManager.library, {
  // SDL's Web Audio backend calls this from its inline JavaScript when it makes the audio
  // context; emscripten 3.1.6 defines it only for OpenAL, and its version listens for touchstart,
  // which browsers do not count as the gesture that may start sound. Resume at every gesture
  // that does count until the context runs (a resume refused once is tried again at the next).
  $autoResumeAudioContext: function(ctx) {
    Module['xeAudioContext'] = ctx;
    var events = ['keydown', 'mousedown', 'pointerup', 'touchend', 'click'];
    function resume() {
      if (ctx.state === 'running') {
        events.forEach(function(e) { document.removeEventListener(e, resume, true); });
        return;
      }
      if (!document.hidden) ctx.resume().catch(function() {});
    }
    events.forEach(function(e) { document.addEventListener(e, resume, true); });
  },

  $xePage: function(name) {
    var page = Module['xePage'];
    return page && page[name] ? page[name] : function() {};
  },

  // Also keeps autoResumeAudioContext and dynCall in the build: SDL's inline JavaScript calls
  // them, and emscripten includes only what some function depends on.
  xe_page_first_frame__deps: ['$xePage', '$autoResumeAudioContext', '$dynCall'],
  xe_page_first_frame: function() { xePage('firstFrame')(); },

  xe_page_script_ended__deps: ['$xePage'],
  xe_page_script_ended: function(code) { xePage('scriptEnded')(code); },

  xe_page_stopped__deps: ['$xePage'],
  xe_page_stopped: function(message) { xePage('stopped')(UTF8ToString(message)); },

  xe_page_notice__deps: ['$xePage'],
  xe_page_notice: function(kind, text) { xePage('notice')(UTF8ToString(kind), UTF8ToString(text)); },

  // A new tab that cannot reach back into the game's page.
  xe_page_open_url: function(url) {
    var tab = window.open(UTF8ToString(url), '_blank');
    if (!tab) return 0;
    try { tab.opener = null; } catch (e) {}
    return 1;
  },

  xe_page_pass__deps: ['$xePage'],
  xe_page_pass: function(frame, ms) { xePage('pass')(frame, ms); },

  xe_page_online: function() { return navigator.onLine === false ? 0 : 1; },

  // --- Storage: the data folder mirrored into IndexedDB (engine/platform/web/WebStorage.h) ---

  $xeStorage: {
    busy: false,     // a flush runs
    again: false,    // one more flush is asked for after it
    flushed: 0,      // flushes finished
    failed: 0,       // flushes that failed
    lastError: '',
  },
  $xeStorageReason: function(err) {
    if (!err) return '';
    if (err.name && err.message) return err.name + ': ' + err.message;
    return String(err.message || err.name || err.errno || err);
  },
  $xeStorageTell__deps: ['$callUserCallback'],
  $xeStorageTell: function(fn, ok, why) {
    callUserCallback(function() {
      var sp = stackSave();
      try {
        fn(ok ? 1 : 0, allocateUTF8OnStack(why || ''));
      } finally {
        stackRestore(sp);
      }
    });
  },

  xe_storage_open__deps: ['$FS', '$IDBFS', '$xeStorage', '$xeStorageReason', '$xeStorageTell', '$xePage'],
  xe_storage_open: function(dirPtr) {
    var dir = UTF8ToString(dirPtr);
    Module['xeStorage'] = xeStorage;
    function done(ok, why) {
      xeStorage.persistent = ok;
      xeStorage.lastError = why || '';
      xePage('storageChanged')(xeStorage);
      xeStorageTell(_xe_web_storage_opened, ok, why);
    }
    try {
      FS.mkdirTree(dir);
      if (typeof indexedDB === 'undefined' || !indexedDB) return done(false, 'IndexedDB is missing');
      FS.mount(IDBFS, {}, dir);
    } catch (e) {
      return done(false, xeStorageReason(e));
    }
    FS.syncfs(true, function(err) { done(!err, xeStorageReason(err)); });
  },

  // One flush at a time; asked while one runs, exactly one more follows it.
  xe_storage_flush__deps: ['$FS', '$xeStorage', '$xeStorageReason', '$xeStorageTell', '$xePage'],
  xe_storage_flush: function() {
    if (xeStorage.busy) {
      xeStorage.again = true;
      return;
    }
    xeStorage.busy = true;
    xePage('storageChanged')(xeStorage);
    FS.syncfs(false, function(err) {
      xeStorage.busy = false;
      if (err) {
        xeStorage.failed++;
        xeStorage.lastError = xeStorageReason(err);
      } else {
        xeStorage.flushed++;
      }
      var again = xeStorage.again;
      xeStorage.again = false;
      xePage('storageChanged')(xeStorage);
      xeStorageTell(_xe_web_storage_flushed, !err, xeStorage.lastError);
      if (again) _xe_storage_flush();
    });
  },
});
