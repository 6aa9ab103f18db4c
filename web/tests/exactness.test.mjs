// The page's digits against the native program's: every task and at least
// 2000 random designs, run by the page's module and by the native command
// line. The six-digit texts must be identical; the JSON may differ in a
// value's last bit (WebAssembly has no 80-bit long double), and the count of
// such values is written to build/web/exactness.json.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { after, before, test } from "node:test";

import { driverLibrary, launch, native, openPage, runOnPage } from "./helpers.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// A random generator of its own, so that every run tries the same designs.
function generator(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function designs(count) {
  const random = generator(20261231);
  const between = (lo, hi) => lo + (hi - lo) * random();
  const typed = (v) => String(Number(v.toPrecision(1 + Math.floor(random() * 8))));
  const ports = [[], ["--area", () => typed(between(5, 300))], ["--diameter", () => typed(between(2, 20))],
    ["--rect", () => `${typed(between(2, 20))}x${typed(between(2, 20))}`], ["--square", () => typed(between(2, 15))],
    ["--length", () => typed(between(3, 60))]];
  const list = [];
  for (let i = 0; i < count; ++i) {
    const fs = typed(between(12, 120)), qts = typed(between(0.2, 0.55)), vas = typed(Math.exp(between(0, 6)));
    const vb = typed(Math.exp(between(0, 6))), f3 = typed(between(15, 120)), fb = typed(between(15, 120));
    const sets = [["--fs", fs, "--qts", qts, "--vas", vas], ["--vb", vb, "--f3", f3, "--fs", fs],
      ["--vb", vb, "--f3", f3, "--qts", qts], ["--vb", vb, "--f3", f3, "--vas", vas], ["--vb", vb, "--fs", fs, "--qts", qts],
      ["--vb", vb, "--fs", fs, "--vas", vas], ["--vb", vb, "--fb", fb], ["--vb", vb, "--f3", f3, "--fb", fb]];
    const set = sets[Math.floor(random() * (i % 40 === 0 ? sets.length : sets.length - 1))];  // the search now and then
    const args = [...set];
    const port = ports[set.length === 4 ? 1 + Math.floor(random() * 5) : Math.floor(random() * ports.length)];
    if (port.length) args.push(port[0], port[1]());
    if (set.length !== 4 && random() < 0.5)
      args.push("--qes", typed(between(0.2, 1)), "--sd", typed(between(20, 1200)), "--xmax", typed(between(1, 20)),
        "--pe", typed(between(20, 1000)), "--at", typed(between(10, 300)));
    list.push(args);
  }
  return list;
}

// Two JSON values alike: the same keys and texts, numbers equal or in their
// last bits apart: one bit, or a few where a value comes of many steps (the
// limits' loudest port air is found by halving) and each step may round
// apart, within a relative 1e-12 in all.
function compare(a, b, where, counts) {
  if (typeof a === "number" && typeof b === "number") {
    if (a === b) return;
    const bits = new BigInt64Array(new Float64Array([a, b]).buffer);
    const apart = bits[0] > bits[1] ? bits[0] - bits[1] : bits[1] - bits[0];
    if (apart <= 1n) ++counts.lastBit;
    else ++counts.lastBits;
    assert.ok(Math.abs(a - b) <= 1e-12 * Math.abs(b), `${where}: ${a} and ${b}`);
    return;
  }
  assert.equal(typeof a, typeof b, where);
  if (a === null || typeof a !== "object") return assert.equal(a, b, where);
  assert.deepEqual(Object.keys(a), Object.keys(b), where);
  for (const k of Object.keys(a)) compare(a[k], b[k], `${where}.${k}`, counts);
}

test("the page's digits are the native program's for every task and 2000 random designs", async () => {
  const table = [
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--area", "50"],
    ["--vb", "50", "--f3", "40", "--fb", "35", "--length", "20"],
    ["--vb", "50", "--f3", "40", "--fs", "30", "--diameter", "8"],
    ["--vb", "40", "--f3", "30.6171", "--qts", "0.4", "--rect", "5x12.5"],
    ["--vb", "40", "--f3", "30.6171", "--vas", "44.0593", "--square", "7"],
    ["--vb", "40", "--fs", "30", "--qts", "0.4", "--length", "15"],
    ["--vb", "40", "--fs", "30", "--vas", "44.0593", "--area", "60"],
    ["--vb", "45", "--fb", "40", "--length", "20"],
    ["--driver", "Dayton RS225-8", "--diameter", "7.5", "--at", "300", "--at", "48.5"],
    ["--vb", "50", "--f3", "40", "--fb", "35", "--rank", "--top", "20"],
    ["--list-drivers", "Dayton"],
  ];
  const all = [...table, ...designs(2000)];
  const opened = await openPage(browser);
  const counts = { designs: all.length, values: 0, lastBit: 0, lastBits: 0, textsCompared: 0 };
  try {
    const onPage = await opened.page.evaluate((list) => list.map((args) => [window.rezonatrixRun(args),
      window.rezonatrixRun([...args, "--json"])]), all);
    for (let i = 0; i < all.length; ++i) {
      const args = all[i];
      const needsLibrary = args.includes("--driver") || args.includes("--rank") || args.includes("--list-drivers");
      const withLibrary = needsLibrary ? [...args, "--library", driverLibrary] : args;
      const text = native(withLibrary), json = native([...withLibrary, "--json"]);
      const where = args.join(" ");
      const [pageText, pageJson] = onPage[i];
      assert.equal(pageText.status, text.status, where);
      assert.equal(pageText.out, text.out, where);
      assert.equal(pageText.err, text.err, where);
      ++counts.textsCompared;
      assert.equal(pageJson.status, json.status, where);
      if (json.status !== 0) continue;
      const before = counts.lastBit + counts.lastBits;
      compare(JSON.parse(pageJson.out), JSON.parse(json.out), where, counts);
      counts.values += (json.out.match(/[-0-9][0-9.e+-]*[,}\]]/g) || []).length;
      if (counts.lastBit + counts.lastBits > before) counts.designsWithDifferences = (counts.designsWithDifferences ?? 0) + 1;
    }
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
  writeFileSync(new URL("../../build/web/exactness.json", import.meta.url), JSON.stringify(counts, null, 2) + "\n");
  console.log(`exactness: ${JSON.stringify(counts)}`);
});
