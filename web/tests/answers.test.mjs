// The core's answers to the page's JSON requests (compute in
// web/bindings.cpp) against its own command line on the same arguments
// (window.rezonatrixRun, the same module): the text, the values of --json,
// the warnings' lines each with its field, a refusal's message with the
// option it names, a ranking's table apart from its text, the curves of
// --csv as numbers, the charts and the files; and the page's sources, which
// read the core's answers and never its printed text.
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { createRequire } from "node:module";
import { after, before, test } from "node:test";

import { launch, openPage, runOnPage } from "./helpers.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const askPage = (page, request) => page.evaluate((r) => window.rezonatrixCompute(r), request);

// The command line's words of a design, as the core makes them of the request.
function words(design) {
  const separate = ["driver", "open", "list-drivers"];
  return Object.entries(design).flatMap(([name, value]) => [value].flat().flatMap((v) =>
    v === true ? [`--${name}`] : separate.includes(name) ? [`--${name}`, v] : [`--${name}=${v}`]));
}

const vented = { fs: "40", qts: "0.4", vas: "50", qes: "0.44", re: "6", sd: "220", xmax: "5", pe: "100",
  box: "vented", vb: "45", fb: "40", diameter: "7.5", at: ["30", "50"], power: "1000", "per-octave": "3" };
const cases = [
  { name: "a vented box with its warnings", design: vented,
    fields: ["power", "diameter", "power", "at", "at"] },
  { name: "a closed box of a driver", design: { driver: "Dayton RS225-4", box: "closed", vb: "20" }, fields: [""] },
  { name: "a radiator's box", design: { fs: "30", qts: "0.35", vas: "80", box: "radiator", vb: "40", fb: "28",
    "pr-fs": "20", "pr-vas": "100", "pr-sd": "500", "pr-qms": "5", "pr-xmax": "1" }, fields: [] },
  { name: "the library ranked", design: { vb: "50", f3: "40", fb: "35", rank: true, top: "3" }, headings: 11 },
  { name: "the library ranked under bounds", design: { rank: true, "max-vb": "40", at: "40", goal: "loud", top: "4" },
    headings: 12 },
];

// The text lines of the command line's output that a ranking's table takes:
// its heading and its rows, as the answer leaves them out of its text.
function withoutTable(out, rows, headings) {
  const lines = out.split("\n");
  const at = headings === 12 ? 0 : lines.length - 1 - 1 - rows - 1 - (lines.filter((l) => l.startsWith("uwaga: ")).length);
  return { text: [...lines.slice(0, at), ...lines.slice(at + rows + 1)].join("\n"), heading: lines[at] };
}

