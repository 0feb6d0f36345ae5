// A block pasted in another layout is converted in the box; one Undo, or the
// "Undo conversion" button, brings the paste back. The notice points at Undo,
// which a phone has as that button, and not at a key it lacks.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { open, newPage } from "./browser.mjs";

const FULL = [
  "Cave Brute", "Large Giant", "Hit Dice: 5d8+15 (37 hp)", "Initiative: \u20131", "Speed: 30 ft. (6 squares)",
  "Armor Class: 17 (\u20131 size, \u20131 Dex, +6 natural, +3 hide armor), touch 8, flat-footed 17",
  "Attack: Greatclub +9 melee (2d8+9)",
  "Full Attack: Greatclub +9 melee (2d8+9) and bite +4 melee (1d6+3); or rock +2 ranged (2d6+6)",
  "Challenge Rating: 4", "Alignment: Often chaotic evil", "",
].join("\n");
const LINE = "Cave Brute: CR 4; AL CE; Init -1; AC 17; HD 5d8+15; hp 37; Spd 30; Atk greatclub +9 (2d8+9), " +
  "bite +4 (1d6+3), or rock +2 (2d6+6)";

let browser;
before(async () => { browser = await open(); });
after(async () => { await browser.close(); });

async function paste(page) {
  const box = page.getByLabel("Monster Stat Block");
  await page.evaluate((text) => navigator.clipboard.writeText(text), FULL);
  await box.focus();
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Control+V");
  await page.waitForFunction((line) => document.getElementById("stat-block").value === line, LINE);
  return box;
}

test("a full-layout paste converts, and one Undo brings it back", async () => {
  const { page, errors } = await newPage(browser.context, browser.origin);
  const box = await paste(page);
  const notice = await page.locator("#notice").textContent();
  assert.match(notice, /^Converted from the .* \(Undo brings back the paste\)\./);
  assert.doesNotMatch(notice, /Ctrl/);
  assert.equal(await page.getByRole("button", { name: "Undo conversion" }).isVisible(), true);
  await page.keyboard.press("Control+Z");
  assert.equal(await box.inputValue(), FULL);
  assert.deepEqual(errors, []);
  await page.close();
});

test("the Undo conversion button brings the paste back", async () => {
  const { page, errors } = await newPage(browser.context, browser.origin);
  const box = await paste(page);
  await page.locator("summary").click();
  await page.getByRole("button", { name: "Undo conversion" }).click();
  assert.equal(await box.inputValue(), FULL);
  assert.equal(await page.getByRole("button", { name: "Undo conversion" }).count(), 0);
  assert.deepEqual(errors, []);
  await page.close();
});
