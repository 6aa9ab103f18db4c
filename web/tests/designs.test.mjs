// Designs kept as files on the page: a design the command line saved opened
// in the page gives the native --open's results for every box type; the
// page's saved file, opened by the command line, gives them again; a file
// that is not a design is refused with the command line's words; an opened
// design's address opens it again.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { launch, native, openPage, samples } from "./helpers.mjs";

let browser, folder;
before(async () => {
  browser = await launch();
  folder = mkdtempSync(join(tmpdir(), "rezonatrix-designs-"));
});
after(async () => {
  await browser?.close();
  rmSync(folder, { recursive: true, force: true });
});

const typed = ["--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.44", "--re", "6", "--sd", "220", "--xmax", "5",
  "--pe", "100"];
const library = ["--driver", "Dayton RS225-8"];

// A design of each box type (and of the key-1 box, and a library's driver), as the command line makes it.
const designs = [
  { name: "key1", args: ["--fs", "40", "--qts", "0.4", "--vas", "50"] },
  { name: "closed", args: [...typed, "--box", "closed", "--qtc", "0.707", "--voltage", "2.83", "--at", "40", "--at", "80"] },
  { name: "vented", args: [...library, "--vb", "40", "--fb", "32", "--diameter", "7.5", "--count", "2", "--wiring",
    "series", "--rg", "0.5", "--ql", "10", "--title", "RS225 w 40 l"] },
  { name: "radiator", args: [...typed, "--box", "radiator", "--vb", "45.39", "--fb", "40.31", "--pr-fs", "36.09",
    "--pr-vas", "30", "--pr-sd", "330", "--pr-qms", "20", "--note", "membrana 330 cm^2"] },
  { name: "bandpass4", args: [...typed, "--box", "bandpass4", "--s", "0.7", "--gain", "0", "--rect", "10x4"] },
  { name: "bandpass6", args: [...library, "--box", "bandpass6", "--vr", "30", "--fr", "40", "--vf", "20", "--ff", "90",
    "--rear-diameter", "6", "--isobaric", "--from", "15", "--to", "300", "--per-octave", "12"] },
  // A driver of the user's own file: the design keeps the file's contents.
  { name: "own-file", args: ["--driver", join(samples, "STX W.30.300.8.MC.wdr"), "--box", "closed", "--vb", "30"] },
];

// Opens a design file through the page's file input; waits until the page says what became of it.
async function openDesign(page, file) {
  await page.evaluate(() => { document.getElementById("design-notice").textContent = ""; });
  await page.setInputFiles("#field-design-open", file);
  await page.waitForFunction(() => document.getElementById("design-notice").textContent !== "", null,
    { timeout: 10000 });
}

async function waitForText(page, text) {
  await page.waitForFunction((t) => document.getElementById("text").textContent === t, text, { timeout: 10000 })
    .catch(() => {});
  return page.textContent("#text");
}

