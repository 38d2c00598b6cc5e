// The README's pictures of the game in a browser (docs/web-*.png), taken in Debian's Chromium:
// node web/tests/screenshots.js PAGE_DIR DOCS_DIR (with NODE_PATH at playwright-core, as
// tools/web-test.sh sets it).
"use strict";
const path = require("path");
const {launch, startServer, GamePage} = require("./browser.js");

const [pageDir, docs] = process.argv.slice(2);

async function shoot(url, device, body) {
  const server = await startServer(pageDir);
  const {context, close} = await launch(device);
  try {
    await body(await GamePage.open(context, server.address + url));
  } finally {
    await close();
    await server.stop();
  }
}

const save = (g, name) => g.page.screenshot({path: path.join(docs, `web-${name}.png`)});

(async () => {
  await shoot("", {}, async (g) => {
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
  await shoot("?autoplay&seed=12345", {}, async (g) => {
    await g.waitFor("the autoplay's closing line", async () => g.lines().some((l) => l.startsWith("autoplay:")), 600000);
    await save(g, "autoplay");
  });
  // A phone held upright, then turned.
  const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
  await shoot("", phone, async (g) => {
    await g.waitForScene("Menu");
    await save(g, "phone-upright");
    await g.page.setViewportSize({width: 844, height: 390});
    await g.page.waitForTimeout(2000);
    await save(g, "phone-landscape");
  });
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
