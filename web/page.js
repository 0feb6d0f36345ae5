// The page: forwards each of the user's actions, with the controls it
// concerns read once, to the worker (worker.js, which holds the core's form
// of the fight), and draws every reply's view in one update. The rules of
// editing, running and showing, and every word shown, are the core's; the
// page holds only what the browser itself needs: its worker, and the paste a
// conversion replaced, for the browser's redo.

import { drawChart } from "./chart.js";
import { FightsPanel } from "./fights_panel.js";

const $ = (id) => document.getElementById(id);
const box = $("stat-block");
const monsterCount = $("monster-count");
const combatCount = $("combat-count");
const ranged = $("ranged");
const fightButton = $("fight");
const progress = $("progress");
const result = $("result");
const notice = $("notice");
const alertBox = $("alert");
const details = $("details");
const groupList = $("group-list");
const partyList = $("party-list");
const fighterCount = $("fighter-count");
const focus = $("focus");
const undoConversion = $("undo-conversion");
const working = $("working");
const fightWord = fightButton.textContent;
const stopWord = fightButton.dataset.stop;

// ?seed=N repeats a search exactly, as skarnet-cli --seed N does.
const seedParameter = new URLSearchParams(location.search).get("seed");
const seed = seedParameter !== null && /^\d+$/.test(seedParameter) ? Number(seedParameter) : -1;

let worker = null;
let nextId = 1;
let busy = null;  // the id of the search in progress, which blocks the worker
let stopped = false;  // the last search was stopped: the fresh worker's form never ran it
const replies = new Map();  // id -> function(reply)
let lastView = null;
let boxVersion = 0;  // the core's box last written into the controls
let pageAlert = "";  // what went wrong with the page itself
let converted = null;  // {pasted, line} of the last conversion, for redo

function number(input) {
  const n = Number(input.value);
  return Number.isFinite(n) ? Math.trunc(n) : 0;
}

function startWorker(state) {
  worker = new Worker("worker.js");
  worker.onmessage = (event) => receive(event.data);
  worker.onerror = (event) => showPageAlert(`The page's worker failed: ${event.message || "unknown error"}`);
  if (state) send("restore", { state });
  else send("view");
}

function send(op, extra = {}, onReply) {
  const id = nextId++;
  if (onReply) replies.set(id, onReply);
  worker.postMessage({ op, id, seed, details: details.open, ...extra });
  return id;
}

function receive(message) {
  if (message.op === "progress") {
    if (message.id !== busy) return;
    progress.max = message.full;
    // The first step ends the bar's wait, which it showed as a bar in motion.
    progress.value = message.position;
    showNotice(message.notice);
    return;
  }
  if (message.op === "error") {
    showPageAlert(message.message);
    return;
  }
  const onReply = replies.get(message.id);
  if (onReply) {
    replies.delete(message.id);
    onReply(message);
  }
  if (message.view) draw(message.view);
}

function showNotice(text) {
  notice.textContent = text;
  notice.hidden = text === "";
}

function showPageAlert(text) {
  pageAlert = text;
  if (lastView) draw(lastView);
}

// --- The one update.

function draw(view) {
  lastView = view;
  drawBox(view);
  drawGroups(view);
  drawParty(view);
  drawWork(view);
  if (busy === null) showNotice(view.notice);
  const alert = pageAlert || view.alert;
  alertBox.textContent = alert;
  alertBox.hidden = alert === "";
  undoConversion.hidden = view.undoConversion === null;
  if (details.open && view.readAs !== undefined) drawDetails(view);
  fights.draw();
}

function drawBox(view) {
  const caption = $("box-caption");
  caption.textContent = view.boxCaption;
  caption.hidden = view.boxCaption === "";
  if (view.boxVersion === boxVersion) return;
  boxVersion = view.boxVersion;
  if (box.value !== view.boxText) box.value = view.boxText;
  if (number(monsterCount) !== view.boxCount) monsterCount.value = String(view.boxCount);
}

function drawGroups(view) {
  fillList(groupList, view.groups);
  groupList.selectedIndex = view.selected;
  // An empty list has nothing to choose: Tab passes it by.
  groupList.tabIndex = view.groups.length === 0 ? -1 : 0;
  const idle = busy === null;
  $("add-group").disabled = !idle || !view.canAdd;
  $("remove-group").disabled = !idle || !view.canRemove;
  $("group-up").disabled = !idle || !view.canMoveUp;
  $("group-down").disabled = !idle || !view.canMoveDown;
}

// The same list rules as the groups', for the heroes.
function drawParty(view) {
  fillList(partyList, view.party);
  partyList.selectedIndex = view.partySelected;
  partyList.tabIndex = view.party.length === 0 ? -1 : 0;
  const idle = busy === null;
  $("add-to-party").disabled = !idle || !view.canAddToParty;
  $("remove-hero").disabled = !idle || !view.canRemoveHero;
  $("hero-up").disabled = !idle || !view.canMoveHeroUp;
  $("hero-down").disabled = !idle || !view.canMoveHeroDown;
  if (number(fighterCount) !== view.fighters && document.activeElement !== fighterCount) {
    fighterCount.value = String(view.fighters);
  }
  focus.checked = view.focus;
  $("spread").checked = !view.focus;
  $("how-many").disabled = !idle || !view.canHowMany;
  const hint = $("how-many-hint");
  hint.textContent = view.howManyHint ? view.howManyHint[0].toUpperCase() + view.howManyHint.slice(1) + "." : "";
  hint.hidden = view.howManyHint === "" || !idle;
  keepParty(view.state);
}

