// Keeping and sharing a fight at the page: a copied link opens the same
// fight offline in another browser and answers the same; Save File writes
// the core's fight text byte for byte, which Open File, a drop and
// skarnet-cli read back to the same answer; saved fights outlive a reload;
// and a hostile link or stored list is refused or shown as text, never run.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { open, newPage, freshPage, fightAndWait } from "./browser.mjs";

const CLI = resolve(process.env.SKARNET_CLI ?? "../../build/cli/skarnet-cli");
const MAX = 1048576;
const ORC = "Orc: AC 13; hp 5; Atk axe +4 (1d12+4)";
let browser;
before(async () => { browser = await open(); });
after(async () => { await browser.close(); });

function cli(args) {
  return existsSync(CLI) ? JSON.parse(execFileSync(CLI, [...args, "--json", "--quiet"], { encoding: "utf8" })) : null;
}

const base64url = (bytes) => Buffer.from(bytes).toString("base64url");

// A page that fails the test on a console error or any dialog.
async function watchedPage(path) {
  const opened = await freshPage(browser, path);
  opened.page.on("dialog", (dialog) => {
    opened.errors.push(`dialog: ${dialog.message()}`);
    return dialog.dismiss();
  });
  return opened;
}

// Everything a fight's file holds, as the page's controls show it.
function inputs(page) {
  return page.evaluate(() => {
    const v = (id) => document.getElementById(id);
    const options = (id) => [...v(id).options].map((o) => o.textContent);
    return {
      box: v("stat-block").value, count: v("monster-count").value, combats: v("combat-count").value,
      ranged: v("ranged").checked, groups: options("group-list"), party: options("party-list"),
      fighters: v("fighter-count").value, focus: v("focus").checked,
    };
  });
}

// The default Ogre and four Orcs in the group, 2,000 combats; with a party,
// two level 2 fighters whom the monsters Focus on.
async function buildFight(page, { party = false } = {}) {
  const box = page.getByLabel("Monster Stat Block");
  const ogre = await box.inputValue();
  const groups = page.locator("#group-list option");
  await page.getByRole("button", { name: "Add to Group" }).click();
  await groups.first().waitFor();
  await box.fill(ORC);
  await page.getByLabel("# Monsters").fill("4");
  await page.getByRole("button", { name: "Add to Group" }).click();
  await groups.nth(1).waitFor();
  await page.getByLabel("# Combats").fill("2000");
  if (party) {
    await box.fill("Fighter 2");
    await page.getByLabel("# Monsters").fill("2");
    await page.getByRole("button", { name: "Add to Party" }).click();
    await page.locator("#party-list option").first().waitFor();
    await page.getByLabel("Focus").check();
  }
  // With groups listed, the box is no part of the fight: empty, it reads back as it stands.
  await box.fill("");
  await page.getByLabel("# Monsters").fill("1");
  return ogre;
}

const opened = (page, what) => page.locator("#fights-status").filter({ hasText: `Opened ${what}.` }).waitFor();

