// Loads the game into the page: its three files (script, program, content)
// downloaded at once under the names this build gave them, with a bar of the
// bytes received; then the service worker that keeps them for offline play.
// A browser that cannot draw the game downloads nothing. `tightspotPage`
// (written by the build above this) names the files and their sizes.
(function () {
  var page = window.tightspotPage;
  var files = page.files;
  var status = document.getElementById('status');
  var bar = document.getElementById('bar');
  var fill = document.getElementById('fill');

  function say(text) {
    status.textContent = text;
    document.getElementById('loading').style.display = text ? 'block' : 'none';
  }

  window.Module = window.Module || {};
  Module['locateFile'] = function (name) { return files[name] ? files[name].url : name; };

  if (!document.createElement('canvas').getContext('webgl2')) {
    page.cannotDraw = true;
    bar.style.display = 'none';
    say('This browser cannot draw the game: it has no WebGL2.');
    return;
  }

  // Bytes as the game uses them: a compressed download counts what it
  // unpacks to, so the bar ends full whatever the server sent.
  var total = 0, received = 0;
  for (var name in files) total += files[name].size;
  function progress(bytes) {
    received += bytes;
    fill.style.width = Math.min(100, Math.round(100 * received / total)) + '%';
  }

  function download(name) {
    return fetch(files[name].url).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (data) { progress(data.byteLength); return data; });
      }
      var reader = response.body.getReader();
      var parts = [], length = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return;
          parts.push(step.value);
          length += step.value.length;
          progress(step.value.length);
          return pump();
        });
      }
      return pump().then(function () {
        var all = new Uint8Array(length), at = 0;
        parts.forEach(function (part) { all.set(part, at); at += part.length; });
        return all.buffer;
      });
    });
  }

  say('Loading Tight Spot...');
  bar.style.display = 'block';
  page.loaded = Promise.all([download('index.js'), download('index.wasm'), download('index.data')]);
  page.loaded.then(function (got) {
    Module['wasmBinary'] = got[1];
    var data = got[2];
    Module['getPreloadedPackage'] = function () { var d = data; data = null; return d; };
    say('Starting Tight Spot...');
    bar.style.display = 'none';
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([got[0]], { type: 'text/javascript' }));
    document.body.appendChild(script);
  }, function (err) {
    console.error('tightspot: the game could not be downloaded: ' + err);
    bar.style.display = 'none';
    say('Tight Spot could not be downloaded. Check the connection and reload the page.');
  });

  // Once the game runs, a service worker keeps its files: the next visit
  // needs no network, and a new build replaces this one on the visit after
  // it is served.
  page.keepForOffline = function () {
    if (!('serviceWorker' in navigator) || page.offlineAsked) return;
    page.offlineAsked = true;
    // Each build registers the worker under an address of its own, so that a
    // page of a new build takes over from an older worker at once.
    navigator.serviceWorker.register('sw.js?build=' + page.version).catch(function (err) {
      console.error('tightspot: the game cannot be kept for offline play: ' + err);
    });
  };
})();
