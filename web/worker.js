// The page's worker: holds the core (skarnet.js, WebAssembly) and one fight's
// form, and answers the page's messages in order, each with the view to
// draw. A search blocks this worker, never the page; the page stops one by
// ending the worker and starting another, which it gives the form's state.
"use strict";

importScripts("skarnet.js");

let form = null;
const waiting = [];

function post(message) {
  self.postMessage(message);
}

function progress(id) {
  return (position, full, notice) => post({ op: "progress", id, position, full, notice });
}

// Each request changes the form, and the reply carries what it gives back.
const requests = {
  view: () => ({}),
  restore: (m) => { form.restore(m.state); return {}; },
  edit: (m) => { form.editText(m.text); return {}; },
  paste: (m) => ({ line: form.paste(m.text) }),
  count: (m) => { form.editCount(m.value); return {}; },
  combats: (m) => { form.setCombatCount(m.value); return {}; },
  ranged: (m) => { form.setRanged(m.ranged); return {}; },
  add: () => { form.addGroup(); return {}; },
  select: (m) => { form.selectGroup(m.index); return {}; },
  remove: () => { form.removeGroup(); return {}; },
  move: (m) => { form.moveGroup(m.steps); return {}; },
  fighters: (m) => { form.setFighters(m.value); return {}; },
  focus: (m) => { form.setFocus(m.focus); return {}; },
  addToParty: () => { form.addToParty(); return {}; },
  selectHero: (m) => { form.selectHero(m.index); return {}; },
  removeHero: () => { form.removeHero(); return {}; },
  moveHero: (m) => { form.moveHero(m.steps); return {}; },
  open: (m) => ({ refusal: form.open(m.text) }),
  keptParty: (m) => {
    form.restore({ ...form.state(), party: m.party, partySelected: -1, fighters: m.fighters, focus: m.focus });
    return {};
  },
  howMany: (m) => { form.setSeed(m.seed ?? -1); return { outcome: form.howMany(progress(m.id)) }; },
  fight: (m) => { form.setSeed(m.seed ?? -1); return { outcome: form.fight(progress(m.id)) }; },
  measureAll: (m) => { form.setSeed(m.seed ?? -1); return { outcome: form.measureEveryLevel(progress(m.id)) }; },
  exact: () => { form.ensureExact(); return {}; },
  report: () => ({ report: form.report() }),
};

function handle(message) {
  const request = requests[message.op];
  if (!request) {
    post({ op: "error", id: message.id, message: `unknown request ${message.op}` });
    return;
  }
  const reply = request(message);
  post({ op: message.op, id: message.id, ...reply, view: form.view(Boolean(message.details)) });
}

self.onmessage = (event) => {
  if (form === null) {
    waiting.push(event.data);
    return;
  }
  handle(event.data);
};

createSkarnet().then((module) => {
  form = new module.PageForm();
  post({ op: "ready" });
  while (waiting.length) handle(waiting.shift());
}, (error) => post({ op: "error", message: String(error) }));
