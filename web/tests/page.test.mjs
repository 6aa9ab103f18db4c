// The page in a real browser, used as a user uses it: entries typed into the
// fields of each task, a driver picked from the library or opened from a
// file, the ranking, refused entries, the address, the keyboard alone; with
// no console error and no request beyond the page in any of them.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import { after, before, describe, test } from "node:test";

import {
  driverLibrary, launch, native, pageFile, resultAfter, samples, screenshotPath, type, withPage as sharedWithPage,
} from "./helpers.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const withPage = (options, steps) => sharedWithPage(browser, options, steps);

async function chooseTask(page, key) {
  await page.click(`#task-${key}`);
  await page.waitForSelector(`#task-${key}[aria-selected="true"]`);
}

async function choosePort(page, form) {
  await page.selectOption("#field-port", form);
}

// The results once they show what the native program prints for these arguments.
async function expectNative(page, args) {
  const expected = native(args);
  assert.equal(expected.status, 0, expected.err);
  await page.waitForFunction((t) => document.getElementById("text").textContent === t &&
    document.body.dataset.computing !== "true", expected.out, { timeout: 15000 }).catch(() => {});
  // What the page shows beside its fields, where it shows something else.
  const said = await page.evaluate(() => [...document.querySelectorAll(".message")].map((m) => m.textContent)
    .filter((t) => t).join("; ") + " | " + [...document.querySelectorAll("input")].map((i) => `${i.id}=${i.value}`).join(" "));
  assert.equal(await page.textContent("#text"), expected.out, said);
}

// The ranking as the native program prints it: its text without the table
// in the results, the table's heading and rows, word for word, in a table.
function nativeRanking(args) {
  const expected = native(args);
  assert.equal(expected.status, 0, expected.err);
  const lines = expected.out.split("\n");
  const at = lines.findIndex((l) => l.startsWith("nr  plik"));
  const end = lines.findIndex((l) => l.startsWith("uszeregowane glosniki: "));
  const words = (l) => l.trim().split(/\s+/).join(" ");
  return { text: [...lines.slice(0, at), ...lines.slice(end)].join("\n"), table: lines.slice(at, end).map(words) };
}

// The charts shown are, node for node, the SVG the page's module draws for
// the arguments at the charts' width, as an XML parser reads it, but for its
// ids, which the page prefixes with "charts-".
function shownAsDrawn(page, args) {
  return page.evaluate((args) => {
    const box = document.getElementById("charts");
    const width = Math.min(4000, Math.max(240, Math.floor(box.clientWidth) || 800));
    const svg = window.rezonatrixRun([...args, "--svg", "-", `--svg-width=${width}`]).out;
    const drawn = new DOMParser().parseFromString(svg, "image/svg+xml").documentElement;
    for (const e of drawn.querySelectorAll("[id]")) e.id = `charts-${e.id}`;
    for (const e of drawn.querySelectorAll("[clip-path]")) {
      e.setAttribute("clip-path", e.getAttribute("clip-path").replace("url(#", "url(#charts-"));
    }
    return box.children.length === 1 && box.firstElementChild.isEqualNode(drawn);
  }, args);
}

async function expectRanking(page, args) {
  const { text, table } = nativeRanking(args);
  await page.waitForFunction((t) => document.getElementById("text").textContent === t &&
    document.body.dataset.computing !== "true", text, { timeout: 15000 }).catch(() => {});
  assert.equal(await page.textContent("#text"), text);
  const shown = await page.$$eval("#ranking tr", (rows) => rows.map((r) => [...r.children].map((c) => c.textContent)
    .join(" ").trim().split(/\s+/).join(" ")));
  assert.deepEqual(shown, table);
}

