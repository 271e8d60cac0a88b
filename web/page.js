// The page around the game: the loading bar while the data arrives, the
// first screen (browsers start sound only after a key or a click), full
// screen, and on phones and tablets the touch buttons and the screen that
// asks for the device on its side (zandrelTouch, below). The game
// (zandrel.js, from src/web/webMain.cpp) calls zandrelPage.
"use strict";

var zandrelPage = (function () {
  var canvas = document.getElementById("canvas");
  var stage = document.getElementById("stage");
  var loading = document.getElementById("loading");
  var barFill = document.getElementById("barFill");
  var loadingText = document.getElementById("loadingText");
  var startScreen = document.getElementById("start");
  var fullScreenButton = document.getElementById("fullScreen");
  var frame = document.getElementById("frame");
  var POINTING_MS = 2000;  // the button shows this long after the mouse last moved
  var pointingTimer = 0;

  // The game decides when (F11, this button: src/frameLoop.cpp); the page asks the browser.
  function enterFullScreen() {
    if (!stage.requestFullscreen) return;
    stage.requestFullscreen().then(zandrelTouch.lockLandscape).catch(function (error) {
      console.log("The browser refused full screen: " + error.message);
    });
  }

  function leaveFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
  }

  fullScreenButton.addEventListener("click", function (event) {
    event.stopPropagation();
    Module._zandrelFullScreen();
    canvas.focus();
  });
  stage.addEventListener("mousemove", function () {
    frame.classList.add("pointing");
    clearTimeout(pointingTimer);
    pointingTimer = setTimeout(function () { frame.classList.remove("pointing"); }, POINTING_MS);
  });
  startScreen.addEventListener("click", function () {
    Module._zandrelStart();
    canvas.focus();
  });

  return {
    // Emscripten's messages while the data arrives: "Downloading data... (12/34)".
    status: function (text) {
      var counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (counts) barFill.style.width = (100 * counts[1] / counts[2]).toFixed(1) + "%";
      if (text) loadingText.textContent = text.replace(/\s*\(.*\)$/, "");
    },
    firstFrame: function () {
      window.zandrelFirstFrameMs = performance.now();
    },
    showStart: function () {
      zandrelTouch.gameReady();
      keepForOffline();
      loading.hidden = true;
      startScreen.hidden = false;
      frame.classList.add("waiting");
    },
    hideStart: function () {
      startScreen.hidden = true;
      frame.classList.remove("waiting");
    },
    // The game found no WebGL 2 to draw with.
    noWebGl: function () {
      document.getElementById("bar").hidden = true;
      loadingText.textContent = "Zandrel needs WebGL, which this browser has turned off or does not have.";
      loading.hidden = false;
    },
    enterFullScreen: enterFullScreen,
    leaveFullScreen: leaveFullScreen,
    touchMode: function (mode) { zandrelTouch.showMode(mode); },
  };
})();