test("the core's answer is its command line's text, values, warnings, curves and charts", async () => {
  const opened = await openPage(browser);
  try {
    for (const c of cases) {
      const r = await askPage(opened.page, { design: c.design, text: true, values: true, curves: true,
        charts: { width: 800 } });
      const args = words(c.design);
      const [text, json, csv, svg] = await Promise.all([args, [...args, "--json"], [...args, "--csv", "-"],
        [...args, "--svg", "-", "--svg-width=800"]].map((a) => runOnPage(opened.page, a)));
      assert.equal(r.status, 0, `${c.name}: ${JSON.stringify(r.errors)}`);
      assert.deepEqual(r.errors, [], c.name);
      assert.deepEqual(r.values, JSON.parse(json.out), c.name);
      if (c.headings) {
        const table = withoutTable(text.out, r.values.ranking.length, c.headings);
        assert.equal(r.text, table.text, c.name);
        assert.equal(r.table_headings.length, c.headings, c.name);
        assert.equal(r.table_headings.join(" "), table.heading.trim().split(/ {2,}/).join(" "), c.name);
        assert.ok(r.values.ranking.length > 0, c.name);
      } else {
        assert.equal(r.text, text.out + text.err, c.name);
        assert.equal(r.table_headings, undefined, c.name);
      }
      const warned = r.text.split("\n").flatMap((line, i) => (line.startsWith("uwaga: ") ? [{ line: i, text: line }] : []));
      assert.deepEqual(r.warnings.map(({ line, text }) => ({ line, text })), warned, c.name);
      if (c.fields) assert.deepEqual(r.warnings.map((w) => w.field), c.fields, c.name);
      if (csv.status === 0) {
        const rows = csv.out.trim().split("\n").map((l) => l.split(","));
        assert.deepEqual(r.curves.columns.map((col) => col.name), rows[0], c.name);
        r.curves.columns.forEach((col, k) => assert.deepEqual(col.values,
          rows.slice(1).map((row) => (row[k] === "" ? null : Number(row[k]))), `${c.name}: ${col.name}`));
        assert.ok(r.curves.columns[0].values.length > 10, c.name);
      } else {
        assert.equal(r.curves, undefined, c.name);
      }
      assert.equal(r.charts, svg.status === 0 ? svg.out : undefined, c.name);
    }
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

// Refusals and designs that give no result: the message without the
// program's name and the pointer to --help, and the option it concerns (a
// second port option refused, though its message names the first).
const refused = [
  { design: { fs: "40", qts: "0.4", vas: "50", box: "vented", vb: "40", fb: "35", area: "10", diameter: "5" },
    status: 2, field: "diameter" },
  { design: { fs: "40", qts: "0.4", vas: "50", box: "radiator", vb: "40" }, status: 2, field: "box" },
  { design: { fs: "40", qts: "0.4", vas: "50", box: "vented", vb: "40", fb: "35", "pr-xmax": "2" }, status: 2,
    field: "pr-xmax" },
  { design: { fs: "40", qts: "0.4", vas: "50", at: ["abc"] }, status: 2, field: "at" },
  { design: { driver: "zzzz" }, status: 1, field: "" },
  { design: { fs: "40", qts: "5", vas: "50" }, status: 1, field: "" },
];

test("the core's refusal is its message and the field it concerns", async () => {
  const opened = await openPage(browser);
  try {
    for (const c of refused) {
      const r = await askPage(opened.page, { design: c.design, text: true, values: true });
      const run = await runOnPage(opened.page, words(c.design));
      const name = JSON.stringify(c.design);
      assert.equal(r.status, c.status, name);
      assert.equal(run.status, c.status, name);
      const message = run.err.trim().split("\n").map((l) => (l.startsWith("rezonatrix: ") ? l.slice(12) : l)).join("\n");
      assert.deepEqual(r.errors, [{ text: message.endsWith(" (rezonatrix --help)") ? message.slice(0, -20) : message,
        field: c.field }], name);
      assert.equal(r.values, undefined, name);
      assert.equal(r.charts, undefined, name);
    }
    // The files the page downloads, and the values' text as --json prints it.
    // A title of quotes, a backslash and letters beyond ASCII, carried as the file has it.
    const titled = { ...vented, title: 'kolumna "mala" \\ zolw żółw', note: "linia\tz tabulatorem" };
    for (const [want, option] of [["save", ["--save", "-"]], ["csv", ["--csv", "-"]], ["zma", ["--zma", "-"]]]) {
      const r = await askPage(opened.page, { design: titled, file: want });
      const run = await runOnPage(opened.page, [...words(titled), ...option]);
      assert.equal(run.status, 0, `${want}: ${run.err}`);
      assert.equal(r.file, run.out, want);
    }
    const json = await askPage(opened.page, { design: vented, json: true });
    assert.equal(json.json, (await runOnPage(opened.page, [...words(vented), "--json"])).out);
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
});

// The page's sources read the core's answers: no regular expression of
// theirs reads the core's text (the few they have read the SVG's markup,
// the user's own entries and files' names), no text of the core's output
// stands in them, and only the page's interface for scripts reads the
// command line's output (out, err).
const allowed = new Map([
  ["address.js", ["/[xX]/", "/\\+/g"]],  // a rectangle's sides as the user typed them; the address's spaces
  ["core.js", ["/^porownanie-/i"]],  // a design file's name
  ["designs.js", ["/[^A-Za-z0-9._-]+/g", "/^[-.]+|-+$/g", "/\\.json$/i"]],  // a file's name of the title; a file's name
  ["form.js", ["/\\s+/"]],  // the frequencies the user typed
  ["library.js", ["/\\.wdr$/i"]],  // a driver's file's name
  ["tables.js", ["/^--/"]],  // an option's name in the core's tables
  // The SVG's markup, a line per element: its elements, attributes and references, the clips' ids.
  ["results.js", ["/^url\\(#/", "/^<([a-z]+)((?:\\s+[a-z][a-z0-9-]*=\"[^\"<>]*\")*)\\s*(?:\\/>|>([^<>]*)<\\/\\1>)$/",
    "/([a-z][a-z0-9-]*)=\"([^\"]*)\"/g", "/&(lt|gt|amp);/g", "/<[a-zA-Z]/g"]],
]);

function sourcesParsed() {
  const acorn = createRequire(import.meta.url)("/usr/share/nodejs/acorn");
  const folder = new URL("../src/", import.meta.url);
  return readdirSync(folder).filter((f) => f.endsWith(".js")).map((file) => {
    const text = readFileSync(new URL(file, folder), "utf8");
    return { file, text, tree: acorn.parse(text, { ecmaVersion: "latest", sourceType: "module" }) };
  });
}

function nodesOf(node, found = []) {
  if (!node || typeof node.type !== "string") return found;
  found.push(node);
  for (const value of Object.values(node))
    for (const child of Array.isArray(value) ? value : [value]) if (child && typeof child === "object") nodesOf(child, found);
  return found;
}

test("the page's sources read no text of the core's by a regular expression", () => {
  const found = [];
  for (const { file, tree } of sourcesParsed()) {
    for (const node of nodesOf(tree)) {
      const literal = node.regex && `/${node.regex.pattern}/${node.regex.flags}`;
      if (literal && !(allowed.get(file) ?? []).includes(literal)) found.push(`${file}: ${literal}`);
      const callee = node.callee;
      if ((node.type === "NewExpression" || node.type === "CallExpression") && callee?.name === "RegExp")
        found.push(`${file}: RegExp at ${node.start}`);
    }
  }
  assert.deepEqual(found, []);
});

// The texts a page that read the core's printed output would look for: the
// program's name before its messages, a warning's word, the pointer to
// --help, the ranking's heading, the results' lines.
const markers = ["rezonatrix: ", "uwaga", "rezonatrix --help", "nr  plik", "fs = ", "Vb = ", "fb = ", "l = "];
const stringOf = (node) => (node.type === "Literal" && typeof node.value === "string" ? node.value :
  node.type === "TemplateElement" ? node.value.cooked : null);

test("the page's sources hold no text of the core's output and read no command line's output", () => {
  const found = [];
  for (const { file, tree } of sourcesParsed()) {
    for (const node of nodesOf(tree)) {
      const text = stringOf(node);
      for (const m of markers) if (text?.includes(m)) found.push(`${file}: "${text}"`);
      if (node.type === "MemberExpression" && ["out", "err"].includes(node.property?.name) && file !== "core.js")
        found.push(`${file}: .${node.property.name} at ${node.start}`);
    }
  }
  assert.deepEqual(found, []);
});
