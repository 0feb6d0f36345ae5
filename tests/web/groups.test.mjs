// The page's group list follows the core's rules, the window's own: the same
// table of Remove, Up and Down as the core's test, what the worker fights
// after each, and a paste over a selected group starting a new one. Its
// buttons say what they act on, and an empty list is no Tab stop.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { open, newPage } from "./browser.mjs";

const A = "Aa: AC 10; hp 5; Atk claw +1 (1d4)";
const B = "Bb: AC 11; hp 6; Atk claw +1 (1d4)";
const C = "Cc: AC 12; hp 7; Atk claw +1 (1d4)";

let browser;
before(async () => { browser = await open(); });
after(async () => { await browser.close(); });

// A page with the list 1 × Aa, 2 × Bb, 3 × Cc and nothing selected.
async function threeGroups() {
  const { page, errors } = await newPage(browser.context, browser.origin);
  for (const [text, count] of [[A, "1"], [B, "2"], [C, "3"]]) {
    await page.getByLabel("Monster Stat Block").fill(text);
    await page.getByLabel("# Monsters").fill(count);
    await page.getByRole("button", { name: "Add to Group" }).click();
  }
  await lines(page, ["1 × Aa", "2 × Bb", "3 × Cc"]);
  return { page, errors };
}

// Waits for the list to show these lines.
async function lines(page, expected) {
  await page.waitForFunction((want) => {
    const got = [...document.querySelectorAll("#group-list option")].map((o) => o.textContent);
    return JSON.stringify(got) === JSON.stringify(want);
  }, expected);
}

async function select(page, index) {
  await page.getByLabel("Group", { exact: true }).selectOption({ index });
  await page.waitForFunction((i) => document.getElementById("group-list").selectedIndex === i, index);
}

test("Remove, Up and Down do what the window's do", async () => {
  const cases = [
    { what: "remove the first", index: 0, button: "Remove group", lines: ["2 × Bb", "3 × Cc"], selected: -1 },
    { what: "remove the last", index: 2, button: "Remove group", lines: ["1 × Aa", "2 × Bb"], selected: -1 },
    { what: "up", index: 1, button: "Move group up", lines: ["2 × Bb", "1 × Aa", "3 × Cc"], selected: 0 },
    { what: "down", index: 1, button: "Move group down", lines: ["1 × Aa", "3 × Cc", "2 × Bb"], selected: 2 },
  ];
  for (const c of cases) {
    const { page, errors } = await threeGroups();
    await select(page, c.index);
    await page.getByRole("button", { name: c.button, exact: true }).click();
    await lines(page, c.lines);
    await page.waitForFunction((i) => document.getElementById("group-list").selectedIndex === i, c.selected);
    // The worker fights exactly what the list shows.
    await page.waitForFunction((text) => document.getElementById("notice").textContent.startsWith(text),
      `Fighting the group: ${c.lines.join(", ")}.`);
    assert.deepEqual(errors, [], c.what);
    await page.close();
  }
});

test("at the ends, Up and Down are disabled, and so are both with nothing selected", async () => {
  const { page, errors } = await threeGroups();
  const up = page.getByRole("button", { name: "Move group up", exact: true });
  const down = page.getByRole("button", { name: "Move group down", exact: true });
  assert.equal(await up.isDisabled(), true);
  assert.equal(await page.getByRole("button", { name: "Remove group", exact: true }).isDisabled(), true);
  await select(page, 0);
  await page.waitForFunction(() => !document.getElementById("group-down").disabled);
  assert.equal(await up.isDisabled(), true);
  await select(page, 2);
  await page.waitForFunction(() => !document.getElementById("group-up").disabled);
  assert.equal(await down.isDisabled(), true);
  assert.deepEqual(errors, []);
  await page.close();
});

test("the box says which group it edits, and a new monster pasted over one starts a new group", async () => {
  const centaur = "Centaur: AC 14; HD 4d8+8; Atk longsword +7 (1d8+4)";
  const { page, errors } = await threeGroups();
  const caption = page.locator("#box-caption");
  assert.equal(await caption.textContent(), "A new group: Add to Group adds it to the list");
  await select(page, 0);
  await page.waitForFunction(() => document.getElementById("box-caption").textContent === "Editing group 1 of 3 (Aa)");
  assert.equal(await page.getByLabel("Monster Stat Block").inputValue(), A);
  // Typing edits the group.
  await page.getByLabel("# Monsters").fill("5");
  await lines(page, ["5 × Aa", "2 × Bb", "3 × Cc"]);
  // Pasting another monster over it keeps it, and the box is a new group.
  await page.evaluate((text) => navigator.clipboard.writeText(text), centaur);
  await page.getByLabel("Monster Stat Block").focus();
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Control+V");
  await page.waitForFunction(() => document.getElementById("box-caption").textContent.startsWith("A new group"));
  await lines(page, ["5 × Aa", "2 × Bb", "3 × Cc"]);
  await page.getByRole("button", { name: "Add to Group" }).click();
  await lines(page, ["5 × Aa", "2 × Bb", "3 × Cc", "5 × Centaur"]);
  assert.deepEqual(errors, []);
  await page.close();
});

test("the group buttons name the group they act on, and show their short words", async () => {
  const { page, errors } = await newPage(browser.context, browser.origin);
  const cases = [
    { name: "Remove group", shown: "Remove" },
    { name: "Move group up", shown: "Up" },
    { name: "Move group down", shown: "Down" },
  ];
  for (const c of cases) {
    assert.equal(await page.getByRole("button", { name: c.name, exact: true }).textContent(), c.shown, c.name);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test("Tab passes the group list by while it is empty, and stops on it once it holds a group", async () => {
  const { page, errors } = await newPage(browser.context, browser.origin);
  // Shift+Tab from Add to Group lands on what comes before it in the Tab order.
  const before = async () => {
    await page.getByRole("button", { name: "Add to Group" }).focus();
    await page.keyboard.press("Shift+Tab");
    return page.evaluate(() => document.activeElement.id);
  };
  await page.waitForFunction(() => document.getElementById("group-list").tabIndex === -1);
  assert.equal(await before(), "melee");
  await page.getByRole("button", { name: "Add to Group" }).click();
  await lines(page, ["1 × Ogre"]);
  assert.equal(await before(), "group-list");
  assert.deepEqual(errors, []);
  await page.close();
});
