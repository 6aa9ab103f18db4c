// The page's address: the entries by the options' names, the task by the
// set of quantities given, as the command line chooses its task.
import { core } from "./core.js";
import { entriesOf, filled } from "./form.js";
import { fitOptions } from "./fit.js";
import { driverNamed, takeDriverValues } from "./library.js";
import { state } from "./state.js";
import { options, ports, taskGiven, tasks } from "./tables.js";

const entries = state.entries;

export function writeAddress() {
  const p = new URLSearchParams();
  if (state.task.summary) p.set("task", state.task.key);
  // What is entered; a rectangle once its first side is. The curves are
  // not: a page opened again has not got them.
  const list = entriesOf(state.task);
  for (const [name, value] of list)
    if (value !== "" && (name !== "rect" || filled("rect-a")) && !fitOptions.includes(name)) p.set(name, value);
  // A design's driver of values of its own: those values typed beside its
  // name, as a page opened again (without the design) takes them.
  const own = state.driverDesign;
  if (own && list.some(([name, value]) => name === "driver" && value === own.driver))
    for (const [name, value] of own.address) if (!p.has(name)) p.set(name, value);
  const hash = "#" + p.toString().replace(/\+/g, "%20");
  if (location.hash !== hash) history.replaceState(null, "", hash);
}

// The task the names given choose.
export function taskOfAddress(p) {
  const report = tasks.find((t) => t.summary);
  if (p.get("task") === report.key) return report;
  const driverTask = tasks.find((t) => t.driver);
  if (p.has("driver") || p.has("box")) return driverTask;
  return taskGiven(state.tables.quantities.map((q) => q.key).filter((q) => p.has(q))) ?? driverTask;
}

export function readAddress() {
  const p = new URLSearchParams(location.hash.slice(1));
  state.task = taskOfAddress(p);
  state.driverDesign = null;  // the address names the driver; its own values are typed there
  takeEntries(p);
}

// The entries of [name, value] pairs by the command line's options (the
// address's, a design file's) into the form: the ports' forms chosen, the
// driver looked up and its values taken but those the pairs give.
export function takeEntries(pairs) {
  const given = new Set([...pairs].map(([name]) => name));
  let driver = null;
  for (const [name, value] of pairs) {
    if (name === "driver") driver = value;
    if (name === "driver" || !options.has(name) || fitOptions.includes(name)) continue;  // only the command line's options
    if (name === "rect") {
      const [a, b] = value.split(/[xX]/);
      entries.port = "rect";
      entries["rect-a"] = a ?? "";
      entries["rect-b"] = b ?? "";
    } else if (ports.some((f) => f.key === name)) {
      entries.port = name;
      entries[name] = value;
    } else {
      entries[name] = value;
    }
  }
  // A driver's box of its own Vb and fb, without a type, is the vented box,
  // as the command line takes them.
  if (state.task.driver && !given.has("box") && (given.has("vb") || given.has("fb"))) entries.box = "vented";
  if (driver !== null) {
    const name = driver;
    const found = driverNamed(name);
    state.libraryNotice = "";
    if (found.driver) {
      state.driver = name;
      takeDriverValues(found.driver, (q) => given.has(q));  // what the pairs give stands
    } else if (name.toLowerCase().endsWith(".wdr")) {
      state.libraryNotice = `Glosnika ${core.printable(name)} nie ma na tej stronie: otworz jego plik .wdr ` +
        "(pliki otwarte wczesniej nie zostaja po przeladowaniu strony).";
    } else {
      state.libraryNotice = core.printable(found.message);  // the command line's own words
    }
  }
}
