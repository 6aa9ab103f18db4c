// The library ranked under a builder's bounds: the bounds, the goal and a
// passive radiator's file as fields beside the ranking of key 2, the core's
// ranking (--rank) of them (in the worker), its rows as a table sortable by
// each column, a row's design (its driver in its best box) opened in the
// driver's task.
import { schedule } from "./compute.js";
import { answerInWorker, core, numberText } from "./core.js";
import { takeEntries } from "./address.js";
import { el } from "./dom.js";
import { showForm } from "./form.js";
import { openFiles } from "./library.js";
import { state } from "./state.js";
import { options, optionsOf, tasks } from "./tables.js";

// The bounds' entries, by the options' names, kept across the tasks.
const bounds = {};
let order = { column: 0, down: false };
let computing = 0;

// The goals and box types --goal and --boxes take.
const goals = ["deep", "loud", "small"];
const boxTypes = ["closed", "vented", "radiator"];

const filled = (name) => (bounds[name] ?? "").trim() !== "";

// The design of the bounds entered, as the core takes it; null for none.
export function boundsDesign() {
  const design = { rank: true };
  const numbers = [...optionsOf("ranking").filter((o) => o.value && !["boxes", "goal"].includes(o.key)).map((o) => o.key),
    "at", "power", "top"];
  for (const key of numbers) if (filled(key)) design[key] = bounds[key].trim();
  const typed = Object.keys(design).length > 1;
  if (filled("radiator")) design.radiator = bounds.radiator.trim();
  // None ticked, or the types the command line takes without --boxes (closed
  // and vented, and radiator with --radiator), is its default.
  const chosen = boxTypes.filter((b) => bounds[`boxes-${b}`] === "1");
  const byDefault = boxTypes.filter((b) => b !== "radiator" || filled("radiator"));
  const boxes = chosen.length > 0 && chosen.join(",") !== byDefault.join(",");
  if (boxes) design.boxes = chosen.join(",");
  if (filled("goal")) design.goal = bounds.goal;
  if (bounds.why === "1") design.why = true;
  return typed || boxes || filled("goal") ? design : null;
}

// A passive radiator's file opened while the bounds are shown: theirs.
export function takeBoundsRadiator(name) {
  bounds.radiator = name;
  const input = document.getElementById("bound-radiator");
  if (input) input.value = name;
  const notice = document.getElementById("bounds-radiator-notice");
  if (notice) notice.textContent = `${core.printable(name)}: otwarty (membrana bierna)`;
  later();
}

let scheduled = false;
function later() {
  if (scheduled) return;
  scheduled = true;
  const once = () => {
    if (!scheduled) return;
    scheduled = false;
    rank();
  };
  requestAnimationFrame(once);
  setTimeout(once, 100);
}

function numberField(key, label) {
  const o = options.get(key);
  const id = `bound-${key}`;
  const input = el("input", { id, type: "text", inputMode: "decimal", value: bounds[key] ?? "" });
  input.setAttribute("aria-describedby", `${id}-help`);
  input.addEventListener("input", () => {
    bounds[key] = input.value;
    later();
  });
  return el("div", { className: "field" }, el("label", { htmlFor: id }, `${label ?? key}${o.unit ? ` [${o.unit}]` : ""}`),
    input, el("span", { className: "help", id: `${id}-help` }, o.help));
}

function checkField(key, label, help) {
  const id = `bound-${key}`;
  const input = el("input", { id, type: "checkbox", checked: bounds[key] === "1" });
  input.addEventListener("change", () => {
    bounds[key] = input.checked ? "1" : "";
    later();
  });
  return el("div", { className: "field check" }, input, el("label", { htmlFor: id }, help ? `${label}: ${help}` : label));
}

// The radiator's file: its name (a file opened on the page), and a file input to open it (or drop it).
function radiatorField() {
  const input = el("input", { id: "bound-radiator", type: "text", value: bounds.radiator ?? "" });
  input.setAttribute("aria-describedby", "bound-radiator-help");
  input.addEventListener("input", () => {
    bounds.radiator = input.value;
    later();
  });
  const opener = el("input", { id: "bound-radiator-open", type: "file", accept: ".wdr" });
  opener.addEventListener("change", () => openFiles(opener.files));
  return [
    el("div", { className: "field" }, el("label", { htmlFor: "bound-radiator" }, "radiator"), input,
      el("span", { className: "help", id: "bound-radiator-help" }, options.get("radiator").help)),
    el("div", { className: "field" }, el("label", { htmlFor: "bound-radiator-open" }, "otworz plik membrany biernej"),
      opener, el("span", { id: "bounds-radiator-notice", className: "help", role: "status" })),
  ];
}

function goalField() {
  const select = el("select", { id: "bound-goal" }, el("option", { value: "" }, "deep (domyslny)"),
    goals.map((g) => el("option", { value: g }, g)));
  select.value = bounds.goal ?? "";
  select.addEventListener("change", () => {
    bounds.goal = select.value;
    later();
  });
  return el("div", { className: "field" }, el("label", { htmlFor: "bound-goal" }, "goal"), select,
    el("span", { className: "help" }, options.get("goal").help));
}

// The section of the ranking under bounds, shown with key 2.
function section() {
  let box = document.getElementById("bounds");
  if (!box) {
    box = el("section", { id: "bounds", className: "bounds" });
    box.setAttribute("aria-labelledby", "bounds-heading");
    document.querySelector("main").append(box);
  }
  return box;
}

