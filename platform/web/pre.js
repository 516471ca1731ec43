// Inside the module, before the program starts: the browser's storage under /persist (IndexedDB), and
// the program's own writes of its registry file and stat.sta carried into it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  const page = Module['tarvikPage'];
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');

  // stat.sta lives in the program folder (packed, in memory); its kept copy lives in /persist.
  const kept = { '/tarvik/stat.sta': '/persist/stat.sta' };
  const copy = function (from, to) {
    try { FS.writeFile(to, FS.readFile(from)); return true; } catch (e) { return false; }
  };

  // Both files are written whole to a temporary file and renamed over the old one: a rename into
  // /persist, or onto a kept file, is the program's write, and the storage is synced then.
  let syncing = false, again = false;
  const sync = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    page.syncStarted();
    FS.syncfs(false, function (err) {
      syncing = false;
      if (again) { again = false; sync(); return; }
      page.syncDone(err);
    });
  };
  const rename = FS.rename;
  FS.rename = function (from, to) {
    const r = rename.call(FS, from, to);
    if (kept[to]) copy(to, kept[to]);
    if (kept[to] || to.indexOf('/persist/') === 0) sync();
    return r;
  };
  Module['tarvikSync'] = sync;

  addRunDependency('tarvik-persist');
  FS.syncfs(true, function (err) {
    if (err) page.storageError(err);
    for (const file in kept) copy(kept[file], file);
    removeRunDependency('tarvik-persist');
  });
});

// Runs the program: main returns to the page at its first pause, and the promise holds its exit code
// once it has really ended (the runtime then exits, flushing and calling onExit).
Module['tarvikRun'] = function (args) {
  callMain(args);
  const done = Asyncify.currData ? Asyncify.whenDone() : Promise.resolve(EXITSTATUS);
  return done.then(function (code) {
    try { exit(code); } catch (e) { if (!(e instanceof ExitStatus)) throw e; }
    return code;
  });
};