// ---- Touch: the buttons for fingers (#touch), each standing for a pad's
// input whose rules are the game's (src/web/touchControls.h): the page only
// says which buttons are held, each while a finger is on it, several at once.
// A finger slides between the two driving buttons. The buttons show after a
// touch and hide when a key or a pad is used. A phone held upright shows
// #turn, and the game pauses a game in play.
var zandrelTouch = (function () {
  var stage = document.getElementById("stage");
  var turn = document.getElementById("turn");
  var buttons = Array.prototype.slice.call(document.querySelectorAll("#touch [data-control]"));
  var pauseKey = document.querySelector("#touch [data-control=start].top");
  var labels = document.querySelectorAll("#touch .key.menu.paused small");
  var upright = window.matchMedia("(pointer: coarse) and (orientation: portrait)");
  var coarse = window.matchMedia("(pointer: coarse)");
  var WORDS = { menu: ["quit", "play"], died: ["quit", "menu"], paused: ["menu", "resume"] };  // Esc's and Space's
  var fingers = {};  // a touch's identifier: the button under it
  var told = {};     // the buttons the game was told are held, by name
  var ready = false; // the game can be called

  // Each button is held while a finger is on it; the game hears of each change.
  function tell() {
    var held = {};
    Object.keys(fingers).forEach(function (id) { held[fingers[id].dataset.control] = true; });
    buttons.forEach(function (button) {
      var name = button.dataset.control;
      button.classList.toggle("held", Object.keys(fingers).some(function (id) { return fingers[id] === button; }));
      if (!held[name] === !told[name]) return;
      if (ready) Module.ccall("zandrelTouch", null, ["string", "number"], [name, held[name] ? 1 : 0]);
      told[name] = held[name];
    });
  }

  function letGoAll() {
    fingers = {};
    tell();
  }

  function follow(event, change) {
    Array.prototype.forEach.call(event.changedTouches, change);
    if (event.cancelable) event.preventDefault();  // no scrolling, zooming or mouse events after
    tell();
  }

  var layer = document.getElementById("touch");
  layer.addEventListener("touchstart", function (event) {
    follow(event, function (touch) {
      var button = touch.target.closest && touch.target.closest("[data-control]");
      if (button) fingers[touch.identifier] = button;
    });
  }, { passive: false });
  layer.addEventListener("touchmove", function (event) {
    follow(event, function (touch) {
      var from = fingers[touch.identifier];
      var under = document.elementFromPoint(touch.clientX, touch.clientY);
      var to = under && under.closest("#touch [data-slide]");
      if (from && to && from.hasAttribute("data-slide")) fingers[touch.identifier] = to;
    });
  }, { passive: false });
  // Full screen asked as the page's button asks it: on the finger's lifting, which the browser allows.
  layer.querySelector("[data-action=fullScreen]").addEventListener("touchend", function (event) {
    event.preventDefault();
    Module._zandrelFullScreen();
  });
  ["touchend", "touchcancel"].forEach(function (type) {
    layer.addEventListener(type, function (event) {
      follow(event, function (touch) { delete fingers[touch.identifier]; });
    }, { passive: false });
  });

  // The buttons show for a touch anywhere; a key or a pad hides them.
  window.addEventListener("touchstart", function () { stage.classList.add("touch"); }, { capture: true, passive: true });
  function hide() {
    stage.classList.remove("touch");
    letGoAll();
  }
  window.addEventListener("keydown", hide, true);
  window.addEventListener("gamepadconnected", hide);
  window.addEventListener("blur", letGoAll);
  document.addEventListener("visibilitychange", function () { if (document.hidden) letGoAll(); });

  function followOrientation() {
    turn.hidden = !upright.matches;
    if (upright.matches) letGoAll();
    if (ready) Module._zandrelUpright(upright.matches ? 1 : 0);
  }
  upright.addEventListener("change", followOrientation);
  followOrientation();

  return {
    gameReady: function () {
      if (ready) return;
      ready = true;
      if (upright.matches) Module._zandrelUpright(1);
    },
    showMode: function (mode) {
      stage.dataset.touch = mode;
      pauseKey.textContent = mode === "paused" ? "\u25B6\uFE0E" : "\u275A\u275A";
      var words = WORDS[mode];
      if (words) words.forEach(function (word, i) { labels[i].textContent = word; });
    },
    // In full screen a phone or tablet stays on its side, where the browser allows it.
    lockLandscape: function () {
      if (!coarse.matches || !screen.orientation || !screen.orientation.lock) return;
      screen.orientation.lock("landscape").catch(function (error) {
        console.log("The browser keeps the screen's orientation free: " + error.message);
      });
    },
  };
})();

// Offline: a service worker (serviceWorker.js, stamped at build time) keeps
// every file of the site, so that the next visit plays without the network.
// Registered once the first screen shows: by then the data has come, and the
// worker's own fetches do not slow the first download. Only where the browser
// allows workers (http or https, a secure context); a refusal only means the
// page is not kept.
var keepForOffline = (function () {
  var asked = false;
  return function () {
    if (asked || !("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
    asked = true;
    navigator.serviceWorker.register("serviceWorker.js", { updateViaCache: "none" }).catch(function (error) {
      console.log("The page is not kept for offline play: " + error.message);
    });
  };
})();

// The game's arguments come from the page's address: ?fixed-steps&hold-after=180
// gives --fixed-steps --hold-after 180.
var Module = {
  canvas: document.getElementById("canvas"),
  arguments: (function () {
    var words = [];
    new URLSearchParams(location.search).forEach(function (value, name) {
      words.push("--" + name);
      if (value) words.push(value);
    });
    return words;
  })(),
  setStatus: zandrelPage.status,
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  onAbort: function (what) {
    document.getElementById("loadingText").textContent = "The game stopped: " + what;
    document.getElementById("loading").hidden = false;
  },
};
