// The game's data folder in the browser: the files live in memory (the program's file system)
// and are kept in the page's IndexedDB. Before the program starts, the folder is mounted and
// read back in (the game reads its save at start); after each of the preference store's commits
// the program asks for a copy (Module.phonetalePersist), and when the page is hidden or left it
// commits what waits and copies at once.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The data folder is $XDG_DATA_HOME/phonetale.
  ENV.XDG_DATA_HOME = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('phonetale-data');
  FS.syncfs(true, function (error) {
    if (error)
      err('The saved game cannot be read from the browser\'s storage (' + error + '); starting afresh');
    removeRunDependency('phonetale-data');
  });
});

(function () {
  var copying = false;
  var again = false;
  Module.phonetalePersist = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error)
        err('The game could not be kept in the browser\'s storage: ' + error);
      if (again) {
        again = false;
        Module.phonetalePersist();
      }
    });
  };
  function flush() {
    if (runtimeInitialized && Module._phonetale_flush_preferences)
      Module._phonetale_flush_preferences();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden')
      flush();
  });
  window.addEventListener('pagehide', flush);
})();
