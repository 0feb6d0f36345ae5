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

test("the manifest names the page, its icons and its colours, light and dark", async () => {
  const { page } = await newPage(browser.context, browser.origin);
  const manifest = await page.evaluate(async () => {
    const href = document.querySelector('link[rel="manifest"]').href;
    return (await fetch(href)).json();
  });
  assert.equal(manifest.name, "Skarnet");
  assert.equal(manifest.display, "standalone");
  assert.deepEqual(manifest.icons.map((i) => [i.sizes, i.purpose ?? "any"]),
    [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]]);
  for (const icon of manifest.icons) {
    const size = await page.evaluate(async (src) => {
      const image = await createImageBitmap(await (await fetch(src)).blob());
      return `${image.width}x${image.height}`;
    }, icon.src);
    assert.equal(size, icon.sizes, icon.src);
  }
  // The splash screen and the browser's bars take the page's own background in each scheme.
  const colours = { light: manifest, dark: manifest.color_scheme_dark };
  for (const colorScheme of ["light", "dark"]) {
    await page.emulateMedia({ colorScheme });
    const given = colours[colorScheme];
    const seen = await page.evaluate((manifestColours) => {
      // Any CSS colour as the browser computes it, "rgb(r, g, b)".
      const rgb = (css) => {
        const probe = document.createElement("i");
        probe.style.color = css;
        document.body.append(probe);
        const computed = getComputedStyle(probe).color;
        probe.remove();
        return computed;
      };
      const meta = [...document.querySelectorAll('meta[name="theme-color"]')].find((m) => matchMedia(m.media).matches);
      return { body: getComputedStyle(document.body).backgroundColor, meta: rgb(meta.content), manifest: manifestColours.map(rgb) };
    }, [given.background_color, given.theme_color]);
    assert.deepEqual([seen.meta, ...seen.manifest], [seen.body, seen.body, seen.body], colorScheme);
  }
  await page.close();
});
