// A measured driver on the page: impedance curves synthesised here from
// known parameters, opened through the file input and dropped on the page,
// the driver's fields filled from the fit and the measured and fitted
// curves' chart beside them; its results, and the box designed for it,
// word for word the native program's; Vas as the worked example gives it;
// a file that is not a curve refused with the command line's message.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { driverLibrary, launch, nativeBinary, openPage, screenshotPath, type } from "./helpers.mjs";

let browser, folder;
before(async () => {
  browser = await launch();
  folder = mkdtempSync(join(tmpdir(), "rezonatrix-fit-"));
});
after(async () => {
  await browser?.close();
  rmSync(folder, { recursive: true, force: true });
});

// |Z| and its phase of a driver (Le 0): Re + Res / (1 + j Qms (f/fs - fs/f)), Res = Re Qms / Qes,
// at 200 frequencies from 10 Hz to 1 kHz, as a .zma's lines.
function curve({ re, fs, qms, qes }) {
  const res = (re * qms) / qes;
  const lines = ["* synthesised: Re, fs, Qms, Qes known", "Freq(Hz)  Mag(ohm)  Phase(deg)"];
  for (let i = 0; i < 200; ++i) {
    const f = 10 * 100 ** (i / 199);
    const x = qms * (f / fs - fs / f);  // Res / (1 + jx) = Res (1 - jx) / (1 + x^2)
    const real = re + res / (1 + x * x), imaginary = (-res * x) / (1 + x * x);
    lines.push(`${f.toFixed(6)} ${Math.hypot(real, imaginary).toFixed(6)} ${(Math.atan2(imaginary, real) * 180 / Math.PI).toFixed(6)}`);
  }
  return lines.join("\n") + "\n";
}

// The worked example: Re 6 ohm, fs 40 Hz, Qms 4.4, Qes 0.44 in free air. With
// 20 g added to a cone of Mms 21.71 g the mass grows by (Mms + M) / Mms, fs
// falls by its square root to 28.857 Hz (the exact fs' of Vas 50.00 l, Mms
// 21.708 g) and both Q rise by it; in a test box of
// 25 l (Vas 50 l with Sd 220 cm^2) the stiffness grows by 1 + Vas/Vt = 3, fs
// and both Q by its square root.
const driver = { re: 6, fs: 40, qms: 4.4, qes: 0.44 };
const massRatio = 40 / 28.857;
const boxRatio = Math.sqrt(1 + 50 / 25);
const files = {
  "free.zma": curve(driver),
  "mass.zma": curve({ re: 6, fs: 40 / massRatio, qms: 4.4 * massRatio, qes: 0.44 * massRatio }),
  "box.zma": curve({ re: 6, fs: 40 * boxRatio, qms: 4.4 * boxRatio, qes: 0.44 * boxRatio }),
  "notes.txt": "Pomiar glosnika\n10 5\n20 6\n30 oops\n",
};

// The native program in the folder of the curves, so that it names them as the page does.
function native(args) {
  for (const [name, text] of Object.entries(files)) writeFileSync(join(folder, name), text);
  const r = spawnSync(nativeBinary, args, { cwd: folder, encoding: "utf8", env: { ...process.env, HOME: "/nonexistent" } });
  return { status: r.status, out: r.stdout, err: r.stderr };
}

// A million points of the worked example's |Z| (its coil lossy, 1 % of
// noise) from 10 Hz to 20 kHz, as f and |Z| in seven and four digits: 15 MB.
function longCurve() {
  const lines = [];
  const [re, fs, qms, qes] = [6, 40, 4.4, 0.44], res = (re * qms) / qes;
  let seed = 1;
  const noise = () => ((seed = (seed * 16807) % 2147483647) / 2147483647 - 0.5) * 0.0346;  // 1 % RMS
  for (let i = 0; i < 1000000; ++i) {
    const f = 10 * 2000 ** (i / 999999), w = 2 * Math.PI * f;
    // Re + j w Le + j w L2 R2 / (R2 + j w L2) + Res / (1 + j Qms (f/fs - fs/f)), Le 0.3 mH, L2 0.8 mH, R2 4 ohm.
    const a = w * 0.8e-3, x = qms * (f / fs - fs / f);
    const real = re + (a * a * 4) / (16 + a * a) + res / (1 + x * x);
    const imaginary = w * 0.3e-3 + (a * 16) / (16 + a * a) - (res * x) / (1 + x * x);
    lines.push(`${f.toPrecision(7)} ${(Math.hypot(real, imaginary) * (1 + noise())).toPrecision(4)}`);
  }
  return lines.join("\n") + "\n";
}
files["long.zma"] = longCurve();