// Every task with entries typed as a user types them, against the native
// command line; a screenshot of each at a desktop's and a phone's width.
const entriesOfTasks = [
  { key: "1", fields: { fs: "40", qts: "0.4", vas: "50" }, port: ["diameter", { diameter: "8" }],
    args: ["--fs", "40", "--qts", "0.4", "--vas", "50", "--diameter", "8"] },
  { key: "2", fields: { vb: "50", f3: "40", fb: "35" }, port: ["length", { length: "20" }],
    args: ["--vb", "50", "--f3", "40", "--fb", "35", "--length", "20"] },
  { key: "3", fields: { vb: "50", f3: "40", fs: "30" }, port: ["square", { square: "7" }],
    args: ["--vb", "50", "--f3", "40", "--fs", "30", "--square", "7"] },
  { key: "4", fields: { vb: "40", f3: "30.6171", qts: "0.4" }, port: ["rect", { "rect-a": "5", "rect-b": "12.5" }],
    args: ["--vb", "40", "--f3", "30.6171", "--qts", "0.4", "--rect", "5x12.5"] },
  { key: "5", fields: { vb: "40", f3: "30.6171", vas: "44.0593", qes: "0.4", sd: "200", xmax: "5", pe: "100", at: "50 100" },
    port: ["area", { area: "60" }],
    args: ["--vb", "40", "--f3", "30.6171", "--vas", "44.0593", "--area", "60", "--qes", "0.4", "--sd", "200", "--xmax",
      "5", "--pe", "100", "--at", "50", "--at", "100"] },
  { key: "6", fields: { vb: "40", fs: "30", qts: "0.4" }, port: ["length", { length: "15" }],
    args: ["--vb", "40", "--fs", "30", "--qts", "0.4", "--length", "15"] },
  { key: "7", fields: { vb: "10", fs: "30", vas: "50" }, port: ["", {}], args: ["--vb", "10", "--fs", "30", "--vas", "50"] },
  { key: "8", fields: { vb: "45", fb: "40" }, port: ["length", { length: "20" }],
    args: ["--vb", "45", "--fb", "40", "--length", "20"] },
];

