// The page around the game: the canvas, the saved progress in IndexedDB (one
// tab owns it), sound after the first tap, the phone's motion sensor and
// vibration, full screen on request with the screen turned the way the game
// asks, and what the player must be told (loading, a screen for the other way
// of holding the phone, another tab, a sensor the browser does not give).
var tightspotDataDir = '/tightspot';

Module['canvas'] = document.getElementById('canvas');
Module['arguments'] = ['--assets', '/assets', '--data-dir', tightspotDataDir];
// index.html?scene=NAME opens that scene first (the game checks the name).
(function () {
  var scene = new URLSearchParams(window.location.search).get('scene');
  if (scene) Module['arguments'].push('--scene', scene);
})();
// A level passed on as a code in the address (#level=CODE): the editor opens
// with it, and the bot proves it before it can be played (the game checks
// the code). A new code put in the address of the open page loads it again.
(function () {
  function levelCode() {
    var m = /(?:^#|&)level=([^&]*)/.exec(window.location.hash);
    if (!m) return '';
    try { return decodeURIComponent(m[1]); } catch (e) { return m[1]; }
  }
  var code = levelCode();
  if (code) Module['arguments'].push('--open-level', code);
  window.addEventListener('hashchange', function () {
    var now = levelCode();
    if (now && now !== code) window.location.reload();
  });
})();

var tightspot = (function () {
  var page = window.tightspotPage || {};
  var status = document.getElementById('status');
  function show(text) {
    status.textContent = text;
    document.getElementById('loading').style.display = text ? 'block' : 'none';
  }
  Module['setStatus'] = function () {};  // the loader has said what the download does
  // The game's notices for the player start with its name: the game shows
  // them itself once it draws; before that (a window it cannot open), the page.
  var drawing = false;
  Module['printErr'] = function (text) {
    console.error(text);
    if (!drawing && /^tightspot: /.test(text)) show(text.replace(/^tightspot: /, ''));
  };
  Module['tightspotFirstFrame'] = function () {
    drawing = true;
    page.firstFrameAt = performance.now();
    show('');
  };
  Module['onRuntimeInitialized'] = function () {
    show('');
    if (page.keepForOffline) page.keepForOffline();
  };
  Module['tightspotEnded'] = function () { show('Thanks for playing. Reload the page to play again.'); };

  // A line for the player at the top of the page, gone after a while.
  var noticeBox = document.getElementById('notice');
  var noticeTimer = 0;
  function notice(text, seconds) {
    noticeBox.textContent = text;
    noticeBox.style.display = 'block';
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { noticeBox.style.display = 'none'; }, (seconds || 6) * 1000);
  }

  return { page: page, show: show, notice: notice };
})();

