// Every box type on the page, as a user fills its form: the driver's task
// with the box type chosen beside it and the box's own fields, the model's
// fields (the coil's Le, L2 and R2, the drive, drivers' count and wiring,
// losses); the results, the charts and the curves' files (CSV, FRD, ZMA)
// against the native command line's, each download read back and compared
// with the file the native program writes.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { launch, native, openPage, screenshotPath, type } from "./helpers.mjs";

let browser, folder;
before(async () => {
  browser = await launch();
  folder = mkdtempSync(join(tmpdir(), "rezonatrix-boxes-"));
});
after(async () => {
  await browser?.close();
  rmSync(folder, { recursive: true, force: true });
});

const driver = { fs: "40", qts: "0.4", vas: "50", qes: "0.44", re: "6", sd: "220", xmax: "5", pe: "100" };
const driverArgs = ["--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.44", "--re", "6", "--sd", "220", "--xmax", "5",
  "--pe", "100"];

// Each box type: its fields on the page (the port's too) and the native command line's options.
const boxes = [
  // The voice coil's whole model: Le with its lossy inductance L2 || R2.
  { box: "closed", fields: { qtc: "0.707", le: "0.3", l2: "1.2", r2: "8" },
    args: ["--qtc", "0.707", "--le", "0.3", "--l2", "1.2", "--r2", "8"] },
  { box: "vented", fields: { vb: "45.39", fb: "40.31", count: "2", wiring: "series", rg: "0.5", voltage: "2.83",
    ql: "10" }, port: ["diameter", "7.5"],
  args: ["--vb", "45.39", "--fb", "40.31", "--diameter", "7.5", "--count", "2", "--wiring", "series", "--rg", "0.5",
    "--voltage", "2.83", "--ql", "10"] },
  { box: "radiator", fields: { vb: "45.39", fb: "40.31", "pr-fs": "36.09", "pr-vas": "30", "pr-sd": "330",
    "pr-qms": "20", "pr-xmax": "10" },
  args: ["--vb", "45.39", "--fb", "40.31", "--pr-fs", "36.09", "--pr-vas", "30", "--pr-sd", "330", "--pr-qms", "20",
    "--pr-xmax", "10"] },
  { box: "bandpass4", fields: { s: "0.7", gain: "0" }, port: ["diameter", "7.5"],
    args: ["--s", "0.7", "--gain", "0", "--diameter", "7.5"] },
  { box: "bandpass6", fields: { vr: "30", fr: "40", vf: "20", ff: "90", "rear-diameter": "6", isobaric: true },
    args: ["--vr", "30", "--fr", "40", "--vf", "20", "--ff", "90", "--rear-diameter", "6", "--isobaric"] },
];

const titles = (svg) => [...svg.matchAll(/<text[^>]*font-weight="bold"[^>]*>([^<]*)</g)].map((m) => m[1]);

