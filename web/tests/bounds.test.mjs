// The ranking under bounds on the page: the bounds typed beside key 2 give
// the native --rank's rows, word for word, as a table, and its counts and
// reasons as text; the table sorts by a column; a row opens its driver in
// its best box with the ranking's own f3; a refusal is the command line's.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { launch, native, openPage, screenshotPath } from "./helpers.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const words = (line) => line.trim().replace(/\s+/g, " ");

// The page's table rows, each row's cells joined by blanks.
const tableRows = (page) => page.$$eval("#bounds-ranking tbody tr",
  (rows) => rows.map((r) => [...r.cells].map((c) => c.textContent).join(" ")));

async function typeBound(page, name, text) {
  await page.fill(`#bound-${name}`, "");
  if (text) await page.locator(`#bound-${name}`).pressSequentially(text);
}

// Waits until the page's ranking is the native one's for these arguments; returns the native text's lines.
async function expectRanking(page, args) {
  const r = native(args);
  assert.equal(r.status, 0, r.err);
  const lines = r.out.split("\n");
  const count = JSON.parse(native([...args, "--json"]).out).ranking.length;
  const rest = lines.slice(1 + count).join("\n");
  // The counts' text is the same for another --top: the rows' count tells the run typed last.
  await page.waitForFunction(([t, n]) => document.getElementById("bounds-text").textContent === t
    && document.querySelectorAll("#bounds-ranking tbody tr").length === n, [rest, count], { timeout: 15000 })
    .catch(() => {});
  assert.equal(await page.textContent("#bounds-text"), rest);
  assert.deepEqual((await tableRows(page)).map(words), lines.slice(1, 1 + count).map(words));
  assert.deepEqual((await page.$$eval("#bounds-ranking th", (h) => h.map((e) => e.textContent))),
    lines[0].trim().split(/\s{2,}/));
  return lines.slice(1, 1 + count);
}

async function openKey2(page) {
  await page.click("#task-2");
  await page.waitForSelector("#bound-max-vb");
}

