// Keep and Share, the page's panel: Copy Link, Save File, Open File, a file
// dropped on the page, a link opened, and the saved fights' list. It draws
// only itself; the page gives it the fight's text, opens what it hands back
// through the core's reader, and shows its alerts.

import {
  MOST_FIGHTS, Refused, fileFight, fileNameFor, isFightLink, isSavedFightsKey, keepFights, linkTo, linkedFight,
  savedFights,
} from "./fights.js";

const $ = (id) => document.getElementById(id);

function smallButton(text, name, onClick) {
  const button = document.createElement("button");
  button.type = "button";
  button.textContent = text;
  button.setAttribute("aria-label", name);
  button.addEventListener("click", onClick);
  return button;
}

export class FightsPanel {
  // page: fightText() (null before the worker's first view), open(text,
  // name, what) and alert(message).
  constructor(page) {
    this.page = page;
    this.maxBytes = Number($("fights").dataset.maxBytes);
    this.name = $("fight-name");
    this.keep = $("keep-fight");
    this.saved = [];
    this.download = null;  // the last Save File's object URL, freed at the next
    $("copy-link").addEventListener("click", () => this.copyLink());
    $("save-file").addEventListener("click", () => this.saveFile());
    const picker = $("open-input");
    $("open-file").addEventListener("click", () => picker.click());
    picker.addEventListener("change", () => {
      const file = picker.files[0];
      // Emptied, so that picking the same file again opens it again.
      picker.value = "";
      if (file) this.openFile(file);
    });
    this.takeDrops();
    this.keep.addEventListener("click", () => this.keepFight());
    this.name.addEventListener("input", () => this.draw());
    window.addEventListener("hashchange", () => this.openLink());
    // Another tab of the page saved or deleted one.
    window.addEventListener("storage", (event) => {
      if (isSavedFightsKey(event.key)) this.drawSaved();
    });
    this.drawSaved();
  }

  // Whether there is a fight to keep, and what saving under the name does:
  // a name the list holds replaces its fight, and the button says so first.
  draw() {
    const ready = this.page.fightText() !== null;
    $("copy-link").disabled = !ready;
    $("save-file").disabled = !ready;
    const name = this.name.value.trim();
    const taken = this.saved.some((f) => f.name === name);
    this.keep.textContent = taken ? this.keep.dataset.replace : this.keep.dataset.save;
    this.keep.disabled = name === "" || !ready;
  }

  status(text) {
    $("fights-status").textContent = text;
  }

  // The page opened a fight: its name is the one Save File and the list take.
  opened(name, what) {
    this.name.value = name;
    this.draw();
    this.status(`Opened ${what}.`);
  }

  refuse(error) {
    if (!(error instanceof Refused)) throw error;
    this.status("");
    this.page.alert(error.message);
  }

  open(text, name, what) {
    this.status("");
    this.page.open(text, name, what);
  }

  // A link is opened once: its fragment goes from the address bar, so that a
  // reload keeps the edits made since instead of opening it again.
  openLink() {
    const hash = location.hash;
    if (!isFightLink(hash)) return;
    history.replaceState(history.state, "", location.pathname + location.search);
    try {
      this.open(linkedFight(hash, this.maxBytes), "", "the link's fight");
    } catch (error) {
      this.refuse(error);
    }
  }

  async copyLink() {
    const link = linkTo(this.page.fightText());
    const field = $("fight-link");
    try {
      if (!navigator.clipboard) throw new Error("this page may not use the clipboard here");
      await navigator.clipboard.writeText(link);
      $("link-field").hidden = true;
      this.status(`The link is on the clipboard (${link.length.toLocaleString("en-US")} characters).`);
    } catch (error) {
      // Never silent: the link stays in reach, selected, to copy by hand.
      field.value = link;
      $("link-field").hidden = false;
      field.focus();
      field.select();
      this.status(`The link could not be copied (${error.message}): it is selected in the field above; copy it from there.`);
    }
  }

  saveFile() {
    if (this.download !== null) URL.revokeObjectURL(this.download);
    this.download = URL.createObjectURL(new Blob([this.page.fightText()], { type: "text/plain" }));
    const a = document.createElement("a");
    a.href = this.download;
    a.download = fileNameFor(this.name.value.trim());
    a.click();
    this.status(`Saved the fight as ${a.download}.`);
  }

  async openFile(file) {
    try {
      const text = await fileFight(file, this.maxBytes);
      this.open(text, file.name.replace(/\.skarnet$/i, "").slice(0, this.name.maxLength), `"${file.name}"`);
    } catch (error) {
      this.refuse(error);
    }
  }

  // A file dropped anywhere on the page opens; text dragged into the box is
  // the box's own business.
  takeDrops() {
    const carriesFiles = (event) => event.dataTransfer !== null && [...event.dataTransfer.types].includes("Files");
    document.addEventListener("dragover", (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = "copy";
    });
    document.addEventListener("drop", (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      const files = event.dataTransfer.files;
      if (files.length !== 1) this.page.alert("Drop one fight file at a time.");
      else this.openFile(files[0]);
    });
  }

  // --- The saved fights, in local storage, drawn as a list with Open and Delete.

  drawSaved() {
    this.saved = savedFights(this.maxBytes);
    $("saved-fights").replaceChildren(...this.saved.map(({ name, text }) => {
      const item = document.createElement("li");
      const label = document.createElement("span");
      label.textContent = name;
      item.append(label,
        smallButton("Open", `Open ${name}`, () => this.open(text, name, `the saved fight "${name}"`)),
        smallButton("Delete", `Delete ${name}`, () => this.store(this.saved.filter((f) => f.name !== name),
          `Deleted "${name}" from the list.`)));
      return item;
    }));
    $("no-saved-fights").hidden = this.saved.length > 0;
    this.draw();
  }

  store(fights, done) {
    try {
      keepFights(fights);
    } catch {
      this.page.alert("This browser would not keep the fight: its storage is full or turned off. Save File keeps it as a file.");
      return;
    }
    this.drawSaved();
    this.status(done);
  }

  keepFight() {
    const name = this.name.value.trim();
    const text = this.page.fightText();
    const at = this.saved.findIndex((f) => f.name === name);
    if (at >= 0) {
      this.store(this.saved.map((f, i) => (i === at ? { name, text } : f)), `Replaced "${name}" in the list.`);
    } else if (this.saved.length >= MOST_FIGHTS) {
      this.page.alert(`The list holds ${MOST_FIGHTS} fights, the most it keeps: delete one to save another.`);
    } else {
      this.store([...this.saved, { name, text }], `Saved "${name}" to the list.`);
    }
  }
}