describe("the tasks", () => {
  for (const viewport of [{ width: 1280, height: 800 }, { width: 390, height: 844 }]) {
    test(`every task typed in gives the native digits, at ${viewport.width} px`, async () => {
      await withPage({ viewport }, async (page) => {
        for (const t of entriesOfTasks) {
          await chooseTask(page, t.key);
          for (const [name, text] of Object.entries(t.fields)) await type(page, name, text);
          for (const name of ["qes", "sd", "xmax", "pe", "at"])
            if (!(name in t.fields) && await page.locator(`#field-${name}`).count()) await type(page, name, "");
          await choosePort(page, t.port[0]);
          for (const [name, text] of Object.entries(t.port[1])) await type(page, name, text);
          await expectNative(page, t.args);
          if (t.key !== "8") assert.ok(await shownAsDrawn(page, t.args), `the charts of key ${t.key}`);
          await page.screenshot({ path: screenshotPath(`key-${t.key}-${viewport.width}`), fullPage: true });
        }
        // Key 9: the last design with its port, as the report shows it.
        await chooseTask(page, "9");
        await page.waitForFunction(() => document.getElementById("text").textContent.startsWith("Wyniki obliczenia"));
        const summary = await page.textContent("#text");
        assert.ok(summary.startsWith("Wyniki obliczenia kolumny:\n\n        Glosnik:\n\n            fs  = 30 Hz\n"), summary);
        assert.ok(summary.includes("            l = 15 cm"), summary);
        await page.screenshot({ path: screenshotPath(`key-9-${viewport.width}`), fullPage: true });
      });
    });
  }

  test("the charts drawn anew at every keystroke are, node for node, the program's", async () => {
    await withPage({}, async (page) => {
      // A driver with every quantity of the limits in a vented box: all seven charts.
      const driver = { fs: "40", qts: "0.4", vas: "50", qes: "0.44", re: "6", sd: "220", xmax: "5", pe: "100" };
      await page.selectOption("#field-box", "vented");
      for (const [name, text] of Object.entries({ ...driver, vb: "45", fb: "40.31" })) await type(page, name, text);
      await choosePort(page, "diameter");
      await type(page, "diameter", "7.5");
      const args = (vb, withPower = true) => [...Object.entries(driver).filter(([n]) => withPower || n !== "pe")
        .flatMap(([n, v]) => [`--${n}`, v]), "--box", "vented", "--vb", vb, "--fb", "40.31", "--diameter", "7.5"];
      // New curves and labels at each key of the volume.
      let vb = "45";
      await page.locator("#field-vb").press("End");
      for (const key of [".", "3", "9", "7"]) {
        await page.locator("#field-vb").press(key);
        vb += key;
        if (key === ".") continue;
        await expectNative(page, args(vb));
        assert.ok(await shownAsDrawn(page, args(vb)), `the charts at Vb ${vb}`);
      }
      // Fewer charts without the power, and all of them again with it.
      await type(page, "pe", "");
      await expectNative(page, args(vb, false));
      assert.ok(await shownAsDrawn(page, args(vb, false)), "the charts without Pe");
      await type(page, "pe", "100");
      await expectNative(page, args(vb));
      assert.ok(await shownAsDrawn(page, args(vb)), "the charts with Pe again");
    });
  });

  test("the search's progress shows while it works, then its result and the ranking", async () => {
    await withPage({}, async (page) => {
      // The progress bar is watched from the first change on.
      await page.evaluate(() => {
        window.progressSeen = false;
        new MutationObserver(() => {
          if (!document.getElementById("progress-box").hidden) window.progressSeen = true;
        }).observe(document.getElementById("progress-box"), { attributes: true });
      });
      await chooseTask(page, "2");
      await page.click("#field-rank");
      await type(page, "vb", "50");
      await type(page, "f3", "40");
      await type(page, "fb", "35");
      // The ranking takes the box alone: no port and no limits to enter.
      assert.equal(await page.locator("#field-port").count(), 0);
      assert.equal(await page.locator("#field-qes").count(), 0);
      await expectRanking(page, ["--vb", "50", "--f3", "40", "--fb", "35", "--rank", "--library", driverLibrary]);
      assert.equal(await page.evaluate(() => window.progressSeen), true, "the progress bar showed");
      assert.equal(await page.isHidden("#progress-box"), true);
      await type(page, "top", "3");
      await expectRanking(page, ["--vb", "50", "--f3", "40", "--fb", "35", "--rank", "--top", "3", "--library", driverLibrary]);
    });
  });
});

