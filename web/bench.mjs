// The page's benchmark (a script, not a test): the page's size, the time
// from loading it to its first result (as the test harness sees it, a new
// browser context included, and as the page's own timeline has it, from the
// navigation's start, with each step of the load marked by the page), and
// one driver search in the browser against the native search.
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
// a design with all seven charts (the median of 21 keystrokes).
const design = "#fs=40&qts=0.4&vas=50&qes=0.44&re=6&sd=220&xmax=5&pe=100&box=vented&vb=45.39&fb=40.31&diameter=7.5";
const typed = await openPage(browser, { hash: design });
const keystrokes = [];
for (let i = 0; i < 21; ++i) {
  const text = `45.${39 + i}`;
  const seen = await typed.page.evaluate(() => performance.getEntriesByName("rezonatrix:compute").length);
  await typed.page.fill("#field-vb", text);
  keystrokes.push(await typed.page.evaluate((seen) => new Promise((resolve) => {
    const wait = () => {
      const all = performance.getEntriesByName("rezonatrix:compute");
      if (all.length > seen) resolve(all.at(-1).duration);
      else requestAnimationFrame(wait);
    };
    wait();
  }), seen));
}
const charts = await typed.page.$$eval("#charts svg text[font-weight=bold]", (t) => t.length);
await typed.context.close();

const opened = await openPage(browser);
const browserSearch = await opened.page.evaluate(() => {
  const times = [];
  for (let i = 0; i < 5; ++i) times.push(window.rezonatrixTimeSearch(50, 40, 35, 200));
  return times.sort((a, b) => a - b)[2];
});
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
console.log(`one keystroke, the results and ${charts} charts drawn anew: ${middle(keystrokes).toFixed(1)} ms ` +
  `(median of ${keystrokes.length}; the slowest ${Math.max(...keystrokes).toFixed(1)})`);
// Each step of the load: the median of its time since the step before.
const names = Object.keys(steps[0]);
console.log("steps: " + names.map((n, i) => `${n} ${median5(steps.map((s) => s[n] - (i ? s[names[i - 1]] : 0))).toFixed(1)}`)
  .join(", ") + " ms");
console.log(`driver search: ${browserSearch.toFixed(4)} ms in the browser, ${nativeSearch.toFixed(4)} ms native: ` +
  `${(browserSearch / nativeSearch).toFixed(2)} times (at most 5)`);
