// The web build's tests in a real browser: node web/tests/run.js PAGE_DIR NATIVE_BUSYDAY
// (tools/web-test.sh runs them). Each test gets a fresh browser profile and the page served
// from 127.0.0.1; they run one after another. Prints a line per test, the figures, and
// "N passed, N failed"; exits 1 when a test failed.
"use strict";
const assert = require("assert/strict");
const {execFileSync} = require("child_process");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const {launch, startServer, GamePage, Touch, LONG} = require("./browser.js");

const [pageDir, nativeGame] = process.argv.slice(2);
if (!pageDir || !nativeGame) {
  console.error("usage: node web/tests/run.js PAGE_DIR NATIVE_BUSYDAY");
  process.exit(2);
}
const SEED = "12345";
const figures = [];

// Notes the browser itself writes about this page, which say nothing about the game.
const BROWSER_NOTES = [/The ScriptProcessorNode is deprecated/, /GL Driver Message \(OpenGL, Performance/];
function problems(g) {
  return g.problems().filter((p) => !BROWSER_NOTES.some((note) => note.test(p)));
}

// Records when the first frame of the main menu is drawn: the game's frames run in the
// display callbacks, and this one runs after the game's in each.
function watchFirstMenu() {
  const look = () => {
    const M = window.Module;
    if (M && M.calledRun && typeof M._busyday_probe === "function" &&
        JSON.parse(M.ccall("busyday_probe", "string", ["string"], ["scene"])).scene === "Menu") {
      window.busydayFirstMenu = performance.now();
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

async function withBrowser(url, body, {init, device} = {}) {
  const server = await startServer(pageDir);
  const {context, close} = await launch(device);
  try {
    if (init) await context.addInitScript(init);
    const g = await GamePage.open(context, server.address + url);
    await body(g, {context, server});
  } finally {
    await close();
    await server.stop();
  }
}

async function toLevelSelect(g, press) {
  await g.waitForScene("Menu");
  await press("Canvas/PlayButton");
  await g.waitForScene("levelselecion");
  await g.closeAdIfShown();
}

// A phone held in landscape: a small screen of three pixels a CSS pixel, played by touch.
const PHONE = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// The level's controls, under the HUD's root.
const STICK = "GameManager/PlayerControls/MovePad/Stick";
const PAUSE_POPUP = "GameManager/PopCanvas/PausePopup";
const centre = (r) => ({x: r.x + r.width / 2, y: r.y + r.height / 2});

// How far the player has gone from FROM, metres across the ground.
async function walkedFrom(g, from) {
  const p = await g.probe("player");
  return Math.hypot(p.x - from.x, p.z - from.z);
}

// Frame times over a few seconds of what shows, from the display callbacks' times.
async function frameTimes(g, seconds) {
  const times = await g.page.evaluate((s) => new Promise((done) => {
    const t = [];
    const step = (now) => {
      t.push(now);
      if (now - t[0] < s * 1000) requestAnimationFrame(step);
      else done(t);
    };
    requestAnimationFrame(step);
  }), seconds);
  const d = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  return {median: d[Math.floor(d.length / 2)], p90: d[Math.floor(d.length * 0.9)], frames: d.length};
}

async function savedToStore(g) {
  await g.waitFor("the progress to reach the browser's store",
                  () => g.page.evaluate(() => window.busydayStore.saved > 0 && !window.busydayStore.saving));
}

const tests = {
  async "the page reaches the main menu with no error, fills the window and follows its size"() {
    await withBrowser("", async (g) => {
      await g.waitForScene("Menu");
      const firstMenu = await g.page.evaluate(() => window.busydayFirstMenu);
      figures.push(`first drawn menu frame: ${Math.round(firstMenu)} ms after the page began to load`);
      await g.page.waitForTimeout(1000);  // a second of the menu
      assert.deepEqual(problems(g), []);
      // The canvas's pixels, and the window's in the screen's pixels.
      const size = () => g.page.evaluate(() => [canvas.width, canvas.height,
                                                 Math.floor(innerWidth * devicePixelRatio), Math.floor(innerHeight * devicePixelRatio)]);
      const [w, h, iw, ih] = await size();
      assert.deepEqual([w, h], [iw, ih], "the canvas fills the window");
      await g.page.setViewportSize({width: 900, height: 500});
      await g.waitFor("the canvas to follow the window", async () => {
        const [cw, ch, ww, wh] = await size();
        return ww !== iw && cw === ww && ch === wh;
      }, 20000);
      // The game lays out for the new size: Play is still where a click finds it.
      await g.click("Canvas/PlayButton");
      await g.waitForScene("levelselecion");
      assert.deepEqual(problems(g), []);
    }, {init: watchFirstMenu});
  },

  async "sound waits for a gesture: the page asks, and a key starts it"() {
    // Headless Chromium lets any page play; this keeps the rule of the browsers players run: an
    // audio context starts suspended, and resumes only once the page has had a gesture.
    const gestureRule = () => {
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor(...options) {
          super(...options);
          super.suspend();
        }
        resume() {
          return navigator.userActivation.hasBeenActive ? super.resume() : Promise.resolve();
        }
      };
    };
    await withBrowser("", async (g) => {
      await g.waitForScene("Menu");
      const state = () => g.page.evaluate(() => [Module.SDL2.audioContext.state, document.getElementById("sound").hidden]);
      assert.deepEqual(await state(), ["suspended", false], "before a gesture: no sound, and the page asks for one");
      await g.press("Shift");
      await g.waitFor("the sound to start", async () => (await state())[0] === "running", 20000);
      assert.deepEqual(await state(), ["running", true]);
    }, {init: gestureRule});
  },

  async "a click on Play reaches the level select; a won level's progress survives a reload and a closed tab"() {
    await withBrowser("?debug-keys", async (g, {context}) => {
      await toLevelSelect(g, (target) => g.click(target));
      assert.equal((await g.probe("store openlevel")).value, 1);
      await g.click("Canvas/Levels/Level1");
      await g.waitForScene("1");
      await g.click("@HUD_PopupManager.StartOKButton");
      await g.closeAdIfShown(10000);
      await g.pointOf("@HUD_PopupManager.PauseButton");
      const f = await frameTimes(g, 5);
      figures.push(`level 1 frame time under software WebGL at 1280 x 720: median ${f.median.toFixed(0)} ms, ` +
                   `90th percentile ${f.p90.toFixed(0)} ms (${f.frames} frames)`);
      await g.press("1");  // the developers' key that wins the level (?debug-keys)
      await g.waitFor("level 2 to open", async () => (await g.probe("store openlevel")).value === 2);
      await savedToStore(g);

      const reopened = async (page) => {
        await page.waitForScene("Menu");
        await page.click("Canvas/PlayButton");
        await page.waitForScene("levelselecion");
        await page.closeAdIfShown();
        assert.equal((await page.probe("store openlevel")).value, 2);
        await page.pointOf("Canvas/Levels/Level2", 20000);  // open, so it can be pressed
      };
      await g.page.reload();
      await reopened(g);
      await g.page.close();
      await reopened(await GamePage.open(context, g.page.url()));
      assert.deepEqual(problems(g), []);
    });
  },

  async "F11 fills the screen, the setting outlives a reload, and leaving the full screen in the browser sticks"() {
    await withBrowser("", async (g) => {
      const full = () => g.page.evaluate(() => !!document.fullscreenElement);
      const setting = () => g.page.evaluate(() =>
        JSON.parse(Module.FS.readFile("/home/web_user/.local/share/busyday/settings.json", {encoding: "utf8"})).fullscreen);
      const saves = () => g.page.evaluate(() => window.busydayStore.saved);
      await g.waitForScene("Menu");
      await g.press("F11");
      await g.waitFor("the full screen", full, 20000);
      await savedToStore(g);
      await g.page.reload();
      await g.waitForScene("Menu");
      assert.equal(await setting(), true, "the setting came back from the store");
      // The browser needs a gesture to fill the screen again: the first click does.
      await g.page.mouse.click(10, 700);
      await g.waitFor("the full screen again", full, 20000);
      const before = await saves();
      await g.page.evaluate(() => document.exitFullscreen());
      await g.waitFor("the setting to follow the browser", async () => (await setting()) === false && (await saves()) > before, 20000);
      await g.page.mouse.click(10, 700);
      await g.page.waitForTimeout(1000);
      assert.equal(await full(), false, "out of the full screen it stays out");
      assert.deepEqual(problems(g), []);
    });
  },

  async "a phone held upright is asked to turn, and the game waits in the background until it is"() {
    const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
    await withBrowser("", async (g) => {
      await g.waitForScene("Menu");
      const shown = () => g.page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
      assert.equal(await shown(), true);
      await g.waitFor("the game in the background", async () => (await g.probe("scene")).background, 20000);
      await g.page.setViewportSize({width: 844, height: 390});
      await g.waitFor("the game back", async () => !(await g.probe("scene")).background, 20000);
      assert.equal(await shown(), false);
      const [w, h] = await g.page.evaluate(() => [canvas.width, canvas.height]);
      assert.deepEqual([w, h], [844 * 2, 390 * 2], "the canvas fills the turned screen");
      assert.deepEqual(problems(g), []);
    }, {device: phone});
  },

  async "a tap on Play reaches the level select"() {
    await withBrowser("", async (g) => {
      const touch = await Touch.of(g.page);
      await toLevelSelect(g, async (target) => {
        const p = await g.pointOf(target);
        await touch.tap(p.x, p.y);
      });
      assert.deepEqual(problems(g), []);
    });
  },

  async "the page is an installable app, and once loaded it starts again with the server stopped"() {
    await withBrowser("", async (g, {server}) => {
      await g.waitForScene("Menu");
      // Installable: a manifest with the game's name, its icons, landscape and the full screen.
      const manifest = await g.page.evaluate(async () => {
        const m = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
        m.iconsServed = (await Promise.all(m.icons.map(async (i) => (await fetch(i.src)).ok))).every(Boolean);
        return m;
      });
      assert.deepEqual([manifest.name, manifest.display, manifest.orientation, manifest.iconsServed],
                       ["Busy Day", "fullscreen", "landscape", true]);
      assert.deepEqual(manifest.icons.map((i) => i.sizes), ["192x192", "512x512"]);
      await g.page.evaluate(() => navigator.serviceWorker.ready);
      await g.waitFor("the offline copy", () => g.page.evaluate(async () => {
        const names = await caches.keys();
        return names.length === 1 && (await (await caches.open(names[0])).keys()).length > 5;
      }));
      await server.stop();
      await g.page.reload();
      await g.waitForScene("Menu");
      assert.equal(await g.page.evaluate(() => !!navigator.serviceWorker.controller), true, "the service worker served it");
      await g.click("Canvas/PlayButton");
      await g.waitForScene("levelselecion");
    });
  },

  async "on a phone the canvas is sharp at a capped ratio, a drag on the stick walks, and a finger reaches a small button"() {
    await withBrowser("", async (g) => {
      const touch = await Touch.of(g.page);
      await g.playByTouch(touch, 1);
      await g.pointOf("@HUD_PopupManager.PauseButton");  // on foot, the controls show
      const [w, h] = await g.page.evaluate(() => [canvas.width, canvas.height]);
      assert.deepEqual([w, h], [844 * 2, 390 * 2], "two canvas pixels a CSS pixel on a screen of three");
      // The controls a thumb holds are drawn at least 48 CSS pixels (about 9 mm) across.
      for (const control of [STICK, "GameManager/PlayerControls/Joystick", "GameManager/HUD/ActionButton",
                             "GameManager/VehicleCanvas/SteerLeft", "GameManager/VehicleCanvas/Throttle", "GameManager/VehicleCanvas/Brake"]) {
        const r = await g.probe(`rect ${control}`);
        assert.ok(Math.min(r.width, r.height) >= 48, `${control} is ${r.width.toFixed(1)} x ${r.height.toFixed(1)} CSS px`);
      }
      const stick = centre(await g.probe(`rect ${STICK}`));
      const start = await g.probe("player");
      await touch.drag(1, stick.x, stick.y, stick.x, stick.y - 45);
      await g.waitFor("the player to walk", async () => (await walkedFrom(g, start)) > 0.5, 30000);
      await touch.lift(1);
      // The pause button is drawn smaller than a fingertip: a tap just below it still takes it.
      const pause = await g.probe("rect GameManager/HUD/PauseButton");
      assert.ok(pause.height < 48, "the pause button is the small one this tap is for");
      await touch.tap(pause.x + pause.width / 2, Math.floor(pause.y + pause.height) + 1);
      await g.waitFor("the pause popup", async () => (await g.probe(`rect ${PAUSE_POPUP}`)).shown, 20000);
      assert.deepEqual(problems(g), []);
    }, {device: PHONE});
  },

  async "two fingers at once: one walks on the stick while the other presses the pause button"() {
    await withBrowser("", async (g) => {
      const touch = await Touch.of(g.page);
      await g.playByTouch(touch, 1);
      await g.pointOf("@HUD_PopupManager.PauseButton");
      const stick = centre(await g.probe(`rect ${STICK}`));
      const start = await g.probe("player");
      await touch.drag(1, stick.x, stick.y, stick.x, stick.y - 45);
      await g.waitFor("the player to walk", async () => (await walkedFrom(g, start)) > 0.3, 30000);
      const pause = await g.pointOf("@HUD_PopupManager.PauseButton");
      await touch.tap(pause.x, pause.y, 2);  // the first finger stays on the stick
      await g.waitFor("the pause popup", async () => (await g.probe(`rect ${PAUSE_POPUP}`)).shown, 20000);
      await touch.lift(1);
      assert.deepEqual(problems(g), []);
    }, {device: PHONE});
  },

  async "in the car one finger steers while another holds the pedal, and each lets go on its own"() {
    await withBrowser("", async (g) => {
      const touch = await Touch.of(g.page);
      await g.playByTouch(touch, 10);  // a level that starts at the wheel
      let last;
      const asks = (throttle, steer) => g.waitFor(`the car asked for throttle ${throttle}, steering ${steer}`, async () => {
        last = await g.probe("drive");
        return !last.error && last.throttle === throttle && last.steer === steer;
      }, 20000).catch((e) => {
        throw new Error(`${e.message}: asked for ${JSON.stringify(last)}`);
      });
      await asks(0, 0);
      const left = centre(await g.probe("rect GameManager/VehicleCanvas/SteerLeft"));
      const gas = centre(await g.probe("rect GameManager/VehicleCanvas/Throttle"));
      await touch.press(1, left.x, left.y);
      await touch.press(2, gas.x, gas.y);
      await asks(1, -1);
      await touch.lift(1);
      await asks(1, 0);
      await touch.lift(2);
      await asks(0, 0);
      assert.deepEqual(problems(g), []);
    }, {device: PHONE});
  },

  async "a store the browser refuses is said once, and the game plays on"() {
    const refuse = () => {
      IDBFactory.prototype.open = () => {
        throw new DOMException("the store is closed in this window", "InvalidStateError");
      };
    };
    await withBrowser("", async (g) => {
      await toLevelSelect(g, (target) => g.click(target));
      const said = g.console.filter((m) => /does not keep the game's progress/.test(m.text));
      assert.equal(said.length, 1);
      assert.match(await g.page.textContent("#notice"), /does not keep the game's progress/);
    }, {init: refuse});
  },

  async "the autoplay prints the same lines as the native headless autoplay"() {
    const native = execFileSync(nativeGame, ["--headless", "--autoplay", "--seed", SEED], {encoding: "utf8"});
    await withBrowser(`?autoplay&seed=${SEED}`, async (g) => {
      await g.waitFor("the autoplay's closing line", async () => g.lines().some((l) => l.startsWith("autoplay:")), 10 * LONG);
      const web = g.lines().join("\n") + "\n";
      assert.equal(web, native);
      assert.equal(await g.page.textContent("#log"), native, "the page shows them too");
      figures.push(`autoplay, seed ${SEED}: the browser's ${g.lines().length} lines are the native headless run's, byte for byte`);
    });
  },
};

function sizeFigures() {
  let raw = 0, gz = 0;
  const parts = ["busyday.wasm", "busyday.data", "busyday.js"].map((name) => {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    const zipped = zlib.gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    gz += zipped;
    return `${name} ${(bytes.length / 1e6).toFixed(2)} MB (${(zipped / 1e6).toFixed(2)} MB gzipped)`;
  });
  figures.push(`download: ${parts.join(", ")}; in all ${(raw / 1e6).toFixed(2)} MB, ${(gz / 1e6).toFixed(2)} MB gzipped (goal under 6 MB)`);
}

(async () => {
  const only = process.env.BUSYDAY_WEB_TESTS;  // a part of a test's name, to run only those
  let passed = 0, failed = 0;
  for (const [name, test] of Object.entries(tests)) {
    if (only && !name.includes(only)) continue;
    const started = Date.now();
    try {
      await test();
      passed++;
      console.log(`web: ok     ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed++;
      console.log(`web: FAILED ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)\n  ${String(e.stack || e).replace(/\n/g, "\n  ")}`);
    }
  }
  sizeFigures();
  for (const f of figures) console.log(`web figure: ${f}`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