test("the bounds give the native ranking as a table, sorted by its columns", async () => {
  const opened = await openPage(browser);
  const { page } = opened;
  try {
    await openKey2(page);
    assert.equal(await page.textContent("#bounds-text"), "");  // nothing before anything is typed
    assert.equal(await page.textContent("#bounds-message"), "");
    await typeBound(page, "max-vb", "50");
    await typeBound(page, "min-spl", "105");
    await typeBound(page, "at", "40");
    await typeBound(page, "top", "8");
    await expectRanking(page, ["--rank", "--max-vb", "50", "--min-spl", "105", "--at", "40", "--top", "8"]);
    await page.screenshot({ path: screenshotPath("bounds-1280"), fullPage: true });
    // By f3 (the sixth column): ascending, then descending; the rank's column back.
    const f3 = async () => (await page.$$eval("#bounds-ranking tbody tr", (rows) => rows.map((r) => r.cells[5].textContent)))
      .map(Number);
    await page.click("#bounds-ranking th:nth-child(6) button");
    const up = await f3();
    assert.deepEqual(up, [...up].sort((a, b) => a - b));
    await page.keyboard.press("Enter");  // the heading keeps the focus
    const down = await f3();
    assert.deepEqual(down, [...up].reverse());
    assert.equal(await page.getAttribute("#bounds-ranking th:nth-child(6)", "aria-sort"), "descending");
    // The goal, one box type and the reasons.
    await page.selectOption("#bound-goal", "small");
    await page.check("#bound-boxes-closed");
    await page.check("#bound-why");
    await page.click("#bounds-ranking th:nth-child(1) button");
    await expectRanking(page, ["--rank", "--max-vb", "50", "--min-spl", "105", "--at", "40", "--top", "8",
      "--boxes", "closed", "--goal", "small", "--why"]);
    assert.match(await page.textContent("#bounds-text"), /: closed: /);
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

test("a row opens its driver in its best box, at the ranking's f3; by the keyboard", async () => {
  const opened = await openPage(browser);
  const { page } = opened;
  try {
    await openKey2(page);
    await typeBound(page, "max-vb", "40");
    await typeBound(page, "top", "6");
    const args = ["--rank", "--max-vb", "40", "--top", "6"];
    await expectRanking(page, args);
    const ranking = JSON.parse(native([...args, "--json"]).out).ranking;
    // A closed and a vented row, each opened.
    for (const type of ["closed", "vented"]) {
      await openKey2(page);
      await expectRanking(page, args);
      const row = ranking.find((d) => d.type === type);
      assert.ok(row, `no ${type} row`);
      await page.focus(`#bounds-ranking tbody tr:nth-child(${row.rank}) button.open`);
      await page.keyboard.press("Enter");
      await page.waitForSelector("#field-box");
      assert.equal(await page.inputValue("#field-box"), type);
      assert.equal(await page.evaluate(() => document.activeElement.id), "task-1");
      const design = ["--driver", row.file, "--box", type, "--vb", String(row.vb),
        ...(type === "vented" ? ["--fb", String(row.fb), "--area", String(row.port_area)] : [])];
      const expected = native(design).out;
      await page.waitForFunction((t) => document.getElementById("text").textContent === t, expected, { timeout: 10000 })
        .catch(() => {});
      assert.equal(await page.textContent("#text"), expected, type);
      // The design's f3 is the ranking's.
      const cells = (await tableRowsOf(row));
      assert.match(expected, new RegExp(`^f3 = ${cells[5].replace(".", "\\.")} Hz$`, "m"), type);
    }
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

// A passive radiator's file opened beside the bounds: the ranking takes
// radiator boxes as --radiator FILE (all three types by default, or those
// ticked), and a radiator row opens in its box with that radiator.
test("the bounds with a passive radiator's file rank radiator boxes, and a radiator row opens in its box", async () => {
  const folder = mkdtempSync(join(tmpdir(), "rezonatrix-bounds-"));
  const radiator = join(folder, "PR-800.wdr");
  writeFileSync(radiator, "[Driver]\nBrand=Test\nModel=PR-800\nFs=18\nVas=0.1\nSd=0.08\nQms=8\nXmax=0.02\n");
  const opened = await openPage(browser);
  const { page } = opened;
  try {
    await openKey2(page);
    await typeBound(page, "max-vb", "50");
    await typeBound(page, "min-spl", "100");
    await typeBound(page, "at", "40");
    await typeBound(page, "top", "6");
    await page.setInputFiles("#bound-radiator-open", radiator);
    await page.waitForFunction(() => document.getElementById("bound-radiator").value === "PR-800.wdr");
    const bounds = ["--rank", "--max-vb", "50", "--min-spl", "100", "--at", "40", "--top", "6", "--radiator", radiator];
    const ticked = [
      [["closed", "vented", "radiator"], []],
      [["vented", "radiator"], ["--boxes", "vented,radiator"]],
      [["radiator"], ["--boxes", "radiator"]],
    ];
    let rows;
    for (const [types, boxes] of ticked) {
      for (const type of ["closed", "vented", "radiator"])
        await page.setChecked(`#bound-boxes-${type}`, types.includes(type));
      rows = await expectRanking(page, [...bounds, ...boxes]);
    }
    assert.match(rows[0], / radiator /);
    const row = JSON.parse(native([...bounds, "--boxes", "radiator", "--json"]).out).ranking[0];
    await page.click("#bounds-ranking tbody tr:nth-child(1) button.open");
    await page.waitForSelector("#field-box");
    assert.equal(await page.inputValue("#field-radiator"), "PR-800.wdr");
    const expected = native(["--driver", row.file, "--box", "radiator", "--vb", String(row.vb), "--fb", String(row.fb),
      "--radiator", radiator, "--at", "40"]).out;
    await page.waitForFunction((t) => document.getElementById("text").textContent === t, expected, { timeout: 10000 })
      .catch(() => {});
    assert.equal(await page.textContent("#text"), expected);
    assert.match(expected, new RegExp(`^f3 = ${rows[0].trim().split(/\s{2,}/)[5].replace(".", "\\.")} Hz$`, "m"));
  } finally {
    await opened.context.close();
    rmSync(folder, { recursive: true, force: true });
  }
  assert.deepEqual(opened.problems, []);
});

// A ranking row's cells as the native text prints them.
function tableRowsOf(row) {
  const line = native(["--rank", "--max-vb", "40", "--top", "6"]).out.split("\n")[row.rank];
  return line.trim().split(/\s{2,}/);
}

test("a refusal of the bounds is the command line's", async () => {
  const opened = await openPage(browser);
  const { page } = opened;
  try {
    await openKey2(page);
    await page.selectOption("#bound-goal", "loud");
    await typeBound(page, "max-vb", "30");
    const r = native(["--rank", "--max-vb", "30", "--goal", "loud"]);
    assert.equal(r.status, 2);
    const words = r.err.trim().replace(/^rezonatrix: /, "").replace(/ \(rezonatrix --help\)$/, "");
    await page.waitForFunction((w) => document.getElementById("bounds-message").textContent === w, words,
      { timeout: 10000 }).catch(() => {});
    assert.equal(await page.textContent("#bounds-message"), words);
    assert.equal(await page.locator("#bounds-ranking table").count(), 0);
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

test("the ranking under bounds and a comparison on a phone's width: no sideways scroll of the page", async () => {
  const opened = await openPage(browser, { viewport: { width: 390, height: 844 }, hash: "#fs=40&qts=0.4&vas=50" });
  const { page } = opened;
  try {
    await page.click("#comparison-add");
    await page.waitForSelector("#comparison-list li");
    await openKey2(page);
    await typeBound(page, "max-vb", "50");
    await expectRanking(page, ["--rank", "--max-vb", "50"]);
    const wide = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(wide <= 390, `${wide} px wide at 390 px`);
    await page.screenshot({ path: screenshotPath("bounds-comparison-390"), fullPage: true });
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});
