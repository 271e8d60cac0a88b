// The page around the game: the loading bar while the data arrives, the
// first screen (browsers start sound only after a key or a click), and full
// screen. The game (zandrel.js, from src/web/webMain.cpp) calls zandrelPage.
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
    stage.requestFullscreen().catch(function (error) {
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