describe("drivers", () => {
  test("a library driver picked by name fills its quantities", async () => {
    await withPage({}, async (page) => {
      await chooseTask(page, "1");
      await type(page, "driver-search", "RS225-8");
      await page.click("text=Dayton RS225-8 (Dayton RS225-8.wdr)");
      assert.equal(await page.inputValue("#field-qes"), "0.478371");  // six digits; the exact value behind them
      await choosePort(page, "diameter");
      await type(page, "diameter", "7.5");
      await expectNative(page, ["--driver", "Dayton RS225-8", "--diameter", "7.5", "--library", driverLibrary]);
      assert.match(await page.textContent("#text"), /^uwaga: predkosc powietrza w kanale \(Pe, Xmax\) [0-9.]+ m\/s/m);
      // The charts' titles are the native program's: the response, the limits, the impedance and the delay.
      const titles = (svg) => [...svg.matchAll(/<text[^>]*font-weight="bold"[^>]*>([^<]*)</g)].map((m) => m[1]);
      const svg = native(["--driver", "Dayton RS225-8", "--diameter", "7.5", "--library", driverLibrary, "--svg", "-"]);
      assert.deepEqual(titles(await page.innerHTML("#charts")), titles(svg.out));
      assert.equal(titles(svg.out).length, 7);
      await page.screenshot({ path: screenshotPath("driver-picked-1280"), fullPage: true });
      // Its value overridden by one typed.
      await type(page, "fs", "30");
      await expectNative(page, ["--driver", "Dayton RS225-8", "--fs", "30", "--diameter", "7.5", "--library", driverLibrary]);
    });
  });

  // The page carries the driver files it ships: with them, their copyright
  // and permission notice, and the program's own licence.
  test("the page carries the program's licence and the driver files' notice", async () => {
    await withPage({}, async (page) => {
      await page.click("#licence summary");
      const shown = await page.innerText("#licence pre");
      const program = readFileSync(new URL("../../LICENSE", import.meta.url), "utf8").trim();
      assert.ok(shown.startsWith(program), shown.slice(0, 200));
      const sources = readFileSync(new URL("../../data/drivers/SOURCES.md", import.meta.url), "utf8");
      const copyright = sources.match(/^ {4}(Copyright .*)$/m)[1];
      assert.match(shown, new RegExp(`\n${copyright.replace(/[().]/g, "\\$&")}\n`));
      assert.equal(shown.split("Permission is hereby granted").length, 3);
    });
  });

  test("a .wdr file opened through the file input, and one that is no driver", async () => {
    await withPage({}, async (page) => {
      await chooseTask(page, "1");
      await choosePort(page, "");
      const sample = `${samples}/Infinity Kappa 100.9w (4o).wdr`;
      await page.setInputFiles("#field-open", [sample]);
      await page.waitForFunction(() => document.getElementById("library-notice").textContent.includes("otwarty"));
      await page.click("text=Infinity Kappa 100.9w (4\u03a9) (Infinity Kappa 100.9w (4o).wdr)");
      await expectNative(page, ["--driver", sample]);
      // A file dropped on the page is opened as one chosen.
      const dropped = readFileSync(`${samples}/STX W.30.300.8.MC.wdr`).toString("base64");
      await page.evaluate((b64) => {
        const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
        const data = new DataTransfer();
        data.items.add(new File([bytes], "STX W.30.300.8.MC.wdr"));
        document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
      }, dropped);
      await page.waitForFunction(() => document.getElementById("library-notice").textContent === "STX W.30.300.8.MC.wdr: otwarty");
      await page.click("text=STX W.30.300.8.MC (STX W.30.300.8.MC.wdr)");
      await page.waitForFunction(() => document.getElementById("text").textContent.startsWith("Qts = 0.585117"));
      // A name that would reorder or hide text is shown with its controls as ?.
      const disguised = "[Driver]\nBrand=Evil\u202egpj.exe\u200b\nModel=X1\nFs=40\nQts=0.4\nVas=0.05\n";
      await page.setInputFiles("#field-open", [{ name: "disguised.wdr", mimeType: "text/plain",
        buffer: Buffer.from(disguised) }]);
      await page.waitForFunction(() => document.getElementById("library-notice").textContent === "disguised.wdr: otwarty");
      await type(page, "driver-search", "disguised");
      assert.equal(await page.textContent("#drivers li button"), "Evil?gpj.exe? X1 (disguised.wdr)");
      await page.setInputFiles("#field-open", [{ name: "bad.wdr", mimeType: "text/plain", buffer: Buffer.from("hello") }]);
      await page.waitForFunction(() => document.getElementById("library-notice").textContent ===
        "bad.wdr: to nie plik glosnika: brak sekcji [Driver]");
      // The address names the opened file; after a reload it is gone, and the page asks for it.
      await type(page, "driver-search", "Kappa 100.9w");
      await page.click("text=Infinity Kappa 100.9w (4\u03a9) (Infinity Kappa 100.9w (4o).wdr)");
      await expectNative(page, ["--driver", sample]);
      const hash = await page.evaluate(() => location.hash);
      assert.equal(new URLSearchParams(hash.slice(1)).get("driver"), "Infinity Kappa 100.9w (4o).wdr", hash);
      await page.reload();
      await page.waitForSelector("body[data-ready=true]");
      const asked = await page.textContent("#library-notice");
      assert.ok(asked.startsWith("Glosnika Infinity Kappa 100.9w (4o).wdr nie ma na tej stronie: otworz jego plik .wdr"), asked);
    });
  });
});

