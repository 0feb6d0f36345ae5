// The party at the page: # Fighters, a party of one's own and How Many
// answer as the command line does with the same seed, the party outlives a
// reload, and every new control has a name and a place in the Tab order.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { open, freshPage as freshPageOf, fightAndWait } from "./browser.mjs";

const CLI = resolve(process.env.SKARNET_CLI ?? "../../build/cli/skarnet-cli");
let browser;
// A page of its own: what an earlier test kept in local storage is gone.
const freshPage = (path) => freshPageOf(browser, path);
before(async () => { browser = await open(); });
after(async () => { await browser.close(); });

function cli(args) {
  return existsSync(CLI) ? JSON.parse(execFileSync(CLI, [...args, "--json", "--quiet"], { encoding: "utf8" })) : null;
}

// A party file of the lines given, for --party.
function partyFile(lines) {
  const file = join(mkdtempSync(join(tmpdir(), "skarnet-party-")), "party.txt");
  writeFileSync(file, lines.join("\n") + "\n");
  return file;
}

async function addHero(page, line, count) {
  const box = page.getByLabel("Monster Stat Block");
  const monster = await box.inputValue();
  await box.fill(line);
  await page.getByLabel("# Monsters").fill(String(count));
  await page.getByRole("button", { name: "Add to Party" }).click();
  const heroes = page.getByLabel("Party", { exact: true }).locator("option");
  await heroes.filter({ hasText: line.split(":")[0] }).first().waitFor();
  await box.fill(monster);
  await page.getByLabel("# Monsters").fill("1");
}

async function howManyAndWait(page) {
  await page.getByRole("button", { name: "How Many?" }).click();
  const result = page.locator("#result");
  await result.filter({ hasText: "Even Match For The Party:" }).waitFor();
  return (await result.textContent()).trim();
}

test("# Fighters 4 answers as skarnet-cli match --fighters 4", async () => {
  const { page, errors } = await freshPage("/?seed=5");
  await page.getByLabel("# Fighters").fill("4");
  await page.getByLabel("# Monsters").fill("6");
  const answer = await fightAndWait(page);
  assert.match(answer, /^Even Match For:\nParty of 4 Fighters, Level \d+$/);
  const statBlock = await page.getByLabel("Monster Stat Block").inputValue();
  const out = cli(["match", "--seed", "5", "--fighters", "4", "-m", "6", statBlock]);
  if (out !== null) assert.equal(answer, out.answer ?? `Even Match For:\nParty of 4 Fighters, Level ${out.level}`);
  assert.deepEqual(errors, []);
  await page.close();
});

test("a party built in the page fights and counts as skarnet-cli odds and match --party", async () => {
  const cleric = "Cleric: AC 18; hp 40; Atk heavy mace +6 (1d8+2)";
  const { page, errors } = await freshPage("/?seed=9");
  await addHero(page, "Fighter 5", 3);
  await addHero(page, cleric, 1);
  const heroes = page.getByLabel("Party", { exact: true }).locator("option");
  assert.deepEqual(await heroes.allTextContents(), ["3 × Fighter 5", "1 × Cleric"]);
  await page.getByLabel("# Monsters").fill("4");
  const odds = await fightAndWait(page);
  assert.match(odds, /^The Party Wins:\n\d+\.\d% \(\d+\.\d-\d+\.\d%\)$/);
  assert.match(await page.locator("#notice").textContent(), /A combat lasts [\d.]+ rounds on average; a hero falls in/);
  const count = await howManyAndWait(page);
  assert.match(count, /^Even Match For The Party:\n(Over )?[\d,]+ Ogres?$/);
  const ogre = await page.getByLabel("Monster Stat Block").inputValue();
  const file = partyFile(["3 x Fighter 5", `1 x ${cleric}`]);
  const cliOdds = cli(["odds", "--seed", "9", "-m", "4", "--party", file, ogre]);
  if (cliOdds !== null) {
    const percent = (cliOdds.wins / cliOdds.combats * 100).toFixed(1);
    assert.equal(odds.split("\n")[1].split("%")[0], percent);
  }
  const cliCount = cli(["match", "--seed", "9", "-m", "4", "--party", file, ogre]);
  if (cliCount !== null) assert.equal(count, cliCount.answer);
  assert.deepEqual(errors, []);
  await page.close();
});

test("the party, # Fighters and targeting outlive a reload", async () => {
  const { page, errors } = await freshPage("/");
  await addHero(page, "Fighter 7", 2);
  await page.getByLabel("# Fighters").fill("3");
  await page.getByLabel("Focus").check();
  await page.reload();
  const heroes = page.getByLabel("Party", { exact: true }).locator("option");
  await heroes.first().waitFor();
  assert.deepEqual(await heroes.allTextContents(), ["2 × Fighter 7"]);
  await page.locator("#fighter-count[value]").waitFor();
  await assert.doesNotReject(page.waitForFunction(() =>
    document.getElementById("fighter-count").value === "3" && document.getElementById("focus").checked));
  assert.deepEqual(errors, []);
  await page.close();
});

test("How Many needs heroes, and says so", async () => {
  const { page, errors } = await freshPage("/?seed=5");
  await page.locator("#how-many-hint").filter({ hasText: "How many needs a party" }).waitFor();
  assert.equal(await page.getByRole("button", { name: "How Many?" }).isDisabled(), true);
  await fightAndWait(page);
  await page.getByRole("button", { name: "How Many?" }).waitFor({ state: "attached" });
  await assert.doesNotReject(page.waitForFunction(() => !document.getElementById("how-many").disabled));
  const count = await howManyAndWait(page);
  assert.match(count, /^Even Match For The Party:\n[\d,]+ Ogres?$/);
  assert.deepEqual(errors, []);
  await page.close();
});

test("each new control has its name and is reached by Tab", async () => {
  const { page, errors } = await freshPage("/");
  for (const [role, name] of [["spinbutton", "# Fighters"], ["radio", "Spread"], ["radio", "Focus"],
    ["button", "Add to Party"], ["button", "How Many?"]]) {
    assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, name);
  }
  const reached = new Set();
  for (let i = 0; i < 30; i++) {
    await page.keyboard.press("Tab");
    reached.add(await page.evaluate(() => document.activeElement.id));
  }
  for (const id of ["fighter-count", "spread", "add-to-party"]) assert.ok(reached.has(id), id);
  assert.deepEqual(errors, []);
  await page.close();
});