test("every box type filled in gives the native results, charts and curves' files", async () => {
  const opened = await openPage(browser);
  const { page } = opened;
  const chartsSeen = [];
  try {
    for (const b of boxes) {
      await page.selectOption("#field-box", b.box);
      for (const [name, text] of Object.entries(driver)) await type(page, name, text);
      for (const [name, value] of Object.entries(b.fields)) {
        if (value === true) await page.check(`#field-${name}`);
        else await type(page, name, value);
      }
      if (await page.locator("#field-port").count()) await page.selectOption("#field-port", b.port?.[0] ?? "");
      if (b.port) await type(page, b.port[0], b.port[1]);
      const args = [...driverArgs, "--box", b.box, ...b.args];
      const expected = native(args);
      assert.equal(expected.status, 0, `${b.box}: ${expected.err}`);
      await page.waitForFunction((t) => document.getElementById("text").textContent === t, expected.out,
        { timeout: 15000 }).catch(() => {});
      assert.equal(await page.textContent("#text"), expected.out, b.box);
      const svg = native([...args, "--svg", "-"]).out;
      assert.ok(titles(svg).length >= 5, `${b.box}: ${titles(svg)}`);
      assert.deepEqual(titles(await page.innerHTML("#charts")), titles(svg), b.box);
      chartsSeen.push(...titles(svg));
      for (const kind of ["csv", "frd", "zma"]) {
        const file = join(folder, `${b.box}.${kind}`);
        const written = native([...args, `--${kind}`, file]);
        assert.equal(written.status, 0, written.err);
        const [download] = await Promise.all([page.waitForEvent("download"), page.click(`#download-${kind}`)]);
        assert.equal(download.suggestedFilename(), `rezonatrix.${kind}`);
        const saved = join(folder, `page-${b.box}.${kind}`);
        await download.saveAs(saved);
        assert.equal(readFileSync(saved, "utf8"), readFileSync(file, "utf8"), `${b.box} ${kind}`);
      }
      await page.screenshot({ path: screenshotPath(`box-${b.box}-1280`), fullPage: true });
      // The next box type starts from its own fields.
      for (const [name, value] of Object.entries(b.fields)) {
        if (value === true) await page.uncheck(`#field-${name}`);
        else await type(page, name, "");
      }
    }
    // Every kind of chart: level, maximum level, excursion, port velocity, the
    // radiator's excursion, impedance and its phase, group delay.
    const kinds = ["Poziom", "Maksymalny poziom", "Wychylenie membrany", "Predkosc powietrza w kanale",
      "Wychylenie membrany biernej", "Impedancja", "Faza impedancji", "Opoznienie grupowe"];
    for (const k of kinds) assert.ok(chartsSeen.some((t) => t.startsWith(k)), `${k}: ${[...new Set(chartsSeen)]}`);
    // The box type and its fields are kept in the address.
    const hash = await page.evaluate(() => location.hash);
    assert.equal(new URLSearchParams(hash.slice(1)).get("box"), "bandpass6");
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

test("a box type's design in the address opens as it was, on a phone's width too", async () => {
  const args = [...driverArgs, "--box", "radiator", ...boxes[2].args];
  const hash = "#" + new URLSearchParams(Object.entries({ ...driver, box: "radiator", ...boxes[2].fields }))
    .toString();
  for (const width of [1280, 390]) {
    const opened = await openPage(browser, { hash, viewport: { width, height: 844 } });
    try {
      assert.equal(await opened.page.inputValue("#field-box"), "radiator");
      assert.equal(await opened.page.inputValue("#field-pr-qms"), "20");
      assert.equal(await opened.page.textContent("#text"), native(args).out);
      const wide = await opened.page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(wide <= width, `${wide} px wide at ${width} px`);
      await opened.page.screenshot({ path: screenshotPath(`box-radiator-address-${width}`), fullPage: true });
    } finally {
      await opened.context.close();
    }
    assert.deepEqual(opened.problems, []);
  }
});

// Another box type is a new box, as another --box over a design is: the
// fields of the box before are cleared, on the form and in the address, and
// the new type's results are those of its own fields alone.
test("a change of box type clears the fields of the box before", async () => {
  const changes = [
    { from: "radiator", fields: boxes[2].fields, to: "bandpass4", typed: { s: "0.7", gain: "0" },
      args: ["--s", "0.7", "--gain", "0"] },
    { from: "vented", fields: { vb: "45.39", fb: "40.31" }, port: ["diameter", "7.5"], to: "closed",
      typed: { qtc: "0.707" }, args: ["--qtc", "0.707"] },
    { from: "closed", fields: { vb: "30" }, to: "vented", typed: { vb: "40", fb: "32" }, args: ["--vb", "40", "--fb", "32"] },
    { from: "bandpass6", fields: { vr: "30", fr: "40", vf: "20", ff: "90", "rear-diameter": "6" }, port: ["diameter", "7.5"],
      to: "radiator", typed: { vb: "45.39", fb: "40.31", "pr-fs": "36.09", "pr-vas": "30", "pr-sd": "330", "pr-qms": "20" },
      args: boxes[2].args.slice(0, 12) },
  ];
  const opened = await openPage(browser, { hash: "#" + new URLSearchParams(driver) });
  const { page } = opened;
  try {
    for (const c of changes) {
      await page.selectOption("#field-box", c.from);
      for (const [name, text] of Object.entries(c.fields)) await type(page, name, text);
      if (c.port) {
        await page.selectOption("#field-port", c.port[0]);
        await type(page, c.port[0], c.port[1]);
      }
      const filled = native([...driverArgs, "--box", c.from, ...Object.entries(c.fields).flatMap(([n, v]) => [`--${n}`, v]),
        ...(c.port ? [`--${c.port[0]}`, c.port[1]] : [])]);
      await page.waitForFunction((t) => document.getElementById("text").textContent === t, filled.out, { timeout: 15000 });
      await page.selectOption("#field-box", c.to);
      await page.waitForFunction((to) => new URLSearchParams(location.hash.slice(1)).get("box") === to, c.to);
      const names = [...Object.keys(c.fields), ...(c.port ? ["port", c.port[0]] : [])];
      const address = new URLSearchParams((await page.evaluate(() => location.hash)).slice(1));
      assert.deepEqual(names.filter((n) => address.has(n)), [], `${c.from} to ${c.to}: ${address}`);
      for (const name of names)
        if (await page.locator(`#field-${name}`).count()) assert.equal(await page.inputValue(`#field-${name}`), "", name);
      for (const [name, text] of Object.entries(c.typed)) await type(page, name, text);
      const expected = native([...driverArgs, "--box", c.to, ...c.args]);
      assert.equal(expected.status, 0, expected.err);
      await page.waitForFunction((t) => document.getElementById("text").textContent === t, expected.out, { timeout: 15000 })
        .catch(() => {});
      assert.equal(await page.textContent("#text"), expected.out, `${c.from} to ${c.to}`);
      // Back to the type before: its fields as a new box's, empty.
      await page.selectOption("#field-box", c.from);
      for (const name of Object.keys(c.fields)) assert.equal(await page.inputValue(`#field-${name}`), "", `${c.from} again`);
    }
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

// A fourth-order bandpass's address with both sets (its chambers and S), or
// with the gain beside the chambers, is refused as the command line refuses
// it, beside the box's field, with no results for another box; S alone is
// the design at 0 dB.
test("a fourth-order bandpass's address takes one set whole, as the command line does", async () => {
  const cases = [
    { fields: { s: "0.7", vr: "20", vf: "10", fb: "60" } },
    { fields: { gain: "3", vr: "20", vf: "10", fb: "60" } },
    { fields: { s: "0.7" } },
  ];
  for (const c of cases) {
    const args = [...driverArgs, "--box", "bandpass4", ...Object.entries(c.fields).flatMap(([k, v]) => [`--${k}`, v])];
    const expected = native(args);
    const hash = "#" + new URLSearchParams(Object.entries({ ...driver, box: "bandpass4", ...c.fields })).toString();
    const opened = await openPage(browser, { hash });
    const { page } = opened;
    try {
      const refusal = expected.status === 2 ? expected.err.trim().replace(/^rezonatrix: /, "").replace(/ \(rezonatrix --help\)$/, "") : "";
      await page.waitForFunction(([r, out]) => (r ? document.getElementById("field-box-message").textContent === r
        : document.getElementById("text").textContent === out), [refusal, expected.out], { timeout: 15000 }).catch(() => {});
      assert.equal(await page.textContent("#field-box-message"), refusal, hash);
      assert.equal(await page.textContent("#text"), expected.status === 0 ? expected.out : "", hash);
      for (const [name, value] of Object.entries(c.fields)) assert.equal(await page.inputValue(`#field-${name}`), value);
    } finally {
      await opened.context.close();
    }
    assert.deepEqual(opened.problems, []);
  }
  assert.equal(native([...driverArgs, "--box", "bandpass4", "--s", "0.7", "--vr", "20", "--vf", "10", "--fb", "60"]).status, 2);
});
