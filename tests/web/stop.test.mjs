// A search says at once that it runs, Stop ends a long one at once and says
// "Stopped", the page stays live while it runs, and a fresh worker is ready
// for the next Fight.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { open, newPage, fightAndWait } from "./browser.mjs";

let browser;
before(async () => { browser = await open(); });
after(async () => { await browser.close(); });

test("Stop during a long search, then Fight again", async () => {
  const { page, errors } = await newPage(browser.context, browser.origin, "/?seed=5");
  await page.getByLabel("# Monsters").fill("20");
  await page.getByLabel("# Combats").fill("5000000");
  // Before the worker's first report: the run is named, and the bar moves without a position.
  const atOnce = await page.evaluate(() => {
    document.getElementById("fight").click();
    const working = document.getElementById("working");
    return { shown: !working.hidden, text: working.textContent, position: document.getElementById("progress").position };
  });
  assert.deepEqual(atOnce, { shown: true, text: "Searching for the even match…", position: -1 });
  const stop = page.getByRole("button", { name: "Stop" });
  await stop.waitFor();
  // The page answers while the worker searches: the box still takes typing.
  await page.getByLabel("# Combats").focus();
  assert.equal(await page.evaluate(() => document.activeElement.id), "combat-count");
  const stoppedIn = await page.evaluate(() => new Promise((done) => {
    const button = document.getElementById("fight");
    const start = performance.now();
    new MutationObserver(() => { if (button.textContent === "Fight") done(performance.now() - start); })
      .observe(button, { childList: true, characterData: true, subtree: true });
    button.click();
  }));
  assert.ok(stoppedIn < 100, `stopped in ${stoppedIn} ms`);
  assert.equal(await page.locator("#result").innerText(), "Stopped");
  assert.equal(await page.locator("#progress").isHidden(), true);
  assert.equal(await page.locator("#working").isHidden(), true);

  await page.getByLabel("# Monsters").fill("1");
  await page.getByLabel("# Combats").fill("10000");
  assert.equal(await fightAndWait(page), "Even Match For:\nFighter Level 3");
  assert.deepEqual(errors, []);
  await page.close();
});
