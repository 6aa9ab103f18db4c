// Passive radiators on the page as on the command line: a radiator's .wdr
// (its Fs, Vas, Sd, Qms and Xmax, no Qts) dropped on the page is the
// radiator of the driver's radiator box (--radiator FILE); a design saved
// with its radiator's file in it opens with that radiator, its record's
// values as the design has them.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { launch, native, openPage, type } from "./helpers.mjs";

let browser, folder, radiator;
before(async () => {
  browser = await launch();
  folder = mkdtempSync(join(tmpdir(), "rezonatrix-radiators-"));
  radiator = join(folder, "PR-330.wdr");
  writeFileSync(radiator, "[Driver]\nBrand=Test\nModel=PR-330\nFs=36.09\nVas=0.03\nSd=0.033\nQms=20\nXmax=0.01\n");
});
after(async () => {
  await browser?.close();
  rmSync(folder, { recursive: true, force: true });
});

const driver = { fs: "40", qts: "0.4", vas: "50", qes: "0.44", re: "6", sd: "220", xmax: "5", pe: "100" };
const driverArgs = Object.entries(driver).flatMap(([name, value]) => [`--${name}`, value]);
const box = ["--box", "radiator", "--vb", "45.39", "--fb", "40.31"];

async function textIs(page, expected, what) {
  await page.waitForFunction((t) => document.getElementById("text").textContent === t &&
    document.body.dataset.computing !== "true", expected, { timeout: 15000 }).catch(() => {});
  assert.equal(await page.textContent("#text"), expected, what);
}

test("a radiator's .wdr dropped on the page is the radiator of the driver's radiator box", async () => {
  const opened = await openPage(browser, { hash: "#" + new URLSearchParams({ ...driver, box: "radiator", vb: "45.39",
    fb: "40.31" }) });
  const { page } = opened;
  try {
    const bytes = readFileSync(radiator).toString("base64");
    await page.evaluate((b64) => {
      const data = new DataTransfer();
      data.items.add(new File([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], "PR-330.wdr"));
      document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
    }, bytes);
    await page.waitForFunction(() => document.getElementById("library-notice").textContent ===
      "PR-330.wdr: otwarty (membrana bierna)", null, { timeout: 10000 });
    assert.equal(await page.inputValue("#field-radiator"), "PR-330.wdr");
    const expected = native([...driverArgs, ...box, "--radiator", radiator]);
    assert.equal(expected.status, 0, expected.err);
    await textIs(page, expected.out);
    // Its count beside it, as typed.
    await type(page, "pr-count", "2");
    await textIs(page, native([...driverArgs, ...box, "--radiator", radiator, "--pr-count", "2"]).out);
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

test("a design saved with its radiator's file opens with it, the record's values as the design has them", async () => {
  const saved = join(folder, "saved.rzx.json");
  assert.equal(native([...driverArgs, ...box, "--radiator", radiator, "--save", saved]).status, 0);
  const design = JSON.parse(readFileSync(saved, "utf8"));
  const edited = (edit) => {
    const d = structuredClone(design);
    edit(d.radiator.values);
    return d;
  };
  const cases = [
    { name: "as-saved", design },
    { name: "qms-edited", design: edited((v) => { v.qms = 8; }) },
    { name: "fs-and-sd-edited", design: edited((v) => { v.fs = 38; v.sd = 300; }) },
  ];
  const opened = await openPage(browser);
  const { page } = opened;
  try {
    for (const c of cases) {
      const file = join(folder, `${c.name}.rzx.json`);
      writeFileSync(file, JSON.stringify(c.design, null, 2));
      const expected = native(["--open", file]);
      assert.equal(expected.status, 0, expected.err);
      await page.evaluate(() => { document.getElementById("design-notice").textContent = ""; });
      await page.setInputFiles("#field-design-open", file);
      await page.waitForFunction(() => document.getElementById("design-notice").textContent !== "", null,
        { timeout: 10000 });
      assert.equal(await page.textContent("#design-notice"), `${c.name}.rzx.json: otwarty`);
      await textIs(page, expected.out, c.name);
    }
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});
