// The computation of what is entered: once a frame while the user types,
// the task's design asked of the core in JSON, its text and its charts side
// by side in the workers, the search in a worker.
import { answer, answerInWorker, answerSideBySide, valuesInWorker, workersReady } from "./core.js";
import { chartWidth, refreshFit } from "./fit.js";
import { designOf, nothingEntered } from "./form.js";
import { writeAddress } from "./address.js";
import { designComputed, designComputing, recordResult, showNothing, showResult, showSummary } from "./results.js";
import { state } from "./state.js";

// Computed once a frame while the user types; a page in the background gets
// no frames, so a timer stands in for them.
let scheduled = false;
export function schedule() {
  if (scheduled) return;
  scheduled = true;
  const once = () => {
    if (!scheduled) return;
    scheduled = false;
    compute();
  };
  requestAnimationFrame(once);
  setTimeout(once, 100);
}

// The design the workers compute side by side (its promise), and the number
// of the last design asked of them.
let sideBySide = null;
let latestDesign = 0;

// Every computation is numbered: a reply that comes after the entries or
// the task have changed is dropped.
export async function compute() {
  const mine = ++state.computing;
  const task = state.task;
  document.getElementById("copied").textContent = "";  // said of the results before
  document.body.dataset.computing = "false";
  document.getElementById("progress-box").hidden = true;
  writeAddress();
  if (task.summary) {
    document.body.dataset.computing = "true";
    await showSummary(() => mine === state.computing);
    if (mine === state.computing) document.body.dataset.computing = "false";
    return;
  }
  // The measured driver's fit, its fields and chart, before the task takes it.
  if (task.driver) refreshFit();
  // Nothing typed yet: nothing to refuse.
  if (nothingEntered(task)) return showNothing();
  const design = designOf(task);
  // The charts drawn for the width they are shown at.
  state.chartWidth = chartWidth(document.getElementById("charts"));
  const charts = task.portOnly ? null : { width: state.chartWidth };
  if (task.rank) return rank(mine, design, charts);
  // Measured for the benchmark: the results and every chart, computed and drawn.
  const started = performance.now();
  const inWorkers = Boolean(charts) && workersReady();
  const r = inWorkers ? await inTheWorkers(design) : onThePage(design, charts, task.portOnly);
  if (!r || mine !== state.computing || state.task !== task) return;
  document.body.dataset.computing = "false";
  const computed = performance.now();
  showResult(r, design, inWorkers, task.portOnly);
  // The core's part (the answer) and the page's (the results and the charts put in the page).
  performance.measure("rezonatrix:compute-core", { start: started, end: computed });
  performance.measure("rezonatrix:compute-show", { start: computed });
  performance.measure("rezonatrix:compute", { start: started });
}

// The text in one worker and the charts in the other, side by side; the
// page's thread meanwhile free for the next keystroke. One design at a time
// in the workers: of the keystrokes that come while they work, the last
// one's entries are computed next, those before it never (null).
async function inTheWorkers(design) {
  document.body.dataset.computing = "true";
  const mine = ++latestDesign;
  designComputing();
  try {
    while (sideBySide) await sideBySide;
    if (mine !== latestDesign) return null;
    sideBySide = answerSideBySide(design, state.chartWidth);
    const { answer: r, values } = await sideBySide;
    sideBySide = null;
    // The last design computed is key 8's and key 9's, shown or not.
    recordWhenValued(r, design, values, true, false);
    return r;
  } finally {
    designComputed();
  }
}

// A result's design recorded for key 8 and key 9 once its values, computed
// in their own worker, come (the page does not wait for them; the keys do).
function recordWhenValued(r, design, values, inWorker, portOnly) {
  if (r.status !== 0) return;
  designComputing();
  values.then((v) => {
    recordResult({ ...r, values: v.values }, design, inWorker, portOnly);
    designComputed();
  });
}

// Before the workers have their module (the first result of a load), and
// for the port alone: the text and the charts from one computation on the
// page's thread; its values from their worker, once it has its module.
function onThePage(design, charts, portOnly) {
  const r = answer({ design, text: true, charts });
  recordWhenValued(r, design, valuesInWorker(design), false, portOnly);
  return r;
}

// The search: in the worker, with its progress shown while it works (the
// style lets it appear only once it has taken longer than a frame); the
// charts of the design without the ranking.
async function rank(mine, design, charts) {
  document.body.dataset.computing = "true";
  const progress = document.getElementById("progress-box");
  progress.hidden = false;
  const charted = Object.fromEntries(Object.entries(design).filter(([name]) => name !== "rank" && name !== "top"));
  const requests = [{ design, text: true, values: true }, ...(charts ? [{ design: charted, charts }] : [])];
  const [r, chart] = await answerInWorker(requests);
  if (mine !== state.computing) return;
  progress.hidden = true;
  document.body.dataset.computing = "false";
  showResult({ ...r, charts: chart?.charts }, design, true, state.task.portOnly);
}
