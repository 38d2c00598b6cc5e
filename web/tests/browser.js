// What the browser tests share: Debian's Chromium driven by playwright-core, the page served
// from 127.0.0.1, the game's answers about what shows (app/PageProbe.h), and input sent the way
// a player's comes: mouse clicks, keys, and touches through the DevTools protocol.
"use strict";
const {chromium} = require("playwright-core");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {serve} = require("../serve.js");

// Waits are long: a busy two-core machine draws this page in software, a few frames a second.
const LONG = 120000;

function chromiumPath() {
  const named = process.env.BUSYDAY_CHROMIUM;
  if (named) return named;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(dir, "chromium");
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error("no chromium on PATH (apt-get install chromium, or set BUSYDAY_CHROMIUM)");
}

// Headless, WebGL 2 on SwiftShader, nothing reaching out to the network, a fresh profile.
// `device`: Playwright's options for another screen (a phone's: viewport, isMobile, hasTouch).
async function launch(device = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "busyday-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    viewport: {width: 1280, height: 720},
    // Sound waits for a gesture, as in a browser a player starts (Playwright lets it play).
    ignoreDefaultArgs: ["--autoplay-policy=no-user-gesture-required"],
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
    ...device,
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {context, close};
}

function startServer(dir) {
  return new Promise((resolve, reject) => {
    const stop = (s) => new Promise((r) => {
      s.close(r);
      s.closeAllConnections();  // the browser's kept-alive ones too: the server is gone at once
    });
    const server = serve(dir, 0, (s, address) => resolve({server: s, address, stop: () => stop(s)}));
    server.on("error", reject);
  });
}

// A page of the game with its console and errors gathered.
class GamePage {
  constructor(page) {
    this.page = page;
    this.console = [];  // {type, text}
    this.errors = [];   // uncaught errors on the page
    page.on("console", (m) => this.console.push({type: m.type(), text: m.text()}));
    page.on("pageerror", (e) => this.errors.push(String(e)));
  }

  static async open(context, url) {
    const g = new GamePage(await context.newPage());
    await g.page.goto(url);
    return g;
  }

  // Console lines that say something went wrong (the game's terminal shows only its warnings
  // and errors), and the page's own errors.
  problems() {
    return [...this.errors, ...this.console.filter((m) => m.type === "error" || m.type === "warning").map((m) => `${m.type}: ${m.text}`)];
  }

  lines() { return this.console.filter((m) => m.type === "log").map((m) => m.text); }

  // What the game says about what shows (null until the game runs).
  async probe(question) {
    return this.page.evaluate((q) => {
      if (!window.Module || !Module.calledRun || typeof Module._busyday_probe !== "function") return null;
      return JSON.parse(Module.ccall("busyday_probe", "string", ["string"], [q]));
    }, question);
  }

  async waitFor(what, test, timeout = LONG) {
    const until = Date.now() + timeout;
    let last;
    for (;;) {
      last = await test();
      if (last) return last;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
      await this.page.waitForTimeout(100);
    }
  }

  async waitForScene(name, timeout = LONG) {
    await this.waitFor(`scene ${name}`, async () => {
      const a = await this.probe("scene");
      return a && a.scene === name;
    }, timeout);
  }

  // Where TARGET would be clicked, once it shows and can be pressed.
  async pointOf(target, timeout = LONG) {
    let why = "";
    try {
      return await this.waitFor(target, async () => {
        const a = await this.probe(`point ${target}`);
        why = a ? a.error : "no game yet";
        return a && !a.error ? a : null;
      }, timeout);
    } catch (e) {
      throw new Error(`${e.message}: ${why}`);
    }
  }

  async click(target) {
    const p = await this.pointOf(target);
    await this.page.mouse.click(p.x, p.y);
  }

  // The advertisement that may show on the way (an interstitial): closed as a player would.
  async closeAdIfShown(timeout = 5000) {
    const until = Date.now() + timeout;
    while (Date.now() < until) {
      const a = await this.probe("ad");
      if (a && a.ad) {
        await this.page.mouse.click(a.x, a.y);
        await this.waitFor("the advertisement to close", async () => !(await this.probe("ad")).ad);
        return true;
      }
      await this.page.waitForTimeout(200);
    }
    return false;
  }

  // Level LEVEL by touch alone, from the main menu: opened in the progress first when it is not
  // the first, its start popup taken.
  async playByTouch(touch, level) {
    const tapOn = async (target) => {
      const p = await this.pointOf(target);
      await touch.tap(p.x, p.y);
    };
    await this.waitForScene("Menu");
    if (level > 1) await this.probe(`store openlevel ${level}`);
    await tapOn("Canvas/PlayButton");
    await this.waitForScene("levelselecion");
    await this.closeAdIfShown();
    await tapOn(`Canvas/Levels/Level${level}`);
    await this.waitForScene("1");
    await tapOn("@HUD_PopupManager.StartOKButton");
    await this.closeAdIfShown(10000);
  }

  // Held as long as a person holds a key: the game reads keys in its frame, and a browser
  // grants the full screen only inside an input event, so the frame that asks for it must
  // come before the key is let go (an instant press can let go first).
  async press(key) {
    await this.page.keyboard.press(key, {delay: 150});
  }
}

// Touches as a phone's screen sends them, through the DevTools protocol. Fingers go down, move
// and lift one by one, each by its id, while the others stay where they are. A start or a move
// names every finger on the screen; an end names the fingers that lift (Chromium lifts those
// it is given, and all of them when given none).
class Touch {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();  // id -> {x, y}
  }
  static async of(page) { return new Touch(await page.context().newCDPSession(page)); }
  send(type, fingers = [...this.down]) {
    const touchPoints = fingers.map(([id, p]) => ({x: p.x, y: p.y, id}));
    return this.cdp.send("Input.dispatchTouchEvent", {type, touchPoints});
  }
  press(id, x, y) {
    this.down.set(id, {x, y});
    return this.send("touchStart");
  }
  move(id, x, y) {
    this.down.set(id, {x, y});
    return this.send("touchMove");
  }
  lift(id) {
    const at = this.down.get(id);
    this.down.delete(id);
    return this.send("touchEnd", [[id, at]]);
  }
  // A finger pressed at (x, y) and drawn to (toX, toY) in a few steps, left down there.
  async drag(id, x, y, toX, toY, steps = 5) {
    await this.press(id, x, y);
    for (let i = 1; i <= steps; i++) await this.move(id, x + ((toX - x) * i) / steps, y + ((toY - y) * i) / steps);
  }
  async tap(x, y, id = 0) {
    await this.press(id, x, y);
    await this.lift(id);
  }
}

module.exports = {launch, startServer, GamePage, Touch, LONG};
