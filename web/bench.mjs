// The page's benchmark (a script, not a test): the page's size, the time
// from loading it to its first result (as the test harness sees it, a new
// browser context included, and as the page's own timeline has it, from the
// navigation's start, with each step of the load marked by the page), a
// keystroke's computation and drawing (alone, and with three designs kept in
// the comparison), the comparison of four designs drawn, and one driver
// search in the browser against the native search; and the fit of long
// measured curves (100,000 points with the phase, 1,000,000 of |Z| alone):
// one run of --fit on the page's thread, the curve opened until its fit is
// shown (in the fit's worker), and a keystroke taken while it fits.
//   node web/bench.mjs        (after bash web/build.sh and the native build)
import { spawnSync } from "node:child_process";
import { statSync } from "node:fs";
import { join } from "node:path";

import { launch, openPage, pageFile, pageUrl } from "./tests/helpers.mjs";

const top = join(import.meta.dirname ?? new URL(".", import.meta.url).pathname, "..");
const size = statSync(pageFile).size;

const browser = await launch();
const loads = [], firstResults = [], steps = [];
for (let i = 0; i < 5; ++i) {
  const started = Date.now();
  const opened = await openPage(browser, { hash: "#fs=40&qts=0.4&vas=50" });
  loads.push(Date.now() - started);
  const marks = await opened.page.evaluate(() => Object.fromEntries(performance.getEntriesByType("mark")
    .map((e) => [e.name.replace("rezonatrix:", ""), e.startTime])));
  firstResults.push(Math.round(marks["first-result"]));
  steps.push(marks);
  await opened.context.close();
}
// One keystroke's computation, the results and every chart drawn anew, for
// a design with all seven charts (the median of 21 keystrokes): the core's
// runs (the text and the charts side by side, each in a worker of its own)
// and the page's showing of their results; and the browser's own work that
// follows (style, layout and paint), from the page's trace. The page's own
// thread works for the showing and the browser's part alone.
const design = "#fs=40&qts=0.4&vas=50&qes=0.44&re=6&sd=220&xmax=5&pe=100&box=vented&vb=45.39&fb=40.31&diameter=7.5";
// The field changed as a keystroke changes it, the computation waited for
// and the frame after it.
function keystroke(page, text) {
  return page.evaluate((text) => new Promise((resolve) => {
    const seen = performance.getEntriesByName("rezonatrix:compute").length;
    const field = document.getElementById("field-vb");
    field.value = text;
    field.dispatchEvent(new Event("input", { bubbles: true }));
    const wait = () => {
      const all = performance.getEntriesByName("rezonatrix:compute");
      if (all.length <= seen) return void requestAnimationFrame(wait);
      const last = (name) => performance.getEntriesByName(name).at(-1)?.duration ?? NaN;
      const times = { compute: all.at(-1).duration, core: last("rezonatrix:compute-core"),
        show: last("rezonatrix:compute-show") };
      requestAnimationFrame(() => setTimeout(() => resolve(times)));  // drawn
    };
    requestAnimationFrame(wait);
  }), text);
}
// The browser's style, layout and paint over the keystrokes, by the trace's events.
const rendering = { style: ["UpdateLayoutTree"], layout: ["Layout"], paint: ["PrePaint", "Paint", "Layerize"] };
async function keystrokes(page) {
  await browser.startTracing(page, { categories: ["devtools.timeline"] });
  const times = [];
  for (let i = 0; i < 21; ++i) times.push(await keystroke(page, `45.${39 + i}`));
  const trace = JSON.parse((await browser.stopTracing()).toString());
  const spent = Object.fromEntries(Object.entries(rendering).map(([part, names]) => [part,
    trace.traceEvents.filter((e) => e.ph === "X" && names.includes(e.name)).reduce((t, e) => t + e.dur / 1000, 0) / 21]));
  return { times, spent };
}
const typed = await openPage(browser, { hash: design });
const alone = await keystrokes(typed.page);
const charts = await typed.page.$$eval("#charts svg text[font-weight=bold]", (t) => t.length);
await typed.context.close();

