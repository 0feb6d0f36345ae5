// What the browser tests share: the site served on a free port, and Debian's
// Chromium started headless through playwright-core with a fresh profile and
// no traffic of its own, so that a page reaches no host but the test's.
import { chromium } from "playwright-core";
import { serve } from "../../web/serve.mjs";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

export const SITE = resolve(process.env.SKARNET_SITE ?? "build-web/site");

const FLAGS = [
  "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage",
];

// Starts the server and a persistent browser context (service workers need
// one that outlives a page). Returns {server, context, origin, close}.
export async function open({ width = 1024, height = 900, colorScheme = "light" } = {}) {
  const server = await serve(SITE);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const profile = await mkdtemp(join(tmpdir(), "skarnet-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: FLAGS,
    viewport: { width, height },
    colorScheme,
  });
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin });
  // Any request to another host is a failure of the page.
  const foreign = [];
  await context.route("**/*", (route) => {
    const url = new URL(route.request().url());
    if (url.origin !== origin && url.protocol !== "data:" && url.protocol !== "blob:") {
      foreign.push(url.href);
      return route.abort();
    }
    return route.continue();
  });
  return {
    server, context, origin, foreign,
    async close() {
      await context.close();
      server.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// A new page with its console errors and page errors collected.
export async function newPage(context, origin, path = "/") {
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(origin + path);
  return { page, errors };
}

// A new page with nothing an earlier test kept in local storage.
export async function freshPage(browser, path) {
  const opened = await newPage(browser.context, browser.origin, path);
  await opened.page.evaluate(() => localStorage.clear());
  await opened.page.reload();
  return opened;
}

// Waits for the answer that the search in progress gives.
export async function fightAndWait(page) {
  await page.getByRole("button", { name: "Fight" }).click();
  const result = page.locator("#result");
  await result.waitFor({ state: "visible" });
  return (await result.textContent()).trim();
}
