// How the page carries a fight outside itself: in a link's fragment, in a
// file's bytes and in the saved fights of local storage. The fight is always
// the core's file text (fight/fight_file.h), and the core's reader opens it;
// what comes from outside is checked here first only for what the core never
// sees: its size before decoding, base64url and UTF-8.

const LINK = "#fight=";
const KEY = "skarnet.fights";
export const MOST_FIGHTS = 100;
export const MOST_NAME = 100;

// A refusal of outside input, its message a whole sentence.
export class Refused extends Error {}

const grouped = (n) => n.toLocaleString("en-US");

// The fragment never reaches a server; the query (?seed=N) stays, so that
// the link repeats the search as this page would.
export function linkTo(text) {
  const bytes = new TextEncoder().encode(text);
  let binary = "";
  // In slices: a megabyte spread into one call's arguments overflows the stack.
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  const code = btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  return location.origin + location.pathname + location.search + LINK + code;
}

export function isFightLink(hash) {
  return hash.startsWith(LINK);
}

// The fight text a #fight= fragment carries.
export function linkedFight(hash, maxBytes) {
  const code = hash.slice(LINK.length);
  // Four characters carry three bytes: a longer code holds more than a fight may.
  if (code.length > Math.ceil((maxBytes * 4) / 3)) {
    throw new Refused(`The link's fight holds more than ${grouped(maxBytes)} bytes, the most a fight holds.`);
  }
  if (!/^[A-Za-z0-9_-]*$/.test(code) || code.length % 4 === 1) {
    throw new Refused("The link's fight is garbled or cut short: it is not base64url. Ask for the link again.");
  }
  const binary = atob(code.replace(/-/g, "+").replace(/_/g, "/") + "=".repeat((4 - (code.length % 4)) % 4));
  return utf8(Uint8Array.from(binary, (c) => c.charCodeAt(0)), "The link's fight is not UTF-8 text.");
}

// The text of a file picked or dropped, refused unread when too large.
export async function fileFight(file, maxBytes) {
  if (file.size > maxBytes) {
    throw new Refused(`"${file.name}" holds ${grouped(file.size)} bytes; a fight holds at most ${grouped(maxBytes)}.`);
  }
  return utf8(new Uint8Array(await file.arrayBuffer()), `"${file.name}" is not UTF-8 text.`);
}

function utf8(bytes, refusal) {
  try {
    return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  } catch {
    throw new Refused(refusal);
  }
}

// A download's name from the fight's name: no character a file system refuses.
export function fileNameFor(name) {
  const safe = name.replace(/[\\/:*?"<>|\u0000-\u001f\u007f]/g, "-").replace(/^[\s.]+|[\s.]+$/g, "").slice(0, MOST_NAME);
  return `${safe || "fight"}.skarnet`;
}

// The saved fights, [{name, text}], as local storage holds them: anything
// stored by hand or by another program is read defensively, keeping only
// what the page itself would have saved.
export function savedFights(maxBytes) {
  let stored;
  try {
    stored = JSON.parse(localStorage.getItem(KEY) ?? "[]");
  } catch {
    return [];
  }
  if (!Array.isArray(stored)) return [];
  const encoder = new TextEncoder();
  const names = new Set();
  const fights = [];
  for (const fight of stored) {
    if (fights.length === MOST_FIGHTS) break;
    const name = fight?.name;
    const text = fight?.text;
    if (typeof name !== "string" || typeof text !== "string") continue;
    if (name.trim() !== name || name === "" || name.length > MOST_NAME || names.has(name)) continue;
    if (text.length > maxBytes || encoder.encode(text).length > maxBytes) continue;
    names.add(name);
    fights.push({ name, text });
  }
  return fights;
}

// Throws when the browser refuses (storage full, or turned off).
export function keepFights(fights) {
  localStorage.setItem(KEY, JSON.stringify(fights.map(({ name, text }) => ({ name, text }))));
}

export function isSavedFightsKey(key) {
  return key === KEY || key === null;
}
