// Designs kept as files (.rzx.json): the design of the form saved as the
// command line writes it (--save -), and a design file opened, or dropped on
// the page, into the form, its title and note beside it.
import { schedule } from "./compute.js";
import { addToComparison } from "./comparison.js";
import { answer, core, openDesignFile } from "./core.js";
import { el } from "./dom.js";
import { forgetFit } from "./fit.js";
import { designOf, nothingEntered, showForm } from "./form.js";
import { takeEntries, taskOfAddress } from "./address.js";
import { state } from "./state.js";
import { firstBytes, largestDesign, options } from "./tables.js";

const entries = state.entries;
// What became of the design saved or opened last.
let notice = "";

// The title's and the note's entries beside the form's.
export function designEntries() {
  const design = {};
  for (const name of ["title", "note"]) if ((entries[name] ?? "") !== "") design[name] = entries[name];
  return design;
}

// A file's name of the title: its letters and digits, "projekt" for none.
function fileName(title) {
  const name = title.replace(/[^A-Za-z0-9._-]+/g, "-").replace(/^[-.]+|-+$/g, "").slice(0, 60);
  return `${name || "projekt"}.rzx.json`;
}

export function say(text) {
  notice = text;
  const box = document.getElementById("design-notice");
  if (box) box.textContent = text;
}

// The form's design as the command line saves it (the title given for
// one without its own): { text } or { error }.
export function designText(title = "") {
  if (nothingEntered(state.task)) return { error: "nic nie wpisano" };
  const titled = (entries.title ?? "") === "" && title ? { title } : {};
  const r = answer({ design: { ...designOf(state.task), ...designEntries(), ...titled }, file: "save" });
  return r.status === 0 ? { text: r.file } : { error: core.printable(r.errors[0].text) };
}

// The form's design as the command line saves it, downloaded.
export function saveDesign() {
  const r = designText();
  if (r.error) return say(`nie zapisano: ${r.error}`);
  const name = fileName(entries.title ?? "");
  const link = el("a", { href: URL.createObjectURL(new Blob([r.text], { type: "application/json" })), download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  say(`zapisano: ${name}`);
}

// Whether a file's name is a design's rather than a driver's.
export const isDesignFile = (name) => /\.json$/i.test(name);

// The design of a read file into the form, replacing what was entered (a
// measured driver too): its driver by its name, or by its own record where
// the design has values of its own for it.
function takeDesign(read) {
  for (const name of Object.keys(entries)) if (name !== "driver-search") delete entries[name];
  state.driver = "";
  state.driverValues = {};
  state.exact = {};
  forgetFit();
  const pairs = read.entries;
  for (const [name, value] of pairs) if (name === "driver" || name === "radiator") state.openedFiles.add(value);
  const driver = pairs.find(([name]) => name === "driver");
  state.driverDesign = read.driver_design && driver ?
    { driver: driver[1], design: read.driver_design, address: read.address ?? [] } : null;
  state.task = taskOfAddress(new URLSearchParams(pairs));
  takeEntries(pairs);
  entries.title = read.title ?? "";
  entries.note = read.note ?? "";
}

// A design kept by the page (the comparison's) into the form again.
export function openDesignText(name, text) {
  // Kept as a design file's name is (a title may be a driver's name, which --driver reads).
  const read = openDesignFile(`${name}.rzx.json`, new TextEncoder().encode(text));
  if (read.reason) return say(`nie mozna otworzyc projektu ${core.printable(name)}: ${core.printable(read.reason)}`);
  takeDesign(read);
  showForm();
  say(`${core.printable(name)}: otwarty`);
  schedule();
}

// Design files opened or dropped: each read, the last design into the form.
export async function openDesigns(files) {
  const messages = [];
  let last = null;
  for (const f of files) {
    const read = openDesignFile(f.name, await firstBytes(f, largestDesign));
    if (read.reason) {
      // As the command line says it of its --open.
      messages.push(`nie mozna otworzyc projektu ${core.printable(f.name)}: ${core.printable(read.reason)}`);
      continue;
    }
    last = read;
    messages.push(`${core.printable(f.name)}: otwarty`);
  }
  if (last) takeDesign(last);
  showForm();
  say(messages.join("; "));
  document.getElementById("field-design-open")?.focus();
  schedule();
}

function textField(name) {
  const id = `field-${name}`;
  const input = el("input", { id, name, type: "text", value: entries[name] ?? "" });
  input.addEventListener("input", () => {
    entries[name] = input.value;
  });
  return el("div", { className: "field" }, el("label", { htmlFor: id }, name), input,
    el("span", { className: "help" }, options.get(name).help));
}

// The design's fieldset: its title and note, save, open.
export function designFields() {
  const save = el("button", { type: "button", id: "design-save" }, "zapisz projekt (.rzx.json)");
  save.addEventListener("click", saveDesign);
  const add = el("button", { type: "button", id: "comparison-add" }, "dodaj do porownania");
  add.addEventListener("click", addToComparison);
  const opener = el("input", { id: "field-design-open", type: "file", accept: ".json,.rzx.json", multiple: true });
  opener.addEventListener("change", () => openDesigns(opener.files));
  return el("fieldset", { id: "design-fields" }, el("legend", {}, "Projekt w pliku .rzx.json"),
    textField("title"), textField("note"),
    el("div", { className: "downloads" }, save, add),
    el("div", { className: "field" }, el("label", { htmlFor: "field-design-open" }, "otworz projekt (lub upusc go tu)"),
      opener),
    el("p", { id: "design-notice", className: "notice", role: "status" }, notice));
}