const upload = (name) => ({ name, mimeType: "text/plain", buffer: Buffer.from(files[name]) });

// Files dropped on an element of the page, as a user drops them.
async function drop(page, selector, names) {
  await page.evaluate(({ selector, dropped }) => {
    const data = new DataTransfer();
    for (const [name, text] of dropped) data.items.add(new File([text], name));
    document.querySelector(selector).dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, { selector, dropped: names.map((n) => [n, files[n]]) });
}

// The results once they are the native program's for these arguments.
async function expectNative(page, args) {
  const expected = native(args);
  assert.equal(expected.status, 0, expected.err);
  await page.waitForFunction((t) => document.getElementById("text").textContent === t &&
    document.body.dataset.computing !== "true" && document.body.dataset.fitting !== "true", expected.out,
  { timeout: 30000 }).catch(() => {});
  const said = await page.evaluate(() => [...document.querySelectorAll(".message, .notice")].map((m) => m.textContent)
    .filter((t) => t).join("; "));
  assert.equal(await page.textContent("#text"), expected.out, said);
  return expected.out;
}

// The text of every label of the charts in a box of the page, and of the native SVG.
const pageLabels = (page, box) => page.$$eval(`${box} svg text`, (ts) => ts.map((t) => t.textContent));
const svgLabels = (svg) => [...svg.matchAll(/<text[^>]*>([^<]*)<\/text>/g)].map((m) => m[1].replace(/&lt;/g, "<")
  .replace(/&gt;/g, ">").replace(/&amp;/g, "&"));

const valueOf = (out, symbol) => Number((out.match(new RegExp(`^${symbol} = (\\S+)`, "m")) ?? [])[1]);

// Keys typed while curves are opened (and the form is drawn anew) go on
// into the field they were typed in.
test("a field typed in while curves are opened keeps its focus and every key", async () => {
  const opened = await openPage(browser);
  const { page } = opened;
  try {
    await page.focus("#field-sd");
    await page.keyboard.type("2");
    await page.setInputFiles("#field-fit", [upload("free.zma"), upload("mass.zma")]);
    await page.waitForFunction(() => document.getElementById("fit-notice").textContent === "free.zma: otwarta; mass.zma: otwarta");
    await page.keyboard.type("20");
    assert.equal(await page.inputValue("#field-sd"), "220");
    await type(page, "added-mass", "20");
    await expectNative(page, ["--fit", "free.zma", "--sd", "220", "--added-mass", "20", "--loaded", "mass.zma"]);
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

test("curves opened through the file input fill the driver, chart its fit, and go on into a box", async () => {
  const opened = await openPage(browser);
  const { page } = opened;
  try {
    await page.setInputFiles("#field-fit", [upload("free.zma")]);
    await page.waitForFunction(() => document.getElementById("fit-notice").textContent === "free.zma: otwarta");
    await type(page, "re", "6");
    // Free air alone: fs, Qms, Qes, Qts; no Vas.
    await expectNative(page, ["--fit", "free.zma", "--re", "6"]);
    assert.equal(await page.inputValue("#field-fs"), "40");
    assert.equal(await page.inputValue("#field-qts"), "0.4");
    assert.equal(await page.inputValue("#field-vas"), "");
    // The mass added, its curve, Sd: Vas of the worked example.
    await page.selectOption("#field-fit-way", "added-mass");
    await type(page, "added-mass", "20");
    await type(page, "sd", "220");
    await page.setInputFiles("#field-fit-second", [upload("mass.zma")]);
    const args = ["--fit", "free.zma", "--re", "6", "--sd", "220", "--added-mass", "20", "--loaded", "mass.zma"];
    const out = await expectNative(page, args);
    assert.ok(Math.abs(valueOf(out, "Vas") - 50) < 0.01, out);
    assert.ok(Math.abs(valueOf(out, "fs'") - 28.857) < 0.001, out);
    assert.ok(Math.abs(valueOf(out, "Mms") - 21.71) < 0.01, out);
    await page.waitForFunction(() => document.getElementById("field-vas").value !== "");
    assert.equal(await page.inputValue("#field-vas"), String(valueOf(out, "Vas")));
    // The chart beside the curves: the measured curve and the model, as the native program draws them.
    const width = await page.$eval("#fit-chart", (b) => Math.floor(b.clientWidth));
    const chart = native([...args, "--svg", "-", `--svg-width=${width}`]);
    assert.equal(chart.status, 0, chart.err);
    assert.ok(svgLabels(chart.out).includes("Impedancja: pomiar i model"));
    assert.deepEqual(await pageLabels(page, "#fit-chart"), svgLabels(chart.out));
    // The measured driver in a box, with the box's charts.
    await page.selectOption("#field-box", "closed");
    await type(page, "qtc", "0.707");
    const boxed = [...args, "--box", "closed", "--qtc", "0.707"];
    await expectNative(page, boxed);
    const chartsWidth = await page.$eval("#charts", (b) => Math.floor(b.clientWidth));
    const boxChart = native([...boxed, "--svg", "-", `--svg-width=${chartsWidth}`]);
    await page.waitForFunction((n) => document.querySelectorAll("#charts svg text").length === n,
      svgLabels(boxChart.out).length, { timeout: 10000 }).catch(() => {});
    assert.deepEqual(await pageLabels(page, "#charts"), svgLabels(boxChart.out));
    await page.screenshot({ path: screenshotPath("fit-closed-1280"), fullPage: true });
    // A driver picked from the library stands instead of the measured one,
    // with none of the fit's values (its Le) left behind.
    assert.equal(await page.inputValue("#field-le"), "1e-09");
    await type(page, "driver-search", "RS225-8");
    await page.click("text=Dayton RS225-8 (Dayton RS225-8.wdr)");
    await expectNative(page, ["--driver", "Dayton RS225-8", "--library", driverLibrary, "--box", "closed", "--qtc", "0.707"]);
    const picked = JSON.parse(native(["--driver", "Dayton RS225-8", "--library", driverLibrary, "--json"]).out).driver;
    assert.equal(await page.inputValue("#field-le"), picked.le === undefined ? "" : String(Number(picked.le.toPrecision(6))));
    assert.equal(await page.textContent("#fit-chosen"), "");
    // Both curves opened again at once (the mass kept, the driver's Re and Sd gone with it), and put away.
    await page.setInputFiles("#field-fit", [upload("free.zma"), upload("mass.zma")]);
    await type(page, "sd", "220");
    await expectNative(page, ["--fit", "free.zma", "--sd", "220", "--added-mass", "20", "--loaded", "mass.zma", "--box",
      "closed", "--qtc", "0.707"]);
    await page.click("#fit-clear");
    await page.waitForFunction(() => !document.getElementById("fit-chart").children.length &&
      document.getElementById("field-fs").value === "");
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

test("curves dropped on the page, the second on its field; a file that is not a curve refused", async () => {
  const opened = await openPage(browser, { viewport: { width: 390, height: 844 } });
  const { page } = opened;
  try {
    // Two curves dropped at once: free air, then the second one (a mass by default).
    await drop(page, "body", ["free.zma", "mass.zma"]);
    await page.waitForFunction(() => document.getElementById("fit-notice").textContent ===
      "free.zma: otwarta; mass.zma: otwarta");
    assert.equal(await page.inputValue("#field-fit-way"), "added-mass");
    await type(page, "added-mass", "20");
    await type(page, "sd", "220");
    await expectNative(page, ["--fit", "free.zma", "--sd", "220", "--added-mass", "20", "--loaded", "mass.zma"]);
    // The test box instead: its curve dropped on its own field.
    await page.selectOption("#field-fit-way", "test-box");
    await type(page, "test-box", "25");
    await drop(page, "#fit-second-zone", ["box.zma"]);
    await page.waitForFunction(() => document.getElementById("fit-notice").textContent === "box.zma: otwarta");
    const out = await expectNative(page, ["--fit", "free.zma", "--sd", "220", "--test-box", "25", "--boxed", "box.zma"]);
    assert.ok(Math.abs(valueOf(out, "Vas") - 50) < 0.01, out);
    // The fit's chart fits the phone's width.
    const wide = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(wide <= 390, `${wide} px wide`);
    await page.screenshot({ path: screenshotPath("fit-test-box-390"), fullPage: true });
    // Drawn for its box, at the phone's width and again at a desktop's.
    for (const width of [390, 1280]) {
      await page.setViewportSize({ width, height: 844 });
      await page.waitForFunction(() => {
        const box = document.getElementById("fit-chart"), svg = box.querySelector("svg");
        return svg && svg.viewBox.baseVal.width === Math.floor(box.clientWidth) &&
          Math.abs(svg.getBoundingClientRect().width - svg.viewBox.baseVal.width) < 1;
      }, null, { timeout: 10000 });
    }
    await page.setViewportSize({ width: 390, height: 844 });
    // Not a curve: the command line's own words, and the curves before it kept.
    const refused = native(["--fit", "notes.txt"]);
    assert.equal(refused.status, 1);
    await page.setInputFiles("#field-fit", [upload("notes.txt")]);
    const message = refused.err.trim().replace(/^rezonatrix: /, "");
    assert.match(message, /^notes\.txt to nie krzywa impedancji: /);
    await page.waitForFunction((m) => document.getElementById("fit-notice").textContent === m, message,
      { timeout: 10000 }).catch(() => {});
    assert.equal(await page.textContent("#fit-notice"), message);
    assert.equal(await page.textContent("#fit-chosen"), "krzywe: w powietrzu: free.zma, druga: box.zma");
    await expectNative(page, ["--fit", "free.zma", "--sd", "220", "--test-box", "25", "--boxed", "box.zma"]);
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

test("a long curve is fitted in a worker, its progress shown, the keys typed meanwhile taken, and the fit stopped", async () => {
  const opened = await openPage(browser);
  const { page } = opened;
  const progressShown = () => page.waitForFunction(() => !document.getElementById("fit-progress").hidden, null,
    { timeout: 30000 });
  try {
    await page.setInputFiles("#field-fit", [upload("long.zma")]);
    await progressShown();
    // The page's thread is free while the worker fits: a field typed in is
    // taken at once (into the page's address), the fit still at work.
    await type(page, "xmax", "5");
    await page.waitForFunction(() => location.hash.includes("xmax=5"), null, { timeout: 5000 });
    assert.equal(await page.$eval("#fit-progress", (b) => b.hidden), false, "the fit took no longer than the keys");
    // Its result the native program's, thinned to 5000 points or fewer and said so.
    const out = await expectNative(page, ["--fit", "long.zma", "--xmax", "5"]);
    assert.match(out, /^uwaga: krzywa long\.zma: 1000000 punktow, dopasowanie na 4\d\d\d z nich /m);
    assert.equal(await page.inputValue("#field-fs"), String(valueOf(out, "fs")));
    assert.equal(await page.$eval("#fit-progress", (b) => b.hidden), true);
    // Opened again and stopped: no measured driver, and said so.
    await page.setInputFiles("#field-fit", [upload("long.zma")]);
    await progressShown();
    await page.click("#fit-stop");
    await page.waitForFunction(() => document.getElementById("fit-notice").textContent ===
      "dopasowanie przerwane: krzywe odlozone" && document.getElementById("fit-progress").hidden, null, { timeout: 10000 });
    assert.equal(await page.textContent("#fit-chosen"), "");
    assert.equal(await page.inputValue("#field-fs"), "");
    // The next curve is fitted by a worker of its own again.
    await page.setInputFiles("#field-fit", [upload("free.zma")]);
    await type(page, "re", "6");
    await expectNative(page, ["--fit", "free.zma", "--re", "6", "--xmax", "5"]);
    assert.equal(await page.inputValue("#field-fs"), "40");
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});