describe("what the page refuses", () => {
  test("each refused entry shows the command line's message beside its field and no result", async () => {
    const cases = [
      { field: "fs", text: "abc" }, { field: "fs", text: "0" }, { field: "fs", text: "1e400" }, { field: "fs", text: "" },
      { field: "fs", text: "-0" }, { field: "qts", text: "1,5" }, { field: "vas", text: "5e" },
      { field: "qes", text: "-1" }, { field: "sd", text: "0" }, { field: "at", text: "nan" },
    ];
    await withPage({}, async (page) => {
      await chooseTask(page, "1");
      for (const c of cases) {
        const entries = { fs: "40", qts: "0.4", vas: "50", qes: "", sd: "", at: "", [c.field]: c.text };
        for (const [name, text] of Object.entries(entries)) await type(page, name, text);
        const args = ["--fs=" + entries.fs, "--qts=" + entries.qts, "--vas=" + entries.vas];
        for (const name of ["qes", "sd", "at"]) if (entries[name]) args.push(`--${name}=${entries[name]}`);
        const expected = native(args);
        assert.equal(expected.status, 2, `${c.field} ${c.text}: ${expected.out}`);
        const message = expected.err.trim().replace(/^rezonatrix: /, "").replace(/ \(rezonatrix --help\)$/, "");
        await page.waitForFunction(([f, m]) => document.getElementById(`field-${f}-message`).textContent === m,
          [c.field, message], { timeout: 5000 });
        assert.equal(await page.textContent("#text"), "");
      }
      // A result the command line refuses (exit 1) gives its message and no values.
      await type(page, "at", "");
      await type(page, "fs", "40");
      await type(page, "qts", "0.7");
      await page.waitForFunction(() => document.getElementById("text").textContent.startsWith("Qts = 0.7"));
      assert.equal(await page.textContent("#text"), "Qts = 0.7 musi sie zawierac w przedziale od 0.26 do 0.5.\n");
      // A port's side, on the port's own field.
      await type(page, "qts", "0.4");
      await choosePort(page, "rect");
      await type(page, "rect-a", "5");
      await page.waitForFunction(() => document.getElementById("field-rect-a-message").textContent.startsWith("--rect"));
    });
  });
});