function fillList(list, lines) {
  const same = list.options.length === lines.length && [...list.options].every((o, i) => o.textContent === lines[i]);
  if (same) return;
  list.replaceChildren(...lines.map((line, i) => {
    const option = document.createElement("option");
    option.value = String(i);
    option.textContent = line;
    return option;
  }));
}

// --- The party is kept in local storage: a game master builds it once per campaign.

const partyKey = "skarnet.party";

function keepParty(state) {
  try {
    localStorage.setItem(partyKey, JSON.stringify({ party: state.party, fighters: state.fighters, focus: state.focus }));
  } catch {
    // Storage refused (private browsing, full): the party lives until the page closes.
  }
}

function keptParty() {
  try {
    const kept = JSON.parse(localStorage.getItem(partyKey) ?? "null");
    if (kept === null || !Array.isArray(kept.party)) return null;
    // Counts as the core takes them: 0 up to what an int holds.
    const count = (n) => Math.min(Math.max(0, n), 2147483647);
    const party = kept.party.filter((g) => typeof g?.statBlock === "string" && Number.isInteger(g?.count))
      .map((g) => ({ statBlock: g.statBlock.slice(0, 200000), count: count(g.count) }));
    const fighters = Number.isInteger(kept.fighters) ? count(kept.fighters) : 1;
    return { party, fighters, focus: kept.focus === true };
  } catch {
    return null;
  }
}

function drawWork(view) {
  const running = drawRunning();
  $("measure-all").disabled = running || !view.canMeasureEveryLevel;
  drawResult(view, running);
}

// What a run changes on its own, before the worker has sent any view.
function drawRunning() {
  const running = busy !== null;
  fightButton.textContent = running ? stopWord : fightWord;
  progress.hidden = !running;
  working.hidden = !running;
  for (const input of [box, monsterCount, combatCount, fighterCount]) input.readOnly = running;
  groupList.disabled = running;
  partyList.disabled = running;
  return running;
}

// The answer, a reason in its place, or "Stopped"; an answer for inputs
// since changed says so in words, not by its shade alone.
function drawResult(view, running) {
  const showStopped = stopped && !view.resultShown;
  result.hidden = running || !(view.resultShown || showStopped);
  const outdated = view.resultStale && !view.resultIsReason && !showStopped;
  const text = showStopped ? result.dataset.stopped : view.result;
  if (outdated) {
    const word = document.createElement("span");
    word.className = "outdated";
    word.textContent = result.dataset.outdated;
    result.replaceChildren(word, text);
  } else {
    result.replaceChildren(text);
  }
  result.classList.toggle("reason", view.resultIsReason || showStopped);
  result.classList.toggle("stale", outdated);
}

function drawDetails(view) {
  $("read-as").textContent = view.readAs;
  const notes = $("notes");
  notes.replaceChildren(...view.notes.map((note) => {
    const li = document.createElement("li");
    if (note.from === null) {
      li.textContent = note.text;
      return li;
    }
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = note.text;
    b.addEventListener("click", () => {
      box.focus();
      box.setSelectionRange(note.from, note.to);
    });
    li.append(b);
    return li;
  }));
  drawChart($("chart"), view.chart);
  $("how-sure").textContent = view.howSure;
  $("encounter-level").textContent = view.encounterLevel;
  $("measure-all").title = view.measureHint;
}

// --- Fight, Stop and Measure every level.

// The bar moves and the run is named at once, before the worker's first
// report, which a long first batch may hold back for a while.
function run(op, button) {
  pageAlert = "";
  stopped = false;
  progress.removeAttribute("value");
  working.textContent = button.dataset.working;
  const id = send(op, {}, () => { busy = null; });
  busy = id;
  if (lastView) draw(lastView);
  else drawRunning();
}

function stop() {
  // The worker is ended where it stands and a fresh one takes the form's
  // state: no answer, as before the first search.
  worker.terminate();
  replies.clear();
  busy = null;
  stopped = true;
  boxVersion = -1;
  startWorker(lastView ? lastView.state : null);
  // Said at once, even when no view has come back yet from the worker ended.
  if (lastView) draw({ ...lastView, resultShown: false });
  else drawResult({ resultShown: false, result: "", resultStale: false, resultIsReason: false }, drawRunning());
}

$("fight-form").addEventListener("submit", (event) => {
  event.preventDefault();
  if (busy !== null) stop();
  else run("fight", fightButton);
});

document.addEventListener("keydown", (event) => {
  if (event.key === "Escape" && busy !== null) {
    event.preventDefault();
    stop();
  }
});

