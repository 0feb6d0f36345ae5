// The page: reads its controls into the fight's inputs, hands the work to the
// worker (worker.js, which holds the core) and shows what the core says. It
// decides nothing of a fight itself; every text it shows comes from the core.

import { drawChart } from "./chart.js";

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
const undoConversion = $("undo-conversion");

// ?seed=N repeats a search exactly, as skarnet-cli --seed N does.
const seedParameter = new URLSearchParams(location.search).get("seed");
const seed = seedParameter !== null && /^\d+$/.test(seedParameter) ? Number(seedParameter) : -1;

const groups = [];  // {statBlock, count}, in slot order
let editedGroup = -1;
let worker = null;
let nextId = 1;
let busy = null;  // the id of the search in progress
const replies = new Map();  // id -> function(reply)
let lastView = null;
let pastedText = null;  // the paste a conversion replaced

function count(input, least) {
  const n = Math.trunc(Number(input.value));
  return Number.isFinite(n) ? Math.max(least, Math.min(n, 2147483647)) : least;
}

function inputs() {
  const statBlock = box.value;
  const monsters = count(monsterCount, 0);
  // The boxes edit the selected group.
  if (editedGroup >= 0 && editedGroup < groups.length) {
    const g = groups[editedGroup];
    if (g.statBlock !== statBlock || g.count !== monsters) {
      groups[editedGroup] = { statBlock, count: monsters };
    }
  }
  return {
    statBlock,
    monsterCount: monsters,
    combatCount: count(combatCount, 1),
    ranged: ranged.checked,
    groups: groups.map((g) => ({ ...g })),
  };
}

function startWorker() {
  worker = new Worker("worker.js");
  worker.onmessage = (event) => receive(event.data);
  worker.onerror = (event) => showAlert(`The page's worker failed: ${event.message || "unknown error"}`);
  send("inputs");
}

function send(op, extra = {}, onReply) {
  const id = nextId++;
  if (onReply) replies.set(id, onReply);
  worker.postMessage({ op, id, inputs: inputs(), seed, ...extra });
  return id;
}

function receive(message) {
  if (message.op === "progress") {
    if (message.id !== busy) return;
    progress.value = message.position;
    showNotice(message.notice);
    return;
  }
  if (message.op === "error") {
    showAlert(message.message);
    return;
  }
  if (message.view) showView(message.view);
  const onReply = replies.get(message.id);
  if (onReply) {
    replies.delete(message.id);
    onReply(message);
  }
}

function showNotice(text) {
  notice.textContent = text;
  notice.hidden = text === "";
}

function showAlert(text) {
  alertBox.textContent = text;
  alertBox.hidden = text === "";
}

function showView(view) {
  lastView = view;
  if (busy === null) showNotice(view.notice);
  result.classList.toggle("stale", view.stale);
  if (view.answer !== null && busy === null) {
    result.textContent = view.answer;
    result.classList.remove("reason");
    result.hidden = false;
  }
  refreshGroups(view.groups);
  $("measure-all").disabled = busy !== null || !view.needsEveryLevel;
  if (!details.open) return;
  $("read-as").textContent = view.readAs;
  const notes = $("notes");
  notes.replaceChildren();
  const add = (text, select) => {
    const li = document.createElement("li");
    if (select) {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = text;
      b.addEventListener("click", select);
      li.append(b);
    } else {
      li.textContent = text;
    }
    notes.append(li);
  };
  for (const note of view.notes) add(note.text, note.at === null ? null : () => selectAt(note.at));
  for (const change of view.changes) {
    add(change.text, change.wrote ? () => selectText(change.wrote) : null);
  }
  if (!notes.children.length) add("The text reads as written: no notes.");
  drawChart($("chart"), view.chart);
  $("how-sure").textContent = view.howSure;
  // How sure ends with the exact verdict (or why there is none) once it has an answer.
  $("exact-verdict").textContent = view.howSure.includes(view.exactVerdict) ? "" : view.exactVerdict;
}

// A note points at the word where it was found in the box.
function selectAt(at) {
  let end = at;
  while (end < box.value.length && end - at < 40 && !" ;,\r\n".includes(box.value[end])) end++;
  if (end === at && at < box.value.length) end++;
  box.focus();
  box.setSelectionRange(at, end);
}

function selectText(text) {
  const at = box.value.indexOf(text);
  if (at < 0) return;
  box.focus();
  box.setSelectionRange(at, at + text.length);
}

function refreshGroups(lines) {
  const same = groupList.options.length === lines.length &&
    [...groupList.options].every((o, i) => o.textContent === lines[i]);
  if (!same) {
    groupList.replaceChildren(...lines.map((line, i) => {
      const option = document.createElement("option");
      option.value = String(i);
      option.textContent = line;
      return option;
    }));
  }
  groupList.selectedIndex = editedGroup;
  const selected = editedGroup >= 0 && editedGroup < groups.length;
  $("remove-group").disabled = !selected;
  $("group-up").disabled = !selected || editedGroup === 0;
  $("group-down").disabled = !selected || editedGroup === groups.length - 1;
}