describe("the address", () => {
  const named = [
    ["#fs=40&qts=0.4&vas=50", ["--fs", "40", "--qts", "0.4", "--vas", "50"], "1"],
    ["#vb=50&f3=40&fb=35", ["--vb", "50", "--f3", "40", "--fb", "35"], "2"],
    ["#vb=45&fb=40&length=20", ["--vb", "45", "--fb", "40", "--length", "20"], "8"],
    ["#driver=Dayton%20RS225-8&diameter=7.5", ["--driver", "Dayton RS225-8", "--diameter", "7.5", "--library", driverLibrary], "1"],
    ["#vb=40&f3=30.6171&vas=44.0593", ["--vb", "40", "--f3", "30.6171", "--vas", "44.0593"], "5"],
    // A subnormal fs once froze the page in the fits' agreement check.
    ["#fs=1e-321&qts=0.4&vas=50", ["--fs", "1e-321", "--qts", "0.4", "--vas", "50"], "1"],
    // A driver's own Vb and fb without a box type: its own vented box.
    ["#driver=Dayton%20RS225-8&vb=40&fb=32", ["--driver", "Dayton RS225-8", "--vb", "40", "--fb", "32", "--library",
      driverLibrary], "1"],
    ["#fs=40&qts=0.4&vas=50&vb=45&fb=35&diameter=7.5", ["--fs", "40", "--qts", "0.4", "--vas", "50", "--vb", "45",
      "--fb", "35", "--diameter", "7.5"], "1"],
  ];
  for (const [hash, args, key] of named) {
    test(`${hash} chooses key ${key} and gives its result`, async () => {
      await withPage({ hash }, async (page) => {
        assert.equal(await page.getAttribute(`#task-${key}`, "aria-selected"), "true");
        await expectNative(page, args);
        // The page's address keeps every entry of the address it was opened at.
        const kept = new URLSearchParams((await page.evaluate(() => location.hash)).slice(1));
        for (const [name, value] of new URLSearchParams(hash.slice(1))) assert.equal(kept.get(name), value, `${name}: ${kept}`);
      });
    });
  }

  test("the entries survive a reload through the address", async () => {
    await withPage({}, async (page) => {
      await chooseTask(page, "6");
      await type(page, "vb", "40");
      await type(page, "fs", "30");
      await type(page, "qts", "0.4");
      await choosePort(page, "rect");
      await type(page, "rect-a", "5");
      await type(page, "rect-b", "12.5");
      const args = ["--vb", "40", "--fs", "30", "--qts", "0.4", "--rect", "5x12.5"];
      await expectNative(page, args);
      assert.equal(await page.evaluate(() => location.hash), "#vb=40&fs=30&qts=0.4&rect=5x12.5");
      await page.reload();
      await page.waitForSelector("body[data-ready=true]");
      assert.equal(await page.getAttribute("#task-6", "aria-selected"), "true");
      assert.equal(await page.inputValue("#field-rect-b"), "12.5");
      await expectNative(page, args);
    });
  });
});

