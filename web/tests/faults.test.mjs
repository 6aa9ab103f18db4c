// What a new user met on the page, each as a check: no message before
// anything is typed; the command line's own messages for a driver the
// address names, gone once a driver is picked; "copied" only when something
// was; warnings marked and announced; the library listed before typing; key
// 8 taking Vb and fb from the design; the focus kept in the driver list; a
// driver's values shown in six digits with the exact ones kept behind them.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, truncateSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { driverLibrary, launch, native, type, withPage as sharedWithPage } from "./helpers.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const withPage = (options, steps) => sharedWithPage(browser, options, steps);

const messages = (page) => page.evaluate(() => [...document.querySelectorAll(".message")].map((m) => m.textContent)
  .filter((t) => t));

// The command line's message as the page shows it: without the program's name and the pointer to --help.
const said = (err) => err.trim().replace(/^rezonatrix: /, "").replace(/ \(rezonatrix --help\)$/, "");

async function textIs(page, expected) {
  await page.waitForFunction((t) => document.getElementById("text").textContent === t &&
    document.body.dataset.computing !== "true", expected, { timeout: 15000 }).catch(() => {});
  assert.equal(await page.textContent("#text"), expected);
}

test("a fresh page, and key 8 chosen on it, show no message before anything is typed", async () => {
  await withPage({}, async (page) => {
    await page.evaluate(() => new Promise(requestAnimationFrame));
    assert.deepEqual(await messages(page), []);
    assert.equal(await page.textContent("#text"), "");
    await page.click("#task-8");
    await page.waitForSelector('#task-8[aria-selected="true"]');
    await page.evaluate(() => new Promise((r) => setTimeout(r, 150)));
    assert.deepEqual(await messages(page), []);
    // Once something is typed, the command line's refusals show again.
    await type(page, "vb", "40");
    await page.waitForFunction(() => document.getElementById("form-message").textContent !== "" ||
      [...document.querySelectorAll(".message")].some((m) => m.textContent));
  });
});

test("a driver the address names gets the command line's own message, gone once a driver is picked", async () => {
  await withPage({ hash: "#driver=dayton" }, async (page) => {
    const expected = native(["--driver", "dayton", "--library", driverLibrary]);
    assert.equal(expected.status, 2);
    assert.equal(await page.textContent("#library-notice"), said(expected.err));
    await type(page, "driver-search", "RS225-8");
    await page.click("text=Dayton RS225-8 (Dayton RS225-8.wdr)");
    assert.equal(await page.textContent("#library-notice"), "");
  });
  await withPage({ hash: "#driver=B%26C%2012PE32" }, async (page) => {
    const expected = native(["--driver", "B&C 12PE32", "--library", driverLibrary]);
    assert.equal(expected.status, 1);
    await textIs(page, expected.err.replace(/^rezonatrix: /gm, ""));
    assert.equal(await page.textContent("#library-notice"), "");
    assert.equal(await page.textContent("#driver-chosen"), "glosnik: B&C 12PE32");
  });
});

test("copying an empty result says there is nothing to copy", async () => {
  await withPage({}, async (page) => {
    await page.evaluate(() => {
      window.copied = [];
      navigator.clipboard.writeText = async (t) => { window.copied.push(t); };
    });
    await page.click("#copy-text");
    await page.waitForFunction(() => document.getElementById("copied").textContent !== "");
    assert.equal(await page.textContent("#copied"), "brak wyniku do skopiowania");
    assert.deepEqual(await page.evaluate(() => window.copied), []);
    // A refusal is no result either.
    await type(page, "fs", "x");
    await page.waitForFunction(() => document.getElementById("field-fs-message").textContent !== "");
    await page.click("#copy-json");
    await page.waitForFunction(() => document.getElementById("copied").textContent !== "");
    assert.equal(await page.textContent("#copied"), "brak wyniku do skopiowania");
    assert.deepEqual(await page.evaluate(() => window.copied), []);
    await type(page, "fs", "40");
    await type(page, "qts", "0.4");
    await type(page, "vas", "50");
    await textIs(page, native(["--fs", "40", "--qts", "0.4", "--vas", "50"]).out);
    await page.click("#copy-text");
    await page.waitForFunction(() => window.copied.length === 1);
    assert.equal(await page.textContent("#copied"), "skopiowano");
  });
});

