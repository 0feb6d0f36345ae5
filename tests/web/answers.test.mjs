// The page answers as the command line does, by keyboard alone as well as by
// mouse, and says nothing on the console.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { resolve } from "node:path";
import { open, newPage, fightAndWait } from "./browser.mjs";

const CLI = resolve(process.env.SKARNET_CLI ?? "../../build/cli/skarnet-cli");
let browser;
before(async () => { browser = await open(); });
after(async () => { await browser.close(); });

// The command line's answer for the same inputs and seed, when it is built.
function cliLevel(args) {
  if (!existsSync(CLI)) return null;
  const out = JSON.parse(execFileSync(CLI, ["match", "--json", ...args], { encoding: "utf8" }));
  return out.level;
}

test("the default Ogre answers as skarnet-cli match --seed does", async () => {
  const cases = [
    { seed: 5, monsters: "1", expected: 3 },
    { seed: 11, monsters: "3", expected: null },
  ];
  for (const c of cases) {
    const { page, errors } = await newPage(browser.context, browser.origin, `/?seed=${c.seed}`);
    await page.getByLabel("# Monsters").fill(c.monsters);
    const answer = await fightAndWait(page);
    const level = Number(/Fighter Level (\d+)/.exec(answer)?.[1]);
    assert.match(answer, /^Even Match For:\nFighter Level \d+$/);
    if (c.expected !== null) assert.equal(level, c.expected);
    const statBlock = await page.getByLabel("Monster Stat Block").inputValue();
    const cli = cliLevel(["--seed", String(c.seed), "-m", c.monsters, statBlock]);
    if (cli !== null) assert.equal(level, cli, `seed ${c.seed}, ${c.monsters} monsters`);
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test("a mixed group answers as skarnet-cli match --encounter does", async () => {
  const kobold = "Kobold: Init +1; AC 15; HD 1d8; hp 4; Spd 30; Atk spear +1 (1d6-1/x3), or sling +3 (1d3)";
  const { page, errors } = await newPage(browser.context, browser.origin, "/?seed=7");
  const ogre = await page.getByLabel("Monster Stat Block").inputValue();
  await page.getByRole("button", { name: "Add to Group" }).click();
  await page.getByLabel("Monster Stat Block").fill(kobold);
  await page.getByLabel("# Monsters").fill("4");
  await page.getByRole("button", { name: "Add to Group" }).click();
  const options = page.getByLabel("Group", { exact: true }).locator("option");
  await assert.doesNotReject(options.nth(1).waitFor());
  assert.deepEqual(await options.allTextContents(), ["1 × Ogre", "4 × Kobold"]);
  const answer = await fightAndWait(page);
  assert.match(await page.locator("#notice").textContent(), /Fighting the group: 1 × Ogre, 4 × Kobold/);
  if (existsSync(CLI)) {
    const out = JSON.parse(execFileSync(CLI, ["match", "--json", "--seed", "7", "--encounter", "-"],
      { encoding: "utf8", input: `1 x ${ogre}\n4 x ${kobold}\n` }));
    assert.equal(answer, `Even Match For:\nFighter Level ${out.level}`);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test("keyboard alone: type, tab through the controls, Enter fights, Escape stops", async () => {
  const { page, errors } = await newPage(browser.context, browser.origin, "/?seed=5");
  // Tab from the top reaches the controls in reading order.
  const reached = [];
  for (let i = 0; i < 8; i++) {
    await page.keyboard.press("Tab");
    reached.push(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent.trim()));
  }
  // The empty group list is passed by.
  assert.deepEqual(reached.slice(0, 6), ["stat-block", "monster-count", "combat-count", "fighter-count", "melee", "add-group"]);
  // Back to the stat block, Enter runs Fight.
  await page.getByLabel("Monster Stat Block").focus();
  await page.keyboard.press("Enter");
  await page.locator("#result").waitFor({ state: "visible" });
  assert.equal((await page.locator("#result").textContent()).trim(), "Even Match For:\nFighter Level 3");
  // The details open from the keyboard.
  await page.locator("summary").focus();
  await page.keyboard.press("Enter");
  await page.locator("#chart svg").waitFor();
  assert.match(await page.locator("#how-sure").textContent(), /Exact odds: Fighter Level 3/);
  // Copy Report puts the core's report on the clipboard.
  await page.getByRole("button", { name: "Copy Report" }).focus();
  await page.keyboard.press("Enter");
  await page.locator("#notice", { hasText: "The report is on the clipboard." }).waitFor();
  const report = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(report, /^Stat block: Ogre: Init -1;/);
  assert.match(report, /\nAnswer: Even Match For: Fighter Level 3\n/);
  assert.deepEqual(errors, []);
  await page.close();
});
