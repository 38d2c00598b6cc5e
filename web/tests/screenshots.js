// The README's pictures of the game in a browser (docs/web-*.png), taken in Debian's Chromium:
// node web/tests/screenshots.js PAGE_DIR DOCS_DIR [PART…] (with NODE_PATH at playwright-core, as
// tools/web-test.sh sets it). Each shot's session names the pictures it takes; given parts of
// names, only the sessions whose pictures hold one are taken again.
"use strict";
const path = require("path");
const {launch, startServer, GamePage, Touch} = require("./browser.js");

const [pageDir, docs, ...only] = process.argv.slice(2);

// NAMES: the pictures the session takes.
async function shoot(names, url, device, body) {
  if (only.length && !names.some((n) => only.some((o) => n.includes(o)))) return;
  const server = await startServer(pageDir);
  const {context, close} = await launch(device);
  try {
    await body(await GamePage.open(context, server.address + url));
  } finally {
    await close();
    await server.stop();
  }
}

// `css`: one picture pixel a CSS pixel (a phone's three screen pixels a CSS pixel make pictures
// too large for the README).
const save = (g, name, scale = "device") => g.page.screenshot({path: path.join(docs, `web-${name}.png`), scale});

(async () => {
  await shoot(["menu", "levelselect", "level1"], "", {}, async (g) => {
    await g.waitForScene("Menu");
    await g.page.waitForTimeout(1500);
    await save(g, "menu");
    await g.click("Canvas/PlayButton");
    await g.waitForScene("levelselecion");
    await g.closeAdIfShown();
    await g.page.waitForTimeout(1000);
    await save(g, "levelselect");
    await g.click("Canvas/Levels/Level1");
    await g.waitForScene("1");
    await g.click("@HUD_PopupManager.StartOKButton");
    await g.closeAdIfShown(10000);
    await g.pointOf("@HUD_PopupManager.PauseButton");
    await g.page.waitForTimeout(3000);
    await save(g, "level1");
  });
  await shoot(["autoplay"], "?autoplay&seed=12345", {}, async (g) => {
    await g.waitFor("the autoplay's closing line", async () => g.lines().some((l) => l.startsWith("autoplay:")), 600000);
    await save(g, "autoplay");
  });
  // A phone held upright, then turned.
  const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
  await shoot(["phone-upright", "phone-landscape"], "", phone, async (g) => {
    await g.waitForScene("Menu");
    await save(g, "phone-upright");
    await g.page.setViewportSize({width: 844, height: 390});
    await g.page.waitForTimeout(2000);
    await save(g, "phone-landscape");
  });
  // A phone's level played by touch: a thumb walking on the stick, and at the wheel.
  const landscape = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
  await shoot(["phone-level1"], "", landscape, async (g) => {
    const touch = await Touch.of(g.page);
    await g.playByTouch(touch, 1);
    await g.pointOf("@HUD_PopupManager.PauseButton");
    const r = await g.probe("rect GameManager/PlayerControls/MovePad/Stick");
    await touch.drag(1, r.x + r.width / 2, r.y + r.height / 2, r.x + r.width * 0.75, r.y + r.height * 0.1);
    await g.page.waitForTimeout(3000);
    await save(g, "phone-level1", "css");
    await touch.lift(1);
  });
  await shoot(["phone-car"], "", landscape, async (g) => {
    await g.playByTouch(await Touch.of(g.page), 10);
    await g.waitFor("the vehicle controls", async () => !(await g.probe("drive")).error);
    await g.page.waitForTimeout(2000);
    await save(g, "phone-car", "css");
  });
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
