// The page's half of the web platform layer, built into cradle.js ahead of the module
// (emscripten's --pre-js): Web Audio, the settings' copy in the page's storage, the trace
// lines, the back gesture and the first-frame notice. The C++ half (engine/platform/web_*,
// app/web_*) calls in through Module.cradleWeb; the page reads it through window.cradle
// (cradle-page.js).
Module.cradleWeb = (function () {
  'use strict';
  var RESOURCES = '/resources/';
  var warned = {};
  function warnOnce(what, message) {
    if (warned[what]) return;
    warned[what] = true;
    console.warn('cradle: ' + message);
  }

  // --- sound -----------------------------------------------------------------------------
  var audio = (function () {
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    var context = null, effectsBus = null, musicBus = null;
    var buffers = {};            // file -> Promise of an AudioBuffer, or of null
    var effects = new Set();     // sources playing
    var stopGeneration = 0;      // bumped by stopAllEffects: effects still decoding are dropped
    var music = { file: '', loop: false, token: 0, source: null };
    var musicVolume = 1;
    var paused = false, unlocked = false;
    var stats = { effectsStarted: 0, effectsDropped: 0 };

    function ensureContext() {
      if (context || !AudioContextClass) return context;
      context = new AudioContextClass();
      effectsBus = context.createGain();
      effectsBus.connect(context.destination);
      musicBus = context.createGain();
      musicBus.gain.value = musicVolume;
      musicBus.connect(context.destination);
      return context;
    }
    function running() { return context && context.state === 'running' && !paused; }

    function decode(file) {
      if (buffers[file]) return buffers[file];
      var bytes;
      try {
        bytes = FS.readFile(RESOURCES + file);
      } catch (e) {
        // The game reports missing files itself (a `missing` trace event).
        buffers[file] = Promise.resolve(null);
        return buffers[file];
      }
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      buffers[file] = new Promise(function (resolve) {
        context.decodeAudioData(copy, resolve, function () {
          warnOnce('decode ' + file, 'cannot decode the sound ' + file + '; it plays as silence');
          resolve(null);
        });
      });
      return buffers[file];
    }

    function startMusic() {
      var token = music.token;
      if (!music.file || !ensureContext()) return;
      decode(music.file).then(function (buffer) {
        if (!buffer || token !== music.token || music.source) return;
        var source = context.createBufferSource();
        source.buffer = buffer;
        source.loop = music.loop;
        source.connect(musicBus);
        source.onended = function () { if (music.source === source) music.source = null; };
        source.start();
        music.source = source;
      });
    }

    // The first touch, click or key: browsers let sound start only from such an event.
    function unlock() {
      if (unlocked || !ensureContext()) return;
      unlocked = true;
      if (!paused) context.resume();
      startMusic();
    }
    ['touchend', 'mousedown', 'keydown', 'pointerup'].forEach(function (type) {
      window.addEventListener(type, unlock, { capture: true, passive: true });
    });

    return {
      available: function () { return !!AudioContextClass; },
      playEffect: function (file, pan, gain) {
        if (!running()) {
          stats.effectsDropped++;
          return;
        }
        var generation = stopGeneration;
        decode(file).then(function (buffer) {
          if (!buffer || generation !== stopGeneration || !running()) return;
          var source = context.createBufferSource();
          source.buffer = buffer;
          var level = context.createGain();
          level.gain.value = gain;
          var node = level;
          if (context.createStereoPanner) {
            var panner = context.createStereoPanner();
            panner.pan.value = pan;
            level.connect(panner);
            node = panner;
          }
          source.connect(level);
          node.connect(effectsBus);
          effects.add(source);
          source.onended = function () { effects.delete(source); };
          source.start();
          stats.effectsStarted++;
        });
      },
      stopAllEffects: function () {
        stopGeneration++;
        effects.forEach(function (source) { try { source.stop(); } catch (e) {} });
        effects.clear();
      },
      playMusic: function (file, loop) {
        this.stopMusic();
        music.file = file;
        music.loop = loop;
        if (unlocked) startMusic();
      },
      stopMusic: function () {
        music.token++;
        music.file = '';
        if (music.source) {
          try { music.source.stop(); } catch (e) {}
          music.source = null;
        }
      },
      setMusicVolume: function (volume) {
        musicVolume = volume;
        if (musicBus) musicBus.gain.value = volume;
      },
      pauseAll: function () {
        paused = true;
        if (context) context.suspend();
      },
      resumeAll: function () {
        paused = false;
        if (context && unlocked) context.resume();
      },
      // What a test can read: the context's state and what plays.
      state: function () {
        return {
          context: context ? context.state : 'none',
          paused: paused,
          unlocked: unlocked,
          effectsPlaying: effects.size,
          effectsStarted: stats.effectsStarted,
          effectsDropped: stats.effectsDropped,
          music: music.file,
          musicPlaying: !!music.source,
          musicLoops: !!(music.source && music.source.loop),
          musicVolume: musicVolume,
          time: context ? context.currentTime : 0
        };
      }
    };
  })();

  // --- settings --------------------------------------------------------------------------
  // The settings file's text is kept in localStorage. A write goes first to a second key
  // and is read back whole before it replaces the kept copy, and each copy carries its
  // length and a checksum: a write cut short (a full store, a closed tab) leaves the last
  // good copy in place, never a broken one.
  var store = (function () {
    var KEPT = 'cradle.settings', WRITING = 'cradle.settings.writing';
    function checksum(text) {
      var hash = 0x811c9dc5;
      for (var i = 0; i < text.length; i++) {
        hash ^= text.charCodeAt(i);
        hash = Math.imul(hash, 0x01000193) >>> 0;
      }
      return hash;
    }
    function wrap(text) {
      return JSON.stringify({ format: 1, length: text.length, checksum: checksum(text), text: text });
    }
    function unwrap(stored) {
      if (typeof stored !== 'string') return null;
      try {
        var value = JSON.parse(stored);
        if (!value || value.format !== 1 || typeof value.text !== 'string') return null;
        if (value.text.length !== value.length || checksum(value.text) !== value.checksum) return null;
        return value.text;
      } catch (e) {
        return null;
      }
    }
    function storage() {
      try { return window.localStorage; } catch (e) { return null; }
    }
    return {
      // The kept text, or null. A whole copy left under the writing key is newer than the
      // kept one (the tab went between the two steps): it is taken and finishes its move.
      load: function () {
        var local = storage();
        if (!local) return null;
        var writing = local.getItem(WRITING);
        var newer = unwrap(writing);
        if (newer !== null) {
          try { local.setItem(KEPT, writing); local.removeItem(WRITING); } catch (e) {}
          return newer;
        }
        if (writing !== null) local.removeItem(WRITING);
        var kept = local.getItem(KEPT);
        var text = unwrap(kept);
        if (kept !== null && text === null)
          warnOnce('settings', 'the kept settings are unreadable; starting from empty settings');
        return text;
      },
      save: function (text) {
        var local = storage();
        if (!local) {
          warnOnce('storage', 'this page has no storage; settings last until it is closed');
          return false;
        }
        var wrapped = wrap(text);
        try {
          local.setItem(WRITING, wrapped);
          if (local.getItem(WRITING) !== wrapped) throw new Error('read back differs');
          local.setItem(KEPT, wrapped);
          local.removeItem(WRITING);
          return true;
        } catch (e) {
          try { local.removeItem(WRITING); } catch (ignored) {}
          warnOnce('settings write', 'could not keep the settings: ' + e);
          return false;
        }
      },
      keys: { kept: KEPT, writing: WRITING }
    };
  })();

  // --- the back gesture ------------------------------------------------------------------
  // One history entry of the page's own, pushed on the first touch (browsers skip entries
  // pushed without one): the browser's back button or gesture pops it, which the game
  // takes as its back key, and the entry is pushed again so the page stays.
  var backEntry = false;
  function pushBackEntry() {
    if (backEntry) return;
    backEntry = true;
    history.pushState({ cradleBack: true }, '');
  }
  ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, pushBackEntry, { capture: true, passive: true });
  });
  window.addEventListener('popstate', function () {
    if (!backEntry || ended) return;
    backEntry = false;
    if (Module._cradle_web_back_navigation) Module._cradle_web_back_navigation();
    pushBackEntry();
  });

  // --- the run ---------------------------------------------------------------------------
  var traceLines = [];
  var firstFrame = null;
  var lastFrame = { frame: -1, seconds: 0 };
  var ended = false, exitStatus = null;
  var listeners = { frame: [], end: [] };

  return {
    audio: audio,
    store: store,
    traceLine: function (line) { traceLines.push(line); },
    traceLines: traceLines,
    frameShown: function (frame, seconds) {
      lastFrame = { frame: frame, seconds: seconds };
      if (firstFrame === null) {
        firstFrame = { ms: performance.now(), frame: frame };
        listeners.frame.forEach(function (listener) { listener(firstFrame); });
      }
    },
    firstFrame: function () { return firstFrame; },
    lastFrame: function () { return lastFrame; },
    runEnded: function (status) {
      ended = true;
      exitStatus = status;
      listeners.end.forEach(function (listener) { listener(status); });
    },
    ended: function () { return ended; },
    exitStatus: function () { return exitStatus; },
    on: function (what, listener) { listeners[what].push(listener); }
  };
})();
