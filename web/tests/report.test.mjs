// The report of key 9 on the page against the interactive program's own:
// designs made on the page as a user makes them, then key 9, every line of
// the page's report compared with the report the native program prints
// after the same entries are typed at its menu (through a pipe).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { after, before, test } from "node:test";

import { launch, nativeBinary, openPage, type } from "./helpers.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// The last report screen of the interactive program given these keys, or
// the line it prints under the menu for a design not complete.
function nativeReport(keys) {
  const r = spawnSync(nativeBinary, [], { input: keys, encoding: "utf8", timeout: 10000,
    env: { ...process.env, HOME: "/nonexistent" } });
  assert.equal(r.status, 0, r.stderr);
  const screens = r.stdout.split("\x1b[H\x1b[2J");
  const reports = screens.filter((s) => s.startsWith("Wyniki obliczenia kolumny:"));
  if (reports.length) return reports.at(-1);
  const menu = screens.at(-2);  // the menu with the answer under it, before the last redraw
  return menu.slice(menu.lastIndexOf("0 - KONIEC\n\n") + "0 - KONIEC\n\n".length);
}

// Each design: the page's task, its entries and its port, and the keys that
// make the same design at the interactive program's menu (the task, its
// entries, 0 to leave it; the port menu's global area or length; key 9).
const designs = [
  { key: "6", fields: { vb: "40", fs: "30", qts: "0.4" }, port: ["length", { length: "15" }],
    keys: "6\n40 30 0.4\n0\n82\n15\n0\n0\n0\n9x0" },
  { key: "1", fields: { fs: "40", qts: "0.4", vas: "50" }, port: ["diameter", { diameter: "8" }],
    keys: "1\n40 0.4 50\n0\n811\n8\n0\n00\n9x0" },
  { key: "2", fields: { vb: "50", f3: "40", fb: "35" }, port: ["diameter", { diameter: "8" }],
    keys: "2\n50 40 35\n0\n811\n8\n0\n00\n9x0" },
  { key: "3", fields: { vb: "50", f3: "40", fs: "30" }, port: ["rect", { "rect-a": "5", "rect-b": "12.5" }],
    keys: "3\n50 40 30\n0\n812\n5 12.5\n0\n00\n9x0" },
  { key: "4", fields: { vb: "40", f3: "30.6171", qts: "0.4" }, port: ["square", { square: "7" }],
    keys: "4\n40 30.6171 0.4\n0\n813\n7\n0\n00\n9x0" },
  { key: "5", fields: { vb: "40", f3: "30.6171", vas: "44.0593" }, port: ["area", { area: "60" }],
    keys: "5\n40 30.6171 44.0593\n0\n814\n60\n0\n00\n9x0" },
  { key: "7", fields: { vb: "10", fs: "30", vas: "50" }, port: ["area", { area: "12.5" }],
    keys: "7\n10 30 50\n0\n814\n12.5\n0\n00\n9x0" },
  // Key 8's port for the design's own Vb and fb, as the port menu's global mode.
  { key: "6", fields: { vb: "40", fs: "30", qts: "0.4" }, port: ["", {}], then8: ["length", { length: "15" }],
    keys: "6\n40 30 0.4\n0\n82\n15\n0\n0\n0\n9x0" },
  { key: "1", fields: { fs: "40", qts: "0.4", vas: "50" }, port: ["", {}], then8: ["diameter", { diameter: "7.5" }],
    keys: "1\n40 0.4 50\n0\n811\n7.5\n0\n00\n9x0" },
  // A port too small for its box: a length below 0, so no complete design.
  { key: "7", fields: { vb: "1234567", fs: "10", vas: "5000000" }, port: ["area", { area: "1e-3" }],
    keys: "7\n1234567 10 5000000\n0\n814\n1e-3\n0\n00\n9x0", complete: false },
];

// The report once key 9 shows one (the task's results before it are no report).
async function reportShown(page, notComplete) {
  await page.click("#task-9");
  await page.waitForFunction((none) => {
    const text = document.getElementById("text").textContent;
    return document.body.dataset.computing !== "true" && (text.startsWith("Wyniki obliczenia kolumny:\n") || text === none);
  }, notComplete, { timeout: 15000 });
  return page.textContent("#text");
}

test("key 9 shows the native program's report, line by line, for every task's design", async () => {
  const opened = await openPage(browser);
  const { page } = opened;
  try {
    // Before any design: the native answer for a design not complete.
    const empty = nativeReport("9x0");
    assert.equal(empty, "Kolumna jeszcze nie obliczona.");
    assert.equal(await reportShown(page, empty), empty);
    for (const d of designs) {
      await page.click(`#task-${d.key}`);
      for (const [name, text] of Object.entries(d.fields)) await type(page, name, text);
      await page.selectOption("#field-port", d.port[0]);
      for (const [name, text] of Object.entries(d.port[1])) await type(page, name, text);
      if (d.then8) {
        await page.waitForFunction(() => /^fb = /m.test(document.getElementById("text").textContent));
        await page.click("#task-8");
        await page.waitForSelector('#task-8[aria-selected="true"]');
        await page.selectOption("#field-port", d.then8[0]);
        for (const [name, text] of Object.entries(d.then8[1])) await type(page, name, text);
      }
      await page.waitForFunction(() => /^l = /m.test(document.getElementById("text").textContent) &&
        document.body.dataset.computing !== "true", null, { timeout: 15000 });
      const expected = nativeReport(d.keys);
      assert.equal(expected.startsWith("Wyniki obliczenia kolumny:\n"), d.complete ?? true, expected);
      assert.deepEqual((await reportShown(page, empty)).split("\n"), expected.split("\n"), `key ${d.key}`);
    }
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});
