// The page's side of the game's script driver (phonetale --script: see the README's "Driving
// the game headless"). Loaded before phonetale.js. With ?script=LINES (the commands, URL-encoded,
// one a line) or ?scriptFile=NAME (a file beside the page), and ?seed=N for a repeatable run,
// the game runs those commands in the
// canvas at the fixed 1/60 s step, in a data folder of the driver's own (a link cannot touch a
// player's save). What the commands print goes to the console and to <pre id="driver-output">
// (the game's log and a failed command's message to the console);
// when the script ends the save is written to the browser's storage and the page's body gets
// data-driver="done:STATUS". Screenshots (screenshot /driver/NAME.png) stay in the page's file
// system: phonetaleDriver.readFile(NAME) gives one as base64.
(function () {
  var params = new URLSearchParams(window.location.search);
  var inline = params.get("script");
  var file = params.get("scriptFile");
  if (inline === null && file === null) return;
  // Only a plain name beside the page: no other site, no climbing out of the folder.
  if (file !== null && !/^[A-Za-z0-9_-][A-Za-z0-9._/-]*$/.test(file)) {
    console.error("driver: scriptFile must be a file beside the page, not " + file);
    return;
  }

  var Module = (window.Module = window.Module || {});
  var scriptPath = "/driver/script.txt";
  var output = null;
  var lines = [];
  var times = [];
  var errors = [];

  function show(text) {
    lines.push(text);
    times.push(performance.now());
    if (!output) {
      output = document.getElementById("driver-output");
      if (!output) {
        output = document.createElement("pre");
        output.id = "driver-output";
        output.hidden = true;
        document.body.appendChild(output);
      }
    }
    output.textContent += text + "\n";
  }

  function finish(status) {
    var done = function () {
      document.body.dataset.driver = "done:" + status;
    };
    // The preference store has written its file; the browser's storage gets it now.
    if (typeof FS !== "undefined" && FS.syncfs) FS.syncfs(false, done);
    else done();
  }

  var args = ["--script", scriptPath, "--data-dir", "/data/driver"];
  // ?seed=N repeats a run (the game's --seed): the same delays and picks as a desktop run.
  var seed = params.get("seed");
  if (seed !== null && /^[0-9]{1,9}$/.test(seed)) args.push("--seed", seed);
  Module.arguments = (Module.arguments || []).concat(args);
  var previousPrint = Module.print, previousError = Module.printErr;
  // The page's own printing (the console) goes on as before.
  Module.print = function (text) {
    show(text);
    (previousPrint || console.log)(text);
  };
  Module.printErr = function (text) {
    errors.push(text);
    (previousError || console.error)(text);
  };
  Module.phonetaleDriverDone = finish;
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdirTree("/driver");
    if (inline !== null) {
      FS.writeFile(scriptPath, inline);
      return;
    }
    addRunDependency("driver-script");
    fetch(file)
      .then(function (response) {
        if (!response.ok) throw new Error(file + ": " + response.status);
        return response.text();
      })
      .then(function (text) {
        FS.writeFile(scriptPath, text);
      })
      .catch(function (error) {
        Module.printErr("driver: " + error.message);
        FS.writeFile(scriptPath, "");
      })
      .then(function () {
        removeRunDependency("driver-script");
      });
  });

  window.phonetaleDriver = {
    // What the commands printed (the dumps), and the game's log and the failures.
    output: function () {
      return lines.join("\n");
    },
    errors: function () {
      return errors.join("\n");
    },
    // When each printed line came (performance.now(), milliseconds): for timing a stretch of
    // frames between two dumps.
    outputTimes: function () {
      return times.slice();
    },
    // A file the game wrote (a screenshot), as base64; null when there is none.
    readFile: function (path) {
      try {
        var bytes = FS.readFile(path);
        var text = "";
        for (var i = 0; i < bytes.length; i += 0x8000)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
      } catch (error) {
        return null;
      }
    },
  };
})();