// Saved progress: the data folder lives on IndexedDB, copied whole. One tab
// of the page owns it (the browser's lock, given up by the browser when the
// tab closes or dies); only that tab ever writes it: after every change the
// game commits, and when the page is hidden if anything changed since. Any
// other tab reads it, plays, and says that what it does is not kept. A first
// read that does not come back in time (a browser that froze an old copy of
// the page in the middle of a save) starts the game without it, unsaved, and
// says so, rather than waiting for ever.
(function () {
  var LOCK = 'tightspot-progress';
  var FIRST_READ_MS = 10000;
  var owner = false, ready = false, syncing = false, again = false, dirty = false;
  var releaseLock = null;

  function closeDatabase() {
    var db = IDBFS.dbs[tightspotDataDir];
    if (!db) return;
    db.close();
    delete IDBFS.dbs[tightspotDataDir];
  }
  function sync() {
    if (!ready || !owner) return;
    if (syncing) { again = true; return; }
    syncing = true;
    dirty = false;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        dirty = true;
        console.error('tightspot: progress could not be saved in this browser: ' + err);
      }
      if (again) { again = false; sync(); return; }
      // Open only while it is written: a page the browser freezes holds nothing.
      closeDatabase();
    });
  }
  Module['tightspotSync'] = function () { dirty = true; sync(); };
  Module['tightspotOwnsProgress'] = function () { return owner; };
  // For the game's store: 0 this tab owns the progress, 1 another tab does,
  // 2 the saved progress did not come in time (see above).
  var tooLate = false;
  Module['tightspotProgressOwner'] = function () { return owner ? 0 : tooLate ? 2 : 1; };

  // Without the lock (a page that is not secure, such as one served to a
  // phone on the local network), the tabs ask each other on a channel: a tab
  // that hears no owner within a moment owns the progress and answers after.
  function askOtherTabs() {
    if (typeof BroadcastChannel === 'undefined') return Promise.resolve(true);
    var channel = new BroadcastChannel(LOCK);
    return new Promise(function (resolve) {
      var answered = false;
      channel.onmessage = function (event) {
        if (event.data === 'owned') { answered = true; resolve(false); }
      };
      channel.postMessage('who');
      setTimeout(function () {
        if (answered) { channel.close(); return; }
        channel.onmessage = function (event) {
          if (event.data === 'who' && owner) channel.postMessage('owned');
        };
        releaseLock = function () { channel.close(); };
        resolve(true);
      }, 400);
    });
  }

  function takeLock() {
    if (!navigator.locks || !navigator.locks.request) return askOtherTabs();
    return new Promise(function (resolve) {
      navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
        resolve(!!lock);
        if (!lock) return undefined;
        return new Promise(function (release) { releaseLock = release; });
      }).catch(function (err) {
        console.error('tightspot: the browser refused the progress lock: ' + err);
        resolve(false);
      });
    });
  }

  // The game says so when it starts (the store's notice); the page again
  // each time the player comes back to this tab.
  function notKept(why) {
    tightspot.notice(why + ' Progress made here will not be kept.', 10);
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['SDL_VIDEODRIVER'] = 'emscripten';
    FS.mkdir(tightspotDataDir);
    FS.mount(IDBFS, {}, tightspotDataDir);
    addRunDependency('tightspot-progress');
    takeLock().then(function (mine) {
      owner = mine;
      var done = false;
      var timer = setTimeout(function () {
        if (done) return;
        done = true;
        // What the late read brings lands in the old folder, which the game no
        // longer uses; nothing of this session is written over it.
        owner = false;
        tooLate = true;
        var unsaved = '/tightspot-unsaved';
        FS.mkdir(unsaved);
        Module['arguments'][Module['arguments'].indexOf(tightspotDataDir)] = unsaved;
        console.error('tightspot: the saved progress did not come in time');
        ready = true;
        removeRunDependency('tightspot-progress');
      }, FIRST_READ_MS);
      FS.syncfs(true, function (err) {
        if (done) return;
        done = true;
        clearTimeout(timer);
        closeDatabase();
        if (err) console.error('tightspot: saved progress could not be read: ' + err);
        ready = true;
        removeRunDependency('tightspot-progress');
      });
    });
  });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && dirty) sync();
    if (document.visibilityState === 'visible' && ready && !owner) {
      notKept(tooLate ? 'The saved progress could not be read in time.'
        : 'The game is open in another tab, which keeps the progress.');
    }
  });
  window.addEventListener('pagehide', function (event) {
    if (dirty) sync();
    if (!syncing) closeDatabase();
    // A page kept for the back button gives the progress up; coming back, it
    // starts again from what is stored, which another tab may have changed.
    if (event.persisted && releaseLock) {
      releaseLock();
      releaseLock = null;
      owner = false;
    }
  });
  window.addEventListener('pageshow', function (event) {
    if (event.persisted) window.location.reload();
  });
})();

// Phone browsers keep sound off until the player touches the page.
(function () {
  function resumeSound() {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, { capture: true });
  });
})();

// Vibration, where the browser has it; the game has already asked the
// player's "Vibration" setting.
Module['tightspotVibrate'] = function (ms) {
  if (navigator.vibrate) navigator.vibrate(ms);
};

