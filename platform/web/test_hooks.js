// The tests' page alone (a second --pre-js, after page.js): the program's clock in the test's
// hands when it loads the page with "?clock=MS" and moves it itself (Module.page.setClock), and
// every cue the program plays, with the clock it played at, for the test to read.
"use strict";

(function () {
  var match = /[?&]clock=([0-9]+)/.exec(location.search);
  if (match) Module.page.clock = Number(match[1]);
  Module.page.cuesHeard = [];
  Module.page.cueHeard = function (name) { Module.page.cuesHeard.push([Module.page.clock, name]); };
})();
