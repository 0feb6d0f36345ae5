// The page fits a phone and a desktop, in light and dark: nothing scrolls
// sideways, every control can be reached, the chart's labels stay legible,
// the controls' edges stand out, and the screenshots of each land in the
// build's screenshots folder.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import { join, resolve } from "node:path";
import { open, newPage, fightAndWait } from "./browser.mjs";

const SHOTS = resolve(process.env.SKARNET_SCREENSHOTS ?? "../../build-web/screenshots");
const CONTROLS = ["stat-block", "monster-count", "combat-count", "melee", "ranged", "group-list", "add-group",
  "remove-group", "group-up", "group-down", "fighter-count", "spread", "focus", "party-list", "add-to-party",
  "remove-hero", "hero-up", "hero-down", "fight", "how-many", "copy-link", "save-file", "open-file", "fight-name",
  "keep-fight", "measure-all", "copy-report"];
// Whose edge alone shows where a control is: 3:1 against the page and against the control's own fill.
const EDGED = ["stat-block", "monster-count", "combat-count", "group-list", "add-group", "fight-name", "copy-report"];

// The contrast ratio of two computed colours, "rgb(r, g, b)".
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, bl] = css.match(/[\d.]+/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

for (const { name, width, height } of [{ name: "phone", width: 390, height: 844 }, { name: "desktop", width: 1280, height: 900 }]) {
  for (const colorScheme of ["light", "dark"]) {
    test(`${name} (${width} px), ${colorScheme}`, async () => {
      const browser = await open({ width, height, colorScheme });
      try {
        const { page, errors } = await newPage(browser.context, browser.origin, "/?seed=5");
        await fightAndWait(page);
        // Details shows its disclosure marker, so it reads as something to open.
        assert.equal(await page.locator("summary").evaluate((s) => getComputedStyle(s).display), "list-item");
        await page.locator("summary").click();
        await page.locator("#chart svg").waitFor();
        const wide = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.ok(wide <= width, `the page is ${wide} px wide`);
        for (const id of CONTROLS) {
          const control = page.locator(`#${id}`);
          await control.scrollIntoViewIfNeeded();
          const box = await control.boundingBox();
          assert.ok(box && box.x >= 0 && box.x + box.width <= width, `${id} lies within the page`);
        }
        // The colours follow the system's scheme.
        const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
        assert.equal(background, colorScheme === "dark" ? "rgb(28, 28, 30)" : "rgb(246, 246, 244)");
        for (const id of EDGED) {
          const { edge, fill } = await page.locator(`#${id}`).evaluate((c) => {
            const style = getComputedStyle(c);
            return { edge: style.borderTopColor, fill: style.backgroundColor };
          });
          assert.ok(contrast(edge, background) >= 3, `${id}'s edge ${edge} on the page`);
          assert.ok(contrast(edge, fill) >= 3, `${id}'s edge ${edge} on its fill ${fill}`);
        }
        for (const id of ["melee", "ranged", "spread", "focus"]) {
          const box = await page.locator(`#${id}`).boundingBox();
          assert.ok(box.width >= 24 && box.height >= 24, `${id} is ${box.width}×${box.height} px`);
        }
        // Every label of the chart is 11 CSS px or more and lies within it.
        const labels = await page.locator("#chart svg").evaluate((svg) => {
          const frame = svg.getBoundingClientRect();
          const scale = svg.clientWidth / svg.viewBox.baseVal.width;
          return [...svg.querySelectorAll("text")].map((t) => {
            const r = t.getBoundingClientRect();
            return { text: t.textContent, size: parseFloat(getComputedStyle(t).fontSize) * scale,
              inside: r.left >= frame.left && r.right <= frame.right && r.top >= frame.top && r.bottom <= frame.bottom };
          });
        });
        assert.ok(labels.some((l) => l.text === "Fighter level"));
        for (const label of labels) {
          assert.ok(label.size >= 11, `"${label.text}" is ${label.size.toFixed(1)} px`);
          assert.ok(label.inside, `"${label.text}" lies within the chart`);
        }
        await mkdir(SHOTS, { recursive: true });
        await page.evaluate(() => window.scrollTo(0, 0));
        await page.screenshot({ path: join(SHOTS, `page-${name}-${colorScheme}.png`), fullPage: true });
        // A party of one's own: its list and odds, then How Many.
        await page.locator("summary").click();
        const box = page.getByLabel("Monster Stat Block");
        const ogre = await box.inputValue();
        await box.fill("Fighter 5");
        await page.getByLabel("# Monsters").fill("3");
        await page.getByRole("button", { name: "Add to Party" }).click();
        await page.locator("#party-list option").first().waitFor();
        await box.fill(ogre);
        await page.getByLabel("# Monsters").fill("4");
        await page.getByRole("button", { name: "Fight" }).click();
        await page.locator("#result").filter({ hasText: "The Party Wins:" }).waitFor();
        await page.evaluate(() => window.scrollTo(0, 0));
        await page.screenshot({ path: join(SHOTS, `page-party-${name}-${colorScheme}.png`), fullPage: true });
        await page.getByRole("button", { name: "How Many?" }).click();
        await page.locator("#result").filter({ hasText: "Even Match For The Party:" }).waitFor();
        const wideNow = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.ok(wideNow <= width, `with a party the page is ${wideNow} px wide`);
        await page.screenshot({ path: join(SHOTS, `page-how-many-${name}-${colorScheme}.png`), fullPage: true });
        // Two saved fights, one with a long name, and a link the clipboard refused, shown to copy by hand.
        for (const fight of ["Ogres at the bridge", "The warband of the broken tusk, all four hundred of them"]) {
          await page.getByLabel("Fight name").fill(fight);
          await page.getByRole("button", { name: "Save to List" }).click();
          await page.locator("#saved-fights li span", { hasText: fight }).waitFor();
        }
        await page.evaluate(() => Object.defineProperty(navigator, "clipboard", { value: undefined }));
        await page.getByRole("button", { name: "Copy Link" }).click();
        await page.getByLabel("Link to this fight").waitFor();
        for (const target of await page.locator("#saved-fights button").all()) {
          const box = await target.boundingBox();
          assert.ok(box.width >= 24 && box.height >= 24 && box.x + box.width <= width, `a saved fight's button is ${box.width}×${box.height} px`);
        }
        const wideFights = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.ok(wideFights <= width, `with saved fights the page is ${wideFights} px wide`);
        await page.locator("#fights").screenshot({ path: join(SHOTS, `page-fights-${name}-${colorScheme}.png`) });
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
      }
    });
  }
}
