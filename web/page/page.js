// The page around the game (busyday.js): its command line from the page's parameters, the
// data folder kept in the browser's store (IndexedDB), the tap that starts the sound, the
// notices, and the service worker that lets it start again offline.
"use strict";
(() => {
  // The game's data folder: $HOME/.local/share/busyday, HOME being the page's /home/web_user.
  const DATA = "/home/web_user/.local/share/busyday";
  const $ = (id) => document.getElementById(id);
  const status = $("status"), sound = $("sound"), notice = $("notice"), log = $("log");

  function tell(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // The page's parameters, each checked before it reaches the game's command line:
  //   ?autoplay[&levels=5,7]  the autoplay plays headless, printing its lines on the page
  //   &seed=N  the run's seed      &mute  no sound      &log  the whole log in the console
  //   &debug-keys  for developers: releasing 0 fails the level being played, 1 wins it
  const params = new URLSearchParams(location.search);
  const args = [];
  const autoplay = params.has("autoplay");
  const checked = (name, pattern) => {
    if (!params.has(name)) return null;
    const value = params.get(name);
    if (pattern.test(value)) return value;
    tell(`The page's ${name}=${value} is not understood and was left out.`);
    return null;
  };
  const seed = checked("seed", /^\d{1,10}$/);
  if (seed !== null) args.push("--seed", seed);
  if (autoplay) {
    args.push("--autoplay", "--headless");
    const levels = checked("levels", /^\d{1,3}(,\d{1,3})*$/);
    if (levels !== null) args.push("--levels", levels);
  }
  if (params.has("mute")) args.push("--mute");
  if (params.has("log")) args.push("--log");
  if (params.has("debug-keys")) args.push("--debug-keys");

  // The autoplay's lines (and what goes wrong) show on the page as well as in the console.
  function showOnPage(line) {
    if (!autoplay) return;
    log.hidden = false;
    log.textContent += line + "\n";
  }

  // The store refused (private browsing, no room left): said once, and the game plays on.
  let refusalSaid = false;
  function storeRefused(err) {
    if (refusalSaid) return;
    refusalSaid = true;
    const why = (err && (err.message || err.name)) || String(err);
    const text = `This browser does not keep the game's progress (${why}): what is won now is not saved.`;
    console.warn(text);
    tell(text);
  }

  // The game calls this after each write to its data folder (engine/services/DataFolderSync.h).
  // busydayStore tells how many copies reached the store and whether one is on its way.
  let saving = false, again = false;
  window.busydayStore = {saved: 0, saving: false};
  function saveData() {
    if (saving) {
      again = true;
      return;
    }
    saving = window.busydayStore.saving = true;
    Module.FS.syncfs(false, (err) => {
      saving = window.busydayStore.saving = false;
      if (err) storeRefused(err);
      else window.busydayStore.saved++;
      if (again) {
        again = false;
        saveData();
      }
    });
  }

  // Before the game starts: the data folder on IndexedDB, filled from it.
  function mountData() {
    const FS = Module.FS;
    FS.mkdirTree(DATA);
    FS.mount(FS.filesystems.IDBFS, {}, DATA);
    Module.addRunDependency("busyday-data");
    FS.syncfs(true, (err) => {
      if (err) storeRefused(err);
      Module.removeRunDependency("busyday-data");
    });
  }

  // A browser starts sound only after a gesture (a tap, a click, a key): until then the game's
  // sound waits, paused, and the page asks for one.
  function watchSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    const update = () => {
      sound.hidden = context.state === "running";
    };
    const resume = () => {
      if (context.state !== "running") context.resume().then(update, update);
    };
    for (const event of ["pointerup", "touchend", "keydown", "click"]) document.addEventListener(event, resume, true);
    context.addEventListener("statechange", update);
    update();
  }

  // A phone held upright hides the game behind the request to turn it: the game goes to the
  // background, as when its window loses the focus (its time holds), and comes back turned.
  const upright = matchMedia("(orientation: portrait) and (pointer: coarse)");
  const followTurn = () => window.dispatchEvent(new FocusEvent(upright.matches ? "blur" : "focus"));
  upright.addEventListener("change", followTurn);
  function startUpright() {
    if (upright.matches) followTurn();
  }

  window.Module = {
    arguments: args,
    canvas: $("canvas"),
    print(line) {
      console.log(line);
      showOnPage(line);
    },
    printErr(line) {
      console.warn(line);
      showOnPage(line);
    },
    setStatus(text) {
      status.textContent = text.replace(/\.\.\. \((\d+)\/(\d+)\)/, (_, done, all) => `… ${Math.round((100 * done) / all)} %`);
      status.hidden = !text;
    },
    preRun: [mountData],
    postRun: [watchSound, startUpright],
    onExit(code) {
      if (!autoplay) tell(code === 0 ? "The game has ended: reload the page to play again." : `The game stopped (status ${code}).`);
    },
    onAbort(what) {
      tell(`The game stopped on an error: ${what}`);
    },
    busydayDataWritten: saveData,
  };

  const canvas = $("canvas");
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("webglcontextlost", (e) => {
    e.preventDefault();
    tell("The browser took the game's graphics away: reload the page to go on.");
  });
  // In the full screen a phone may keep to landscape.
  document.addEventListener("fullscreenchange", () => {
    if (document.fullscreenElement && screen.orientation && screen.orientation.lock)
      screen.orientation.lock("landscape").catch(() => {});
  });
  if ("serviceWorker" in navigator)
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((err) => console.warn(`no offline copy: ${err}`));
    });
})();
