// The form of the task shown, built from the core's tables, and the design
// entered in it as the core takes it.
import { schedule } from "./compute.js";
import { answer, numberText } from "./core.js";
import { el } from "./dom.js";
import { fitEntries, fitFields } from "./fit.js";
import { showBounds } from "./bounds.js";
import { designFields } from "./designs.js";
import { driverEntry, libraryFields } from "./library.js";
import { state } from "./state.js";
import { boxKind, boxKinds, curveFiles, curveRange, limits, model, options, ports, quantities } from "./tables.js";

const entries = state.entries;

export const filled = (name) => (entries[name] ?? "").trim() !== "";

// An entry's value for the command line: the exact value behind a field
// that still shows its six digits, or the text as typed.
function valueOf(name) {
  const text = (entries[name] ?? "").trim();
  const exact = state.exact[name];
  return exact && exact.shown === text ? exact.exact : text;
}

// Whether the fields still show the exact values taken for them.
export const showsExact = (names) => names.every((n) => state.exact[n] && state.exact[n].shown === (entries[n] ?? "").trim());

// Shows a value in six digits in a field, its exact value kept behind it.
export function takeExact(name, value) {
  const shown = numberText(value);
  entries[name] = shown;
  state.exact[name] = { shown, exact: String(value) };
}
export const ranking = (t) => t.rank && entries.rank === "1";

// "l" or "cm^2" after a label, in brackets.
const labelled = (label, unit) => (unit ? `${label} [${unit}]` : label);

export function field(name, label, unit, help) {
  const id = `field-${name}`;
  const input = el("input", { id, name, type: "text", inputMode: "decimal", value: entries[name] ?? "" });
  input.setAttribute("aria-describedby", `${id}-message`);
  input.addEventListener("input", () => {
    entries[name] = input.value;
    if (state.driverValues[name] !== undefined && state.driverValues[name] !== input.value) delete state.driverValues[name];
    schedule();
  });
  return el("div", { className: "field" },
    el("label", { htmlFor: id }, labelled(label, unit)),
    input,
    el("span", { className: "help" }, help),
    el("span", { className: "message", id: `${id}-message` }));
}

// A check box of an option that takes no value: --isobaric.
function checkField(name, help) {
  const id = `field-${name}`;
  const input = el("input", { id, type: "checkbox", checked: entries[name] === "1" });
  input.addEventListener("change", () => {
    entries[name] = input.checked ? "1" : "";
    schedule();
  });
  return el("div", { className: "field check" }, input, el("label", { htmlFor: id }, `${name}: ${help}`),
    el("span", { className: "message", id: `${id}-message` }));
}

// A field of an option of the command line's table.
const optionField = (o) => (o.value ? field(o.key, o.key, o.unit, o.help) : checkField(o.key, o.help));

// The box type of a task: the one chosen for the driver's task, none for the others.
export const boxOf = (t) => (t.driver ? boxKind(entries.box ?? "") : null);

// The fields of a box: every type's own, the port's and the rear port's.
const boxFieldNames = () => new Set([...boxKinds.flatMap((k) => [...k.quantities, ...k.options]), "port",
  ...ports.map((p) => p.key), "rect-a", "rect-b"]);

// The driver's box of this type ("" key 1's, a vented box too). Another
// type is a new box, as another --box over a design is: the fields of the
// box before are cleared (nor kept in the address).
export function chooseBox(name) {
  const before = entries.box ?? "";
  entries.box = name;
  if ((before || "vented") === (name || "vented")) return;
  for (const key of boxFieldNames()) {
    delete entries[key];
    delete state.exact[key];
  }
}