// Tilt: the phone's motion sensor as the game's accelerometer, in g, turned
// to the screen: x along its right edge, y up it, z out of it, the pull of
// gravity (flat on a table, screen up: 0, 0, -1). Device motion gives that
// with gravity in it; where the browser gives only the phone's angles
// (device orientation), gravity is worked out from them. Some browsers ask
// the player first: on the tap that picks Tilt or Calibrate.
var tightspotTilt = (function () {
  var G = 9.81;
  var motionSeen = false, anySeen = false, asked = false;

  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  }
  // The phone's own axes (x right, y up its natural edge) turned to the screen.
  function hand(x, y, z) {
    anySeen = true;
    var a = screenAngle() * Math.PI / 180, c = Math.cos(a), s = Math.sin(a);
    var sx = x * c - y * s, sy = x * s + y * c;
    if (Module['calledRun'] && Module['_tightspot_set_acceleration']) {
      Module['_tightspot_set_acceleration'](sx, sy, z);
    }
  }
  function onMotion(event) {
    var g = event.accelerationIncludingGravity;
    if (!g || g.x === null || g.y === null || g.z === null) return;
    motionSeen = true;
    // The sensor feels the push that holds the phone up: gravity is the other way.
    hand(-g.x / G, -g.y / G, -g.z / G);
  }
  function onOrientation(event) {
    if (motionSeen || event.beta === null || event.gamma === null) return;
    var b = event.beta * Math.PI / 180, c = event.gamma * Math.PI / 180;
    hand(Math.cos(b) * Math.sin(c), -Math.sin(b), -Math.cos(b) * Math.cos(c));
  }
  window.addEventListener('devicemotion', onMotion);
  window.addEventListener('deviceorientation', onOrientation);

  function noSensor() {
    tightspot.notice('Tilt steering needs the phone\'s motion sensor, and this browser gives none. ' +
      'Pick Arrows or Wheel in the steering bar.', 8);
  }
  function refused() {
    tightspot.notice('Tilt steering needs permission to read the phone\'s motion, and it was refused. ' +
      'Allow motion and orientation access for this site, then pick Tilt again.', 10);
  }
  function checkSoon() {
    setTimeout(function () { if (!anySeen) noSensor(); }, 1500);
  }
  // Called on the tap itself: a browser that asks lets only a tap ask.
  function picked() {
    var ask = window.DeviceMotionEvent && DeviceMotionEvent.requestPermission;
    if (!ask) {
      if (!window.DeviceMotionEvent && !window.DeviceOrientationEvent) noSensor(); else checkSoon();
      return;
    }
    if (asked && anySeen) return;
    asked = true;
    DeviceMotionEvent.requestPermission().then(function (answer) {
      if (answer !== 'granted') { refused(); return; }
      var askAngles = window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission;
      if (askAngles) askAngles.call(DeviceOrientationEvent).catch(function () {});
      checkSoon();
    }, refused);
  }
  function controlAt(event) {
    if (!Module['calledRun'] || !Module['_tightspot_probe_control']) return '';
    var point = event.changedTouches ? event.changedTouches[0] : event;
    if (!point) return '';
    var box = Module['canvas'].getBoundingClientRect();
    return Module.ccall('tightspot_probe_control', 'string', ['string'],
      [(point.clientX - box.left) + ' ' + (point.clientY - box.top)]);
  }
  function onTap(event) {
    var name = controlAt(event);
    if (name === 'Tilt' || name === 'Calibrate') picked();
  }
  Module['canvas'].addEventListener('touchend', onTap);
  Module['canvas'].addEventListener('click', onTap);
  return { seen: function () { return anySeen; } };
})();

