// After the first visit the page opens and fights offline; it can be
// installed (a manifest with its icons), and it asks no other host for anything.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { open, newPage, fightAndWait } from "./browser.mjs";

let browser;
before(async () => { browser = await open(); });
after(async () => { await browser.close(); });

test("offline reload still fights", async () => {
  const { page, errors } = await newPage(browser.context, browser.origin, "/?seed=5");
  // The service worker has cached the site once it controls the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await browser.context.setOffline(true);
  await page.reload();
  assert.equal(await fightAndWait(page), "Even Match For:\nFighter Level 3");
  await browser.context.setOffline(false);
  assert.deepEqual(errors, []);
  assert.deepEqual(browser.foreign, []);
  await page.close();
});

test("the manifest names the page and its icons", async () => {
  const { page } = await newPage(browser.context, browser.origin);
  const manifest = await page.evaluate(async () => {
    const href = document.querySelector('link[rel="manifest"]').href;
    return (await fetch(href)).json();
  });
  assert.equal(manifest.name, "Skarnet");
  assert.equal(manifest.display, "standalone");
  assert.deepEqual(manifest.icons.map((i) => i.sizes), ["192x192", "512x512"]);
  for (const icon of manifest.icons) {
    const ok = await page.evaluate(async (src) => (await fetch(src)).ok, icon.src);
    assert.ok(ok, icon.src);
  }
  await page.close();
});