// The box type beside the task, and the box's own fields.
function boxFields() {
  const select = el("select", { id: "field-box" });
  select.append(el("option", { value: "" }, "z kanalem, wg wielkosci glosnika (klawisz 1)"));
  for (const k of boxKinds) select.append(el("option", { value: k.name }, k.name));
  select.value = entries.box ?? "";
  select.addEventListener("change", () => {
    chooseBox(select.value);
    showForm();
    schedule();
  });
  const box = el("fieldset", { id: "box-fields" }, el("legend", {}, "Obudowa"),
    el("div", { className: "field" }, el("label", { htmlFor: "field-box" }, "typ obudowy"), select,
      el("span", { className: "help" }, options.get("box").help),
      el("span", { className: "message", id: "field-box-message" })));
  const kind = boxKind(entries.box ?? "");
  if (kind) {
    for (const key of kind.quantities) {
      const q = quantities.get(key);
      box.append(field(key, q.symbol, q.unit, q.help));
    }
    for (const key of kind.options) box.append(optionField({ ...options.get(key), key }));
  }
  return box;
}

// The curves' frequencies and their files to download.
function curveFields() {
  const box = el("fieldset", { id: "curve-fields" }, el("legend", {}, "Krzywe"));
  for (const o of curveRange) box.append(optionField(o));
  const downloads = el("div", { className: "downloads" });
  for (const f of curveFiles) {
    const b = el("button", { type: "button", id: `download-${f.key}` }, `pobierz ${f.key.toUpperCase()}`);
    b.title = f.help;
    b.addEventListener("click", () => download(f.key));
    downloads.append(b);
  }
  box.append(downloads, el("p", { id: "download-message", className: "message", role: "alert" }));
  return box;
}

