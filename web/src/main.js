// The page: a form per task of the program, computed as the user types by
// the same core (in WebAssembly, asked in JSON), its results shown as
// the program prints them, with its charts, and the entries kept in the
// page's address.
import { readAddress } from "./address.js";
import { compute, schedule } from "./compute.js";
import { isDesignFile, openDesigns } from "./designs.js";
import { answer, answerInWorker, core, run } from "./core.js";
import { el } from "./dom.js";
import { designOf, nothingEntered, showForm, takeExact } from "./form.js";
import { openFiles } from "./library.js";
import { lastBox } from "./results.js";
import { chartWidth } from "./fit.js";
import { state } from "./state.js";
import { tasks } from "./tables.js";

async function chooseTask(t) {
  state.task = t;
  // The port alone takes the Vb and fb of the design computed before it.
  if (t.portOnly) {
    const box = await lastBox();
    if (state.task !== t) return;
    state.portBox = box ? state.lastBox : null;
    if (box) for (const name of ["vb", "fb"]) takeExact(name, box[name]);
  }
  showForm();
  schedule();
}

const nav = document.getElementById("tasks");
for (const t of tasks) {
  const b = el("button", { type: "button", role: "tab", id: `task-${t.key}` }, t.line);
  b.dataset.key = t.key;
  b.addEventListener("click", () => chooseTask(t));
  b.addEventListener("keydown", (e) => {
    const i = tasks.indexOf(t);
    const to = e.key === "ArrowRight" ? tasks[(i + 1) % tasks.length] : e.key === "ArrowLeft" ?
      tasks[(i + tasks.length - 1) % tasks.length] : null;
    if (!to) return;
    e.preventDefault();
    chooseTask(to);
    document.getElementById(`task-${to.key}`).focus();
  });
  nav.append(b);
}

// Enter computes at once (a form of several fields has no implicit submission).
const form = document.getElementById("form");
form.addEventListener("submit", (e) => {
  e.preventDefault();
  compute();
});
form.addEventListener("keydown", (e) => {
  if (e.key !== "Enter" || e.target.tagName !== "INPUT" || e.target.type === "checkbox") return;
  e.preventDefault();
  compute();
});

document.addEventListener("dragover", (e) => e.preventDefault());
document.addEventListener("drop", (e) => {
  e.preventDefault();
  // A curve dropped on the second curve's field is the second curve; a design file opens as a design.
  const second = e.target instanceof Element && e.target.closest("#fit-second-zone");
  const files = [...(e.dataTransfer?.files ?? [])];
  const designs = files.filter((f) => isDesignFile(f.name));
  if (designs.length) openDesigns(designs);
  if (designs.length < files.length) openFiles(files.filter((f) => !isDesignFile(f.name)), Boolean(second));
});

async function copy(text) {
  const said = document.getElementById("copied");
  if (!text) {
    said.textContent = "brak wyniku do skopiowania";
    return;
  }
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    const area = el("textarea", { value: text });
    document.body.append(area);
    area.select();
    document.execCommand("copy");
    area.remove();
  }
  said.textContent = "skopiowano";
}
document.getElementById("copy-text").addEventListener("click", () => copy(document.getElementById("text").textContent));
document.getElementById("copy-json").addEventListener("click", async () => {
  // Key 9 has no command line of its own; nothing entered, nothing to copy.
  if (state.task.summary || nothingEntered(state.task)) return copy("");
  const request = { design: designOf(state.task), json: true };
  const [r] = state.task.rank ? await answerInWorker([request]) : [answer(request)];
  copy(r.status === 0 ? r.json : "");  // a refusal is no result
});
// The charts are drawn for their width: drawn again when it changes.
const resized = new ResizeObserver(() => {
  if (state.chartWidth && chartWidth(document.getElementById("charts")) !== state.chartWidth) schedule();
  const fit = document.getElementById("fit-chart");
  if (state.fit.curve && fit && chartWidth(fit) !== state.fit.width) schedule();
});
resized.observe(document.getElementById("charts"));
resized.observe(document.getElementById("form"));
addEventListener("hashchange", () => {
  readAddress();
  showForm();
  schedule();
});

// The page's own interface for scripts: the command line on the page's
// drivers, the core's answer to a JSON request (as the page asks it), and
// the time of one driver search in milliseconds.
window.rezonatrixRun = run;
window.rezonatrixCompute = answer;
window.rezonatrixTimeSearch = (vb, f3, fb, times) => core.timeSearch(vb, f3, fb, times);

readAddress();
showForm();
performance.mark("rezonatrix:form");
await compute();
performance.mark("rezonatrix:first-result");
document.body.dataset.ready = "true";
