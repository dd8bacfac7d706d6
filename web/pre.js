// Runs inside the program's module before main: the stored data in IndexedDB, the remote
// configuration fetched from beside the page, and the audio unlocked by the first touch.

// The data folder is $XDG_DATA_HOME/grapple, as on the desktop; the cache stays in memory.
const storedRoot = '/stored';
const dataFolder = storedRoot + '/grapple';

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = storedRoot;
  ENV.XDG_CACHE_HOME = '/cache';
  FS.mkdir(storedRoot);
  FS.mount(IDBFS, {}, storedRoot);
  addRunDependency('stored-data');
  const config = fetch('remote_config.json', { cache: 'no-store' }).then(
    (response) => (response.ok ? response.text() : response.status === 404 ? '' : null),
    () => null);
  FS.syncfs(true, function (error) {
    if (error) console.warn('stored data: cannot read IndexedDB:', error);
    config.then(function (text) {
      storeRemoteConfig(text);
      removeRunDependency('stored-data');
    });
  });
});

// The desktop reads remote_config.json in the data folder as its server's answer: here the page's
// server is asked each start. No answer keeps the last one; "not found" means nothing to say.
function storeRemoteConfig(text) {
  const file = dataFolder + '/remote_config.json';
  if (text === null) return;
  try {
    FS.mkdirTree(dataFolder);
    if (text === '') {
      if (FS.analyzePath(file).exists) FS.unlink(file);
    } else {
      FS.writeFile(file, text);
    }
  } catch (error) {
    console.warn('remote config: cannot store the answer:', error);
  }
}

// One sync at a time; a write during one asks for another after it, so the last write always
// reaches IndexedDB.
let syncing = false;
let syncAgain = false;
Module.syncStoredData = function () {
  if (syncing) {
    syncAgain = true;
    return;
  }
  syncing = true;
  FS.syncfs(false, function (error) {
    syncing = false;
    if (error) console.warn('stored data: cannot write IndexedDB:', error);
    if (syncAgain) {
      syncAgain = false;
      Module.syncStoredData();
    }
  });
};
addEventListener('pagehide', () => Module.syncStoredData());
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.syncStoredData();
});

// A stored file's text (the debug link, the browser test); null when there is none.
Module.readStoredFile = function (name) {
  const path = dataFolder + '/' + name;
  return FS.analyzePath(path).exists ? FS.readFile(path, { encoding: 'utf8' }) : null;
};

// Browsers keep audio suspended until a gesture; iOS only resumes it inside a touchend.
function unlockAudio() {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state !== 'running') context.resume();
  if (context && context.state === 'running') {
    for (const type of ['touchend', 'pointerup', 'keydown']) removeEventListener(type, unlockAudio, true);
  }
}
for (const type of ['touchend', 'pointerup', 'keydown']) addEventListener(type, unlockAudio, true);