test("warnings are marked as warnings and announced", async () => {
  await withPage({}, async (page) => {
    const args = ["--vb", "40", "--fs", "30", "--qts", "0.4", "--area", "60"];
    await page.click("#task-6");
    await type(page, "vb", "40");
    await type(page, "fs", "30");
    await type(page, "qts", "0.4");
    await page.selectOption("#field-port", "area");
    await type(page, "area", "60");
    const expected = native(args).out;
    await textIs(page, expected);
    const warnings = expected.split("\n").filter((l) => l.startsWith("uwaga: "));
    assert.ok(warnings.length >= 1);
    assert.deepEqual(await page.$$eval("#text .warning", (w) => w.map((e) => e.textContent)), warnings);
    assert.equal(await page.getAttribute("#warnings", "role"), "status");
    assert.deepEqual(await page.$$eval("#warnings li", (w) => w.map((e) => e.textContent)), warnings);
  });
});

test("the library is listed before anything is typed, and Enter on a driver keeps the focus in the list", async () => {
  await withPage({}, async (page) => {
    const all = JSON.parse(native(["--list-drivers", "--json", "--library", driverLibrary]).out).drivers;
    const shown = await page.$$eval("#drivers li", (l) => l.map((e) => e.textContent));
    assert.equal(shown.length, 31);
    assert.equal(shown.at(-1), `... i ${all.length - 30} innych`);
    await type(page, "driver-search", "RS225-8");
    await page.focus("#drivers li button");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.getElementById("driver-chosen").textContent !== "");
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "Dayton RS225-8 (Dayton RS225-8.wdr)");
    assert.equal(await page.evaluate(() => document.activeElement.closest("#drivers") !== null), true);
  });
});

test("a picked driver's values show in six digits, its exact values computed", async () => {
  await withPage({}, async (page) => {
    await type(page, "driver-search", "RS225-8");
    await page.click("text=Dayton RS225-8 (Dayton RS225-8.wdr)");
    assert.equal(await page.inputValue("#field-fs"), "27.5134");
    assert.equal(await page.inputValue("#field-qes"), "0.478371");
    await textIs(page, native(["--driver", "Dayton RS225-8", "--library", driverLibrary]).out);
  });
});

test("key 8 takes Vb and fb from the design, at their exact values", async () => {
  await withPage({}, async (page) => {
    await page.click("#task-6");
    await type(page, "vb", "40");
    await type(page, "fs", "30");
    await type(page, "qts", "0.4");
    await textIs(page, native(["--vb", "40", "--fs", "30", "--qts", "0.4"]).out);
    const fb = JSON.parse(native(["--vb", "40", "--fs", "30", "--qts", "0.4", "--json"]).out).fb;
    await page.click("#task-8");
    assert.equal(await page.inputValue("#field-vb"), "40");
    assert.equal(await page.inputValue("#field-fb"), "30.2336");
    await page.selectOption("#field-port", "length");
    await type(page, "length", "20");
    await textIs(page, native(["--vb", "40", "--fb", String(fb), "--length", "20"]).out);
  });
});