// The page's shape and its buttons. The canvas takes the whole screen when
// the game's screen has the screen's shape (landscape or portrait) or takes
// either; otherwise the largest picture of the game's shape that fits, while
// that is no smaller than a phone's screen turned the right way, and else a
// card over everything asks the player to turn the phone. The game's window
// follows the canvas's size (SDL reads it on every resize).
(function () {
  var canvas = Module['canvas'];
  var card = document.getElementById('turn');
  var cardText = document.getElementById('turn-text');
  var button = document.getElementById('fullscreen');
  var SMALLEST_SIDE = 390;  // CSS pixels: the short side of a small phone
  var wanted = 0;  // 0 landscape, 1 portrait, 2 either
  var carded = false;

  function layout() {
    var w = window.innerWidth, h = window.innerHeight;
    var fits = wanted === 2 || (wanted === 1) === (h > w);
    var cw = w, ch = h;
    if (!fits) {
      var ratio = 16 / 9;
      if (wanted === 0) { cw = w; ch = Math.min(h, Math.round(w / ratio)); }
      else { ch = h; cw = Math.min(w, Math.round(h / ratio)); }
    }
    carded = !fits && Math.min(cw, ch) < SMALLEST_SIDE;
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.round((w - cw) / 2) + 'px';
    canvas.style.top = Math.round((h - ch) / 2) + 'px';
    card.style.display = carded ? 'flex' : 'none';
    card.classList.toggle('upright', wanted === 1);
    cardText.textContent = wanted === 1 ? 'This screen is played with the phone upright.'
      : 'This screen is played with the phone on its side.';
    placeButton();
  }
  var laying = false;
  function relayout() {
    if (laying) return;
    laying = true;
    layout();
    window.dispatchEvent(new Event('resize'));
    laying = false;
  }
  Module['tightspotShape'] = function (shape) { wanted = shape; relayout(); lockOrientation(); };
  window.addEventListener('resize', function () { if (!laying) relayout(); });
  window.addEventListener('orientationchange', relayout);

  // Full screen only when the player asks: browsers allow it from a tap. In
  // full screen the screen is held the way the game's screen asks, where the
  // browser allows that.
  var root = document.documentElement;
  var request = root.requestFullscreen || root.webkitRequestFullscreen;
  function fullscreenNow() { return document.fullscreenElement || document.webkitFullscreenElement; }
  function lockOrientation() {
    var o = screen.orientation;
    if (!fullscreenNow() || !o || !o.lock) return;
    if (wanted === 2) { if (o.unlock) o.unlock(); return; }
    o.lock(wanted === 1 ? 'portrait' : 'landscape').catch(function () {});
  }
  if (request) {
    button.addEventListener('click', function () {
      var p = request.call(root, { navigationUI: 'hide' });
      if (p && p.then) p.then(lockOrientation, function () {});
    });
    document.addEventListener('fullscreenchange', function () { lockOrientation(); placeButton(); });
    document.addEventListener('webkitfullscreenchange', placeButton);
  }

  // The button goes where the game shows no text and no control: the
  // corners first, then anywhere along the edges, then anywhere; hidden when
  // the screen has no such room.
  var SIDE = 44, GAP = 4;
  // Texts and controls it must never cover; with `pictures`, the panels and
  // pictures too, which it covers only when there is no other room.
  function obstacles(pictures) {
    var list = [];
    var box = canvas.getBoundingClientRect();
    if (carded) {
      [card.querySelector('.phone'), card.querySelector('h1'), cardText].forEach(function (e) {
        var r = e.getBoundingClientRect();
        list.push([r.left, r.top, r.right, r.bottom]);
      });
      return list;
    }
    if (!Module['calledRun'] || !Module['_tightspot_probe_ui']) return null;
    var text = Module.ccall('tightspot_probe_ui', 'string', [], []);
    text.split('\n').forEach(function (row) {
      var f = row.split('\t');
      if (f.length < 5 || (f[0] === 'picture' && !pictures)) return;
      var l = box.left + parseFloat(f[1]), t = box.top + parseFloat(f[2]);
      list.push([l, t, l + parseFloat(f[3]), t + parseFloat(f[4])]);
    });
    return list;
  }
  function clear(x, y, list) {
    for (var i = 0; i < list.length; ++i) {
      var o = list[i];
      if (x - GAP < o[2] && x + SIDE + GAP > o[0] && y - GAP < o[3] && y + SIDE + GAP > o[1]) return false;
    }
    return true;
  }
  function placeButton() {
    if (!request || fullscreenNow()) { button.style.display = 'none'; return; }
    var w = window.innerWidth, h = window.innerHeight, m = 8;
    var spots = [[w - SIDE - m, m], [m, m], [w - SIDE - m, h - SIDE - m], [m, h - SIDE - m]];
    for (var x = m; x <= w - SIDE - m; x += 12) { spots.push([x, m]); spots.push([x, h - SIDE - m]); }
    for (var y = m; y <= h - SIDE - m; y += 12) { spots.push([m, y]); spots.push([w - SIDE - m, y]); }
    for (y = m; y <= h - SIDE - m; y += 16) for (x = m; x <= w - SIDE - m; x += 16) spots.push([x, y]);
    for (var pass = 0; pass < 2; ++pass) {
      var list = obstacles(pass === 0);
      if (!list) break;
      for (var i = 0; i < spots.length; ++i) {
        if (clear(spots[i][0], spots[i][1], list)) {
          button.style.left = spots[i][0] + 'px';
          button.style.top = spots[i][1] + 'px';
          button.style.display = 'block';
          return;
        }
      }
    }
    button.style.display = 'none';
  }
  // Panels open and close as the player plays: the place is looked at again
  // twice a second.
  setInterval(placeButton, 500);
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