// The budget's case: the same keystrokes with three designs kept in the
// comparison (the design at three other volumes), the edited one the fourth;
// then the comparison of four designs drawn (a fourth added, five times).
const kept = await openPage(browser, { hash: design });
async function addKept(page, vb) {
  await keystroke(page, vb);
  const n = await page.locator("#comparison-list li").count();
  await page.click("#comparison-add");
  await page.waitForFunction((n) => document.querySelectorAll("#comparison-list li").length === n + 1, n,
    { timeout: 10000 });
}
for (const vb of ["30", "40", "60"]) await addKept(kept.page, vb);
const withKept = await keystrokes(kept.page);
const fourDrawn = [];
for (let i = 0; i < 5; ++i) {
  await addKept(kept.page, "50");
  fourDrawn.push(await kept.page.evaluate(() => performance.getEntriesByName("rezonatrix:comparison").at(-1).duration));
  await kept.page.click("#comparison-list li:nth-child(4) .comparison-remove");
  await kept.page.waitForFunction(() => document.querySelectorAll("#comparison-list li").length === 3, null,
    { timeout: 10000 });
}
await kept.context.close();

const opened = await openPage(browser);
const browserSearch = await opened.page.evaluate(() => {
  const times = [];
  for (let i = 0; i < 5; ++i) times.push(window.rezonatrixTimeSearch(50, 40, 35, 200));
  return times.sort((a, b) => a - b)[2];
});
// A curve of the worked example (Re 6 ohm, fs 40 Hz, Qms 4.4, Qes 0.44, Le
// 0.3 mH, L2 0.8 mH || R2 4 ohm) from 10 Hz to 20 kHz, 1 % of noise, as a
// .zma's lines: f in seven digits, |Z| in four (and the phase in two decimals).
function measuredCurve(points, phase) {
  const lines = [];
  const [re, fs, qms, qes] = [6, 40, 4.4, 0.44], res = (re * qms) / qes;
  let seed = 1;
  const noise = () => ((seed = (seed * 16807) % 2147483647) / 2147483647 - 0.5) * 0.0346;
  for (let i = 0; i < points; ++i) {
    const f = 10 * 2000 ** (i / (points - 1)), w = 2 * Math.PI * f, a = w * 0.8e-3, x = qms * (f / fs - fs / f);
    const real = re + (a * a * 4) / (16 + a * a) + res / (1 + x * x);
    const imaginary = w * 0.3e-3 + (a * 16) / (16 + a * a) - (res * x) / (1 + x * x);
    const z = `${f.toPrecision(7)} ${(Math.hypot(real, imaginary) * (1 + noise())).toPrecision(4)}`;
    lines.push(phase ? `${z} ${(Math.atan2(imaginary, real) * 180 / Math.PI).toFixed(2)}` : z);
  }
  return lines.join("\n") + "\n";
}
const fits = [];
for (const [points, phase] of [[100000, true], [1000000, false]]) {
  const name = `c${points}.zma`;
  const upload = { name, mimeType: "text/plain", buffer: Buffer.from(measuredCurve(points, phase)) };
  const page = (await openPage(browser, { hash: "#re=6" })).page;
  // Opened until its fit is drawn: the file read and checked, then fitted for its JSON and its chart.
  let started = Date.now();
  await page.setInputFiles("#field-fit", [upload]);
  await page.waitForFunction(() => document.querySelector("#fit-chart svg") && document.body.dataset.fitting !== "true",
    null, { timeout: 600000 });
  const shown = Date.now() - started;
  // One run of --fit on the page's own thread.
  const run = await page.evaluate((n) => {
    const t = performance.now();
    window.rezonatrixRun(["--fit", n, "--re", "6", "--json"]);
    return performance.now() - t;
  }, name);
  // A keystroke while the worker fits the curve opened again: from the
  // field's input to the address written by its computation.
  await page.setInputFiles("#field-fit", [upload]);
  await page.waitForFunction(() => !document.getElementById("fit-progress").hidden, null, { timeout: 60000 });
  const keystroke = await page.evaluate(() => new Promise((resolve) => {
    const field = document.getElementById("field-xmax"), t = performance.now();
    field.value = "5";
    field.dispatchEvent(new Event("input", { bubbles: true }));
    const wait = () => (location.hash.includes("xmax=5") ? resolve([performance.now() - t,
      !document.getElementById("fit-progress").hidden]) : requestAnimationFrame(wait));
    wait();
  }));
  fits.push({ points, phase, shown, run, keystroke });
  await page.context().close();
}
await browser.close();