test("the ranking is a table: sorted by a column's heading, a row opening its driver", async () => {
  await withPage({ hash: "#vb=50&f3=40&fb=35&rank=1&top=5" }, async (page) => {
    await page.waitForSelector("#ranking table");
    // At 1280 px the table fits its box: no sideways scroll.
    assert.ok(await page.$eval("#ranking", (b) => b.scrollWidth <= b.clientWidth));
    const column = async (n) => page.$$eval(`#ranking tbody td:nth-child(${n})`, (c) => c.map((e) => e.textContent));
    const ranked = JSON.parse(native(["--vb", "50", "--f3", "40", "--fb", "35", "--rank", "--top", "5", "--json",
      "--library", driverLibrary]).out).ranking;
    assert.deepEqual(await column(2), ranked.map((d) => d.file));
    // By fs, up and then down.
    await page.click("#ranking th:nth-child(3) button");
    const byFs = [...ranked].sort((a, b) => a.fs - b.fs).map((d) => d.file);
    assert.deepEqual(await column(2), byFs);
    assert.equal(await page.getAttribute("#ranking th:nth-child(3)", "aria-sort"), "ascending");
    await page.click("#ranking th:nth-child(3) button");
    assert.deepEqual(await column(2), [...byFs].reverse());
    assert.equal(await page.getAttribute("#ranking th:nth-child(3)", "aria-sort"), "descending");
    // Its row opens the driver in the driver's task.
    const first = [...byFs].reverse()[0];
    await page.click(`#ranking tbody tr:first-child button`);
    await page.waitForSelector('#task-1[aria-selected="true"]');
    assert.equal(await page.textContent("#driver-chosen"), `glosnik: ${first.replace(/\.wdr$/, "")}`);
    const expected = native(["--driver", first.replace(/\.wdr$/, ""), "--library", driverLibrary]);
    await textIs(page, expected.status === 0 ? expected.out : expected.err.replace(/^rezonatrix: /gm, ""));
  });
});

// At most 100 frequencies at which the limits are printed, as the command
// line takes them: more in the field, or in a design opened, are refused with
// its message (where the page once threw, its results spread into one call).
test("the frequencies of at are at most 100, in the field and in a design opened", async () => {
  const design = "#fs=40&qts=0.4&vas=50&qes=0.44&re=6&sd=220&xmax=5&pe=100";
  const args = ["--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.44", "--re", "6", "--sd", "220", "--xmax", "5",
    "--pe", "100"];
  const frequencies = (n) => Array.from({ length: n }, (_, i) => 20 + i);
  await withPage({ hash: design }, async (page) => {
    for (const n of [100, 101, 50000]) {
      await page.fill("#field-at", frequencies(n).join(" "));
      const expected = native([...args, ...frequencies(n).flatMap((f) => ["--at", String(f)])]);
      if (n === 100) {
        assert.equal(expected.status, 0, expected.err);
        await textIs(page, expected.out);
        continue;
      }
      assert.equal(expected.status, 2);
      await page.waitForFunction((m) => document.getElementById("field-at-message").textContent === m, said(expected.err),
        { timeout: 15000 });
    }
    await page.fill("#field-at", "");
    for (const n of [100, 50000]) {
      const file = { fs: 40, qts: 0.4, vas: 50 };
      const text = JSON.stringify({ format: "rezonatrix-design", version: 1, driver: { source: "typed", typed: file },
        curves: { at: frequencies(n) } });
      await page.evaluate(() => { document.getElementById("design-notice").textContent = ""; });
      await page.setInputFiles("#field-design-open", { name: `at-${n}.rzx.json`, mimeType: "application/json",
        buffer: Buffer.from(text) });
      await page.waitForFunction(() => document.getElementById("design-notice").textContent !== "");
      const notice = await page.textContent("#design-notice");
      if (n === 100) assert.equal(notice, "at-100.rzx.json: otwarty");
      else assert.equal(notice, "nie mozna otworzyc projektu at-50000.rzx.json: curves.at: najwyzej 100 czestotliwosci (jak --at)");
    }
  });
});

