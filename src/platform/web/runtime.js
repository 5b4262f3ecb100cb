// The browser half of the web backend, linked in front of the game's module
// (--pre-js). C++ calls these through small EM_JS wrappers; everything that
// needs more than one statement lives here, where the file keeps its lines.
//
//   Surface ...... the canvas, its size at the device's pixel ratio, the letterbox,
//                  the card that asks a phone held sideways to be turned
//   History ...... one entry of the page's own, so the browser's Back is the game's
//   Pictures ..... SVG sprites decoded once, rasterised at the size they are shown
//   Text ......... our font through FontFace, lines with their gradients
//   Sound ........ WebAudio: one gain per sound, a master gain, unlocked by a touch,
//                  held while the page is hidden, turned or under the card
//   Input ........ touch, mouse and keys handed to the game as they arrive
//   Analytics .... the batches' fetch, which outlives the page
//   Storage ...... localStorage, byte for byte
//   Arrivals ..... the files fetched behind the first frame (the sounds)
var TR = {
  canvas: null,
  ctx: null,
  fraction: 1,
  outW: 1,
  outH: 1,
  pending: 0,
  cleared: true,
  failed: null,
  images: [],
  rasters: [],
  fontName: 'fnt_default',
  fontPx: 0,
  audio: null,
  master: null,
  buffers: [],
  gains: [],
  sources: [],
  unlocked: false,
  hidden: false,
  sideways: false,
  covered: false,
  paused: false,
  room: '',
  ended: false,
  held: false,

  // ---- Surface -------------------------------------------------------------

  init: function (queue) {
    TR.restoreQueue(queue);
    TR.canvas = Module['canvas'] || document.getElementById('canvas');
    TR.ctx = TR.canvas.getContext('2d', { alpha: false });
    // A canvas the browser took back (short of memory, a lost GPU) comes
    // back blank: it is drawn whole again at once, as a still room would
    // otherwise stay blank until something in it changed.
    TR.canvas.addEventListener('contextrestored', function () {
      TR.cleared = true;
      if (Module['calledRun']) Module['_tr_web_resize']();
    });
    TR.resize();
    var relayout = function () { TR.relayout(); };
    window.addEventListener('resize', relayout);
    window.addEventListener('orientationchange', relayout);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', relayout);
    document.addEventListener('visibilitychange', function () {
      TR.hidden = document.visibilityState === 'hidden';
      if (TR.hidden) TR.leave();
      TR.settle();
    });
    TR.held = !!(history.state && history.state.trickrooms);
    window.addEventListener('popstate', TR.back);
    // A page going away or hidden may never run another frame (a phone
    // kills hidden tabs without a word): what analytics still hold leaves
    // now, by beacon.
    window.addEventListener('pagehide', TR.leave);
    TR.listen();
    TR.fetchBundles(Module['bundles'] || []);
  },

  // The backing store follows the canvas' CSS size times the device's pixel
  // ratio, so the art is drawn at the screen's own resolution.
  resize: function () {
    var r = TR.canvas.getBoundingClientRect();
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(r.width * dpr * TR.fraction));
    var h = Math.max(1, Math.round(r.height * dpr * TR.fraction));
    if (TR.canvas.width !== w || TR.canvas.height !== h) {
      TR.canvas.width = w;
      TR.canvas.height = h;
      TR.cleared = true;
    }
    TR.outW = w;
    TR.outH = h;
    TR.rectW = r.width;
    TR.rectH = r.height;
  },

  // The page changed size (a phone turned, a window resized): the game is
  // laid out and drawn again at once, so no frame is lost to a blank canvas
  // and the next touch lands on the new layout.
  relayout: function () {
    TR.resize();
    TR.sideways = TR.phone() && window.innerWidth > window.innerHeight;
    var card = document.getElementById('turn');
    if (card) card.hidden = !TR.sideways;
    if (Module['calledRun']) Module['_tr_web_resize']();
    TR.settle();
  },

  // A touch screen without a hovering pointer: a phone or a tablet, where a
  // sideways page is a device held the wrong way, not a wide window.
  phone: function () {
    return !!window.matchMedia && window.matchMedia('(hover: none) and (pointer: coarse)').matches;
  },

  // Touches can arrive before the browser's resize event: the layout they
  // are read against is brought up to date first.
  current: function () {
    var r = TR.canvas.getBoundingClientRect();
    if (r.width !== TR.rectW || r.height !== TR.rectH) TR.relayout();
  },

  // The game stands still while the page is hidden or the phone is held
  // sideways; its sound is held then, and under the interstitial card too.
  settle: function () {
    var paused = TR.hidden || TR.sideways;
    if (paused !== TR.paused && Module['calledRun']) {
      TR.paused = paused;
      Module['_tr_web_visibility'](paused ? 0 : 1);
    }
    if (!TR.audio) return;
    if (paused || TR.covered) TR.audio.suspend();
    else if (TR.unlocked) TR.audio.resume();
  },

  setFraction: function (f) {
    TR.fraction = f;
    TR.resize();
  },

  // CSS pixels (relative to the page) to backing-store pixels.
  toPixels: function (clientX, clientY) {
    var r = TR.canvas.getBoundingClientRect();
    return [(clientX - r.left) * TR.outW / Math.max(1, r.width), (clientY - r.top) * TR.outH / Math.max(1, r.height)];
  },

  // Backing-store pixels to CSS pixels of the page: for tests and tools.
  toClient: function (px, py) {
    var r = TR.canvas.getBoundingClientRect();
    return [r.left + px * r.width / TR.outW, r.top + py * r.height / TR.outH];
  },

  begin: function (r, g, b, vx, vy, vw, vh) {
    var c = TR.ctx;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    // The bars around the view carry the room's own colour, so a screen of
    // another shape shows one room rather than a framed picture.
    c.fillStyle = TR.colour(r, g, b);
    c.fillRect(0, 0, TR.outW, TR.outH);
    c.save();
    c.beginPath();
    c.rect(vx, vy, vw, vh);
    c.clip();
    c.imageSmoothingEnabled = true;
    c.imageSmoothingQuality = 'high';
  },

  // One changed rectangle of the view, laid with the room's colour; what is
  // drawn until end() stays inside it.
  clipBegin: function (x, y, w, h, r, g, b) {
    var c = TR.ctx;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    c.save();
    c.beginPath();
    c.rect(x, y, w, h);
    c.clip();
    c.fillStyle = TR.colour(r, g, b);
    c.fillRect(x, y, w, h);
    c.imageSmoothingEnabled = true;
    c.imageSmoothingQuality = 'high';
  },

  end: function () {
    TR.ctx.restore();
  },

  rect: function (x, y, w, h, r, g, b, a) {
    var c = TR.ctx;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = a;
    c.fillStyle = TR.colour(r, g, b);
    c.fillRect(x, y, w, h);
  },

  // ---- History -------------------------------------------------------------

  // While a room plays the page holds one history entry of its own: the
  // browser's Back (a phone's back gesture) then comes here as the game's
  // Back key, restarting the room, instead of leaving the run. On the menu
  // the entry is not renewed, so Back there ends the game as it does on a
  // phone, and one more Back leaves the page. The entry is pushed as a room
  // is entered after a tap, which browsers require for it to count.
  roomEntered: function (name) {
    TR.room = name;
    if (name !== 'rm_init' && name !== 'rm_menu' && !TR.held && !TR.ended) {
      history.pushState({ trickrooms: 1 }, '');
      TR.held = true;
    }
  },

  back: function (e) {
    // Forward again, onto our own entry.
    if (e.state && e.state.trickrooms) {
      TR.held = true;
      return;
    }
    if (!TR.held) return;
    TR.held = false;
    if (!Module['calledRun'] || TR.ended) return;
    Module['_tr_web_key'](8, 1);
    Module['_tr_web_key'](8, 0);
    if (TR.room !== 'rm_menu') {
      history.pushState({ trickrooms: 1 }, '');
      TR.held = true;
    }
  },

  gameEnded: function () {
    TR.ended = true;
  },

  // ---- Pictures ------------------------------------------------------------

  // Every frame of every sprite is decoded in the background, a few
  // milliseconds' worth of them an animation frame (starting them all at
  // once held the first picture back by over half a second); the pictures
  // a room needs now go first. The game waits only for those of its first
  // room: the others are in long before the splash is over.
  loadSprite: function (id, frame, path) {
    (TR.spriteQueue = TR.spriteQueue || []).push([id, frame, path]);
  },

  pumpSprites: function (ms) {
    var q = TR.spriteQueue || [], end = performance.now() + ms;
    while (q.length && performance.now() < end) TR.startSprite.apply(null, q.shift());
  },

  urgent: function (id) {
    var q = TR.spriteQueue || [];
    for (var i = 0; i < q.length;) {
      if (q[i][0] === id) TR.startSprite.apply(null, q.splice(i, 1)[0]);
      else i++;
    }
  },

  startSprite: function (id, frame, path) {
    var data;
    try {
      data = FS.readFile(path);
    } catch (e) {
      TR.fail(path + ': cannot open the sprite');
      return;
    }
    var img = new Image();
    var url = URL.createObjectURL(new Blob([data], { type: 'image/svg+xml' }));
    img.onload = function () {
      URL.revokeObjectURL(url);
      img.ready = true;
    };
    img.onerror = function () {
      URL.revokeObjectURL(url);
      TR.fail(path + ': not a drawable SVG');
    };
    img.src = url;
    (TR.images[id] = TR.images[id] || [])[frame] = img;
  },

  // A sprite frame rasterised once at the size it is shown, as the desktop
  // does: the browser draws the SVG's vectors into it at that resolution,
  // and later frames only copy pixels.
  loaded: function (id) {
    var q = TR.spriteQueue || [];
    for (var i = 0; i < q.length; i++) if (q[i][0] === id) return false;
    var frames = TR.images[id] || [];
    for (var f = 0; f < frames.length; f++) if (!frames[f].ready) return false;
    return true;
  },

  // null while the picture is still being decoded.
  raster: function (id, frame, w, h) {
    var img = TR.images[id] && TR.images[id][frame];
    if (!img || !img.ready) return null;
    var r = TR.rasters[id];
    if (!r || r.w !== w || r.h !== h) r = TR.rasters[id] = { w: w, h: h, frames: [] };
    var c = r.frames[frame];
    if (!c) {
      c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      var x = c.getContext('2d');
      x.imageSmoothingQuality = 'high';
      x.drawImage(img, 0, 0, w, h);
      r.frames[frame] = c;
    }
    return c;
  },

  // A raster darkened to `shade` (a button held down, a silhouette), made
  // once: a filter on the page's canvas would cost a pass over the whole
  // canvas in every frame it is drawn. Black laid over the picture's own
  // pixels scales their colour and keeps their alpha, as brightness() does.
  shaded: function (pic, frame, rasters, shade) {
    var byShade = (rasters.shaded = rasters.shaded || [])[frame] = rasters.shaded[frame] || {};
    var c = byShade[shade];
    if (!c) {
      c = document.createElement('canvas');
      c.width = pic.width;
      c.height = pic.height;
      var x = c.getContext('2d');
      x.drawImage(pic, 0, 0);
      x.globalCompositeOperation = 'source-atop';
      x.globalAlpha = 1 - shade;
      x.fillStyle = '#000';
      x.fillRect(0, 0, c.width, c.height);
      byShade[shade] = c;
    }
    return c;
  },

  picture: function (id, frame, rw, rh, shade) {
    var pic = TR.raster(id, frame, rw, rh);
    if (!pic || shade === 1) return pic;
    return TR.shaded(pic, frame, TR.rasters[id], shade);
  },

  // Whether the picture was there to draw (not still being decoded).
  sprite: function (id, frame, rw, rh, sx, sy, w, h, ox, oy, angle, flipX, flipY, alpha, shade) {
    var c = TR.ctx, pic = TR.picture(id, frame, rw, rh, shade);
    if (!pic) return false;
    c.globalAlpha = alpha;
    c.setTransform(1, 0, 0, 1, sx, sy);
    if (angle !== 0) c.rotate(-angle * Math.PI / 180);
    if (flipX || flipY) c.scale(flipX ? -1 : 1, flipY ? -1 : 1);
    // Mirrored about the origin, which stays where the sprite stands.
    c.drawImage(pic, -ox, -oy, w, h);
    return true;
  },

  // A picture at its raster's own size, its top-left corner on pixel (x, y):
  // the browser copies it without resampling.
  copy: function (id, frame, rw, rh, x, y, flipX, flipY, alpha, shade) {
    var c = TR.ctx, pic = TR.picture(id, frame, rw, rh, shade);
    if (!pic) return false;
    c.globalAlpha = alpha;
    c.setTransform(flipX ? -1 : 1, 0, 0, flipY ? -1 : 1, flipX ? x + rw : x, flipY ? y + rh : y);
    c.drawImage(pic, 0, 0);
    return true;
  },

  // ---- Text ----------------------------------------------------------------

  loadFont: function (path) {
    var data;
    try {
      data = FS.readFile(path);
    } catch (e) {
      TR.fail(path + ': the game\'s font is missing');
      return;
    }
    var face = new FontFace(TR.fontName, data.slice().buffer);
    TR.pending++;
    face.load().then(function (f) {
      document.fonts.add(f);
      TR.pending--;
    }, function () {
      TR.fail(path + ': not a usable font');
    });
  },

  setFontPx: function (px) {
    TR.fontPx = px;
  },

  measure: function (text) {
    TR.ctx.font = TR.fontPx + 'px ' + TR.fontName;
    return TR.ctx.measureText(text).width;
  },

  // Each colour's CSS string made once: a frame names the same few colours
  // again and again, and a string a call is garbage to collect.
  colours: new Map(),

  colour: function (r, g, b) {
    var k = (r << 16) | (g << 8) | b, s = TR.colours.get(k);
    if (s === undefined) {
      // A fade through many shades must not keep them all.
      if (TR.colours.size >= 1024) TR.colours.clear();
      TR.colours.set(k, s = 'rgb(' + r + ',' + g + ',' + b + ')');
    }
    return s;
  },

  // One line of a text block, its baseline `ascent` below its top. The
  // corner colours span the whole block (bw by bh pixels before scaling),
  // so a gradient runs across every line. Rows or columns of one colour are
  // exact; four different corners follow the diagonal.
  textLine: function (text, x, y, lineTop, ascent, xs, ys, angle, alpha, bw, bh, c) {
    var g = TR.ctx;
    g.setTransform(1, 0, 0, 1, x, y);
    if (angle !== 0) g.rotate(-angle * Math.PI / 180);
    g.scale(xs, ys);
    g.globalAlpha = alpha;
    g.font = TR.fontPx + 'px ' + TR.fontName;
    g.textBaseline = 'alphabetic';
    var tl = TR.colour(c[0], c[1], c[2]), tr = TR.colour(c[3], c[4], c[5]);
    var br = TR.colour(c[6], c[7], c[8]), bl = TR.colour(c[9], c[10], c[11]);
    var fill;
    if (tl === tr && bl === br && tl === bl) {
      fill = tl;
    } else if (tl === tr && bl === br) {
      fill = g.createLinearGradient(0, 0, 0, bh);
      fill.addColorStop(0, tl);
      fill.addColorStop(1, bl);
    } else if (tl === bl && tr === br) {
      fill = g.createLinearGradient(0, 0, bw, 0);
      fill.addColorStop(0, tl);
      fill.addColorStop(1, tr);
    } else {
      fill = g.createLinearGradient(0, 0, bw, bh);
      fill.addColorStop(0, tl);
      fill.addColorStop(0.5, TR.colour((c[3] + c[9]) >> 1, (c[4] + c[10]) >> 1, (c[5] + c[11]) >> 1));
      fill.addColorStop(1, br);
    }
    g.fillStyle = fill;
    g.fillText(text, 0, lineTop + ascent);
  },

  // ---- Sound ---------------------------------------------------------------

  audioInit: function (count) {
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    TR.audio = new AC();
    TR.master = TR.audio.createGain();
    TR.master.connect(TR.audio.destination);
    for (var i = 0; i < count; i++) {
      var g = TR.audio.createGain();
      g.connect(TR.master);
      TR.gains.push(g);
      TR.sources.push([]);
      TR.buffers.push(null);
    }
  },

  // Decoded in the background, one at a time so that no frame waits on a
  // burst of them; a sound asked for before its decode is done starts then
  // if it loops (music), and is skipped if it is a short effect whose
  // moment has passed.
  audioLoad: function (id, path) {
    if (!TR.audio) return;
    (TR.decodeQueue = TR.decodeQueue || []).push([id, path]);
    if (TR.decodeQueue.length === 1) TR.decodeNext();
  },

  decodeNext: function () {
    var next = TR.decodeQueue[0];
    if (!next) return;
    var id = next[0], path = next[1], data;
    // Still on its way: decoded once it is in.
    TR.decodeWaits = TR.bundlesLeft > 0 && !FS.analyzePath(path).exists;
    if (TR.decodeWaits) return;
    var done = function () {
      TR.decodeQueue.shift();
      TR.decodeNext();
    };
    try {
      data = FS.readFile(path);
    } catch (e) {
      TR.fail(path + ': missing sound');
      return;
    }
    var p = TR.audio.decodeAudioData(data.slice().buffer, function (buf) {
      TR.buffers[id] = buf;
      var later = TR.waiting && TR.waiting[id];
      if (later) {
        delete TR.waiting[id];
        TR.play(id, true, later.pitch);
      }
      done();
    }, function () {
      TR.fail(path + ': not a playable sound');
      done();
    });
    if (p && p.catch) p.catch(function () {});
  },

  // Browsers keep sound off until the page is touched, and not every
  // browser counts the same event as the touch: each touch, lift, click and
  // key tries again (resuming the context and playing a silent sample, which
  // some phones ask for besides) until the sound runs.
  unlock: function () {
    if (TR.unlocked || !TR.audio || TR.hidden || TR.sideways || TR.covered) return;
    var a = TR.audio;
    var s = a.createBufferSource();
    s.buffer = a.createBuffer(1, 1, 22050);
    s.connect(a.destination);
    s.start(0);
    var settled = function () {
      if (a.state === 'running') TR.unlocked = true;
    };
    var p = a.resume();
    if (p && p.then) p.then(settled, function () {});
    else settled();
  },

  // The interstitial card covers the game: its sounds hold where they are.
  cover: function (covered) {
    TR.covered = !!covered;
    TR.settle();
  },

  play: function (id, loop, pitch) {
    if (!TR.audio) return;
    var buf = TR.buffers[id];
    if (!buf) {
      if (loop) (TR.waiting = TR.waiting || {})[id] = { pitch: pitch };
      return;
    }
    var s = TR.audio.createBufferSource();
    s.buffer = buf;
    s.loop = !!loop;
    s.playbackRate.value = pitch;
    s.connect(TR.gains[id]);
    var list = TR.sources[id];
    list.push(s);
    s.onended = function () {
      var i = list.indexOf(s);
      if (i >= 0) list.splice(i, 1);
    };
    s.start(0);
  },

  stop: function (id) {
    if (!TR.audio) return;
    if (TR.waiting) delete TR.waiting[id];
    var list = TR.sources[id];
    while (list.length) {
      var s = list.pop();
      s.onended = null;
      try {
        s.stop(0);
      } catch (e) {}
    }
  },

  stopAll: function () {
    for (var i = 0; i < TR.sources.length; i++) TR.stop(i);
  },

  setGain: function (id, gain, seconds) {
    if (!TR.audio) return;
    var p = TR.gains[id].gain, now = TR.audio.currentTime;
    p.cancelScheduledValues(now);
    if (seconds > 0) {
      p.setValueAtTime(p.value, now);
      p.linearRampToValueAtTime(gain, now + seconds);
    } else {
      p.setValueAtTime(gain, now);
    }
  },

  setMaster: function (gain) {
    if (TR.master) TR.master.gain.setValueAtTime(gain, TR.audio.currentTime);
  },

  // ---- Input ---------------------------------------------------------------

  // One finger plays: the first touch down is followed until it lifts, the
  // others are ignored. Handled touches are not passed on as mouse events,
  // so a touch never counts twice.
  listen: function () {
    var c = TR.canvas, finger = null, mouse = false, touched = -1e9;
    var send = function (type, x, y) {
      TR.current();
      var p = TR.toPixels(x, y);
      Module['_tr_web_pointer'](type, p[0], p[1]);
    };
    var find = function (list) {
      for (var i = 0; i < list.length; i++) if (list[i].identifier === finger) return list[i];
      return null;
    };
    c.addEventListener('touchstart', function (e) {
      touched = performance.now();
      e.preventDefault();
      TR.unlock();
      if (finger !== null || mouse) return;
      var t = e.changedTouches[0];
      finger = t.identifier;
      send(0, t.clientX, t.clientY);
    }, { passive: false });
    c.addEventListener('touchmove', function (e) {
      e.preventDefault();
      var t = find(e.changedTouches);
      if (t) send(1, t.clientX, t.clientY);
    }, { passive: false });
    var lift = function (e) {
      touched = performance.now();
      e.preventDefault();
      TR.unlock();
      var t = find(e.changedTouches);
      if (!t) return;
      finger = null;
      send(2, t.clientX, t.clientY);
    };
    c.addEventListener('touchend', lift, { passive: false });
    c.addEventListener('touchcancel', lift, { passive: false });
    // A touch the browser would not let us cancel (one during a resize) is
    // followed by the mouse events it stands for: they are not a second tap.
    c.addEventListener('mousedown', function (e) {
      if (e.button !== 0 || finger !== null || mouse || performance.now() - touched < 800) return;
      e.preventDefault();
      TR.unlock();
      mouse = true;
      send(0, e.clientX, e.clientY);
    });
    window.addEventListener('mousemove', function (e) {
      if (mouse) send(1, e.clientX, e.clientY);
    });
    window.addEventListener('mouseup', function (e) {
      if (e.button !== 0 || !mouse) return;
      mouse = false;
      send(2, e.clientX, e.clientY);
    });
    var code = function (e) {
      if (e.key === 'Backspace' || e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') return 8;
      if (e.key === ' ' || e.code === 'Space') return 32;
      return 0;
    };
    window.addEventListener('keydown', function (e) {
      var k = code(e);
      if (!k) return;
      e.preventDefault();
      TR.unlock();
      if (!e.repeat) Module['_tr_web_key'](k, 1);
    });
    window.addEventListener('click', function () { TR.unlock(); }, true);
    window.addEventListener('keyup', function (e) {
      var k = code(e);
      if (!k) return;
      e.preventDefault();
      Module['_tr_web_key'](k, 0);
    });
  },

  // ---- Analytics -----------------------------------------------------------

  leaving: false,

  leave: function () {
    if (!Module['calledRun']) return;
    TR.leaving = true;
    try {
      Module['_tr_web_pagehide']();
    } finally {
      TR.leaving = false;
    }
  },

  // One batch at a time: 0 idle, 1 in flight, 2 delivered, 3 failed; an
  // outcome is reported once.
  postState: 0,

  // While the page is being left the batch goes by beacon: the browser takes
  // it over and delivers it after the page is gone; refused (too big, or
  // too many beacons queued), its events stay in the queue.
  post: function (url, body) {
    if (TR.leaving && navigator.sendBeacon) {
      var sent = false;
      try {
        sent = navigator.sendBeacon(url, new Blob([body], { type: 'application/json' }));
      } catch (e) {}
      TR.postState = sent ? 2 : 3;
      return;
    }
    TR.postState = 1;
    fetch(url, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: body, keepalive: true })
      .then(function (r) { TR.postState = r.ok ? 2 : 3; }, function () { TR.postState = 3; });
  },

  pollPost: function () {
    var s = TR.postState;
    if (s === 2 || s === 3) TR.postState = 0;
    return s;
  },

  // ---- Storage -------------------------------------------------------------

  // Stored as one character per byte, so any document comes back exactly.
  storeRead: function (key) {
    var text = null;
    try {
      text = window.localStorage.getItem(key);
    } catch (e) {}
    if (text === null) return null;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  },

  storeWrite: function (key, ptr, len) {
    var s = '';
    for (var i = 0; i < len; i += 4096)
      s += String.fromCharCode.apply(null, HEAPU8.subarray(ptr + i, ptr + Math.min(len, i + 4096)));
    try {
      window.localStorage.setItem(key, s);
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // ---- Arrivals ------------------------------------------------------------

  bundlesLeft: 0,

  // Each bundle is read as it streams in: a line of JSON naming its files
  // and their sizes, then the files in turn, each written to the file system
  // the moment its last byte is in. A broken connection is tried again,
  // later and later, while the game plays on without the missing files.
  fetchBundles: function (names) {
    TR.bundlesLeft = names.length;
    if (!names.length) return TR.allLoaded();
    names.forEach(function (name) {
      TR.fetchBundle(name, 1000, function () {
        if (--TR.bundlesLeft === 0) TR.allLoaded();
        TR.decodeArrived();
      });
    });
  },

  fetchBundle: function (name, wait, done) {
    var buf = null, have = 0, head = null, next = 0, offsets = [];
    var chunks = [], pending = 0;
    var take = function (bytes) {
      if (!head) {
        chunks.push(bytes);
        pending += bytes.length;
        var all = new Uint8Array(pending), at = 0;
        chunks.forEach(function (c) { all.set(c, at); at += c.length; });
        var nl = all.indexOf(10);
        if (nl < 0) {
          chunks = [all];
          return;
        }
        head = JSON.parse(new TextDecoder().decode(all.subarray(0, nl)));
        var total = 0;
        head.files.forEach(function (f) {
          offsets.push(total);
          total += f[1];
        });
        buf = new Uint8Array(total);
        bytes = all.subarray(nl + 1);
      }
      buf.set(bytes.subarray(0, buf.length - have), have);
      have += bytes.length;
      while (next < head.files.length && offsets[next] + head.files[next][1] <= have) {
        var f = head.files[next], path = '/assets/' + f[0];
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, buf.subarray(offsets[next], offsets[next] + f[1]));
        next++;
        TR.decodeArrived();
      }
    };
    var retry = function () {
      console.warn('trickrooms: ' + name + ' did not arrive; trying again in ' + wait / 1000 + ' s');
      setTimeout(function () { TR.fetchBundle(name, Math.min(wait * 2, 30000), done); }, wait);
    };
    fetch(name).then(function (r) {
      if (!r.ok) throw new Error(r.status);
      var reader = r.body.getReader();
      var pump = function () {
        return reader.read().then(function (step) {
          if (step.done) {
            if (!head || next < head.files.length) throw new Error('cut short');
            return done();
          }
          take(step.value);
          return pump();
        });
      };
      return pump();
    }).catch(retry);
  },

  // The sound the decoder waits for may be in now.
  decodeArrived: function () {
    if (TR.decodeWaits) TR.decodeNext();
  },

  // Every file of the game is in: now the worker may keep its own copy,
  // which it takes from the browser's cache rather than the network.
  allLoaded: function () {
    TR.loadedAll = true;
    if (Module['onAllLoaded']) Module['onAllLoaded']();
  },

  // The analytics queue's file, kept in localStorage as the desktop keeps
  // it in the save folder. Copied in before the game reads it, and back
  // whenever the game says it may have changed.
  queueKey: 'trickrooms/analytics-queue.json',
  queueKept: null,

  restoreQueue: function (path) {
    var text = null;
    try {
      text = window.localStorage.getItem(TR.queueKey);
    } catch (e) {}
    TR.queueKept = text;
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    if (text === null) return;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
    FS.writeFile(path, bytes);
  },

  keepQueue: function (path) {
    var text = null;
    if (FS.analyzePath(path).exists) {
      var b = FS.readFile(path), s = '';
      for (var i = 0; i < b.length; i += 4096) s += String.fromCharCode.apply(null, b.subarray(i, i + 4096));
      text = s;
    }
    if (text === TR.queueKept) return;
    try {
      if (text === null) window.localStorage.removeItem(TR.queueKey);
      else window.localStorage.setItem(TR.queueKey, text);
      TR.queueKept = text;
    } catch (e) {}
  },

  // ---- Problems ------------------------------------------------------------

  fail: function (message) {
    if (TR.failed) return;
    TR.failed = message;
    console.error('trickrooms: ' + message);
    var box = document.getElementById('problem');
    if (box) {
      box.textContent = message;
      box.hidden = false;
    }
  }
};

