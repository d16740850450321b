// The page around the module: turns the page's query into the `cradle` command's
// arguments, puts the kept settings and a requested script into the module's files before
// it starts, shows the loading and ending notices, and offers window.cradle to people and
// tests:
//
//   cradle.ready            a promise, settled when the first frame is shown
//   cradle.runScript(text)  plays a script (the command's script language) now
//   cradle.trace()          the trace lines so far (JSON Lines, as --trace writes them)
//   cradle.time(), cradle.frame()   the game's clock
//   cradle.audio()          what the sound does (context state, music, effects)
//   cradle.touchesStarted() touches the game has received
//   cradle.shot(name)       the PNG bytes a script's `shot NAME.png` wrote
//   cradle.hold(), cradle.step(frames), cradle.release()
//                           stop the game's clock, step it a number of frames (a promise,
//                           settled when they are shown), let it run again; ?stepped=1
//                           holds it from the first frame on
//
// The query: ?script=NAME (a file of scripts/ beside the page, played, then the run
// ends), ?screen=NAME, ?random-seed=N, ?max-seconds=S, ?child=boy|girl, as the options of
// the same names.
(function () {
  'use strict';
  var params = new URLSearchParams(window.location.search);
  var status = document.getElementById('status');
  var args = ['--resources', '/resources', '--settings', '/cradle/settings.txt', '--trace', '-',
              '--shots', '/shots'];
  ['screen', 'random-seed', 'max-seconds', 'child'].forEach(function (name) {
    if (params.has(name)) args.push('--' + name, params.get(name));
  });
  var scriptName = params.get('script');
  if (scriptName !== null && !/^[A-Za-z0-9_.-]+$/.test(scriptName)) {
    status.textContent = 'No such script: ' + scriptName;
    scriptName = null;
  }
  if (scriptName) args.push('--script', '/scripts/' + scriptName);

  var readyResolve, readyReject;
  var ready = new Promise(function (resolve, reject) { readyResolve = resolve; readyReject = reject; });

  var startsStepped = params.get('stepped') === '1';
  var Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    preRun: [function () {
      var files = Module.FS;
      files.mkdir('/cradle');
      files.mkdir('/shots');
      Module.cradleWeb.startsStepped = startsStepped;
      var kept = Module.cradleWeb.store.load();
      if (kept !== null) files.writeFile('/cradle/settings.txt', kept);
      Module.cradleWeb.on('frame', function (first) {
        status.classList.add('hidden');
        readyResolve(first);
      });
      Module.cradleWeb.on('end', function (exitStatus) {
        status.textContent = exitStatus === 0 ? 'Goodbye! Tap to play again.'
                                              : 'Cradle stopped (status ' + exitStatus + '). Tap to start again.';
        status.classList.remove('hidden');
        status.classList.add('ended');
        status.addEventListener('click', function () { window.location.reload(); });
        if (Module.cradleWeb.firstFrame() === null) readyReject(new Error('the run ended before its first frame'));
      });
      if (!scriptName) return;
      Module.addRunDependency('script');
      fetch('scripts/' + scriptName).then(function (response) {
        if (!response.ok) throw new Error('no script ' + scriptName + ' (' + response.status + ')');
        return response.text();
      }).then(function (text) {
        files.mkdir('/scripts');
        files.writeFile('/scripts/' + scriptName, text);
      }).catch(function (error) {
        console.warn('cradle: ' + error.message);
      }).then(function () { Module.removeRunDependency('script'); });
    }],
    onAbort: function (what) {
      status.textContent = 'Cradle could not start: ' + what;
      status.classList.remove('hidden');
      readyReject(new Error(String(what)));
    }
  };
  window.Module = Module;

  window.cradle = {
    ready: ready,
    runScript: function (text) {
      // Called directly, not through ccall: while the game waits for its next frame, ccall
      // would take the module's pause for this call's and hand back a promise.
      var size = Module.lengthBytesUTF8(text) + 1;
      var copy = Module._malloc(size);
      Module.stringToUTF8(text, copy, size);
      var message = Module.UTF8ToString(Module._cradle_web_run_script(copy));
      Module._free(copy);
      if (message) throw new Error(message);
    },
    scriptsWaiting: function () { return Module._cradle_web_scripts_waiting(); },
    trace: function () { return Module.cradleWeb.traceLines.slice(); },
    time: function () { return Module._cradle_web_game_time(); },
    frame: function () { return Module._cradle_web_game_frame(); },
    audio: function () { return Module.cradleWeb.audio.state(); },
    touchesStarted: function () { return Module._cradle_web_touches_started(); },
    shot: function (name) { return Module.FS.readFile('/shots/' + name); },
    hold: function () { Module._cradle_web_set_stepped(1); },
    release: function () { Module._cradle_web_set_stepped(0); },
    step: function (frames) {
      var target = Module._cradle_web_game_frame() + frames;
      Module._cradle_web_step(frames);
      return new Promise(function (resolve) {
        (function wait() {
          if (Module._cradle_web_game_frame() >= target || Module.cradleWeb.ended()) resolve(Module._cradle_web_game_frame());
          else requestAnimationFrame(wait);
        })();
      });
    },
    firstFrame: function () { return Module.cradleWeb.firstFrame(); },
    ended: function () { return Module.cradleWeb.ended(); },
    exitStatus: function () { return Module.cradleWeb.exitStatus(); }
  };
})();