export function showBounds(shown) {
  const box = section();
  box.hidden = !shown;
  if (!shown) return void box.replaceChildren();
  if (box.childElementCount) return;
  const numbers = optionsOf("ranking").filter((o) => o.value && !["boxes", "goal"].includes(o.key));
  const fields = el("fieldset", { id: "bound-fields" }, el("legend", {}, "Granice i cel (zamiast Vb, f3, fb)"),
    numbers.map((o) => numberField(o.key)), numberField("at"), numberField("power"), goalField(),
    el("fieldset", { className: "bound-boxes" }, el("legend", {}, `boxes: ${options.get("boxes").help}`),
      boxTypes.map((b) => checkField(`boxes-${b}`, b))),
    radiatorField(), numberField("top"), checkField("why", "why", options.get("why").help));
  box.append(el("h2", { id: "bounds-heading" }, "Glosniki biblioteki w granicach"), fields,
    el("p", { id: "bounds-message", className: "message", role: "alert" }),
    el("div", { id: "bounds-ranking", className: "ranking" }),
    el("pre", { id: "bounds-text" }));
  rank();
}

// The bounds' ranking: the core's text and values, in the worker.
async function rank() {
  const mine = ++computing;
  const message = document.getElementById("bounds-message");
  if (!message) return;
  const design = boundsDesign();
  if (!design) {
    message.textContent = "";
    document.getElementById("bounds-ranking").replaceChildren();
    document.getElementById("bounds-text").textContent = "";
    return;
  }
  const [r] = await answerInWorker([{ design, text: true, values: true }]);
  if (mine !== computing || !document.getElementById("bounds-message")) return;
  if (r.status !== 0) {
    message.textContent = core.printable(r.errors[0].text);
    document.getElementById("bounds-ranking").replaceChildren();
    document.getElementById("bounds-text").textContent = "";
    return;
  }
  message.textContent = "";
  // The table's rows as a table, the counts and the reasons after it as text.
  document.getElementById("bounds-text").textContent = r.text;
  if (r.table_headings) drawTable(r.table_headings, r.values.ranking);
  else document.getElementById("bounds-ranking").replaceChildren();
}

const dash = "-";

// A row's values, as the command line's table prints them: the brand and
// model cut to their column, the port's cross-section rounded up.
function rowOf(d) {
  const n = (v, c) => (typeof v !== "number" ? dash : c === 8 ? core.numberTextRoundedUp(v) : numberText(v));
  const text = (v, c) => (c === 0 ? String(v) : c === 2 ? core.rankingName(v) : c <= 3 ? core.printable(v) : n(v, c));
  return [d.rank, d.file, `${d.brand} ${d.model}`.trim(), d.type, d.vb, d.f3, d.fb, d.qtc, d.port_area, d.port_length,
    d.spl_max, d.goal].map((v, c) => ({ sort: v ?? null, text: text(v, c) }));
}

function drawTable(headings, ranking) {
  const box = document.getElementById("bounds-ranking");
  const rows = ranking.map((d) => ({ d, cells: rowOf(d) }));
  const draw = () => {
    const { column, down } = order;
    const sorted = [...rows].sort((a, b) => {
      const x = a.cells[column].sort, y = b.cells[column].sort;
      // Rows without the value last, whichever the direction.
      if (x === null || y === null) return (x === null) - (y === null);
      const o = typeof x === "number" ? x - y : x < y ? -1 : x > y ? 1 : 0;
      return down ? -o : o;
    });
    const head = el("tr", {}, headings.map((h, c) => {
      const th = el("th", { scope: "col" });
      th.setAttribute("aria-sort", c === column ? (down ? "descending" : "ascending") : "none");
      const sort = el("button", { type: "button", className: "sort" }, h);
      sort.addEventListener("click", () => {
        order = { column: c, down: c === column ? !down : false };
        draw();
        box.querySelectorAll("th button")[c].focus();
      });
      th.append(sort);
      return th;
    }));
    const body = sorted.map(({ d, cells }) => el("tr", {}, cells.map((cell, c) => {
      if (c !== 1) return el("td", {}, cell.text);
      const open = el("button", { type: "button", className: "open" }, cell.text);
      open.title = `otworz ten glosnik w obudowie ${d.type} (klawisz 1)`;
      open.addEventListener("click", () => openRow(d));
      return el("td", {}, open);
    })));
    box.replaceChildren(el("table", {}, el("caption", {}, "Glosniki biblioteki w granicach, od najlepszego"),
      el("thead", {}, head), el("tbody", {}, body)));
  };
  draw();
}

// A row's design in the driver's task: the driver in its best box, at the ranking's exact values.
function openRow(d) {
  const entries = state.entries;
  for (const name of Object.keys(entries)) if (name !== "driver-search") delete entries[name];
  state.driver = "";
  state.driverDesign = null;
  state.driverValues = {};
  state.exact = {};
  const name = d.file.toLowerCase().endsWith(".wdr") && !d.file.includes("/") && !state.openedFiles.has(d.file) ?
    d.file.slice(0, -4) : d.file;
  const pairs = [["driver", name], ["box", d.type], ["vb", String(d.vb)]];
  if (typeof d.fb === "number") pairs.push(["fb", String(d.fb)]);
  if (typeof d.port_area === "number") pairs.push(["area", String(d.port_area)]);
  if (d.type === "radiator") pairs.push(["radiator", bounds.radiator.trim()]);
  if (filled("at")) pairs.push(["at", bounds.at.trim()]);
  if (filled("power")) pairs.push(["power", bounds.power.trim()]);
  state.task = tasks.find((t) => t.driver);
  takeEntries(pairs);
  showForm();
  schedule();
  document.getElementById(`task-${state.task.key}`).focus();
}