// What tests and the console can ask the running game; nothing until the
// game's module has started.
TR.api = {
  room: function () {
    return TR.canvas ? Module.ccall('tr_web_room', 'string', [], []) : '';
  },
  // Where the Nth entity of a kind stands, in the page's CSS pixels; null
  // when there is none.
  where: function (kind, n) {
    var s = Module.ccall('tr_web_where', 'string', ['string', 'number'], [kind, n || 1]);
    if (!s) return null;
    var p = s.split(' ');
    var c = TR.toClient(+p[0], +p[1]);
    return { x: c[0], y: c[1] };
  },
  // Where a point of the 800 by 1280 view lies on the page, in CSS pixels.
  at: function (vx, vy) {
    var p = Module.ccall('tr_web_at', 'string', ['number', 'number'], [vx, vy]).split(' ');
    var c = TR.toClient(+p[0], +p[1]);
    return { x: c[0], y: c[1] };
  },
  frames: function () {
    return Module.ccall('tr_web_frames', 'number', [], []);
  },
  card: function () {
    return Module.ccall('tr_web_card', 'number', [], []) === 1;
  },
  events: function () {
    return Module.ccall('tr_web_events', 'string', [], []);
  },
  texts: function () {
    return Module.ccall('tr_web_texts', 'string', [], []);
  },
  unlocked: function () {
    return !!TR.audio && TR.audio.state === 'running';
  }
};
if (typeof window !== 'undefined') window.trickrooms = TR.api;
