// The computation of what is entered: once a frame while the user types,
// the task's command line and its charts side by side in the workers, the
// search in a worker.
import { run, runInWorker, runSideBySide, runWithChart, workersReady } from "./core.js";
import { chartWidth, refreshFit } from "./fit.js";
import { argumentsOf, nothingEntered } from "./form.js";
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
  const args = argumentsOf(task);
  // The charts drawn for the width they are shown at.
  state.chartWidth = chartWidth(document.getElementById("charts"));
  const chartArgs = args.filter((a) => !a.startsWith("--rank") && !a.startsWith("--top"));
  const chart = task.portOnly ? null : [...chartArgs, "--svg", "-", `--svg-width=${state.chartWidth}`];
  const runs = chart ? [args, chart] : [args];
  if (!task.rank) {
    // Measured for the benchmark: the results and every chart, computed and drawn.
    const started = performance.now();
    let r, svg;
    const inWorkers = chart && chartArgs.length === args.length && workersReady();
    if (inWorkers) {
      // The text in one worker and the charts in the other, side by side;
      // the page's thread meanwhile free for the next keystroke. A text that
      // is no result shows no charts.
      document.body.dataset.computing = "true";
      const design = ++latestDesign;
      designComputing();
      try {
        // One design at a time in the workers: of the keystrokes that come
        // while they work, the last one's entries are computed next, those
        // before it never.
        while (sideBySide) await sideBySide;
        if (design !== latestDesign) return;
        sideBySide = runSideBySide(args, state.chartWidth);
        [r, svg] = await sideBySide;
        sideBySide = null;
        // The last design computed is key 8's and key 9's, shown or not.
        recordResult(r, args, true, task.portOnly);
      } finally {
        designComputed();
      }
      if (mine !== state.computing || state.task !== task) return;
      document.body.dataset.computing = "false";
    } else {
      // Before the workers have their module (the first result of a load):
      // the text and the charts as two runs give them (a run that draws
      // charts also warns of those it cannot draw, which the text without
      // them does not), from one computation.
      [r, svg] = chart && chartArgs.length === args.length ? runWithChart(args, state.chartWidth) : runs.map(run);
    }
    const computed = performance.now();
    showResult(r, svg, args, inWorkers, task.portOnly);
    // The core's part (the runs) and the page's (the results and the charts put in the page).
    performance.measure("rezonatrix:compute-core", { start: started, end: computed });
    performance.measure("rezonatrix:compute-show", { start: computed });
    performance.measure("rezonatrix:compute", { start: started });
    return;
  }
  // The ranking's values for its table.
  const ranked = args.includes("--rank");
  if (ranked) runs.push([...args, "--json"]);
  // The search: in the worker, with its progress shown while it works (the
  // style lets it appear only once it has taken longer than a frame).
  document.body.dataset.computing = "true";
  const progress = document.getElementById("progress-box");
  progress.hidden = false;
  const [r, svg, json] = await runInWorker(runs);
  if (mine !== state.computing) return;
  progress.hidden = true;
  document.body.dataset.computing = "false";
  showResult(r, svg, args, true, task.portOnly, ranked ? json : null);
}