describe("use", () => {
  test("key 8 and key 9 take the design typed last, however soon they are chosen", async () => {
    await withPage({ hash: "#fs=40&qts=0.4&vas=50&diameter=8" }, async (page) => {
      await expectNative(page, ["--fs", "40", "--qts", "0.4", "--vas", "50", "--diameter", "8"]);
      // A new Vas typed, and the task chosen as soon as its design is being computed.
      const chooseWhileComputing = (vas, key) => page.evaluate(([vas, key]) => new Promise((resolve) => {
        new MutationObserver((_, observer) => {
          if (document.body.dataset.computing !== "true") return;
          observer.disconnect();
          document.getElementById(`task-${key}`).click();
          resolve();
        }).observe(document.body, { attributes: true, attributeFilter: ["data-computing"] });
        const field = document.getElementById("field-vas");
        field.value = vas;
        field.dispatchEvent(new Event("input", { bubbles: true }));
      }), [vas, key]);
      const vbOf = (vas) => /^Vb = (\S+) l$/m.exec(native(["--fs", "40", "--qts", "0.4", "--vas", vas]).out)[1];
      await chooseWhileComputing("61", "8");
      await page.waitForFunction((v) => document.getElementById("field-vb")?.value === v, vbOf("61"), { timeout: 10000 })
        .catch(() => {});
      assert.equal(await page.inputValue("#field-vb"), vbOf("61"));
      await chooseTask(page, "1");
      await expectNative(page, ["--fs", "40", "--qts", "0.4", "--vas", "61", "--diameter", "8"]);
      await chooseWhileComputing("70", "9");
      await page.waitForFunction(() => document.getElementById("text").textContent.startsWith("Wyniki obliczenia"));
      const report = await page.textContent("#text");
      assert.ok(report.includes(`Vas = 70 l`) && report.includes(` ${vbOf("70")} l`), report);
    });
  });

  test("keystrokes that come while the workers compute are not all computed: the last one is", async () => {
    await withPage({ hash: "#fs=40&qts=0.4&vas=50&diameter=8" }, async (page) => {
      await expectNative(page, ["--fs", "40", "--qts", "0.4", "--vas", "50", "--diameter", "8"]);
      // Twenty entries each typed and computed at once (Enter), all in one task of the page.
      const asked = await page.evaluate(() => {
        let charts = 0;
        const post = Worker.prototype.postMessage;
        Worker.prototype.postMessage = function (message, ...rest) {
          if (message?.charts) ++charts;
          return post.call(this, message, ...rest);
        };
        const field = document.getElementById("field-vas");
        for (let i = 1; i <= 20; ++i) {
          field.value = String(50 + i);
          field.dispatchEvent(new Event("input", { bubbles: true }));
          field.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
        }
        return new Promise((resolve) => {
          const settled = () => (document.body.dataset.computing === "false" ? resolve(charts) : setTimeout(settled, 10));
          settled();
        });
      });
      // The first, the last, and once more the last as the next frame computes it.
      assert.ok(asked <= 3, `${asked} designs computed of 20`);
      await expectNative(page, ["--fs", "40", "--qts", "0.4", "--vas", "70", "--diameter", "8"]);
    });
  });

  test("one task with the keyboard alone, and its results copied", async () => {
    await withPage({}, async (page) => {
      await page.evaluate(() => {
        window.copied = [];
        navigator.clipboard.writeText = async (t) => { window.copied.push(t); };
      });
      // Tab to the menu's first key, the arrows to key 6, Tab into its fields.
      await page.keyboard.press("Tab");
      assert.equal(await page.evaluate(() => document.activeElement.id), "task-1");
      for (let i = 0; i < 5; ++i) await page.keyboard.press("ArrowRight");
      assert.equal(await page.evaluate(() => document.activeElement.id), "task-6");
      assert.equal(await page.getAttribute("#task-6", "aria-selected"), "true");
      await page.keyboard.press("Tab");
      assert.equal(await page.evaluate(() => document.activeElement.id), "field-vb");
      await page.keyboard.type("40");
      await page.keyboard.press("Tab");
      await page.keyboard.type("30");
      await page.keyboard.press("Tab");
      await page.keyboard.type("0.4");
      await page.keyboard.press("Enter");
      await expectNative(page, ["--vb", "40", "--fs", "30", "--qts", "0.4"]);
      await page.focus("#copy-text");
      await page.keyboard.press("Enter");
      await page.focus("#copy-json");
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => window.copied.length === 2);
      const copied = await page.evaluate(() => window.copied);
      assert.equal(copied[0], native(["--vb", "40", "--fs", "30", "--qts", "0.4"]).out);
      assert.deepEqual(JSON.parse(copied[1]), JSON.parse(native(["--vb", "40", "--fs", "30", "--qts", "0.4", "--json"]).out));
      // Every field has its label.
      const unlabelled = await page.evaluate(() => [...document.querySelectorAll("input, select")]
        .filter((e) => !document.querySelector(`label[for="${e.id}"]`)).map((e) => e.id));
      assert.deepEqual(unlabelled, []);
    });
  });

  test("a phone's narrow screen holds the page without a sideways scroll", async () => {
    for (const width of [360, 390]) {
      await withPage({ viewport: { width, height: 740 }, hash: "#driver=Dayton%20RS225-8&diameter=7.5&at=48.5" },
        async (page) => {
          const wide = await page.evaluate(() => document.documentElement.scrollWidth);
          assert.ok(wide <= width, `${wide} px wide at ${width} px`);
        });
    }
  });

  test("the page works from a static server as from its file", async () => {
    const html = readFileSync(pageFile);
    const server = createServer((req, res) => {
      res.writeHead(200, { "content-type": "text/html; charset=utf-8" });
      res.end(html);
    });
    await new Promise((r) => server.listen(0, "127.0.0.1", r));
    const url = `http://127.0.0.1:${server.address().port}/`;
    try {
      await withPage({ url, hash: "#vb=45&fb=40&length=20" }, async (page) => {
        await expectNative(page, ["--vb", "45", "--fb", "40", "--length", "20"]);
      });
    } finally {
      server.close();
    }
  });
});