// A file past the largest of its kind the core reads (a curve, a driver
// file, a design), by a byte or by hundreds of megabytes, is refused with
// the command line's reason, and the page reads no more of it than one
// byte past that size: every Blob it reads is counted.
test("a file past the core's largest of its kind is refused, read no further than shows it", async () => {
  const folder = mkdtempSync(join(tmpdir(), "rezonatrix-sizes-"));
  const kinds = [
    { input: "#field-fit", notice: "#fit-notice", name: "curve.zma", largest: 16 << 20, args: (f) => ["--fit", f],
      shown: (err, file, name) => said(err).replace(file, name) },
    { input: "#field-open", notice: "#library-notice", name: "driver.wdr", largest: 1 << 20,
      args: (f) => ["--driver", f], shown: (err, file, name) => said(err).replace(`${file} `, `${name}: `) },
    { input: "#field-design-open", notice: "#design-notice", name: "design.rzx.json", largest: 4 << 20,
      args: (f) => ["--open", f], shown: (err, file, name) => said(err).replace(file, name) },
  ];
  try {
    await withPage({}, async (page) => {
      await page.evaluate(() => {
        window.bytesRead = [];
        for (const read of ["arrayBuffer", "text", "stream", "bytes"]) {
          const own = Blob.prototype[read];
          if (own) Blob.prototype[read] = function (...args) { window.bytesRead.push(this.size); return own.apply(this, args); };
        }
        for (const read of ["readAsArrayBuffer", "readAsText", "readAsBinaryString", "readAsDataURL"]) {
          const own = FileReader.prototype[read];
          FileReader.prototype[read] = function (blob, ...args) { window.bytesRead.push(blob.size); return own.call(this, blob, ...args); };
        }
      });
      for (const k of kinds)
        for (const size of [k.largest + 1, 300 << 20]) {
          const file = join(folder, k.name);
          writeFileSync(file, "");
          truncateSync(file, size);  // a sparse file: no time to write, nothing to hold
          const expected = native(k.args(file));
          assert.equal(expected.status, 1, expected.err);
          const words = k.shown(expected.err, file, k.name);
          assert.match(words, /plik wiekszy niz \d+ MiB$/);
          await page.evaluate((notice) => { document.querySelector(notice).textContent = ""; window.bytesRead = []; },
            k.notice);
          await page.setInputFiles(k.input, file);
          await page.waitForFunction((notice) => document.querySelector(notice).textContent !== "", k.notice,
            { timeout: 30000 });
          assert.equal(await page.textContent(k.notice), words, `${k.name}, ${size} bytes`);
          const read = await page.evaluate(() => window.bytesRead);
          assert.ok(read.length > 0 && read.every((n) => n <= k.largest + 1), `${k.name}, ${size} bytes: read ${read}`);
        }
    });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

// No array of the page's is spread into a call's arguments, which take only
// so many (an array literal of its own, of a few items, may be).
test("the page's code spreads no array into a call", async () => {
  const { readFileSync, readdirSync } = await import("node:fs");
  const { createRequire } = await import("node:module");
  const acorn = createRequire(import.meta.url)("/usr/share/nodejs/acorn");
  const source = new URL("../src/", import.meta.url);
  const bounded = (node) => node.type === "ArrayExpression" ||
    (node.type === "ConditionalExpression" && bounded(node.consequent) && bounded(node.alternate));
  const found = [];
  const walk = (node, file) => {
    if (!node || typeof node.type !== "string") return;
    if (node.type === "CallExpression" || node.type === "NewExpression")
      for (const a of node.arguments) if (a.type === "SpreadElement" && !bounded(a.argument)) found.push(`${file}:${a.start}`);
    for (const value of Object.values(node))
      for (const child of Array.isArray(value) ? value : [value]) if (child && typeof child === "object") walk(child, file);
  };
  for (const file of readdirSync(source).filter((f) => f.endsWith(".js"))) {
    const text = readFileSync(new URL(file, source), "utf8");
    walk(acorn.parse(text, { ecmaVersion: "latest", sourceType: "module" }), file);
  }
  assert.deepEqual(found, []);
});
