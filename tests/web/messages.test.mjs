// The page's messages speak only of the inputs as they stand: they clear
// when those change, and an answer made for other inputs says in words that
// it is outdated. Counts the page cannot fight are refused in the core's
// words, as the command line refuses them.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { open, newPage, fightAndWait } from "./browser.mjs";

const OTHER_SYSTEM = "Cave Brute\nLarge giant, chaotic evil\nArmor Class 11 (hide armor)\nHit Points 59 (7d10 + 21)\n" +
  "Speed 40 ft.\nGreatclub. Melee Weapon Attack: +6 to hit, reach 5 ft., one target.\n";
const OGRE = "Ogre: AC 16; HD 4d8+8; Atk greatclub +8 (2d6+7)";

let browser;
before(async () => { browser = await open(); });
after(async () => { await browser.close(); });

async function paste(page, text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.getByLabel("Monster Stat Block").focus();
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Control+V");
}

const noticeText = (page) => page.locator("#notice").textContent();

test("a refused conversion is said until the box changes", async () => {
  const { page, errors } = await newPage(browser.context, browser.origin, "/?seed=3");
  await paste(page, OTHER_SYSTEM);
  await page.waitForFunction(() => document.getElementById("notice").textContent.includes("Not converted"));
  await page.getByLabel("Monster Stat Block").fill(OGRE);
  await fightAndWait(page);
  assert.doesNotMatch(await noticeText(page), /Not converted/);
  assert.deepEqual(errors, []);
  await page.close();
});

test("an answer leaves while the box holds no monster, and comes back with it", async () => {
  const { page, errors } = await newPage(browser.context, browser.origin, "/?seed=3");
  await page.getByLabel("Monster Stat Block").fill(OGRE);
  assert.match(await fightAndWait(page), /^Even Match For:/);
  await paste(page, "x".repeat(1 << 20));
  await page.waitForFunction(() => document.getElementById("notice").textContent.startsWith("No monster to fight"));
  assert.equal(await page.locator("#result").isHidden(), true);
  await page.getByLabel("Monster Stat Block").fill(OGRE);
  await page.locator("#result").waitFor({ state: "visible" });
  assert.deepEqual(errors, []);
  await page.close();
});

test("an answer for inputs since changed says it is outdated, and reads at 4.5:1 in light and dark", async () => {
  const { page, errors } = await newPage(browser.context, browser.origin, "/?seed=5");
  const result = page.locator("#result");
  assert.equal(await fightAndWait(page), "Even Match For:\nFighter Level 3");
  await page.getByLabel("# Monsters").fill("2");
  await page.waitForFunction(() => document.getElementById("result").classList.contains("stale"));
  assert.equal(await result.innerText(), "Outdated: press Fight\nEven Match For:\nFighter Level 3");
  for (const colorScheme of ["light", "dark"]) {
    await page.emulateMedia({ colorScheme });
    const ratio = await result.evaluate((r) => {
      const luminance = (css) => {
        const [red, green, blue] = css.match(/[\d.]+/g).slice(0, 3).map((v) => {
          const c = Number(v) / 255;
          return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * red + 0.7152 * green + 0.0722 * blue;
      };
      const style = getComputedStyle(r);
      const [hi, lo] = [luminance(style.color), luminance(getComputedStyle(document.body).backgroundColor)]
        .sort((a, b) => b - a);
      return Number(style.opacity) === 1 ? (hi + 0.05) / (lo + 0.05) : 0;
    });
    assert.ok(ratio >= 4.5, `${colorScheme}: ${ratio.toFixed(2)}:1`);
  }
  // A new answer for these inputs drops the word.
  assert.match(await fightAndWait(page), /^Even Match For:\nFighter Level \d+$/);
  assert.deepEqual(errors, []);
  await page.close();
});

test("combats below 0 are refused, and none plays one a level", async () => {
  const { page, errors } = await newPage(browser.context, browser.origin, "/?seed=3");
  await page.getByLabel("# Combats").fill("-5");
  await page.getByRole("button", { name: "Fight" }).click();
  const alert = page.locator("#alert");
  await alert.waitFor({ state: "visible" });
  assert.equal(await alert.textContent(), "The number of combats must be 0 or more, not -5.");
  assert.equal(await page.locator("#result").isHidden(), true);
  // The alert speaks of those inputs only.
  await page.getByLabel("# Combats").fill("0");
  await alert.waitFor({ state: "hidden" });
  assert.match(await fightAndWait(page), /^Even Match For:\nFighter Level /);
  assert.deepEqual(errors, []);
  await page.close();
});

test("redo after an undone conversion brings the line back", async () => {
  const full = ["Cave Brute", "Large Giant", "Hit Dice: 5d8+15 (37 hp)", "Armor Class: 17, touch 8, flat-footed 17",
    "Full Attack: Greatclub +9 melee (2d8+9)", ""].join("\n");
  const { page, errors } = await newPage(browser.context, browser.origin);
  const box = page.getByLabel("Monster Stat Block");
  await paste(page, full);
  await page.waitForFunction(() => document.getElementById("stat-block").value.startsWith("Cave Brute:"));
  const line = await box.inputValue();
  for (const redo of ["Control+Y", "Control+Shift+Z"]) {
    await page.keyboard.press("Control+Z");
    assert.equal(await box.inputValue(), full);
    await page.keyboard.press(redo);
    await page.waitForFunction((l) => document.getElementById("stat-block").value === l, line);
  }
  assert.deepEqual(errors, []);
  await page.close();
});