// Enter runs Fight from the stat block too; Shift+Enter starts a new line.
box.addEventListener("keydown", (event) => {
  if (event.key === "Enter" && !event.shiftKey && !event.isComposing) {
    event.preventDefault();
    $("fight-form").requestSubmit();
  }
});

$("measure-all").addEventListener("click", (event) => run("measureAll", event.currentTarget));
$("how-many").addEventListener("click", (event) => run("howMany", event.currentTarget));

// --- Editing: every change is sent; a paste is converted in the box.

let replacing = false;  // the page's own edit of the box is under way

// Puts text in the box through the editing commands, so that one Undo takes it back.
function replaceBox(text) {
  replacing = true;
  box.focus();
  box.select();
  if (!document.execCommand("insertText", false, text)) box.value = text;
  replacing = false;
}

function paste(text) {
  send("paste", { text }, (reply) => {
    if (reply.line === null || box.value !== text) return;
    converted = { pasted: text, line: reply.line };
    replaceBox(reply.line);
  });
}

// The browser's redo of a conversion's edit would empty the box: the
// conversion is made again instead.
box.addEventListener("beforeinput", (event) => {
  if (event.inputType !== "historyRedo" || converted === null || box.value !== converted.pasted) return;
  event.preventDefault();
  paste(converted.pasted);
});

box.addEventListener("input", (event) => {
  if (replacing) return;
  if (event.inputType === "insertFromPaste" || event.inputType === "insertFromDrop") {
    paste(box.value);
    return;
  }
  send("edit", { text: box.value });
});

undoConversion.addEventListener("click", () => {
  if (!lastView || lastView.undoConversion === null) return;
  const text = lastView.undoConversion;
  replaceBox(text);
  send("edit", { text });
});

monsterCount.addEventListener("input", () => send("count", { value: number(monsterCount) }));
combatCount.addEventListener("input", () => send("combats", { value: number(combatCount) }));
for (const input of [$("melee"), ranged]) input.addEventListener("input", () => send("ranged", { ranged: ranged.checked }));

// --- The group list: its rules are the core's.

$("add-group").addEventListener("click", () => send("add"));
groupList.addEventListener("change", () => send("select", { index: groupList.selectedIndex }));
$("remove-group").addEventListener("click", () => send("remove"));
$("group-up").addEventListener("click", () => send("move", { steps: -1 }));
$("group-down").addEventListener("click", () => send("move", { steps: 1 }));

// --- The party: its rules are the core's too.

$("add-to-party").addEventListener("click", () => send("addToParty"));
partyList.addEventListener("change", () => send("selectHero", { index: partyList.selectedIndex }));
$("remove-hero").addEventListener("click", () => send("removeHero"));
$("hero-up").addEventListener("click", () => send("moveHero", { steps: -1 }));
$("hero-down").addEventListener("click", () => send("moveHero", { steps: 1 }));
fighterCount.addEventListener("input", () => send("fighters", { value: number(fighterCount) }));
for (const input of [$("spread"), focus]) input.addEventListener("input", () => send("focus", { focus: focus.checked }));

// --- Details.

details.addEventListener("toggle", () => {
  if (!details.open) return;
  if (busy === null) send("exact");
});

$("copy-report").addEventListener("click", () => {
  send("report", {}, async (reply) => {
    try {
      await navigator.clipboard.writeText(reply.report);
      showNotice("The report is on the clipboard.");
    } catch (error) {
      showPageAlert(`The report could not be copied: ${error.message}`);
    }
  });
});

// --- Keeping and sharing a fight: the fight is the core's file text, and
// whatever comes back from a link, a file or storage is opened by the core's
// reader, which refuses it with its line ("line 3: ...") or fills the form.

// A fight opened replaces the one in hand, and any search for it.
function openFight(text, name, what) {
  if (busy !== null) stop();
  stopped = false;
  converted = null;
  send("open", { text }, (reply) => {
    if (reply.refusal !== "") {
      showPageAlert(`Could not open ${what}: ${reply.refusal}`);
      return;
    }
    pageAlert = "";
    drawSettings(reply.view.state);
    fights.opened(name, what);
  });
}

// What no view redraws on its own, since only an opened fight changes them.
function drawSettings(state) {
  combatCount.value = String(state.combatCount);
  ranged.checked = state.ranged;
  $("melee").checked = !state.ranged;
}

const fights = new FightsPanel({
  fightText: () => (lastView === null ? null : lastView.fileText),
  open: openFight,
  alert: showPageAlert,
});

// --- Start: the form takes what the boxes hold, which a reload may have kept.

startWorker(null);
send("edit", { text: box.value });
send("count", { value: number(monsterCount) });
send("combats", { value: number(combatCount) });
send("ranged", { ranged: ranged.checked });
// The kept party comes back through a restore, which counts as the core
// changing the box; but the box it restores is the one just sent, and what
// was typed or pasted since stays: the page does not write its box back.
const kept = keptParty();
if (kept !== null) send("keptParty", kept, (reply) => { boxVersion = reply.view.boxVersion; });
// A link's fight comes last, over what the boxes and storage hold.
fights.openLink();
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch(() => {
    // Served without a service worker (a file: URL, say): the page still works online.
  });
}
