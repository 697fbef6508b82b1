// The page around the game: the canvas, the saved progress in IndexedDB,
// sound after the first tap, full screen on request, and what the player
// must be told (loading, a browser without WebGL2, the game closed).
var tightspotDataDir = '/tightspot';

Module['canvas'] = document.getElementById('canvas');
Module['arguments'] = ['--assets', '/assets', '--data-dir', tightspotDataDir];
// index.html?scene=NAME opens that scene first (the game checks the name).
(function () {
  var scene = new URLSearchParams(window.location.search).get('scene');
  if (scene) Module['arguments'].push('--scene', scene);
})();

(function () {
  var status = document.getElementById('status');
  function show(text) {
    status.textContent = text;
    status.style.display = text ? 'block' : 'none';
  }
  Module['setStatus'] = function (text) {
    // Download progress comes as "Downloading data... (x/y)".
    if (text) show(text.replace(/\(.*\)$/, '').trim() || 'Loading Tight Spot...');
  };
  Module['printErr'] = function (text) {
    console.error(text);
    // The game's notices for the player start with its name.
    if (/^tightspot: /.test(text)) show(text.replace(/^tightspot: /, ''));
  };
  Module['onRuntimeInitialized'] = function () { show(''); };
  Module['tightspotEnded'] = function () { show('Thanks for playing. Reload the page to play again.'); };
  if (!document.createElement('canvas').getContext('webgl2')) {
    show('This browser cannot draw the game: it has no WebGL2.');
  }

  // Saved progress: the data folder lives on IndexedDB. It is read before the
  // game starts, and written after every change the game commits and when
  // the page is hidden (a tab closed or switched away on a phone). One copy
  // runs at a time; changes made meanwhile go with the next one.
  var syncing = false, again = false, ready = false;
  function sync() {
    if (!ready) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('tightspot: progress could not be saved in this browser: ' + err);
      if (again) { again = false; sync(); }
    });
  }
  Module['tightspotSync'] = sync;
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['SDL_VIDEODRIVER'] = 'emscripten';
    FS.mkdir(tightspotDataDir);
    FS.mount(IDBFS, {}, tightspotDataDir);
    addRunDependency('tightspot-progress');
    FS.syncfs(true, function (err) {
      if (err) console.error('tightspot: saved progress could not be read: ' + err);
      ready = true;
      removeRunDependency('tightspot-progress');
    });
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') sync();
  });
  window.addEventListener('pagehide', sync);

  // Phone browsers keep sound off until the player touches the page.
  function resumeSound() {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, { capture: true });
  });

  // Full screen only when the player asks: browsers allow it from a tap.
  var button = document.getElementById('fullscreen');
  var root = document.documentElement;
  var request = root.requestFullscreen || root.webkitRequestFullscreen;
  function fullscreenNow() { return document.fullscreenElement || document.webkitFullscreenElement; }
  function updateButton() { button.style.display = request && !fullscreenNow() ? 'block' : 'none'; }
  if (request) {
    button.addEventListener('click', function () {
      var p = request.call(root, { navigationUI: 'hide' });
      if (p && p.catch) p.catch(function () {});
    });
    document.addEventListener('fullscreenchange', updateButton);
    document.addEventListener('webkitfullscreenchange', updateButton);
  }
  updateButton();
  // The canvas takes the screen's shape when the game can be played in it;
  // a game screen that wants landscape on a phone held upright (or the other
  // way round) gets the largest 16:9 box that fits, with a hint to turn the
  // phone. The game's window follows the canvas's size (SDL reads it on
  // every resize).
  var canvas = Module['canvas'];
  var hint = document.getElementById('turn');
  var wanted = 0;  // 0 landscape, 1 portrait, 2 either
  function layout() {
    var w = window.innerWidth, h = window.innerHeight;
    var portraitScreen = h > w;
    var fits = wanted === 2 || (wanted === 1) === portraitScreen;
    var cw = w, ch = h;
    if (!fits) {
      var ratio = 16 / 9;
      if (wanted === 0) { cw = w; ch = Math.min(h, Math.round(w / ratio)); }
      else { ch = h; cw = Math.min(w, Math.round(h / ratio)); }
    }
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.round((w - cw) / 2) + 'px';
    canvas.style.top = Math.round((h - ch) / 2) + 'px';
    hint.style.display = fits ? 'none' : 'block';
    // Room under the picture for the full-screen button, or it goes up top.
    var below = h - (Math.round((h - ch) / 2) + ch);
    button.classList.toggle('over-game', below < 48);
  }
  var laying = false;
  function relayout() {
    if (laying) return;
    laying = true;
    layout();
    window.dispatchEvent(new Event('resize'));
    laying = false;
  }
  Module['tightspotShape'] = function (shape) { wanted = shape; relayout(); };
  window.addEventListener('resize', function () { if (!laying) relayout(); });
  window.addEventListener('orientationchange', relayout);
  layout();
})();

// Replay files: one the game saves comes as a download, and one the player
// opens is chosen with the browser's file chooser and handed to the game as a
// file dropped on its window (the game checks it). Only the first bytes past
// the game's size limit are passed on: that much already says it is too large.
(function () {
  var kMostBytes = 1048576;
  Module['tightspotDownload'] = function (name, bytes) {
    var url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  };
  var chooser = null;
  function opened() {
    var file = chooser.files && chooser.files[0];
    chooser.value = '';
    if (!file) return;
    file.slice(0, kMostBytes + 1).arrayBuffer().then(function (data) {
      var dir = '/tmp/opened';
      try { FS.mkdir(dir); } catch (e) { /* there already */ }
      var path = dir + '/' + (file.name.replace(/[^A-Za-z0-9._-]/g, '_') || 'replay');
      FS.writeFile(path, new Uint8Array(data));
      Module.ccall('tightspot_drop_file', null, ['string'], [path]);
    });
  }
  Module['tightspotChooseFile'] = function () {
    if (!chooser) {
      chooser = document.createElement('input');
      chooser.type = 'file';
      chooser.accept = '.replay';
      chooser.style.display = 'none';
      chooser.addEventListener('change', opened);
      document.body.appendChild(chooser);
    }
    chooser.click();
  };
})();
