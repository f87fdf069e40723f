// The page's side of the browser build: the canvas, the page's input turned into the program's
// events (taken by web_screen.cpp), the saved files kept in the page's own storage, the rule of
// one game per browser profile, sound, the screen kept on, the loading and the offline copy.
// Loaded before the program (emscripten's --pre-js).
"use strict";

var Module = typeof Module !== "undefined" ? Module : {};

(function () {
  // The numbers the page shares with the program come from the program's headers, through
  // page_constants.js, which the build puts before this file (platform/web/page_constants.cpp):
  // NativeEvent's kinds and the page's own (a gamepad's button, by its index in the standard
  // layout, down or up, with the gamepad's index; and a gamepad pulled out), an event's fields,
  // the modifier bits and the virtual key of each browser key the program takes.
  var EVENT = DropwheelNative.event, FIELD = DropwheelNative.field, MODIFIER = DropwheelNative.modifier;
  var KEY_DOWN = EVENT.KEY_DOWN, KEY_UP = EVENT.KEY_UP, MOUSE_DOWN = EVENT.MOUSE_DOWN, MOUSE_UP = EVENT.MOUSE_UP;
  var MOUSE_MOVE = EVENT.MOUSE_MOVE, MOUSE_WHEEL = EVENT.MOUSE_WHEEL, FOCUS_GAINED = EVENT.FOCUS_GAINED;
  var FOCUS_LOST = EVENT.FOCUS_LOST, RESIZED = EVENT.RESIZED, EXPOSED = EVENT.EXPOSED;
  var GAMEPAD_BUTTON = EVENT.GAMEPAD_BUTTON, GAMEPAD_GONE = EVENT.GAMEPAD_GONE;

  // The program's files live in MEMFS under this folder ($XDG_DATA_HOME); each is kept in
  // localStorage under STORAGE_PREFIX and its name, in base64.
  var DATA_FOLDER = "/data";
  var STORAGE_PREFIX = "dropwheel:";

  // The virtual key of a key, by its place on the keyboard: letters and digits are their own
  // codes, as the program's virtual keys have it.
  function VirtualKey(code) {
    if (DropwheelNative.key[code] !== undefined) return DropwheelNative.key[code];
    var letter = /^Key([A-Z])$/.exec(code);
    if (letter) return letter[1].charCodeAt(0);
    var digit = /^Digit([0-9])$/.exec(code);
    if (digit) return digit[1].charCodeAt(0);
    return 0;
  }
  // Keys with Ctrl, Alt or the system's key are the browser's own shortcuts (reload, address bar,
  // zoom, back, tabs), except Alt+Enter, the game's fullscreen.
  function IsBrowserShortcut(event) {
    return (event.ctrlKey || event.altKey || event.metaKey) && !(event.code === "Enter" && event.altKey);
  }
  function Modifiers(event) {
    return (event.shiftKey ? MODIFIER.SHIFT : 0) | (event.ctrlKey ? MODIFIER.CONTROL : 0) |
           (event.altKey ? MODIFIER.ALT : 0);
  }

  var page = {
    events: [],
    canvas: null,
    frame: null,        // the frame at its own size, drawn magnified onto the canvas
    isFocused: !document.hidden,
    owner: false,       // this tab holds the game: it alone writes the saved files
    storageFailed: false,  // the player was told that the game cannot be kept
    unreadable: {},        // stored values that could not be read: never deleted or overwritten by us
    running: false,
    ended: false,          // the program has returned: the keys are the page's again
    // The program's clock in milliseconds when a test build's page moves it itself; null for the
    // real clock.
    clock: null,
    idleAt: -1,      // the clock when the program last had nothing left to do
    idlePasses: 0,   // how often it has had nothing left to do
    idle: function (now) {
      page.idleAt = now;
      page.idlePasses += 1;
    },

    push: function (kind, key, repeat, modifiers, x, y, wheel) {
      var event = new Array(FIELD.COUNT).fill(0);
      event[FIELD.KIND] = kind;
      event[FIELD.KEY] = key || 0;
      event[FIELD.REPEAT] = repeat ? 1 : 0;
      event[FIELD.MODIFIERS] = modifiers || 0;
      event[FIELD.X] = x || 0;
      event[FIELD.Y] = y || 0;
      event[FIELD.WHEEL] = wheel || 0;
      page.events.push(event);
      page.wake();
    },
    // The program's one wait: until the time is up or an event comes, whichever is first.
    // DropwheelNative.waitForever waits for an event alone.
    waiting: null,
    waitForEvents: function (timeoutMs, wakeUp) {
      timeoutMs = timeoutMs >>> 0;
      var timer = timeoutMs === DropwheelNative.waitForever ? null : setTimeout(function () { page.wake(); }, timeoutMs);
      page.waiting = function () {
        if (timer !== null) clearTimeout(timer);
        page.waiting = null;
        // Once the page's handler that brought the event has finished: the program never runs
        // inside it. Through the runtime's own callback wrapper (as emscripten's sleep wakes), so
        // that a program that returns from main ends the runtime and calls onExit.
        queueMicrotask(function () { callUserCallback(wakeUp); });
      };
    },
    wake: function () {
      if (page.waiting !== null) page.waiting();
    },
    // A test's clock moved: timers may be due.
    setClock: function (now) {
      page.clock = now;
      page.wake();
    },
    takeEvent: function (heap, at) {
      var event = page.events.shift();
      if (!event) return false;
      for (var i = 0; i < event.length; ++i) heap[at + i] = event[i];
      return true;
    },
    hasCanvas: function () { return page.canvas !== null; },
    focused: function () { return page.isFocused; },
    // Where the game may draw, in the canvas's own pixels (the device's): below the bar and inside
    // the safe area, on a canvas whose backing store is its box to the device pixel.
    measure: function (heap, at) {
      var pixels = page.canvasPixels();
      if (page.canvas.width !== pixels[0]) page.canvas.width = pixels[0];
      if (page.canvas.height !== pixels[1]) page.canvas.height = pixels[1];
      page.shownPlace = null;  // what the canvas showed is gone or out of place
      var ratio = pixels[0] / Math.max(1, page.canvas.getBoundingClientRect().width);
      var insets = getComputedStyle(document.getElementById("insets"));
      var inset = function (name) { return Math.ceil((parseFloat(insets[name]) || 0) * ratio); };
      var devicePixels = function (value) { return Math.ceil(value * ratio - 0.01); };
      // The bar is a strip along the top, or down the right side of a page lying down; the note
      // line, while shown, takes the top.
      var bar = document.getElementById("bar").getBoundingClientRect();
      var note = document.getElementById("note");
      var noteBottom = note.hidden ? 0 : note.getBoundingClientRect().bottom;
      var alongTheSide = bar.height > bar.width;
      var top = Math.max(inset("paddingTop"), devicePixels(alongTheSide ? noteBottom : Math.max(bar.bottom, noteBottom)));
      var right = Math.max(inset("paddingRight"), alongTheSide ? pixels[0] - Math.floor(bar.left * ratio) : 0);
      var left = inset("paddingLeft"), bottom = inset("paddingBottom");
      page.room = { x: left, y: top, width: Math.max(1, pixels[0] - left - right),
                    height: Math.max(1, pixels[1] - top - bottom) };
      var ROOM = DropwheelNative.room;
      heap[at + ROOM.X] = page.room.x;
      heap[at + ROOM.Y] = page.room.y;
      heap[at + ROOM.WIDTH] = page.room.width;
      heap[at + ROOM.HEIGHT] = page.room.height;
    },
    // The canvas's box in device pixels: as the browser lays it out where it says
    // (devicePixelContentBoxSize), else rounded from its size in the page's units.
    devicePixels: null,
    canvasPixels: function () {
      var box = page.canvas.getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      var rounded = [Math.max(1, Math.round(box.width * ratio)), Math.max(1, Math.round(box.height * ratio))];
      // Only the browser's snapping of the same box (a browser that emulates another screen may
      // report its own).
      var exact = page.devicePixels;
      if (exact !== null && exact.box === box.width + "x" + box.height && Math.abs(exact.width - rounded[0]) <= 1 &&
          Math.abs(exact.height - rounded[1]) <= 1) {
        return [exact.width, exact.height];
      }
      return rounded;
    },
    // The changed rows [top, bottom) of the frame onto the canvas, through the frame at its own size.
    // The picture of the frame (an ImageData over the program's own pixels) is made again only when
    // they move.
    image: null,
    show: function (rgba, width, height, top, bottom, scale, offsetX, offsetY) {
      var image = page.image;
      if (image === null || image.width !== width || image.height !== height || image.data.buffer !== rgba.buffer ||
          image.data.byteOffset !== rgba.byteOffset) {
        image = page.image = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4),
                                           width, height);
      }
      var context = page.context || (page.context = page.canvas.getContext("2d", { alpha: false }));
      context.imageSmoothingEnabled = false;
      // Only the changed rows are drawn again, unless the picture moved, grew or was lost (a canvas
      // that changes size forgets its picture).
      var place = [width, height, scale, offsetX, offsetY, page.canvas.width, page.canvas.height].join();
      if (place !== page.shownPlace) {
        page.shownPlace = place;
        top = 0;
        bottom = height;
        context.fillStyle = "#000";
        context.fillRect(0, 0, page.canvas.width, page.canvas.height);
      }
      if (page.frame === null || page.frame.width !== width || page.frame.height !== height) {
        page.frame = document.createElement("canvas");
        page.frame.width = width;
        page.frame.height = height;
        page.frameContext = page.frame.getContext("2d");
      }
      page.frameContext.putImageData(image, 0, 0, 0, top, width, bottom - top);
      context.drawImage(page.frame, 0, top, width, bottom - top, offsetX, offsetY + top * scale, width * scale,
                        (bottom - top) * scale);
      page.shownFrames = (page.shownFrames || 0) + 1;
      page.shownAt = [offsetX, offsetY, scale];  // where the frame's top-left pixel is, and its size
      if (page.firstFrameAt === undefined) {
        page.firstFrameAt = performance.now();
        page.loaded();
      }
    },

    setFocus: function (focused) {
      if (focused === page.isFocused) return;
      page.isFocused = focused;
      page.push(focused ? FOCUS_GAINED : FOCUS_LOST);
      if (focused) PollGamepadsSoon();
    },

    // Where the pointer is, in the canvas's own pixels.
    pointerAt: function (event) {
      var box = page.canvas.getBoundingClientRect();
      return [Math.floor((event.clientX - box.left) * page.canvas.width / Math.max(1, box.width)),
              Math.floor((event.clientY - box.top) * page.canvas.height / Math.max(1, box.height))];
    },

    toggleFullscreen: function () {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function () {});
      }
    },

    // A line for the player at the top of the page, beside any said before; a tap on it puts it
    // away. The game gives it the room while it shows.
    said: {},
    say: function (text) {
      var note = document.getElementById("note");
      if (!note || page.said[text]) return;
      page.said[text] = true;
      note.textContent = note.hidden || note.textContent === "" ? text : note.textContent + " " + text;
      note.hidden = false;
    },

    // The saved files, from the page's storage into the program's folder, before the program starts.
    // A value that cannot be read is left where it is, and told of; the others are restored.
    restoreFiles: function () {
      var folder = DATA_FOLDER + "/dropwheel";
      FS.mkdirTree(folder, 0o700);  // a folder only its owner may change, as the program trusts
      var storage = page.storage();
      if (storage === null) return;
      var unread = [];
      try {
        for (var i = 0; i < storage.length; ++i) {
          var key = storage.key(i);
          if (key === null || key.indexOf(STORAGE_PREFIX) !== 0) continue;
          var name = key.substring(STORAGE_PREFIX.length);
          if (name.indexOf("/") >= 0 || name.charAt(0) === "." || name === "") continue;
          var text;
          try {
            text = atob(storage.getItem(key) || "");
          } catch (damaged) {
            page.unreadable[key] = true;
            unread.push(name);
            continue;
          }
          var bytes = new Uint8Array(text.length);
          for (var j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j);
          FS.writeFile(folder + "/" + name, bytes);
        }
      } catch (error) {
        page.restoreIncomplete = true;  // what was not seen is not deleted either
        page.storageFails(error);
        return;
      }
      if (unread.length > 0) {
        page.say("This browser kept " + unread.join(", ") + " damaged: it is left as it was, and the game starts " +
                 "without it.");
      }
      page.probeStorage(storage);
    },
    // The page's storage, or null (told once) where the browser refuses it (site data blocked).
    storage: function () {
      try {
        return window.localStorage;
      } catch (error) {
        page.storageFails(error);
        return null;
      }
    },
    // Storage that is full from the start is told at the start, not at the first hide.
    probeStorage: function (storage) {
      var probe = STORAGE_PREFIX + ".probe";
      try {
        storage.setItem(probe, "0000000000000000000000000000000000000000000000000000000000000000");
        storage.removeItem(probe);
      } catch (error) {
        page.storageFails(error);
      }
    },
    // The program's files, as they are now, into the page's storage: only by the tab that holds the
    // game. Names starting with a dot are the program's own temporary and lock files. A value that
    // could not be read stays as it is for the whole visit; an emptied file is kept as emptied.
    keepFiles: function () {
      if (!page.owner) return;
      var folder = DATA_FOLDER + "/dropwheel";
      var storage = page.storage();
      if (storage === null) return;
      try {
        var present = {};
        FS.readdir(folder).forEach(function (name) {
          if (name.charAt(0) === ".") return;
          var path = folder + "/" + name;
          if (!FS.isFile(FS.stat(path).mode)) return;
          var bytes = FS.readFile(path);
          var text = "";
          for (var i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
          var value = btoa(text);
          present[STORAGE_PREFIX + name] = true;
          if (page.unreadable[STORAGE_PREFIX + name]) return;  // never written over: the note said so
          if (storage.getItem(STORAGE_PREFIX + name) !== value) storage.setItem(STORAGE_PREFIX + name, value);
        });
        for (var k = storage.length - 1; k >= 0; --k) {
          var key = storage.key(k);
          if (page.restoreIncomplete || key === null || key.indexOf(STORAGE_PREFIX) !== 0) continue;
          if (present[key] || page.unreadable[key]) continue;
          if (key.charAt(STORAGE_PREFIX.length) === ".") continue;
          storage.removeItem(key);
        }
      } catch (error) {
        page.storageFails(error);
      }
    },
    // Told once; later writes are still tried, so that storage that comes back keeps the game.
    storageFails: function (error) {
      if (page.storageFailed) return;
      page.storageFailed = true;
      page.say("This browser cannot keep the game (" + (error && error.name ? error.name : error) +
               "): play on, but a game left here will be lost.");
    },
    // The page is hidden or left: the program keeps its game as at its close, and the files go to
    // the page's storage at once, while the page can still run.
    leaving: function () {
      if (!page.running || !page.owner) return;
      Module._dropwheel_page_leaving();
      page.keepFiles();
    },

    // Sound: the program's own mix (web_audio.cpp), block by block, through Web Audio. Browsers
    // let it play only after the player's first tap or key, so the context is made then, and not
    // on the way to the first frame; a hidden page stops whatever sounds.
    audio: null,
    audioWanted: null,
    openAudio: function (handle, sampleRate, blockSize) {
      if (!window.AudioContext && !window.webkitAudioContext) {
        page.noSound();
        return 0;
      }
      page.audioWanted = { handle: handle, sampleRate: sampleRate, blockSize: blockSize };
      if (page.gestured) page.resumeAudio();
      return 1;
    },
    noSound: function () {
      page.say("This browser plays no sound (it has no Web Audio at the game's rate): the game plays on silently.");
    },
    makeAudio: function () {
      var wanted = page.audioWanted;
      page.audioWanted = null;
      var Context = window.AudioContext || window.webkitAudioContext;
      var context = null;
      try {
        context = new Context({ sampleRate: wanted.sampleRate });
      } catch (error) {
        context = null;
      }
      if (context === null || !context.createScriptProcessor) {
        page.noSound();
        return;
      }
      var node = context.createScriptProcessor(wanted.blockSize, 0, 1);
      node.onaudioprocess = function (event) {
        var out = event.outputBuffer.getChannelData(0);
        var at = Module._dropwheel_page_audio_block(wanted.handle, out.length) >> 1;
        for (var i = 0; i < out.length; ++i) out[i] = HEAP16[at + i] / 32768;
      };
      node.connect(context.destination);
      page.audio = { context: context, node: node };
    },
    closeAudio: function () {
      page.audioWanted = null;
      if (page.audio === null) return;
      page.audio.node.onaudioprocess = null;
      page.audio.node.disconnect();
      if (page.audio.context.close) page.audio.context.close().catch(function () {});
      page.audio = null;
    },
    resumeAudio: function () {
      if (!page.gestured || document.hidden) return;
      if (page.audio === null && page.audioWanted !== null) page.makeAudio();
      if (page.audio !== null && page.audio.context.state !== "running") {
        page.audio.context.resume().catch(function () {});
      }
    },
    suspendAudio: function () {
      if (page.audio !== null && page.audio.context.state === "running") page.audio.context.suspend().catch(function () {});
    },

    // The screen stays on while a game runs (the program says when), where the browser can keep it
    // on; a hidden page loses the lock, and it is taken again when the page comes back.
    awakeWanted: false,
    wakeLock: null,
    keepAwake: function (on) {
      page.awakeWanted = !!on;
      page.updateWakeLock();
    },
    updateWakeLock: function () {
      var wanted = page.awakeWanted && !document.hidden && page.running;
      if (!wanted && page.wakeLock !== null) {
        var held = page.wakeLock;
        page.wakeLock = null;
        held.release().catch(function () {});
      }
      if (!wanted || page.wakeLock !== null || page.wakeLockAsked || !navigator.wakeLock) return;
      page.wakeLockAsked = true;
      navigator.wakeLock.request("screen").then(function (lock) {
        page.wakeLockAsked = false;
        page.wakeLock = lock;
        lock.addEventListener("release", function () {
          if (page.wakeLock === lock) page.wakeLock = null;
        });
        page.updateWakeLock();  // the game may have stopped meanwhile
      }, function () {
        page.wakeLockAsked = false;
      });
    },

    // The screen's turn from its natural orientation, in degrees: the tilt is read in the
    // screen's frame as the player holds it.
    screenAngle: function () {
      if (screen.orientation && typeof screen.orientation.angle === "number") return screen.orientation.angle;
      return typeof window.orientation === "number" ? (window.orientation + 360) % 360 : 0;
    },

    // The player's first tap or key: what browsers allow only then (sound, and asking for the
    // device's orientation where they ask).
    gestured: false,
    firstGesture: function () {
      var first = !page.gestured;
      page.gestured = true;
      page.resumeAudio();  // each time: a context the browser suspended plays again
      if (!first) return;
      if (typeof DeviceOrientationEvent !== "undefined" && DeviceOrientationEvent.requestPermission) {
        var refused = function () {
          page.say("Tilt is off: this browser was not allowed to read the phone's turn. Play by touch or keys.");
        };
        try {
          DeviceOrientationEvent.requestPermission().then(function (state) {
            if (state !== "granted") refused();
          }, refused);
        } catch (error) {
          refused();
        }
      }
    },

    // Loading: the page's bytes as they come, then the first frame takes the place of the notice.
    loading: function (loaded, total) {
      var text = document.getElementById("loading-text"), bar = document.getElementById("loading-progress");
      var megabytes = function (bytes) { return (bytes / 1e6).toFixed(1); };
      if (total > 0) {
        if (bar) { bar.max = total; bar.value = Math.min(loaded, total); }
        if (text) text.textContent = "Loading Dropwheel… " + megabytes(loaded) + " of " + megabytes(total) + " MB";
      } else if (text) {
        text.textContent = "Loading Dropwheel… " + megabytes(loaded) + " MB";
      }
    },
    loaded: function () {
      var panel = document.getElementById("loading");
      if (panel) panel.hidden = true;
      KeepOffline();
    },
    loadFailed: function (error) {
      var text = document.getElementById("loading-text");
      if (text) text.textContent = "Dropwheel could not be loaded (" + (error && error.message ? error.message : error) +
                                   "). Reload the page to try again.";
      var bar = document.getElementById("loading-progress");
      if (bar) bar.hidden = true;
    },
  };
  Module.page = page;

  Module.preRun = (Module.preRun || []).concat([function () {
    // The settings live beside the saved game and the scores, so that the page keeps them with those.
    ENV.XDG_DATA_HOME = DATA_FOLDER;
    ENV.XDG_CONFIG_HOME = DATA_FOLDER;
    page.restoreFiles();
  }]);
  Module.onRuntimeInitialized = function () {
    page.running = true;
    PollGamepadsSoon();
  };
  Module.onExit = function (status) {
    page.running = false;
    page.ended = true;
    page.keepAwake(false);
    page.keepFiles();
    page.closeAudio();
    var ended = document.getElementById("ended");
    if (ended) ended.hidden = false;
    page.canvas.hidden = true;
    page.exitStatus = status;
    // A keyboard player reaches "Play again" at once.
    var again = document.getElementById("play-again");
    if (again) again.focus();
  };

  // The program's WebAssembly, fetched with its progress shown, and compiled as it comes.
  Module.instantiateWasm = function (imports, receive) {
    fetch("dropwheel.wasm", { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error("dropwheel.wasm: " + response.status + " " + response.statusText);
      var total = response.headers.get("Content-Encoding") ? 0 : Number(response.headers.get("Content-Length")) || 0;
      var counted = response;
      if (response.body && typeof ReadableStream !== "undefined") {
        var reader = response.body.getReader(), loaded = 0;
        counted = new Response(new ReadableStream({
          pull: function (controller) {
            return reader.read().then(function (part) {
              if (part.done) {
                controller.close();
                return;
              }
              loaded += part.value.byteLength;
              page.loading(loaded, total);
              controller.enqueue(part.value);
            });
          },
        }), { headers: { "Content-Type": "application/wasm" } });
      }
      if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(counted, imports);
      return counted.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (result) {
      receive(result.instance, result.module);
    }, page.loadFailed);
    return {};
  };

  function Listen() {
    page.canvas = document.getElementById("canvas");
    if (page.canvas === null) return;
    // Any input of the player's: the first one starts what only a gesture may.
    var touched = function () {
      page.touched = true;
      page.firstGesture();
    };
    window.addEventListener("keydown", function (event) {
      if (page.ended) return;  // the page's own keys again: "Play again" takes Enter
      if (event.code === "F11") return;  // the browser's own fullscreen
      if (event.code === "Enter" && event.altKey) {
        if (!event.repeat) page.toggleFullscreen();
        event.preventDefault();
        return;
      }
      if (IsBrowserShortcut(event)) return;
      var key = VirtualKey(event.code);
      if (key === 0) return;
      event.preventDefault();
      touched();
      page.push(KEY_DOWN, key, event.repeat, Modifiers(event));
    });
    window.addEventListener("keyup", function (event) {
      if (page.ended || IsBrowserShortcut(event) || (event.code === "Enter" && event.altKey)) return;
      var key = VirtualKey(event.code);
      if (key === 0) return;
      event.preventDefault();
      page.push(KEY_UP, key, false, Modifiers(event));
    });
    // Mouse, pen and touch alike: the first pointer down with the main button (a finger, a pen's
    // tip, the left mouse button) is the program's until it goes up. The others are nobody's: no
    // turn and no menu.
    var pointer = null;
    page.canvas.addEventListener("pointerdown", function (event) {
      event.preventDefault();
      if (pointer !== null || event.button !== 0) return;
      pointer = event.pointerId;
      if (page.canvas.setPointerCapture) page.canvas.setPointerCapture(event.pointerId);
      var at = page.pointerAt(event);
      page.push(MOUSE_DOWN, 0, false, 0, at[0], at[1]);
    });
    page.canvas.addEventListener("pointermove", function (event) {
      if (pointer !== null && event.pointerId !== pointer) return;
      var at = page.pointerAt(event);
      page.push(MOUSE_MOVE, 0, false, 0, at[0], at[1]);
    });
    function PointerUp(event) {
      if (event.pointerId !== pointer) return;
      pointer = null;
      var at = page.pointerAt(event);
      page.push(MOUSE_UP, 0, false, 0, at[0], at[1]);
    }
    page.canvas.addEventListener("pointerup", PointerUp);
    page.canvas.addEventListener("pointercancel", PointerUp);
    window.addEventListener("pointerup", touched, true);
    // No middle-button scrolling, long-press or right-button menu over the page.
    page.canvas.addEventListener("mousedown", function (event) { if (event.button !== 0) event.preventDefault(); });
    document.addEventListener("contextmenu", function (event) { event.preventDefault(); });
    // Safari's pinch, which it allows whatever the viewport says.
    document.addEventListener("gesturestart", function (event) { event.preventDefault(); });
    // The wheel by distance, as the desktop's wheel library counts it: a notch is what a mouse
    // wheel's click turns (100 pixels, 3 lines or a page, or the browser's 120 of wheelDeltaY for
    // a click), and a touchpad's small turns add up to one, positive away from the player (up): to
    // the window, and as a wheel step (clockwise away from the player) to the linked-in navigation
    // library. Ctrl+wheel (and a touchpad's pinch) is the browser's zoom.
    var wheelTravel = 0;
    page.canvas.addEventListener("wheel", function (event) {
      if (event.ctrlKey || page.ended) return;
      event.preventDefault();
      var travel = -event.deltaY / [100, 3, 1][event.deltaMode || 0];
      // A mouse wheel's click, which some browsers report in fewer pixels than 100.
      if (!event.deltaMode && Math.abs(event.deltaY) >= 50 && event.wheelDeltaY && event.wheelDeltaY % 120 === 0) {
        travel = event.wheelDeltaY / 120;
      }
      if (travel === 0) return;
      if ((travel > 0) !== (wheelTravel > 0)) wheelTravel = 0;  // the other way starts anew
      wheelTravel += travel;
      var notches = wheelTravel > 0 ? Math.floor(wheelTravel + 1e-9) : Math.ceil(wheelTravel - 1e-9);
      if (notches === 0) return;
      wheelTravel -= notches;
      touched();
      var notch = notches > 0 ? 1 : -1;
      for (var n = 0; n < Math.abs(notches); ++n) page.push(MOUSE_WHEEL, 0, false, 0, 0, 0, notch);
      if (page.running) Module._dropwheel_page_wheel(notches);
    }, { passive: false });
    // The device's own tilt, in the screen's frame, for the linked-in sensor library.
    window.addEventListener("deviceorientation", function (event) {
      if (page.running && event.beta !== null && event.gamma !== null) {
        Module._dropwheel_page_orientation(event.beta, event.gamma, page.screenAngle());
      }
    });
    window.addEventListener("gamepadconnected", PollGamepadsSoon);
    window.addEventListener("gamepaddisconnected", function (event) {
      for (var name in gamepadsHeld) {
        if (name.indexOf(event.gamepad.index + ":") === 0) delete gamepadsHeld[name];
      }
      page.push(GAMEPAD_GONE, 0, false, event.gamepad.index);
    });
    window.addEventListener("focus", function () { page.setFocus(!document.hidden); });
    window.addEventListener("blur", function () { page.setFocus(false); });
    document.addEventListener("visibilitychange", function () {
      if (document.hidden) {
        page.setFocus(false);
        page.suspendAudio();
        page.updateWakeLock();
        page.leaving();
      } else {
        page.setFocus(document.hasFocus());
        page.push(EXPOSED);
        page.resumeAudio();
        page.updateWakeLock();
      }
    });
    window.addEventListener("pagehide", page.leaving);
    window.addEventListener("resize", function () { page.push(RESIZED); });
    // The canvas's exact device pixels where the browser tells them, and a bar that grows or
    // shrinks (a note shown or put away): the game's room changes.
    if (typeof ResizeObserver !== "undefined") {
      var observer = new ResizeObserver(function (entries) {
        entries.forEach(function (entry) {
          if (entry.target === page.canvas && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0]) {
            var box = page.canvas.getBoundingClientRect();
            page.devicePixels = { box: box.width + "x" + box.height,
                                  width: entry.devicePixelContentBoxSize[0].inlineSize,
                                  height: entry.devicePixelContentBoxSize[0].blockSize };
          }
        });
        page.push(RESIZED);
      });
      try {
        observer.observe(page.canvas, { box: "device-pixel-content-box" });
      } catch (error) {
        observer.observe(page.canvas);
      }
      observer.observe(document.getElementById("bar"));
      observer.observe(document.getElementById("note"));
    }
    var note = document.getElementById("note");
    if (note) note.addEventListener("click", function () { note.hidden = true; note.textContent = ""; });
    var button = document.getElementById("fullscreen");
    if (button) {
      if (!document.documentElement.requestFullscreen) button.hidden = true;  // a phone's browser without it
      button.addEventListener("click", page.toggleFullscreen);
    }
  }

  // Gamepads in the browser's standard layout, read once a frame: each button's press and release
  // to the program, which makes keys of them with the desktop's table and repeats a held d-pad
  // direction as the desktop does; the shoulders as two wheel steps, a quarter turn, and the sticks
  // (in SDL's units) to the device libraries: the left one's travel across as tilt, the right one
  // as a dial.
  var GAMEPAD_STEPS = { 4: -2, 5: 2 };
  var gamepadsHeld = {};
  var gamepadsPolled = false;
  // They are read once a frame only while one is connected and the game can have its input: the
  // program runs and the page has the focus. Otherwise the page is left to sleep.
  function GamepadsWanted() { return page.running && page.isFocused; }
  function PollGamepadsSoon() {
    if (gamepadsPolled || !GamepadsWanted()) return;
    gamepadsPolled = true;
    requestAnimationFrame(PollGamepads);
  }
  // What was held as the page stopped reading comes up, so that nothing stays pressed unseen.
  function LetGoOfGamepads() {
    for (var name in gamepadsHeld) {
      var at = name.split(":");
      if (gamepadsHeld[name] && page.running) page.push(GAMEPAD_BUTTON, Number(at[1]), false, Number(at[0]));
    }
    gamepadsHeld = {};
  }
  function PollGamepads() {
    if (!GamepadsWanted()) {
      gamepadsPolled = false;
      LetGoOfGamepads();
      return;
    }
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var any = false;
    for (var p = 0; p < pads.length; ++p) {
      var pad = pads[p];
      if (!pad) continue;
      any = true;
      if (pad.mapping !== "standard") continue;
      for (var b = 0; b < pad.buttons.length; ++b) {
        var name = pad.index + ":" + b;
        var pressed = pad.buttons[b].pressed;
        if (pressed === !!gamepadsHeld[name]) continue;
        gamepadsHeld[name] = pressed;
        page.push(GAMEPAD_BUTTON, b, pressed, pad.index);
        if (pressed && GAMEPAD_STEPS[b] !== undefined && page.running) Module._dropwheel_page_wheel(GAMEPAD_STEPS[b]);
      }
      if (page.running && pad.axes.length >= 4) {
        var axis = function (value) { return Math.max(-32768, Math.min(32767, Math.round(value * 32767))); };
        Module._dropwheel_page_left_stick(axis(pad.axes[0]));
        Module._dropwheel_page_right_stick(pad.index, axis(pad.axes[2]), axis(pad.axes[3]));
      }
    }
    gamepadsPolled = any;
    if (any) requestAnimationFrame(PollGamepads);
  }

  // One game per browser profile: the tab that gets the lock plays; another says so and never
  // starts the program, so it never writes the saved game. A browser that refuses the lock (site
  // data blocked) keeps nothing either: the game plays, and the note says that it is not kept.
  function ClaimTheGame() {
    Module.addRunDependency("the game's lock");
    var play = function () {
      page.owner = true;
      Module.removeRunDependency("the game's lock");
    };
    if (!navigator.locks) {
      play();
      return;
    }
    var request;
    try {
      request = navigator.locks.request("dropwheel-game", { ifAvailable: true }, function (lock) {
        if (lock === null) {
          page.canvas.hidden = true;
          page.loaded();
          var other = document.getElementById("other-tab");
          if (other) other.hidden = false;
          page.otherTab = true;
          return undefined;
        }
        play();
        return new Promise(function () {});  // held until the page goes
      });
    } catch (error) {
      request = Promise.reject(error);
    }
    request.catch(function (error) {
      page.storageFails(error);
      play();
    });
  }

  // The page's files kept by the browser for play without the network (sw.js, named by the
  // build), from the first frame on, when they are in the browser's cache and are not fetched
  // twice. A new build is fetched in the background; a page the player has not touched yet takes
  // it at once, any other at the next visit.
  var offlineKept = false;
  function KeepOffline() {
    if (offlineKept || !("serviceWorker" in navigator) || location.protocol === "file:") return;
    offlineKept = true;
    var hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener("controllerchange", function () {
      if (hadController && !page.touched && !page.reloading) {
        page.reloading = true;
        location.reload();
      }
      hadController = true;
    });
    navigator.serviceWorker.register("sw.js").catch(function () {});
  }

  Listen();
  Module.preRun.push(ClaimTheGame);
})();