// The task's curves as the command line writes their file, downloaded.
function download(kind) {
  const message = document.getElementById("download-message");
  message.textContent = "";
  const r = answer({ design: designOf(state.task), file: kind });
  if (r.status !== 0) {
    message.textContent = r.errors[0].text;
    return;
  }
  const link = el("a", { href: URL.createObjectURL(new Blob([r.file], { type: "text/plain" })),
    download: `rezonatrix.${kind}` });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function portFields() {
  const select = el("select", { id: "field-port" });
  select.append(el("option", { value: "" }, "bez kanalu"));
  for (const p of ports) select.append(el("option", { value: p.key }, `${p.name} ${p.value}: ${p.help}`));
  select.value = entries.port ?? "";
  select.addEventListener("change", () => {
    entries.port = select.value;
    showForm();
    schedule();
  });
  const box = el("fieldset", {}, el("legend", {}, "Kanal"),
    el("div", { className: "field" }, el("label", { htmlFor: "field-port" }, "kanal dany przez"), select,
      el("span", { className: "message", id: "field-port-message" })));
  const form = ports.find((p) => p.key === (entries.port ?? ""));
  if (form && form.key === "rect") {
    box.append(field("rect-a", "a", form.unit, ""), field("rect-b", "b", form.unit, ""));
  } else if (form) {
    box.append(field(form.key, form.key, form.unit, ""));
  }
  return box;
}

function rankFields() {
  const rank = el("input", { id: "field-rank", type: "checkbox", checked: entries.rank === "1" });
  rank.addEventListener("change", () => {
    entries.rank = rank.checked ? "1" : "";
    showForm();
    schedule();
  });
  const box = el("fieldset", {}, el("legend", {}, "Glosniki biblioteki"),
    el("div", { className: "field check" }, rank, el("label", { htmlFor: "field-rank" }, options.get("rank").help)));
  if (entries.rank === "1") box.append(optionField({ ...options.get("top"), key: "top" }));
  return box;
}

// The form drawn anew keeps the focus where it was, in the field of the
// same name with its caret, so that keys typed meanwhile (while curves or a
// file are read) go on into it.
export function showForm() {
  const box = document.getElementById("fields");
  const focused = box.contains(document.activeElement) ? document.activeElement : null;
  const caret = focused && typeof focused.selectionStart === "number" ? [focused.selectionStart, focused.selectionEnd] : null;
  drawForm();
  const again = focused?.id ? document.getElementById(focused.id) : null;
  if (!again || again === focused || !box.contains(again)) return;
  again.focus();
  if (caret && again.value === focused.value && typeof again.setSelectionRange === "function")
    again.setSelectionRange(caret[0], caret[1]);
}

function drawForm() {
  const task = state.task;
  document.getElementById("heading").textContent = task.heading;
  for (const b of document.querySelectorAll("#tasks button")) {
    const on = b.dataset.key === task.key;
    b.setAttribute("aria-selected", on ? "true" : "false");
    b.tabIndex = on ? 0 : -1;
  }
  const box = document.getElementById("fields");
  box.replaceChildren();
  showBounds(Boolean(task.rank));
  if (task.summary) return;
  if (task.driver) box.append(libraryFields(), fitFields());
  const given = el("fieldset", {}, el("legend", {}, "Dane"));
  for (const key of task.given) {
    const q = quantities.get(key);
    given.append(field(key, q.symbol, q.unit, q.help));
  }
  box.append(given);
  if (task.driver) box.append(boxFields());
  const kind = boxOf(task);
  if (!ranking(task) && (!kind || kind.port)) box.append(portFields());
  if (task.rank) box.append(rankFields());
  if (!task.portOnly && !ranking(task)) {
    const speaker = el("fieldset", { id: "model-fields" }, el("legend", {}, "Model: cewka, zasilanie, glosniki, straty"));
    for (const o of model) speaker.append(optionField(o));
    box.append(speaker);
    const extra = el("fieldset", {}, el("legend", {}, "Granice projektu (z pliku glosnika lub podane)"));
    for (const l of limits) extra.append(optionField(l));
    box.append(extra);
    box.append(curveFields());
  }
  // The design kept as a file, after what makes it.
  if (!ranking(task)) box.append(designFields());
}

// The task's entries by the options' names, as [name, value]: the driver
// (or the measured driver's curves),
// every given quantity (an empty one too, which the command line refuses as
// it does), the port, the ranking and the limits; a value the picked driver
// filled in is left to the driver.
export function entriesOf(t) {
  const measured = t.driver ? fitEntries() : [];
  const withDriver = t.driver && (state.driver || measured.length);
  const fromDriver = (name) => withDriver && state.driverValues[name] === entries[name];
  const list = [];
  // A measured driver: its curves, as --fit takes them; else one from a file.
  if (measured.length) for (const m of measured) list.push(m);
  else if (withDriver) list.push(["driver", state.driver]);
  for (const q of t.given)
    if (!(withDriver && !filled(q)) && !fromDriver(q)) list.push([q, valueOf(q)]);
  // The ranking takes the box alone: no port and no limits beside it.
  if (ranking(t)) {
    list.push(["rank", "1"]);
    if (filled("top")) list.push(["top", entries.top.trim()]);
    return list;
  }
  const kind = boxOf(t);
  if (kind) {
    list.push(["box", kind.name]);
    for (const key of [...kind.quantities, ...kind.options]) if (filled(key)) list.push([key, valueOf(key)]);
  }
  const port = entries.port ?? "";
  if (!kind || kind.port) {
    if (port === "rect") list.push(["rect", `${valueOf("rect-a")}x${valueOf("rect-b")}`]);
    else if (port) list.push([port, valueOf(port)]);
  }
  if (!t.portOnly) {
    for (const o of [...model, ...limits, ...curveRange])
      if (filled(o.key) && !fromDriver(o.key)) list.push([o.key, valueOf(o.key)]);
  }
  return list;
}

// Nothing entered yet for the task: no driver, every field empty.
export const nothingEntered = (t) => entriesOf(t).every(([name, value]) => value === "" || name === "box" ||
  (name === "rect" && value === "x"));

// The design of the task's entries, by the options' names, as the core
// takes it: an option without a value as true (rank), the frequencies of
// --at as a list, the driver by its name (or the design that keeps it).
export function designOf(t) {
  const design = {};
  for (const [name, value] of entriesOf(t)) {
    if (name === "driver") Object.assign(design, driverEntry(value));
    else if (!options.get(name)?.value) design[name] = true;
    else if (name === "at") design.at = value.split(/\s+/);  // the user's own entry, apart at its spaces
    else design[name] = value;
  }
  return design;
}