const bench = spawnSync(join(top, "build/release/bench/search_bench"),
  ["--benchmark_filter=BM_Search/pass", "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
    "--benchmark_format=json"], { encoding: "utf8" });
const median = JSON.parse(bench.stdout).benchmarks.find((b) => b.aggregate_name === "median");
const nativeSearch = median.real_time * { ns: 1e-6, us: 1e-3, ms: 1 }[median.time_unit];

const median5 = (a) => [...a].sort((x, y) => x - y)[2];
console.log(`page ${pageUrl}`);
console.log(`size: ${(size / 1024).toFixed(1)} KiB (${size} bytes; at most 700 KB)`);
console.log(`load to the first result: ${median5(loads)} ms with a new browser context (median of 5: ${loads.join(", ")})`);
console.log(`navigation's start to the first result: ${median5(firstResults)} ms (median of 5: ${firstResults.join(", ")}; ` +
  "at most 300)");
const middle = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const ms = (v) => `${v.toFixed(1)} ms`;
// A keystroke's medians: the whole computation and its parts; the browser's
// work after it, a keystroke's mean.
const parts = ({ times: t, spent }) => `${ms(middle(t.map((k) => k.compute)))} (median of ${t.length}; the slowest ` +
  `${ms(Math.max(...t.map((k) => k.compute)))}): the core's runs ${ms(middle(t.map((k) => k.core)))}, ` +
  `shown in the page ${ms(middle(t.map((k) => k.show)))}; then the browser's style ${ms(spent.style)}, ` +
  `layout ${ms(spent.layout)}, paint ${ms(spent.paint)}; the page's thread busy ` +
  `${ms(middle(t.map((k) => k.show)) + spent.style + spent.layout + spent.paint)}; from the keystroke to its frame ` +
  `painted ${ms(middle(t.map((k) => k.compute)) + spent.style + spent.layout + spent.paint)}`;
console.log(`one keystroke, the results and ${charts} charts drawn anew: ${parts(alone)}`);
console.log(`the same with three designs kept in the comparison: ${parts(withKept)}`);
console.log(`the comparison of four designs computed and drawn: ${ms(middle(fourDrawn))} (median of ${fourDrawn.length}; ` +
  `keystroke and charts of four designs at most 16 ms)`);
// Each step of the load: the median of its time since the step before.
const names = Object.keys(steps[0]);
console.log("steps: " + names.map((n, i) => `${n} ${median5(steps.map((s) => s[n] - (i ? s[names[i - 1]] : 0))).toFixed(1)}`)
  .join(", ") + " ms");
console.log(`driver search: ${browserSearch.toFixed(4)} ms in the browser, ${nativeSearch.toFixed(4)} ms native: ` +
  `${(browserSearch / nativeSearch).toFixed(2)} times (at most 5)`);
for (const f of fits)
  console.log(`fit of ${f.points} points (${f.phase ? "with the phase" : "|Z| alone"}): one --fit ${ms(f.run)} on the ` +
    `page's thread; opened until its fit is drawn ${f.shown} ms; a keystroke while it fits taken in ` +
    `${ms(f.keystroke[0])}${f.keystroke[1] ? " (the fit still at work)" : ""}`);
