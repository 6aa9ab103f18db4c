// A driver measured on the page: its impedance curves opened or dropped,
// fitted by the command line's --fit in a worker of its own (its progress
// shown, and stopped at the user's word), the driver's fields filled from
// the fit, and the chart of the measured and fitted curves beside them. The
// task then takes the fitted driver as the command line's --fit does.
import { schedule } from "./compute.js";
import { answerFit, core, openCurveFile, stopFit } from "./core.js";
import { el } from "./dom.js";
import { field, filled, showForm } from "./form.js";
import { takeDriverValues } from "./library.js";
import { parsedSvg } from "./results.js";
import { state } from "./state.js";
import { firstBytes, largestCurve, options, tasks } from "./tables.js";

const entries = state.entries;

// The second curve's ways: none, a mass added to the cone, a test box.
const seconds = [
  { key: "", text: "bez drugiej krzywej (Vas nieznane)" },
  { key: "added-mass", curve: "loaded", text: "z masa dodana do membrany" },
  { key: "test-box", curve: "boxed", text: "w pudle testowym" },
];
const secondOf = (key) => seconds.find((s) => s.key === key) ?? seconds[0];

// The options of the fit the page gives: the curve, the second curve's way with its value and its curve.
export const fitOptions = ["fit", "added-mass", "loaded", "test-box", "boxed"];

// The fit's entries as [name, value] for the command line: none without a curve.
export function fitEntries() {
  const fit = state.fit;
  if (!fit.curve) return [];
  const list = [["fit", fit.curve]];
  const second = secondOf(fit.second);
  if (second.key) list.push([second.key, (entries[second.key] ?? "").trim()], [second.curve, fit.secondCurve]);
  return list;
}

// The design of the fit alone: its curves, the measured Re and Sd.
function fitDesign() {
  const design = Object.fromEntries(fitEntries());
  for (const name of ["re", "sd"]) if (userTyped(name)) design[name] = entries[name].trim();
  return design;
}

// A field the user typed: not one the driver filled.
const userTyped = (name) => filled(name) && state.driverValues[name] !== entries[name];

// The values a driver before filled in are taken away with it.
function forgetDriver() {
  for (const [name, value] of Object.entries(state.driverValues)) if (entries[name] === value) entries[name] = "";
  state.driverValues = {};
  state.driver = "";
}

// No measured driver.
export function forgetFit() {
  state.fit.curve = "";
  state.fit.secondCurve = "";
  state.fit.done = "";
  state.fit.message = "";
}

// The fits asked of the worker, one after another: a refresh of the chart
// that a later request follows is not made; a stop ends every fit asked
// before it (their answer null).
let fitQueue = Promise.resolve();
let fitsAsked = 0;
let fitsStopped = 0;
function fitInWorker(requests, { droppable = false } = {}) {
  const mine = ++fitsAsked, stops = fitsStopped;
  const answer = fitQueue.then(async () => {
    if (stops !== fitsStopped) return null;
    if (droppable && mine !== fitsAsked) return undefined;
    fitting(true);
    const results = await answerFit(requests);
    fitting(false);
    return results;
  });
  fitQueue = answer;
  return answer;
}

// The fit's progress beside the curves while the worker fits, with the
// seconds it has taken.
let fitTimer = 0;
function fitting(busy) {
  state.fit.busy = busy;
  document.body.dataset.fitting = busy ? "true" : "false";
  clearInterval(fitTimer);
  const started = performance.now();
  showProgress(0);
  if (busy) fitTimer = setInterval(() => showProgress(Math.round((performance.now() - started) / 1000)), 1000);
}

function showProgress(seconds) {
  const box = document.getElementById("fit-progress");
  if (!box) return;
  box.hidden = !state.fit.busy;
  document.getElementById("fit-progress-label").textContent = `dopasowanie krzywej: ${seconds} s`;
}

// The fit stopped: the measured driver put away, and said so.
function stopFitting() {
  fitsStopped++;
  stopFit();
  forgetFit();
  forgetDriver();
  state.fit.message = "dopasowanie przerwane: krzywe odlozone";
  showForm();
  schedule();
}

// The last fit's answer: the design and width it is of, its values and
// chart; drawn again into a chart's box made anew.
const lastFit = { key: "", r: null };

function showFit(box) {
  box.dataset.fit = lastFit.key;
  const message = document.getElementById("field-fit-message");
  if (lastFit.r.status !== 0) {
    message.textContent = lastFit.r.errors[0].text;
    box.replaceChildren();
    return;
  }
  message.textContent = "";
  const chart = lastFit.r.charts ? parsedSvg(lastFit.r.charts, "fit-") : null;
  box.replaceChildren(...(chart ? [chart] : []));
}