test("a design saved by the command line opens in the page and the page's saved file opens in the command line", async () => {
  const opened = await openPage(browser);
  const { page } = opened;
  try {
    for (const d of designs) {
      const file = join(folder, `${d.name}.rzx.json`);
      const saved = native([...d.args, "--save", file]);
      assert.equal(saved.status, 0, `${d.name}: ${saved.err}`);
      const expected = native(["--open", file]);
      assert.equal(expected.status, 0, `${d.name}: ${expected.err}`);
      await openDesign(page, file);
      assert.equal(await waitForText(page, expected.out), expected.out, d.name);
      assert.equal(await page.textContent("#design-notice"), `${d.name}.rzx.json: otwarty`);
      // The charts are the native design's, drawn for the width the page shows them at.
      const width = await page.$eval("#charts", (b) => Math.min(4000, Math.max(240, Math.floor(b.clientWidth) || 800)));
      const svg = native(["--open", file, "--svg", "-", `--svg-width=${width}`]).out;
      assert.equal((await page.innerHTML("#charts")).match(/<text/g)?.length, svg.match(/<text/g)?.length, d.name);
      // Saved from the page: the command line opens it to the same results.
      const [download] = await Promise.all([page.waitForEvent("download"), page.click("#design-save")]);
      const back = join(folder, `page-${d.name}.rzx.json`);
      await download.saveAs(back);
      assert.match(download.suggestedFilename(), /\.rzx\.json$/);
      assert.equal(native(["--open", back]).out, expected.out, d.name);
      // Its title and note are kept.
      const original = JSON.parse(readFileSync(file, "utf8"));
      const again = JSON.parse(readFileSync(back, "utf8"));
      assert.equal(again.title, original.title, d.name);
      assert.equal(again.note, original.note, d.name);
      // And the page opens its own file to the same results.
      await openDesign(page, back);
      assert.equal(await waitForText(page, expected.out), expected.out, `${d.name} again`);
    }
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

test("an opened design's address opens it again: a library's driver and a typed one", async () => {
  for (const d of [designs[2], designs[3]]) {
    const file = join(folder, `address-${d.name}.rzx.json`);
    assert.equal(native([...d.args, "--save", file]).status, 0);
    const expected = native(["--open", file]).out;
    const first = await openPage(browser);
    let hash;
    try {
      await openDesign(first.page, file);
      assert.equal(await waitForText(first.page, expected), expected, d.name);
      hash = await first.page.evaluate(() => location.hash);
    } finally {
      await first.context.close();
    }
    const second = await openPage(browser, { hash });
    try {
      assert.equal(await waitForText(second.page, expected), expected, `${d.name} from ${hash}`);
    } finally {
      await second.context.close();
    }
    assert.deepEqual([...first.problems, ...second.problems], []);
  }
});

test("a file that is not a design is refused with the command line's reason, the form kept", async () => {
  const bad = [
    ["newer.rzx.json", '{"format":"rezonatrix-design","version":2}'],
    ["other.rzx.json", '{"format":"something-else","version":1}'],
    ["broken.rzx.json", '{"format":"rezonatrix-design",'],
    ["bytes.rzx.json", "\u0000\u0001\u00ff"],
    ["value.rzx.json", '{"format":"rezonatrix-design","version":1,"box":{"vb":-3}}'],
    ["type.rzx.json", '{"format":"rezonatrix-design","version":1,"driver":{"source":"typed","typed":{"fs":"40"}}}'],
  ];
  const opened = await openPage(browser, { hash: "#fs=40&qts=0.4&vas=50" });
  const { page } = opened;
  try {
    const before = await page.textContent("#text");
    // A file past 4 MiB is refused without being read whole.
    const big = join(folder, "big.rzx.json");
    writeFileSync(big, " ".repeat(5 << 20));
    await page.setInputFiles("#field-design-open", big);
    await page.waitForFunction(() => document.getElementById("design-notice").textContent !== "", null, { timeout: 10000 });
    assert.equal(await page.textContent("#design-notice"), "nie mozna otworzyc projektu big.rzx.json: plik wiekszy niz 4 MiB");
    for (const [name, text] of bad) {
      const file = join(folder, name);
      writeFileSync(file, text);
      const refused = native(["--open", file]);
      assert.equal(refused.status, 1, name);
      const words = refused.err.trim().replace(/^rezonatrix: /, "").replace(file, name);
      await page.setInputFiles("#field-design-open", file);
      await page.waitForFunction((w) => document.getElementById("design-notice").textContent === w, words,
        { timeout: 10000 }).catch(() => {});
      assert.equal(await page.textContent("#design-notice"), words, name);
      assert.equal(await page.inputValue("#field-fs"), "40", name);
      assert.equal(await page.textContent("#text"), before, name);
    }
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

test("a design dropped on the page opens; save and open are reached by the keyboard", async () => {
  const file = join(folder, "dropped.rzx.json");
  assert.equal(native([...designs[1].args, "--save", file]).status, 0);
  const expected = native(["--open", file]).out;
  const opened = await openPage(browser);
  const { page } = opened;
  try {
    const text = readFileSync(file, "utf8");
    const drop = await page.evaluateHandle((t) => {
      const data = new DataTransfer();
      data.items.add(new File([t], "dropped.rzx.json", { type: "application/json" }));
      return data;
    }, text);
    await page.dispatchEvent("main", "drop", { dataTransfer: drop });
    assert.equal(await waitForText(page, expected), expected);
    // Tab from the note reaches the save button; Enter downloads.
    await page.focus("#field-note");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "design-save");
    const [download] = await Promise.all([page.waitForEvent("download"), page.keyboard.press("Enter")]);
    const back = join(folder, "dropped-back.rzx.json");
    await download.saveAs(back);
    assert.equal(native(["--open", back]).out, expected);
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

// A design saved by the command line and edited by hand, then opened by the
// page: it means there what it means to the command line's --open (the
// driver's values as the file has them, over the library's or the driver
// file's own; a record of a fit), and what the command line refuses the page
// refuses with its reason, the form kept.
test("a design edited by hand means on the page what it means to the command line", async () => {
  const made = (args) => {
    const file = join(folder, "made.rzx.json");
    assert.equal(native([...args, "--save", file]).status, 0);
    return JSON.parse(readFileSync(file, "utf8"));
  };
  const vented = made([...library, "--vb", "40", "--fb", "32", "--diameter", "7.5"]);
  const ownFile = made(designs.at(-1).args);
  const edited = (design, edit) => {
    const d = structuredClone(design);
    edit(d);
    return d;
  };
  const cases = [
    // The address keeps the design's own values typed: opened again, the same results.
    { name: "fs-edited", design: edited(vented, (d) => { d.driver.values.fs = 35; }), again: true },
    { name: "qts-qms-edited", design: edited(vented, (d) => { d.driver.values.qts = 0.3; d.driver.values.qms = 2; }) },
    { name: "file-record-edited", design: edited(ownFile, (d) => { d.driver.values.vas = 20; }) },
    { name: "not-in-library", design: edited(vented, (d) => { d.driver.file = "Moj RS225-8.wdr"; }) },
    { name: "fitted", design: { format: "rezonatrix-design", version: 1, driver: { source: "fit", curves: ["free.zma"],
      values: { fs: 40, qts: 0.4, vas: 50, qes: 0.44, qms: 4.4, re: 6, le: 0.3, sd: 220 } },
    box: { type: "closed", vb: 20 } } },
    { name: "closed-with-port", design: edited(vented, (d) => { d.box.type = "closed"; }) },
    { name: "qtc-in-vented", design: edited(vented, (d) => { d.box.qtc = 0.707; }) },
    { name: "nothing", design: { format: "rezonatrix-design", version: 1, title: "pusty" } },
  ];
  const opened = await openPage(browser, { hash: "#fs=40&qts=0.4&vas=50" });
  const { page } = opened;
  const hashes = [];
  try {
    for (const c of cases) {
      const file = join(folder, `${c.name}.rzx.json`);
      writeFileSync(file, JSON.stringify(c.design, null, 2));
      const expected = native(["--open", file]);
      const before = await page.textContent("#text");
      await openDesign(page, file);
      // Refused: a usage error, or the file's own values at fault (exit 1, the message naming the file).
      if (expected.status === 2 || expected.err.startsWith(`rezonatrix: ${file}: `)) {
        const words = expected.err.trim().replace(/^rezonatrix: /, "").replace(`${file}: `, "")
          .replace(/ \(rezonatrix --help\)$/, "");
        assert.equal(await page.textContent("#design-notice"), `nie mozna otworzyc projektu ${c.name}.rzx.json: ${words}`);
        assert.equal(await page.textContent("#text"), before, c.name);
        continue;
      }
      const shown = expected.status === 0 ? expected.out : expected.err.replace(/^rezonatrix: /gm, "");
      assert.equal(await waitForText(page, shown), shown, c.name);
      assert.equal(await page.textContent("#design-notice"), `${c.name}.rzx.json: otwarty`);
      // Saved from the page: the command line opens it to the same results.
      const [download] = await Promise.all([page.waitForEvent("download"), page.click("#design-save")]);
      const back = join(folder, `page-${c.name}.rzx.json`);
      await download.saveAs(back);
      assert.equal(native(["--open", back]).out, expected.out, c.name);
      if (c.again) hashes.push([c.name, await page.evaluate(() => location.hash), shown]);
    }
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
  for (const [name, hash, shown] of hashes) {
    const again = await openPage(browser, { hash });
    try {
      assert.equal(await waitForText(again.page, shown), shown, `${name} from ${hash}`);
    } finally {
      await again.context.close();
    }
    assert.deepEqual(again.problems, []);
  }
});

test("a design at the core's largest size opens on the page as on the command line, a byte more is refused by both", async () => {
  const small = join(folder, "small.rzx.json");
  assert.equal(native([...designs[0].args, "--note", "x", "--save", small]).status, 0);
  const saved = readFileSync(small, "utf8");
  const expected = native(["--open", small]).out;
  const opened = await openPage(browser);
  const { page } = opened;
  try {
    for (const [name, size] of [["at-limit.rzx.json", 4 << 20], ["over-limit.rzx.json", (4 << 20) + 1]]) {
      // The note padded to the size: a file cut short is no JSON.
      const file = join(folder, name);
      writeFileSync(file, saved.replace('"note": "x"', `"note": "${"x".repeat(size - (saved.length - 1))}"`));
      const command = native(["--open", file]);
      await openDesign(page, file);
      const notice = await page.textContent("#design-notice");
      if (size === 4 << 20) {
        assert.equal(command.out, expected, name);
        assert.equal(notice, `${name}: otwarty`);
        assert.equal(await waitForText(page, expected), expected, name);
      } else {
        assert.equal(command.status, 1, name);
        assert.equal(notice, command.err.trim().replace(/^rezonatrix: /, "").replace(file, name));
        assert.equal(notice, `nie mozna otworzyc projektu ${name}: plik wiekszy niz 4 MiB`);
      }
    }
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});