test("a copied link opens the same fight offline in another browser, and answers the same", async () => {
  const { page, errors } = await watchedPage("/?seed=5");
  await buildFight(page, { party: true });
  await page.getByRole("button", { name: "Copy Link" }).click();
  await page.locator("#fights-status").filter({ hasText: "The link is on the clipboard" }).waitFor();
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.ok(link.startsWith(`${browser.origin}/?seed=5#fight=`), link);
  const given = await inputs(page);
  assert.deepEqual(given.party, ["2 × Fighter 2"]);
  const answer = await fightAndWait(page);
  assert.match(answer, /^The Party Wins:/);

  const other = await open();
  try {
    // One visit online installs the service worker, as any first visit does.
    const first = await newPage(other.context, other.origin, "/");
    await first.page.evaluate(() => navigator.serviceWorker.ready);
    await first.page.reload();
    await first.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await first.page.close();
    await other.context.setOffline(true);
    const linked = await newPage(other.context, other.origin, link.slice(browser.origin.length));
    await opened(linked.page, "the link's fight");
    assert.deepEqual(await inputs(linked.page), given);
    // It fights only when asked, and a reload would not open the link again.
    assert.equal(await linked.page.locator("#result").isHidden(), true);
    assert.equal(await linked.page.evaluate(() => location.href), `${other.origin}/?seed=5`);
    assert.equal(await fightAndWait(linked.page), answer);
    assert.deepEqual(linked.errors, []);
    assert.deepEqual(other.foreign, []);
  } finally {
    await other.close();
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test("without the clipboard, Copy Link shows the link selected, with a message", async () => {
  const refusals = [
    ["no clipboard", () => Object.defineProperty(navigator, "clipboard", { value: undefined })],
    ["denied", () => Object.defineProperty(navigator, "clipboard", {
      value: { writeText: () => Promise.reject(new DOMException("Write permission denied.", "NotAllowedError")) },
    })],
  ];
  for (const [what, refuse] of refusals) {
    const { page, errors } = await watchedPage("/?seed=3");
    await page.evaluate(refuse);
    const field = page.getByLabel("Link to this fight");
    assert.equal(await field.isHidden(), true, what);
    await page.getByRole("button", { name: "Copy Link" }).click();
    await field.waitFor();
    const shown = await field.evaluate((f) => ({ value: f.value, focused: document.activeElement === f,
      selected: f.selectionStart === 0 && f.selectionEnd === f.value.length }));
    assert.ok(shown.value.startsWith(`${browser.origin}/?seed=3#fight=`), what);
    assert.deepEqual([shown.focused, shown.selected], [true, true], what);
    assert.match(await page.locator("#fights-status").textContent(),
      /^The link could not be copied \(.+\): it is selected in the field above; copy it from there\.$/, what);
    assert.deepEqual(errors, [], what);
    await page.close();
  }
});

test("Save File writes the fight text that Open File, a drop and skarnet-cli read to the same answer", async () => {
  const { page, errors } = await watchedPage("/?seed=7");
  const ogre = await buildFight(page);
  await page.getByLabel("Fight name").fill("Ogre band");
  const [download] = await Promise.all([page.waitForEvent("download"),
    page.getByRole("button", { name: "Save File" }).click()]);
  assert.equal(download.suggestedFilename(), "Ogre band.skarnet");
  const file = join(mkdtempSync(join(tmpdir(), "skarnet-fight-")), "ogre-band.skarnet");
  await download.saveAs(file);
  const text = readFileSync(file, "utf8");
  assert.equal(text, `1 x ${ogre}\n4 x ${ORC}\n[settings]\nreach: melee\ntargeting: spread\nfighters: 1\ncombats: 2000\n`);
  const given = await inputs(page);
  const answer = await fightAndWait(page);
  const out = cli(["match", "--encounter", file, "--seed", "7"]);
  if (out !== null) assert.equal(answer, out.answer);
  await page.close();

  const ways = {
    "Open File": async (again) => {
      const [chooser] = await Promise.all([again.waitForEvent("filechooser"),
        again.getByRole("button", { name: "Open File" }).click()]);
      await chooser.setFiles(file);
    },
    "a drop": async (again) => {
      // Text dragged onto the page is no fight; a file is.
      const drag = (payload) => again.evaluateHandle(([name, body]) => {
        const transfer = new DataTransfer();
        if (name === null) transfer.setData("text/plain", body);
        else transfer.items.add(new File([body], name, { type: "text/plain" }));
        return transfer;
      }, payload);
      await again.locator("main").dispatchEvent("drop", { dataTransfer: await drag([null, ORC]) });
      await again.locator("main").dispatchEvent("drop", { dataTransfer: await drag(["ogre-band.skarnet", text]) });
    },
  };
  for (const [how, openIt] of Object.entries(ways)) {
    const again = await watchedPage("/?seed=7");
    await openIt(again.page);
    await opened(again.page, '"ogre-band.skarnet"');
    assert.deepEqual(await inputs(again.page), given, how);
    assert.equal(await again.page.getByLabel("Fight name").inputValue(), "ogre-band", how);
    assert.equal(await again.page.locator("#alert").isHidden(), true, how);
    assert.equal(await fightAndWait(again.page), answer, how);
    assert.deepEqual(again.errors, [], how);
    await again.page.close();
  }
  assert.deepEqual(errors, []);
});

test("saved fights outlive a reload, and a name saved again replaces its fight", async () => {
  const { page, errors } = await watchedPage("/");
  const name = page.getByLabel("Fight name");
  const keep = page.locator("#keep-fight");
  const count = page.getByLabel("# Monsters");
  const status = (text) => page.locator("#fights-status").filter({ hasText: text }).waitFor();
  const names = () => page.locator("#saved-fights li span").allTextContents();
  assert.equal(await keep.isDisabled(), true);
  await name.fill("Bridge");
  await keep.click();
  await status('Saved "Bridge" to the list.');
  await count.fill("3");
  await name.fill("Cave");
  await keep.click();
  await status('Saved "Cave" to the list.');
  await name.fill("Bridge");
  assert.equal(await keep.textContent(), "Replace in List");
  await count.fill("5");
  await keep.click();
  await status('Replaced "Bridge" in the list.');

  await page.reload();
  await page.locator("#saved-fights li").nth(1).waitFor();
  assert.deepEqual(await names(), ["Bridge", "Cave"]);
  for (const [fight, monsters] of [["Cave", "3"], ["Bridge", "5"]]) {
    await page.getByRole("button", { name: `Open ${fight}`, exact: true }).click();
    await status(`Opened the saved fight "${fight}".`);
    assert.equal(await count.inputValue(), monsters, fight);
    assert.equal(await name.inputValue(), fight);
  }
  await page.getByRole("button", { name: "Delete Cave", exact: true }).click();
  await status('Deleted "Cave" from the list.');
  await page.reload();
  await page.locator("#saved-fights li").first().waitFor();
  assert.deepEqual(await names(), ["Bridge"]);
  assert.deepEqual(errors, []);
  await page.close();
});

test("a stored list is read back defensively, names shown as text", async () => {
  const kobold = "1 x Kobold: AC 15; hp 4; Atk spear +1 (1d6-1)\n";
  const markup = '<img src=x onerror="window.pwned=1"><script>window.pwned=2</script>';
  const many = Array.from({ length: 120 }, (_, i) => ({ name: `Fight ${i + 1}`, text: kobold }));
  const cases = [
    { what: "not JSON", stored: "{fights", names: [] },
    { what: "not a list", stored: JSON.stringify({ name: "Kept", text: kobold }), names: [] },
    {
      what: "wrong, long and doubled entries",
      stored: JSON.stringify([{ name: "Kept", text: kobold }, { name: "Kept", text: "" }, { name: 5, text: kobold },
        { name: "No text" }, { name: "", text: kobold }, { name: " Padded", text: kobold },
        { name: "x".repeat(101), text: kobold }, { name: "Huge", text: "#".repeat(MAX + 1) }, null, "Kept",
        { name: markup, text: kobold }]),
      names: ["Kept", markup],
    },
    { what: "too many", stored: JSON.stringify(many), names: many.slice(0, 100).map((f) => f.name) },
  ];
  for (const c of cases) {
    const { page, errors } = await watchedPage("/");
    await page.evaluate((stored) => localStorage.setItem("skarnet.fights", stored), c.stored);
    await page.reload();
    assert.deepEqual(await page.locator("#saved-fights li span").allTextContents(), c.names, c.what);
    assert.equal(await page.locator("#no-saved-fights").isVisible(), c.names.length === 0, c.what);
    if (c.names.includes(markup)) {
      await page.getByRole("button", { name: `Open ${markup}`, exact: true }).click();
      await opened(page, `the saved fight "${markup}"`);
    }
    assert.equal(await page.evaluate(() => window.pwned), undefined, c.what);
    assert.equal(await page.locator("main img, main script").count(), 1, c.what);  // the header's icon alone
    assert.deepEqual(errors, [], c.what);
    await page.close();
  }
});

test("a hostile link is refused with its reason, or opened as text", async () => {
  const code = (text) => base64url(Buffer.from(text, "utf8"));
  const script = "<script>window.pwned=1</script>Ogre: AC 16; HD 4d8+8; Atk club +8 (2d6+7)";
  const image = '<img src=x onerror="window.pwned=2">Orc: AC 13; hp 5; Atk axe +4 (1d12+4)';
  const cases = [
    { what: "larger than a fight", hash: "A".repeat(Math.ceil((MAX * 4) / 3) + 1),
      alert: "The link's fight holds more than 1,048,576 bytes, the most a fight holds." },
    { what: "not base64url", hash: "b2dy+ZQ==",
      alert: "The link's fight is garbled or cut short: it is not base64url. Ask for the link again." },
    { what: "cut short", hash: code("1 x Ogre").slice(0, 5),
      alert: "The link's fight is garbled or cut short: it is not base64url. Ask for the link again." },
    { what: "not UTF-8", hash: base64url([0x31, 0x20, 0x78, 0x20, 0xff, 0xfe]), alert: "The link's fight is not UTF-8 text." },
    { what: "a bad fight file", hash: code(`1 x ${script}\n[heroes]\n`),
      alert: "Could not open the link's fight: line 2: unknown heading [heroes]: the headings are [monsters], [party] and [settings]" },
    { what: "markup in stat blocks", hash: code(`1 x ${script}\n2 x ${image}\n`), alert: null,
      groups: ["1 × <script>window.pwned=1</script>Ogre", '2 × <img src=x onerror="window.pwned=2">Orc'] },
  ];
  for (const c of cases) {
    const { page, errors } = await watchedPage("/");
    const before = await inputs(page);
    await page.goto(`${browser.origin}/?seed=2#fight=${c.hash}`);
    if (c.alert === null) {
      await opened(page, "the link's fight");
      assert.deepEqual((await inputs(page)).groups, c.groups, c.what);
    } else {
      await page.locator("#alert").filter({ hasText: "link" }).waitFor();
      assert.equal(await page.locator("#alert").textContent(), c.alert, c.what);
      assert.deepEqual(await inputs(page), before, c.what);
    }
    assert.equal(await page.evaluate(() => location.hash), "", c.what);
    assert.equal(await page.evaluate(() => window.pwned), undefined, c.what);
    assert.equal(await page.locator("main img, main script").count(), 1, c.what);
    assert.deepEqual(errors, [], c.what);
    await page.close();
  }
});

test("each control to keep and share has its name and is reached by Tab", async () => {
  const { page, errors } = await watchedPage("/");
  await page.getByLabel("Fight name").fill("Bridge");
  await page.getByRole("button", { name: "Save to List" }).click();
  await page.locator("#saved-fights li").first().waitFor();
  for (const [role, name] of [["button", "Copy Link"], ["button", "Save File"], ["button", "Open File"],
    ["textbox", "Fight name"], ["button", "Replace in List"], ["button", "Open Bridge"], ["button", "Delete Bridge"]]) {
    assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, name);
  }
  await page.getByLabel("Monster Stat Block").focus();
  const reached = [];
  for (let i = 0; i < 30; i++) {
    await page.keyboard.press("Tab");
    reached.push(await page.evaluate(() => document.activeElement.id || document.activeElement.getAttribute("aria-label")));
  }
  const order = ["copy-link", "save-file", "open-file", "fight-name", "keep-fight", "Open Bridge", "Delete Bridge"];
  assert.deepEqual(reached.filter((r) => order.includes(r)).slice(0, order.length), order);
  assert.deepEqual(errors, []);
  await page.close();
});
