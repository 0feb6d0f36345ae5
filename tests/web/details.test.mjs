// The page's details say what the window's say: two Ogres at seed 5, the
// reading, the notes and How sure, held whole (the machine's times blanked)
// to the file the window's test holds its own details to.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { open, newPage, fightAndWait } from "./browser.mjs";

let browser;
before(async () => { browser = await open(); });
after(async () => { await browser.close(); });

test("the details of two Ogres are the window's, word for word", async () => {
  const { page, errors } = await newPage(browser.context, browser.origin, "/?seed=5");
  await page.getByLabel("# Monsters").fill("2");
  await fightAndWait(page);
  await page.locator("summary").click();
  await page.waitForFunction(() => document.getElementById("how-sure").textContent.includes("Exact odds"));
  const readAs = await page.locator("#read-as").textContent();
  const notes = await page.locator("#notes li").allTextContents();
  const howSure = await page.locator("#how-sure").textContent();
  const details = `${readAs}\n--\n${notes.map((n) => n + "\n").join("")}--\n${howSure}\n`;
  const expected = await readFile(new URL("../support/ogre-details.txt", import.meta.url), "utf8");
  assert.equal(details.replace(/in ([0-9.]+ ms, [0-9.]+ M combats\/s|under 1 ms)/g, "in # ms, # M combats/s"), expected);
  assert.deepEqual(errors, []);
  await page.close();
});
