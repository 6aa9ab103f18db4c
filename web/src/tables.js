// The core's tables as the page uses them: the options by name and group,
// the quantities by their key, the menu's tasks and what each one takes.
import "./core.js";  // the tables come from the core, loaded first
import { state } from "./state.js";

const t = state.tables;

// "--area" -> "area": the option's name as the page's fields and address name it.
export const bare = (name) => name.replace(/^--/, "");

export const options = new Map(t.options.map((o) => [bare(o.name), o]));
export const optionsOf = (section) => t.options.filter((o) => o.section === section).map((o) => ({ ...o, key: bare(o.name) }));

// The quantities, by their key: fs, qts, vas, vb, f3, fb.
export const quantities = new Map(t.quantities.map((q) => [q.key, { ...q, unit: q.unit.trim() }]));

// The ways of giving a port: its options.
export const ports = optionsOf("port");
// The limits' entries.
export const limits = optionsOf("limits");
// The model of the driver in its box: its coil, the drive, the drivers' count and wiring, the losses.
export const model = optionsOf("model");
// The curves' frequencies (the files themselves are downloads).
export const curveRange = optionsOf("curves").filter((o) => o.value !== "PLIK");
// The curves' files: --csv, --frd, --zma.
export const curveFiles = optionsOf("curves").filter((o) => o.value === "PLIK");

// The box types of --box, each with its own options, the box's quantities
// it takes beside the driver's, and whether it has a port.
export const boxKinds = t.box_kinds.map((k) => ({ ...k, options: k.options.map(bare), port: k.port === 1 }));
export const boxKind = (name) => boxKinds.find((k) => k.name === name) ?? null;

// The menu's tasks (but the key that ends the program), each with what it takes.
export const tasks = t.tasks.map((task) => ({
  ...task,
  // The task of a driver: key 1, given fs, Qts and Vas.
  driver: task.kind === "box_task" && ["fs", "qts", "vas"].every((q) => task.given.includes(q)),
  rank: task.kind === "ideal_driver",
  portOnly: task.kind === "port",
  summary: task.kind === "report",
}));

// The task of a menu key.
export const taskOfKey = (key) => tasks.find((task) => task.key === key);

// The sets of quantities, as the command line chooses its task by them.
export function taskGiven(keys) {
  const given = [...keys].sort().join(" ");
  return tasks.find((task) => task.given.length && [...task.given].sort().join(" ") === given) ?? null;
}

export const notComplete = t.not_complete;

// The largest design, driver and curve files the core reads, in bytes: a
// file is read no further than one byte past them, which shows it too large.
export const largestDesign = t.largest_design_file;
export const largestDriver = t.largest_driver_file;
export const largestCurve = t.largest_impedance_file;

// A file's bytes as far as the core's reader of its kind takes them: a
// file past its largest read to one byte past it, any other whole.
export async function firstBytes(file, largest) {
  const read = file.size > largest + 1 ? file.slice(0, largest + 1) : file;
  return new Uint8Array(await read.arrayBuffer());
}