// --- Fight and Stop.

function setBusy(id) {
  busy = id;
  fightButton.textContent = id === null ? "Fight" : "Stop";
  progress.hidden = id === null;
  for (const b of ["add-group", "remove-group", "group-up", "group-down", "measure-all"]) {
    if (id !== null) $(b).disabled = true;
  }
  if (id === null) {
    $("add-group").disabled = false;
    if (lastView) refreshGroups(lastView.groups);
  }
}

function fight() {
  showAlert("");
  progress.max = 5;
  progress.value = 0;
  result.hidden = true;
  const id = send("fight", {}, (reply) => {
    setBusy(null);
    if (reply.result.refusal) {
      showAlert(reply.result.refusal);
      return;
    }
    result.textContent = reply.result.text;
    result.classList.toggle("reason", reply.result.reason);
    result.hidden = false;
    showView(reply.view);
  });
  setBusy(id);
}

function stop() {
  // The worker is ended where it stands and a fresh one takes the inputs:
  // no answer, as before the first search.
  worker.terminate();
  replies.clear();
  setBusy(null);
  result.hidden = true;
  startWorker();
}

$("fight-form").addEventListener("submit", (event) => {
  event.preventDefault();
  if (busy !== null) stop();
  else fight();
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

$("measure-all").addEventListener("click", () => {
  progress.max = 20;
  progress.value = 0;
  const id = send("measureAll", {}, (reply) => {
    setBusy(null);
    if (reply.result && reply.result.refusal) showAlert(reply.result.refusal);
    if (lastView) showView(lastView);
  });
  setBusy(id);
});

// --- Editing: every change is sent; a paste is converted in the box.

function changed() {
  send("inputs");
}

let replacing = false;  // the conversion's own edit is under way

// Puts text in the box through the editing commands, so that one Undo takes it back.
function replaceBox(text) {
  replacing = true;
  box.focus();
  box.select();
  if (!document.execCommand("insertText", false, text)) box.value = text;
  replacing = false;
}

function forgetPaste() {
  if (pastedText === null) return;
  pastedText = null;
  undoConversion.hidden = true;
  send("forgetPaste");
}

box.addEventListener("input", (event) => {
  if (replacing) return;
  if (event.inputType === "insertFromPaste") {
    const text = box.value;
    send("paste", { text }, (reply) => {
      if (reply.line === null || box.value !== text) return;
      replaceBox(reply.line);
      pastedText = text;
      undoConversion.hidden = false;
      changed();
    });
    return;
  }
  // Any edit but the conversion's own ends what is said of the paste.
  forgetPaste();
  changed();
});

undoConversion.addEventListener("click", () => {
  if (pastedText === null) return;
  const text = pastedText;
  replaceBox(text);
  forgetPaste();
  changed();
});

for (const input of [monsterCount, combatCount, $("melee"), ranged]) input.addEventListener("input", changed);

// --- The group list.

$("add-group").addEventListener("click", () => {
  groups.push({ statBlock: box.value, count: count(monsterCount, 0) });
  editedGroup = -1;
  changed();
});

groupList.addEventListener("change", () => {
  editedGroup = groupList.selectedIndex;
  if (editedGroup >= 0) {
    box.value = groups[editedGroup].statBlock;
    monsterCount.value = String(groups[editedGroup].count);
  }
  changed();
});

$("remove-group").addEventListener("click", () => {
  if (editedGroup < 0) return;
  groups.splice(editedGroup, 1);
  editedGroup = Math.min(editedGroup, groups.length - 1);
  changed();
});

function move(by) {
  const to = editedGroup + by;
  if (editedGroup < 0 || to < 0 || to >= groups.length) return;
  [groups[editedGroup], groups[to]] = [groups[to], groups[editedGroup]];
  editedGroup = to;
  changed();
}
$("group-up").addEventListener("click", () => move(-1));
$("group-down").addEventListener("click", () => move(1));

// --- Details.

details.addEventListener("toggle", () => {
  if (!details.open) return;
  if (busy === null) send("exact");
  else if (lastView) showView(lastView);
});

$("copy-report").addEventListener("click", () => {
  send("report", {}, async (reply) => {
    try {
      await navigator.clipboard.writeText(reply.report);
      showNotice("The report is on the clipboard.");
    } catch (error) {
      showAlert(`The report could not be copied: ${error.message}`);
    }
  });
});

// --- Start.

startWorker();
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch(() => {
    // Served without a service worker (a file: URL, say): the page still works online.
  });
}
