// The charts on a phone's width: drawn for the width they are shown at, their
// text at least 11 CSS pixels as rendered, every label inside its chart and
// clear of the others, no chart wider than the screen; drawn again when the
// width changes.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launch, native, openPage, screenshotPath } from "./helpers.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// A driver with its limits in a vented box, the same driver with the widest
// frequency axis in a closed box (every chart, the longest titles and
// captions), and a bandpass whose marks stand far apart.
const designs = [
  { name: "limits", entries: { fs: "27.5134", qts: "0.359083", vas: "62.6423", qes: "0.47837", sd: "211.2", xmax: "7",
    pe: "80", diameter: "7.5" } },
  { name: "closed", entries: { fs: "40", qts: "0.4", vas: "50", qes: "0.44", re: "6", box: "closed", qtc: "0.707",
    from: "2", to: "40000" } },
  // Its marks far apart: their labels left of the first, where the value axis's numbers stand.
  { name: "bandpass", entries: { fs: "40", qts: "0.4", vas: "50", qes: "0.44", re: "6", sd: "220", xmax: "8", pe: "100",
    box: "bandpass4", vr: "20", vf: "10", fb: "60" } },
];

// What the page's charts are as rendered: each one's width in CSS pixels and
// its drawing's, the smallest text, the labels outside their chart, the pairs
// of labels that overlap.
function measured(page) {
  return page.$$eval("#charts svg", (svgs) => svgs.map((svg) => {
    const box = svg.getBoundingClientRect();
    // Every label that says something (an empty caption has no box to read).
    const texts = [...svg.querySelectorAll("text")].filter((t) => t.textContent.trim())
      .map((t) => ({ t, r: t.getBoundingClientRect() }));
    const outside = texts.filter(({ r }) => r.left < box.left - 0.5 || r.right > box.right + 0.5).map(({ t }) => t.textContent);
    const overlapping = [];
    for (let i = 0; i < texts.length; ++i)
      for (let j = i + 1; j < texts.length; ++j) {
        const a = texts[i].r, b = texts[j].r;
        if (a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1)
          overlapping.push(`${texts[i].t.textContent} / ${texts[j].t.textContent}`);
      }
    const scale = box.width / svg.viewBox.baseVal.width;
    const smallest = Math.min(...texts.map(({ t }) => parseFloat(getComputedStyle(t).fontSize) * scale));
    const lowest = Math.min(...texts.map(({ r }) => r.height));
    const titles = texts.filter(({ t }) => t.getAttribute("font-weight") === "bold").length;
    return { width: box.width, drawn: svg.viewBox.baseVal.width, right: box.right, smallest, lowest, outside,
      overlapping, titles };
  }));
}

for (const design of designs) {
  test(`the ${design.name} design's charts read at 390 px and are drawn again for 1280 px`, async () => {
    const hash = "#" + new URLSearchParams(Object.entries(design.entries)).toString();
    const opened = await openPage(browser, { hash, viewport: { width: 390, height: 844 } });
    const { page } = opened;
    try {
      await page.waitForSelector("#charts svg text");
      for (const width of [390, 1280, 390]) {
        await page.setViewportSize({ width, height: 844 });
        // Drawn for the charts' box: the drawing as wide as it is shown.
        await page.waitForFunction(() => {
          const svg = document.querySelector("#charts svg");
          return svg && svg.viewBox.baseVal.width === Math.floor(document.getElementById("charts").clientWidth);
        }, null, { timeout: 10000 });
        const charts = await measured(page);
        assert.equal(charts.length, 1, "the charts one under another in one drawing");
        assert.ok(charts[0].titles >= 3, `${charts[0].titles} charts`);
        for (const c of charts) {
          assert.ok(Math.abs(c.width - c.drawn) < 1, `drawn ${c.drawn} px, shown ${c.width} px`);
          assert.ok(c.smallest >= 11, `text ${c.smallest} px at ${width} px`);
          assert.ok(c.lowest >= 11, `a label ${c.lowest} px high at ${width} px`);
          assert.ok(c.right <= width, `a chart ends at ${c.right} px of ${width}`);
          assert.deepEqual(c.outside, [], `labels outside their chart at ${width} px`);
          assert.deepEqual(c.overlapping, [], `labels over each other at ${width} px`);
        }
        const wide = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.ok(wide <= width, `the page ${wide} px wide at ${width} px`);
        if (width === 390) await page.screenshot({ path: screenshotPath(`charts-${design.name}-390`), fullPage: true });
      }
      // What the charts say is the native program's, drawn for that width.
      const args = Object.entries(design.entries).flatMap(([k, v]) => [`--${k}`, v]);
      const width = await page.$eval("#charts", (b) => Math.floor(b.clientWidth));
      const svg = native([...args, "--svg", "-", `--svg-width=${width}`]);
      assert.equal(svg.status, 0, svg.err);
      const labels = [...svg.out.matchAll(/<text[^>]*>([^<]*)<\/text>/g)].map((m) => m[1]);
      assert.deepEqual(await page.$$eval("#charts svg text", (ts) => ts.map((t) => t.textContent)), labels);
    } finally {
      await opened.context.close();
    }
    assert.deepEqual(opened.problems, []);
  });
}
