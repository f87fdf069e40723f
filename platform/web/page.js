// The page's side of the browser build: the canvas, the page's input turned into the program's
// events (taken by web_screen.cpp), the saved files kept in the page's own storage, and the rule of
// one game per browser profile. Loaded before the program (emscripten's --pre-js).
"use strict";

var Module = typeof Module !== "undefined" ? Module : {};

(function () {
  // NativeEvent's kinds, in their order.
  var KEY_DOWN = 0, KEY_UP = 1, MOUSE_DOWN = 2, MOUSE_UP = 3, MOUSE_MOVE = 4, MOUSE_WHEEL = 5;
  var FOCUS_GAINED = 6, FOCUS_LOST = 7, RESIZED = 8, EXPOSED = 9;
  // The page's own kinds, which web_screen.cpp reads: a gamepad's button (its index in the
  // standard layout, down or up, the gamepad's index) and a gamepad pulled out.
  var GAMEPAD_BUTTON = 100, GAMEPAD_GONE = 101;
  var SHIFT = 1, CONTROL = 2, ALT = 4;

  // The program's files live in MEMFS under this folder ($XDG_DATA_HOME); each is kept in
  // localStorage under STORAGE_PREFIX and its name, in base64.
  var DATA_FOLDER = "/data";
  var STORAGE_PREFIX = "dropwheel:";

  // Virtual-key codes of the keys the desktop passes on, by the key's place on the keyboard.
  var KEYS = {
    ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, Enter: 0x0D, NumpadEnter: 0x0D,
    Escape: 0x1B, Tab: 0x09, Space: 0x20, Backspace: 0x08, Home: 0x24, End: 0x23, PageUp: 0x21,
    PageDown: 0x22, F1: 0x70, F2: 0x71, Pause: 0x13, ShiftLeft: 0x10, ShiftRight: 0x10,
    ControlLeft: 0x11, ControlRight: 0x11, AltLeft: 0x12, AltRight: 0x12,
  };
  function VirtualKey(code) {
    if (KEYS[code] !== undefined) return KEYS[code];
    var letter = /^Key([A-Z])$/.exec(code);
    if (letter) return letter[1].charCodeAt(0);
    var digit = /^Digit([0-9])$/.exec(code);
    if (digit) return digit[1].charCodeAt(0);
    return 0;
  }
  function Modifiers(event) {
    return (event.shiftKey ? SHIFT : 0) | (event.ctrlKey ? CONTROL : 0) | (event.altKey ? ALT : 0);
  }

  var page = {
    events: [],
    canvas: null,
    frame: null,        // the frame at its own size, drawn magnified onto the canvas
    isFocused: !document.hidden,
    owner: false,       // this tab holds the game: it alone writes the saved files
    storageFailed: false,  // the player was told that the game cannot be kept
    running: false,
    // The program's clock in milliseconds when a test loads the page with "?clock=MS" and moves it
    // itself; null for the real clock.
    clock: (function () {
      var match = /[?&]clock=([0-9]+)/.exec(location.search);
      return match ? Number(match[1]) : null;
    })(),
    idleAt: -1,      // the clock when the program last had nothing left to do
    idlePasses: 0,   // how often it has had nothing left to do
    idle: function (now) {
      page.idleAt = now;
      page.idlePasses += 1;
    },

    push: function (kind, key, repeat, modifiers, x, y, wheel) {
      page.events.push([kind, key || 0, repeat ? 1 : 0, modifiers || 0, x || 0, y || 0, wheel || 0]);
      page.wake();
    },
    // The program's one wait: until the time is up or an event comes, whichever is first.
    // 0xFFFFFFFF (the framework's INFINITE) waits for an event alone.
    waiting: null,
    waitForEvents: function (timeoutMs, wakeUp) {
      timeoutMs = timeoutMs >>> 0;
      var timer = timeoutMs === 0xFFFFFFFF ? null : setTimeout(function () { page.wake(); }, timeoutMs);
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
    // The canvas's size in the page's units and in device pixels; the canvas takes the latter.
    measure: function (heap, at) {
      var box = page.canvas.getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      var width = Math.max(1, Math.round(box.width)), height = Math.max(1, Math.round(box.height));
      var pixelWidth = Math.max(1, Math.round(box.width * ratio));
      var pixelHeight = Math.max(1, Math.round(box.height * ratio));
      if (page.canvas.width !== pixelWidth) page.canvas.width = pixelWidth;
      if (page.canvas.height !== pixelHeight) page.canvas.height = pixelHeight;
      page.shownPlace = null;  // what the canvas showed is gone or out of place
      heap[at] = width; heap[at + 1] = height; heap[at + 2] = pixelWidth; heap[at + 3] = pixelHeight;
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
      if (page.firstFrameAt === undefined) page.firstFrameAt = performance.now();
    },

    setFocus: function (focused) {
      if (focused === page.isFocused) return;
      page.isFocused = focused;
      page.push(focused ? FOCUS_GAINED : FOCUS_LOST);
      if (focused) PollGamepadsSoon();
    },

    // Where the pointer is, in the canvas's units.
    pointerAt: function (event) {
      var box = page.canvas.getBoundingClientRect();
      return [Math.floor(event.clientX - box.left), Math.floor(event.clientY - box.top)];
    },

    toggleFullscreen: function () {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function () {});
      }
    },

    say: function (text) {
      var note = document.getElementById("note");
      if (note) {
        note.textContent = text;
        note.hidden = false;
      }
    },

    // The saved files, from the page's storage into the program's folder, before the program starts.
    restoreFiles: function () {
      var folder = DATA_FOLDER + "/dropwheel";
      FS.mkdirTree(folder, 0o700);  // a folder only its owner may change, as the program trusts
      try {
        for (var i = 0; i < localStorage.length; ++i) {
          var key = localStorage.key(i);
          if (key.indexOf(STORAGE_PREFIX) !== 0) continue;
          var name = key.substring(STORAGE_PREFIX.length);
          if (name.indexOf("/") >= 0 || name.charAt(0) === ".") continue;
          var text = atob(localStorage.getItem(key));
          var bytes = new Uint8Array(text.length);
          for (var j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j);
          FS.writeFile(folder + "/" + name, bytes);
        }
      } catch (error) {
        page.storageFails(error);
      }
    },
    // The program's files, as they are now, into the page's storage: only by the tab that holds the
    // game. Names starting with a dot are the program's own temporary and lock files.
    keepFiles: function () {
      if (!page.owner) return;
      var folder = DATA_FOLDER + "/dropwheel";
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
          if (localStorage.getItem(STORAGE_PREFIX + name) !== value) localStorage.setItem(STORAGE_PREFIX + name, value);
        });
        for (var k = localStorage.length - 1; k >= 0; --k) {
          var key = localStorage.key(k);
          if (key.indexOf(STORAGE_PREFIX) === 0 && !present[key]) localStorage.removeItem(key);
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
  };
  Module.page = page;

  Module.preRun = (Module.preRun || []).concat([function () {
    ENV.XDG_DATA_HOME = DATA_FOLDER;
    page.restoreFiles();
  }]);
  Module.onRuntimeInitialized = function () {
    page.running = true;
    PollGamepadsSoon();
  };
  Module.onExit = function (status) {
    page.running = false;
    page.keepFiles();
    var ended = document.getElementById("ended");
    if (ended) ended.hidden = false;
    page.canvas.hidden = true;
    page.exitStatus = status;
  };

  function Listen() {
    page.canvas = document.getElementById("canvas");
    if (page.canvas === null) return;
    window.addEventListener("keydown", function (event) {
      if (event.code === "F11") return;  // the browser's own fullscreen
      if (event.code === "Enter" && event.altKey) {
        if (!event.repeat) page.toggleFullscreen();
        event.preventDefault();
        return;
      }
      var key = VirtualKey(event.code);
      if (key === 0) return;
      event.preventDefault();
      page.push(KEY_DOWN, key, event.repeat, Modifiers(event));
    });
    window.addEventListener("keyup", function (event) {
      var key = VirtualKey(event.code);
      if (key === 0 || (event.code === "Enter" && event.altKey)) return;
      event.preventDefault();
      page.push(KEY_UP, key, false, Modifiers(event));
    });
    // Mouse, pen and touch alike: the first pointer down is the program's until it goes up.
    var pointer = null;
    page.canvas.addEventListener("pointerdown", function (event) {
      if (pointer !== null) return;
      pointer = event.pointerId;
      if (page.canvas.setPointerCapture) page.canvas.setPointerCapture(event.pointerId);
      var at = page.pointerAt(event);
      page.push(MOUSE_DOWN, 0, false, 0, at[0], at[1]);
      event.preventDefault();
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
    // One notch an event, positive away from the player (scrolling up): to the window, and as a
    // wheel step (clockwise away from the player) to the linked-in navigation library.
    page.canvas.addEventListener("wheel", function (event) {
      event.preventDefault();
      if (event.deltaY === 0) return;
      var notch = event.deltaY < 0 ? 1 : -1;
      page.push(MOUSE_WHEEL, 0, false, 0, 0, 0, notch);
      if (page.running) Module._dropwheel_page_wheel(notch);
    }, { passive: false });
    // The device's own tilt, for the linked-in sensor library. Some browsers ask the player first,
    // and only from a tap: the first one asks.
    window.addEventListener("deviceorientation", function (event) {
      if (page.running && event.beta !== null && event.gamma !== null) {
        Module._dropwheel_page_orientation(event.beta, event.gamma);
      }
    });
    page.canvas.addEventListener("pointerdown", function AskForOrientation() {
      page.canvas.removeEventListener("pointerdown", AskForOrientation);
      if (typeof DeviceOrientationEvent !== "undefined" && DeviceOrientationEvent.requestPermission) {
        DeviceOrientationEvent.requestPermission().catch(function () {});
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
        page.leaving();
      } else {
        page.setFocus(document.hasFocus());
        page.push(EXPOSED);
      }
    });
    window.addEventListener("pagehide", page.leaving);
    window.addEventListener("resize", function () { page.push(RESIZED); });
    var button = document.getElementById("fullscreen");
    if (button) button.addEventListener("click", page.toggleFullscreen);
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
  // starts the program, so it never writes the saved game.
  function ClaimTheGame() {
    Module.addRunDependency("the game's lock");
    if (!navigator.locks) {
      page.owner = true;
      Module.removeRunDependency("the game's lock");
      return;
    }
    navigator.locks.request("dropwheel-game", { ifAvailable: true }, function (lock) {
      if (lock === null) {
        page.canvas.hidden = true;
        var other = document.getElementById("other-tab");
        if (other) other.hidden = false;
        page.otherTab = true;
        return undefined;
      }
      page.owner = true;
      Module.removeRunDependency("the game's lock");
      return new Promise(function () {});  // held until the page goes
    });
  }

  Listen();
  Module.preRun.push(ClaimTheGame);
})();
