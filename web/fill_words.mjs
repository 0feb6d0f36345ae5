// node fill_words.mjs TEMPLATE SITE: writes SITE/index.html from the page's
// template, which marks each of the core's words with {{key}}. The words come
// from the built core (SITE/skarnet.js), so the page shows what the window
// shows and nothing is worded twice. A key the core does not know fails the
// build.
import { readFile, writeFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";

const templatePath = resolve(process.argv[2]);
const site = resolve(process.argv[3]);
const createSkarnet = createRequire(import.meta.url)(join(site, "skarnet.js"));
// The module is handed its code, which a node with fetch would otherwise ask
// for as a URL.
const module = await createSkarnet({ wasmBinary: await readFile(join(site, "skarnet.wasm")) });
const words = module.PageForm.words();
const template = await readFile(templatePath, "utf8");
const filled = template.replace(/\{\{(\w+)\}\}/g, (_, key) => {
  if (!(key in words)) throw new Error(`index.html: the core has no word "${key}"`);
  return words[key].replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/"/g, "&quot;");
});
await writeFile(join(site, "index.html"), filled);
