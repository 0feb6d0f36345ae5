// The page's worker: holds the core (skarnet.js, WebAssembly) and one fight,
// and answers the page's messages in order. A search blocks this worker, never
// the page; the page stops one by ending the worker and starting another.
"use strict";

importScripts("skarnet.js");

let fight = null;
const waiting = [];

function post(message) {
  self.postMessage(message);
}

function handle(message) {
  const { op, id } = message;
  if (message.inputs) fight.setInputs(message.inputs);
  switch (op) {
    case "inputs":
      break;
    case "paste": {
      const line = fight.convertPaste(message.text);
      if (line !== null) fight.setInputs({ ...message.inputs, statBlock: line });
      post({ op, id, line, view: fight.view() });
      return;
    }
    case "forgetPaste":
      fight.forgetPaste();
      break;
    case "fight": {
      fight.setSeed(message.seed ?? -1);
      const result = fight.fight((position, notice) => post({ op: "progress", id, position, notice }));
      post({ op, id, result, view: fight.view() });
      return;
    }
    case "measureAll": {
      fight.setSeed(message.seed ?? -1);
      const result = fight.measureEveryLevel((position, notice) => post({ op: "progress", id, position, notice }));
      post({ op, id, result, view: fight.view() });
      return;
    }
    case "exact":
      fight.ensureExact();
      break;
    case "report":
      post({ op, id, report: fight.report() });
      return;
    default:
      post({ op: "error", id, message: `unknown request ${op}` });
      return;
  }
  post({ op: "view", id, view: fight.view() });
}

self.onmessage = (event) => {
  if (fight === null) {
    waiting.push(event.data);
    return;
  }
  handle(event.data);
};

createSkarnet().then((module) => {
  fight = new module.PageFight();
  post({ op: "ready" });
  while (waiting.length) handle(waiting.shift());
}, (error) => post({ op: "error", message: String(error) }));
