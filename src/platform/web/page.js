// The page around the game: its counters, the window's size, the hidden page, the
// tool bar, the settings form, full screen and the screen-saver mode.
(function () {
  var byId = function (id) {
    return document.getElementById(id);
  };
  var stats = {presents: 0, pixels: 0, firstFrame: 0, scenes: [], result: null};
  Module.quorlaStats = stats;
  // The game's clock, which stands still while the page is hidden.
  Module.quorlaClock = function () {
    return _quorla_now();
  };
  Module.canvas = byId('game');

  Module.quorlaPresent = function () {
    if (!stats.presents++) stats.firstFrame = performance.now();
  };
  Module.quorlaShown = function (pixels) {
    stats.pixels += pixels;
  };
  // The window's shape when the game last started: another one asks for a new course.
  var shape = function () {
    return JSON.stringify(QuorlaPage.device());
  };
  var started = '';
  Module.quorlaStarted = function (w, h, n) {
    started = shape();
    stats.scenes.push({w: w, h: h, n: n});
  };
  Module.quorlaReport = function (line) {
    stats.result = line;
    console.log(line);
  };
  Module.onAbort = function (what) {
    var m = byId('message');
    m.textContent = 'Quorla stopped: ' + what;
    m.hidden = false;
  };

  // A window being dragged to a new size sends a stream of these: the new course
  // waits until the size has held for a moment.
  var settle = 0;
  window.addEventListener('resize', function () {
    clearTimeout(settle);
    settle = setTimeout(function () {
      if (started && shape() !== started) QuorlaPage.ask();
    }, 150);
  });

  document.addEventListener('visibilitychange', function () {
    var now = performance.now();
    if (document.hidden) QuorlaPage.hiddenSince = now;
    else QuorlaPage.hiddenTotal += now - QuorlaPage.hiddenSince;
  });

  var params = new URLSearchParams(location.search);
  if (params.get('virtual') === '1') return;  // a test run: no controls

  // Full screen and the screen-saver mode.
  var root = document.documentElement;
  // Refusals are quiet: a browser may allow full screen only after a click, or not
  // at all, and older ones return no promise.
  var quietly = function (call) {
    try {
      var p = call();
      if (p && p.catch) p.catch(function () {});
    } catch (e) {
      // Refused.
    }
  };
  var fullscreen = function () {
    if (!document.fullscreenElement && root.requestFullscreen)
      quietly(function () {
        return root.requestFullscreen();
      });
  };
  var saver = {on: false, moves: 0};
  var endSaver = function () {
    if (!saver.on) return;
    saver.on = false;
    document.body.classList.remove('saver');
    if (document.fullscreenElement && document.exitFullscreen)
      quietly(function () {
        return document.exitFullscreen();
      });
  };
  var startSaver = function () {
    saver.on = true;
    saver.moves = 0;
    closeForm();
    document.body.classList.add('saver');
    // Without a click to allow it the browser refuses full screen; the saver then
    // fills the window.
    fullscreen();
  };
  Module.quorlaSaver = function () {
    return saver.on;
  };
  ['keydown', 'mousedown', 'touchstart', 'wheel'].forEach(function (type) {
    window.addEventListener(type, function (e) {
      if (!saver.on) return;
      e.preventDefault();
      endSaver();
    }, {capture: true, passive: false});
  });
  // The fourth move ends it, the first three do not: a window that has just
  // appeared sees a move or two with the mouse untouched.
  window.addEventListener('mousemove', function () {
    if (saver.on && ++saver.moves > 3) endSaver();
  }, true);
  document.addEventListener('fullscreenchange', function () {
    if (!document.fullscreenElement) endSaver();
  });
  byId('fullscreen').hidden = !root.requestFullscreen;  // a phone's browser may have none
  byId('fullscreen').addEventListener('click', function () {
    fullscreen();
  });
  byId('saver').addEventListener('click', function (e) {
    e.stopPropagation();
    startSaver();
  });

  // The settings form: the dialog's rows, kept in localStorage for the next load.
  var form = byId('form');
  var rows = [];
  var toggle = byId('settings');
  var closeForm = function () {
    form.hidden = true;
    toggle.setAttribute('aria-expanded', 'false');
  };
  Module.quorlaValues = function () {
    return JSON.parse(UTF8ToString(Module._quorla_values()));
  };
  var openForm = function () {
    var values = Module.quorlaValues();
    rows.forEach(function (row) {
      row.input.value = String(values[row.spec.key]);
    });
    form.hidden = false;
    toggle.setAttribute('aria-expanded', 'true');
    rows[0].input.focus();
  };
  var buildForm = function () {
    JSON.parse(UTF8ToString(Module._quorla_form())).forEach(function (spec, i) {
      var tr = document.createElement('tr');
      var label = document.createElement('td');
      var l = document.createElement('label');
      var amp = spec.caption.indexOf('&');
      var key = spec.caption.charAt(amp + 1);
      l.append(spec.caption.slice(0, amp));
      var u = document.createElement('u');
      u.textContent = key;
      l.append(u, spec.caption.slice(amp + 2));
      l.htmlFor = 'set-' + spec.param;
      label.append(l);
      var field = document.createElement('td');
      var input;
      if (spec.names.length) {
        input = document.createElement('select');
        spec.names.forEach(function (name, k) {
          var o = document.createElement('option');
          o.value = String(spec.low + k);
          o.textContent = name;
          input.append(o);
        });
      } else {
        input = document.createElement('input');
        input.type = 'number';
        input.min = spec.low;
        input.max = spec.high;
        input.step = 1;
        input.required = true;
      }
      input.id = 'set-' + spec.param;
      input.accessKey = key.toLowerCase();
      field.append(input);
      var range = document.createElement('td');
      range.textContent = spec.range;
      tr.append(label, field, range);
      byId('rows').append(tr);
      rows.push({spec: spec, input: input});
    });
  };
  toggle.addEventListener('click', function () {
    if (form.hidden) openForm();
    else closeForm();
  });
  byId('cancel').addEventListener('click', closeForm);
  form.addEventListener('keydown', function (e) {
    if (e.key === 'Escape') closeForm();
  });
  form.addEventListener('submit', function (e) {
    e.preventDefault();
    var address = new URLSearchParams(location.search);
    rows.forEach(function (row) {
      try {
        localStorage.setItem(row.spec.store, row.input.value);
      } catch (err) {
        // No storage: the values hold until the page is left.
      }
      // The address's values would win over the stored ones at the next load.
      address.delete(row.spec.param);
    });
    var query = address.toString();
    history.replaceState(null, '', location.pathname + (query ? '?' + query : '') + location.hash);
    closeForm();
    QuorlaPage.ask();
  });

  Module.onRuntimeInitialized = function () {
    buildForm();
    byId('bar').hidden = false;
    if (params.get('saver') === '1') startSaver();
  };
})();
