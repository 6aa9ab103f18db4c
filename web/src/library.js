// The driver library: the bundled drivers searched and picked, and the
// user's own .wdr files (drivers' and passive radiators') opened or dropped
// on the page.
import { takeBoundsRadiator } from "./bounds.js";
import { schedule } from "./compute.js";
import { answer, core, numberText, openDriverFile } from "./core.js";
import { el } from "./dom.js";
import { forgetFit, openCurves } from "./fit.js";
import { chooseBox, showForm } from "./form.js";
import { state } from "./state.js";
import { firstBytes, largestDriver, limits, model, options, quantities, tasks } from "./tables.js";

const entries = state.entries;

// The design's entry for the driver of this name: { driver: NAME }, or
// { open: the design that keeps its record }, where a design opened has
// values of its own for it (as the command line's --open takes them).
export function driverEntry(name) {
  const d = state.driverDesign;
  return d && d.driver === name ? { open: d.design } : { driver: name };
}

// A driver's quantities as the command line reads them from its file: the
// driver, or the command line's message when it names none. A driver it
// finds but cannot design the key-1 box for (its Qts out of range) is read
// in a closed box, which every driver has.
export function driverNamed(name) {
  const entry = driverEntry(name);
  const r = answer({ design: entry, values: true });
  if (r.status === 0) return { driver: r.values.driver };
  const closed = answer({ design: { ...entry, box: "closed" }, values: true });
  if (closed.status === 0) return { driver: closed.values.driver };
  return { message: r.errors[0].text };
}

// The quantities a driver's file gives the fields: the driver's, its coil's and the limits'.
const driverFields = () => [...["fs", "qts", "vas"].filter((k) => quantities.has(k)), ...[...model, ...limits].map((o) => o.key)];

// The driver's quantities into the entries, but those kept.
export function takeDriverValues(values, kept = () => false) {
  for (const name of driverFields())
    if (typeof values[name] === "number" && !kept(name)) entries[name] = state.driverValues[name] = numberText(values[name]);
}

// A ranked driver opened in the driver's task.
export function openRanked(d) {
  state.task = tasks.find((t) => t.driver);
  pickDriver(d);
  document.getElementById(`task-${state.task.key}`).focus();
}

function pickDriver(d) {
  let name = d.file.toLowerCase().endsWith(".wdr") && !d.file.includes("/") ? d.file.slice(0, -4) : d.file;
  if (state.openedFiles.has(d.file)) name = d.file;  // a file of the user's: by its name
  // What the driver before filled in goes with it (a measured driver's Le too).
  for (const [field, value] of Object.entries(state.driverValues)) if (entries[field] === value) entries[field] = "";
  state.driver = name;
  state.driverDesign = null;
  state.driverValues = {};
  state.libraryNotice = "";
  forgetFit();  // a driver picked stands instead of a measured one
  const found = driverNamed(name);
  takeDriverValues(found.driver ?? { fs: d.fs, qts: d.qts, vas: d.vas });
  showForm();
  // The focus stays on the driver picked, in the list drawn anew.
  const again = [...document.querySelectorAll("#drivers button")].find((b) => b.dataset.file === d.file);
  if (again) again.focus();
  schedule();
}

// The drivers the command line lists for these words, or null.
function listed(words) {
  const r = answer({ design: { "list-drivers": words || true }, values: true });
  return r.status === 0 ? r.values.drivers : null;
}

// The whole library, listed once until a file is opened.
let whole = null;
const wholeLibrary = () => (whole ??= listed(""));

export function libraryFields() {
  const search = el("input", { id: "field-driver-search", type: "search", value: entries["driver-search"] ?? "" });
  const list = el("ul", { id: "drivers", className: "drivers" });
  const chosen = el("p", { id: "driver-chosen", className: "chosen" });
  const opener = el("input", { id: "field-open", type: "file", accept: ".wdr", multiple: true });
  const fill = () => {
    list.replaceChildren();
    const words = search.value.trim();
    // Before anything is typed, the whole library.
    const found = words ? listed(words) : wholeLibrary();
    if (!found) return;
    for (const d of found.slice(0, 30)) {
      const name = core.printable(`${d.brand} ${d.model}`.trim() || d.file);
      const pick = el("button", { type: "button", className: "pick" }, `${name} (${core.printable(d.file)})`);
      pick.dataset.file = d.file;
      pick.addEventListener("click", () => pickDriver(d));
      list.append(el("li", {}, pick));
    }
    if (found.length > 30) list.append(el("li", {}, `... i ${found.length - 30} innych`));
  };
  search.addEventListener("input", () => {
    entries["driver-search"] = search.value;
    fill();
  });
  opener.addEventListener("change", () => openFiles(opener.files));
  // The whole library's first listing waits for the page's first result.
  if (search.value.trim() || whole) fill();
  else setTimeout(() => list.isConnected && !search.value.trim() && fill(), 0);
  chosen.textContent = state.driver ? `glosnik: ${core.printable(state.driver)}` : "";
  const clear = el("button", { type: "button", id: "driver-clear" }, "bez glosnika z pliku");
  clear.addEventListener("click", () => {
    state.driver = "";
    state.driverDesign = null;
    state.driverValues = {};
    showForm();
    schedule();
  });
  return el("fieldset", { id: "library-box" }, el("legend", {}, "Glosnik z biblioteki lub z pliku .wdr"),
    el("div", { className: "field" }, el("label", { htmlFor: "field-driver-search" }, "szukaj (marka, model, plik)"),
      search),
    el("p", { className: "help" }, options.get("driver").help),
    list, chosen, state.driver ? clear : "",
    el("div", { className: "field" }, el("label", { htmlFor: "field-open" }, "otworz plik .wdr (lub upusc go tu)"),
      opener),
    el("p", { id: "field-driver-message", className: "message", role: "alert" }),
    el("p", { id: "library-notice", className: "notice", role: "status" }, state.libraryNotice));
}

// Files opened or dropped: drivers' .wdr files into the library, a passive
// radiator's for --radiator, any other as a measured curve.
export async function openFiles(files, asSecond = false) {
  const curves = [...files].filter((f) => !f.name.toLowerCase().endsWith(".wdr"));
  if (curves.length) await openCurves(curves, asSecond);
  const drivers = [...files].filter((f) => f.name.toLowerCase().endsWith(".wdr"));
  if (drivers.length) await openDriverFiles(drivers);
}

// A passive radiator's file opened: the radiator of the driver's box (a
// radiator box) or of the ranking under bounds, where one of them is shown.
function takeRadiator(name) {
  if (state.task.driver) {
    chooseBox("radiator");
    state.entries.radiator = name;
  } else if (state.task.rank) {
    takeBoundsRadiator(name);
  }
}

async function openDriverFiles(files) {
  const messages = [];
  for (const f of files) {
    const bytes = await firstBytes(f, largestDriver);
    const read = openDriverFile(f.name, bytes);
    if (read.reason) {
      messages.push(`${core.printable(f.name)}: to nie plik glosnika: ${read.reason}`);
      continue;
    }
    if (read.kind === "radiator") {
      messages.push(`${core.printable(f.name)}: otwarty (membrana bierna)`);
      takeRadiator(f.name);
      continue;
    }
    state.openedFiles.add(f.name);
    whole = null;
    messages.push(`${core.printable(f.name)}: otwarty`);
    if (state.task.driver) entries["driver-search"] = f.name.replace(/\.wdr$/i, "");
  }
  state.libraryNotice = messages.join("; ");
  if (state.task.driver) showForm();
  schedule();
}
