// The page's side of page_bridge.h. The sleeping calls are ASYNCIFY imports: the
// game's stack is put aside and the browser gets its thread back until they wake.
mergeInto(LibraryManager.library, {
  $QuorlaPage: {
    wake: null,  // ends the current quorla_wait early
    restart: false,
    hiddenSince: 0,
    hiddenTotal: 0,
    canvas: null,
    context: null,
    ask: function () {
      QuorlaPage.restart = true;
      if (QuorlaPage.wake) QuorlaPage.wake();
    },
    // The window in device pixels, and its device pixel ratio.
    device: function () {
      var r = window.devicePixelRatio || 1;
      return {w: Math.max(1, Math.round(innerWidth * r)), h: Math.max(1, Math.round(innerHeight * r)),
        ratio: r};
    },
  },

  quorla_now__deps: ['$QuorlaPage'],
  quorla_now: function () {
    var now = performance.now();
    var hidden = document.hidden ? now - QuorlaPage.hiddenSince : 0;
    return now - QuorlaPage.hiddenTotal - hidden;
  },

  quorla_wait__deps: ['$QuorlaPage'],
  quorla_wait: function (ms) {
    Asyncify.handleSleep(function (wakeUp) {
      var done = false;
      var finish = function () {
        if (done) return;
        done = true;
        clearTimeout(timer);
        QuorlaPage.wake = null;
        wakeUp();
      };
      var timer = setTimeout(finish, ms);
      QuorlaPage.wake = finish;
    });
  },

  // Every sleeping call runs once more as the stack is put back (Asyncify's rewind);
  // only what is inside handleSleep's callback happens once.
  quorla_next_frame: function () {
    Asyncify.handleSleep(function (wakeUp) {
      Module.quorlaPresent();
      requestAnimationFrame(function () {
        wakeUp();
      });
    });
  },

  quorla_hidden: function () {
    return document.hidden ? 1 : 0;
  },

  quorla_wait_visible: function () {
    Asyncify.handleSleep(function (wakeUp) {
      var shown = function () {
        if (document.hidden) return;
        document.removeEventListener('visibilitychange', shown);
        wakeUp();
      };
      document.addEventListener('visibilitychange', shown);
      shown();
    });
  },

  quorla_take_restart__deps: ['$QuorlaPage'],
  quorla_take_restart: function () {
    var r = QuorlaPage.restart;
    QuorlaPage.restart = false;
    return r ? 1 : 0;
  },

  quorla_device_width__deps: ['$QuorlaPage'],
  quorla_device_width: function () {
    return QuorlaPage.device().w;
  },
  quorla_device_height__deps: ['$QuorlaPage'],
  quorla_device_height: function () {
    return QuorlaPage.device().h;
  },
  quorla_pixel_ratio__deps: ['$QuorlaPage'],
  quorla_pixel_ratio: function () {
    return QuorlaPage.device().ratio;
  },

  quorla_set_canvas__deps: ['$QuorlaPage'],
  quorla_set_canvas: function (w, h, n) {
    var c = Module.canvas;
    var ratio = QuorlaPage.device().ratio;
    c.width = w;
    c.height = h;
    // n x n device pixels a game pixel: the canvas's size in CSS pixels.
    c.style.width = (w * n) / ratio + 'px';
    c.style.height = (h * n) / ratio + 'px';
    QuorlaPage.context = c.getContext('2d', {alpha: false});
    QuorlaPage.context.imageSmoothingEnabled = false;
  },

  quorla_show__deps: ['$QuorlaPage'],
  quorla_show: function (rgba, x, y, w, h) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
    QuorlaPage.context.putImageData(new ImageData(pixels, w, h), x, y);
    Module.quorlaShown(w * h);
  },

  quorla_param: function (name, buf, size) {
    var v = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (v === null) return -1;
    stringToUTF8(v, buf, size);
    return lengthBytesUTF8(v);
  },

  quorla_store_read: function (key, buf, size) {
    var v = null;
    try {
      v = localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      // Storage switched off: as if nothing were kept.
    }
    if (v === null) return -1;
    stringToUTF8(v, buf, size);
    return lengthBytesUTF8(v);
  },

  quorla_store_write: function (key, text) {
    try {
      localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    } catch (e) {
      // Storage switched off or full: the value holds for this page only.
    }
  },

  quorla_started: function (w, h, n) {
    Module.quorlaStarted(w, h, n);
  },

  quorla_report: function (line) {
    Module.quorlaReport(UTF8ToString(line));
  },
});