// The fit of the curves as they are, in the worker: the driver's fields
// filled from it when its inputs have changed (but Re and Sd, which are
// measured), and the chart of the measured and fitted curves; its refusal
// beside the curves.
export async function refreshFit() {
  const box = document.getElementById("fit-chart");
  if (!state.fit.curve || !box) return;
  const design = fitDesign();
  const width = chartWidth(box);
  state.fit.width = width;
  const key = JSON.stringify([design, width]);
  if (state.fit.done === key) {
    if (lastFit.key === key && box.dataset.fit !== key) showFit(box);
    return;
  }
  state.fit.done = key;
  const results = await fitInWorker([{ design, values: true, charts: { width } }], { droppable: true });
  // Stopped, or the curves or the entries changed meanwhile.
  if (!results || state.fit.done !== key) return;
  [lastFit.r] = results;
  lastFit.key = key;
  if (lastFit.r.status === 0) {
    // The field being typed in keeps what it has: the fit came in while the user typed.
    const typing = (name) => document.activeElement === document.getElementById(`field-${name}`);
    const before = { ...entries };
    takeDriverValues(lastFit.r.values.driver,
      (name) => typing(name) || ((name === "re" || name === "sd") && userTyped(name)));
    for (const [name, value] of Object.entries(entries)) {
      const input = document.getElementById(`field-${name}`);
      if (input && before[name] !== value) input.value = value;
    }
  }
  const shown = document.getElementById("fit-chart");
  if (shown) showFit(shown);
}

// A chart's width for its box: the box's own, within what the command line draws.
export function chartWidth(box) {
  const width = Math.floor(box.clientWidth);
  return Math.min(4000, Math.max(240, width || 800));
}

// Curves opened or dropped: the first in free air, a second one (or one
// given as the second) with the mass or in the test box. A file the fit
// cannot take is refused with the command line's message.
export async function openCurves(files, asSecond = false) {
  const messages = [];
  let second = asSecond;
  for (const f of [...files].slice(0, 2)) {
    const name = f.name;
    openCurveFile(name, await firstBytes(f, largestCurve));
    const [r] = (await fitInWorker([{ design: { fit: name }, text: true }])) ?? [];
    if (!r) return;  // stopped: said so by the stop
    if (r.status !== 0) {
      messages.push(r.errors[0].text);
      continue;
    }
    if (second) {
      state.fit.secondCurve = name;
      if (!state.fit.second) state.fit.second = "added-mass";
    } else {
      if (!state.fit.curve) forgetDriver();
      state.fit.curve = name;
      second = true;
    }
    messages.push(`${core.printable(name)}: otwarta`);
  }
  state.fit.message = messages.join("; ");
  state.fit.done = "";
  if (!state.task.driver) state.task = tasks.find((t) => t.driver);
  showForm();
  schedule();
}

export function fitFields() {
  const fit = state.fit;
  const opener = el("input", { id: "field-fit", type: "file", accept: ".zma,.txt,.csv,.dat", multiple: true });
  opener.addEventListener("change", () => openCurves(opener.files));
  const secondOpener = el("input", { id: "field-fit-second", type: "file", accept: ".zma,.txt,.csv,.dat" });
  secondOpener.addEventListener("change", () => openCurves(secondOpener.files, true));
  const select = el("select", { id: "field-fit-way" });
  for (const s of seconds) select.append(el("option", { value: s.key }, s.text));
  select.value = fit.second;
  select.addEventListener("change", () => {
    fit.second = select.value;
    showForm();
    schedule();
  });
  const second = secondOf(fit.second);
  const box = el("fieldset", { id: "fit-box" }, el("legend", {}, "Glosnik zmierzony: krzywe impedancji (.zma)"),
    el("div", { className: "field" }, el("label", { htmlFor: "field-fit" }, "krzywa w powietrzu (otworz lub upusc)"),
      opener, el("span", { className: "help" }, options.get("fit").help)),
    el("div", { className: "field" }, el("label", { htmlFor: "field-fit-way" }, "druga krzywa"), select));
  if (second.key) {
    const o = options.get(second.key);
    box.append(field(second.key, second.key, o.value, o.help),
      el("div", { className: "field", id: "fit-second-zone" },
        el("label", { htmlFor: "field-fit-second" }, `${options.get(second.curve).help} (otworz lub upusc tu)`),
        secondOpener));
  }
  box.append(el("p", { className: "help" }, "Re zmierzone omomierzem i Sd: pola re i sd ponizej."));
  const named = [fit.curve && `w powietrzu: ${core.printable(fit.curve)}`,
    second.key && fit.secondCurve && `druga: ${core.printable(fit.secondCurve)}`].filter(Boolean).join(", ");
  box.append(el("p", { id: "fit-chosen", className: "chosen" }, named ? `krzywe: ${named}` : ""));
  if (fit.curve) {
    const clear = el("button", { type: "button", id: "fit-clear" }, "bez krzywych");
    clear.addEventListener("click", () => {
      forgetFit();
      forgetDriver();
      showForm();
      schedule();
    });
    box.append(clear);
  }
  const stop = el("button", { type: "button", id: "fit-stop" }, "przerwij");
  stop.addEventListener("click", stopFitting);
  const progress = el("div", { id: "fit-progress", className: "progress" },
    el("label", { htmlFor: "fit-progress-bar", id: "fit-progress-label", role: "status" }, "dopasowanie krzywej: 0 s"),
    " ", el("progress", { id: "fit-progress-bar" }), " ", stop);
  progress.hidden = !fit.busy;
  box.append(progress, el("p", { id: "field-fit-message", className: "message", role: "alert" }),
    el("p", { id: "fit-notice", className: "notice", role: "status" }, fit.message),
    el("div", { id: "fit-chart", className: "chart" }));
  return box;
}
