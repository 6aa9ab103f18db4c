// Designs compared on the page: four designs added from the form, each by
// its title, give the native comparison of the same design files (several
// --open): the results, the charts with their legend and colours; one
// removed leaves the native comparison of the other three; one opened again
// fills the form; a fifth is refused. By the keyboard alone.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { launch, native, openPage, screenshotPath } from "./helpers.mjs";

let browser, folder;
before(async () => {
  browser = await launch();
  folder = mkdtempSync(join(tmpdir(), "rezonatrix-comparison-"));
});
after(async () => {
  await browser?.close();
  rmSync(folder, { recursive: true, force: true });
});

const library = ["--driver", "Dayton RS225-8"];
// One driver closed, vented and with a radiator; and another driver in the vented box.
const designs = [
  { title: "zamknieta 30 l", args: [...library, "--box", "closed", "--vb", "30"] },
  { title: "z kanalem 40 l", args: [...library, "--vb", "40", "--fb", "32", "--diameter", "7.5"] },
  { title: "z membrana", args: [...library, "--box", "radiator", "--vb", "40", "--fb", "30", "--pr-fs", "25",
    "--pr-vas", "40", "--pr-sd", "330", "--pr-qms", "10"] },
  { title: "inny glosnik", args: ["--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.44", "--sd", "220",
    "--xmax", "5", "--pe", "100", "--box", "vented", "--vb", "40", "--fb", "32", "--diameter", "7.5"] },
];

// The legend's entries of an SVG text: "1: title" with its colour; and the
// key's under each axis, "1: f3 = 54.609 Hz" with its colour.
const numbered = (svg) => [...svg.matchAll(/<text[^>]*fill="([^"]*)"[^>]*>(\d: [^<]*)</g)].map((m) => `${m[2]} ${m[1]}`);
const isKey = (e) => / = [^ ]+ Hz \S+$/.test(e);
const legend = (svg) => numbered(svg).filter((e) => !isKey(e));
const key = (svg) => numbered(svg).filter(isKey);

async function openDesign(page, file) {
  await page.evaluate(() => { document.getElementById("design-notice").textContent = ""; });
  await page.setInputFiles("#field-design-open", file);
  await page.waitForFunction(() => document.getElementById("design-notice").textContent !== "", null,
    { timeout: 10000 });
}

// The page's comparison against the native one of these files.
async function expectComparison(page, files) {
  const args = files.flatMap((f) => ["--open", f]);
  const r = native(args);
  assert.equal(r.status, 0, r.err);
  assert.equal(await page.textContent("#comparison-text"), r.out + r.err);
  const svg = native([...args, "--svg", "-"]).out;
  const drawn = await page.innerHTML("#comparison-charts");
  assert.deepEqual(legend(drawn), legend(svg));
  assert.deepEqual(key(drawn), key(svg));
  if (files.length > 1) assert.ok(key(svg).length >= files.length, "each design's -3 dB point in the key");
  assert.equal(drawn.match(/<path/g)?.length, svg.match(/<path/g)?.length);
  // The design's own charts are on the page too: every curve is clipped by a
  // plot of its own chart, no id taken by two charts.
  const clips = await page.evaluate(() => [...document.querySelectorAll("[clip-path]")].map((e) => {
    const id = e.getAttribute("clip-path").match(/^url\(#(.*)\)$/)?.[1];
    const plot = id && document.getElementById(id);
    return Boolean(plot) && plot.closest("svg") === e.closest("svg") && document.querySelectorAll(`[id="${id}"]`).length === 1;
  }));
  assert.ok(clips.length > 0 && clips.every(Boolean), "a curve clipped by another chart's plot");
  return legend(svg);
}

test("four designs compared: the legend, the colours, a removal, one opened again", async () => {
  const files = designs.map((d, i) => {
    const file = join(folder, `${i + 1}.rzx.json`);
    assert.equal(native([...d.args, "--title", d.title, "--save", file]).status, 0);
    return file;
  });
  const opened = await openPage(browser);
  const { page } = opened;
  try {
    for (const [i, file] of files.entries()) {
      await openDesign(page, file);
      // Added by the keyboard: the button focused, Enter.
      await page.focus("#comparison-add");
      await page.keyboard.press("Enter");
      await page.waitForFunction((n) => document.querySelectorAll("#comparison-list li").length === n, i + 1,
        { timeout: 10000 });
    }
    const entries = await expectComparison(page, files);
    // The legend names each design by its title on every chart, each design in one colour of its own.
    for (const [i, d] of designs.entries()) assert.ok(entries.some((e) => e.startsWith(`${i + 1}: ${d.title} `)), d.title);
    const colourOf = new Map(entries.map((e) => [e.split(":")[0], e.split(" ").pop()]));
    assert.equal(new Set(entries.map((e) => `${e.split(":")[0]} ${e.split(" ").pop()}`)).size, 4);
    assert.equal(new Set(colourOf.values()).size, 4);
    const swatches = await page.$$eval("#comparison-list .swatch", (s) => s.map((e) => getComputedStyle(e).backgroundColor));
    assert.equal(new Set(swatches).size, 4);
    await page.screenshot({ path: screenshotPath("comparison-four-1280"), fullPage: true });
    // A fifth is refused.
    await page.click("#comparison-add");
    assert.equal(await page.textContent("#design-notice"), "porownanie ma juz 4 projekty: usun jeden");
    assert.equal(await page.locator("#comparison-list li").count(), 4);
    // The second removed by the keyboard: the comparison of the other three, the focus on the next removal.
    await page.focus("#comparison-list li:nth-child(2) .comparison-remove");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.querySelectorAll("#comparison-list li").length === 3, null,
      { timeout: 10000 });
    const left = await expectComparison(page, [files[0], files[2], files[3]]);
    assert.deepEqual([...new Set(left.map((e) => e.replace(/(, \d+ W)? \S+$/, "")))],
      ["1: zamknieta 30 l", "2: z membrana", "3: inny glosnik"]);
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")),
      "usun projekt 2: z membrana");
    // The first opened again: the form holds it, its results the native --open's.
    await page.click("#comparison-list li:nth-child(1) .comparison-open");
    const expected = native(["--open", files[0]]).out;
    await page.waitForFunction((t) => document.getElementById("text").textContent === t, expected, { timeout: 10000 })
      .catch(() => {});
    assert.equal(await page.textContent("#text"), expected);
    assert.equal(await page.inputValue("#field-box"), "closed");
    assert.equal(await page.inputValue("#field-title"), "zamknieta 30 l");
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

test("a design without a title is compared by its number", async () => {
  const opened = await openPage(browser, { hash: "#fs=40&qts=0.4&vas=50" });
  const { page } = opened;
  try {
    await page.click("#comparison-add");
    await page.waitForSelector("#comparison-list li");
    assert.equal(await page.textContent("#comparison-list li .comparison-name"), "1: projekt 1");
    const file = join(folder, "untitled.rzx.json");
    assert.equal(native(["--fs", "40", "--qts", "0.4", "--vas", "50", "--title", "projekt 1", "--save", file]).status, 0);
    await expectComparison(page, [file]);
    await page.click(".comparison-remove");
    assert.equal(await page.locator("#comparison").isHidden(), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), "comparison-add");
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});
