// The results as the core's answer has them (its text, its values, its
// warnings), its refusals beside the fields they concern, its charts (the
// core's SVG, parsed as a document), and the report of key 9.
import { answer, answerInWorker, core, fixedText, numberText, report } from "./core.js";
import { showsExact } from "./form.js";
import { openRanked } from "./library.js";
import { el, replaceAll } from "./dom.js";
import { state } from "./state.js";
import { notComplete, ports } from "./tables.js";

export function clearMessages() {
  for (const m of document.querySelectorAll(".message")) m.textContent = "";
}

// A refusal of the core, shown beside the field it concerns.
function showRefusal({ text: message, field: option }) {
  const target = option && (document.getElementById(`field-${option}-message`) ||
    (option === "rect" && document.getElementById("field-rect-a-message")) ||
    (ports.some((p) => p.key === option) && document.getElementById("field-port-message")) ||
    (option === "driver" && document.getElementById("field-driver-message")));
  (target || document.getElementById("form-message")).textContent = message;
}

// The attribute's value as shown: the ids (and the clips' references to
// them) with the prefix of where the SVG is shown.
function shownValue(name, value, idPrefix) {
  if (name === "id") return idPrefix + value;
  return name === "clip-path" ? value.replace(/^url\(#/, `url(#${idPrefix}`) : value;
}

// The core's SVG as an element for the page, or null for no chart. Read by
// the HTML parser, in an inert template: it makes of the core's SVG the same
// nodes as an XML parser does (the page's tests compare them), in a third
// of the time. Its ids (the plots' clips) are unique within one SVG only, and
// the page shows several: each SVG's own prefix keeps its curves clipped by
// its own plots.
export function parsedSvg(text, idPrefix) {
  const template = document.createElement("template");
  template.innerHTML = text;
  const svg = template.content.firstElementChild;
  if (!svg || template.content.childElementCount !== 1 || svg.namespaceURI !== "http://www.w3.org/2000/svg" || svg.localName !== "svg") return null;
  for (const name of ["id", "clip-path"]) {
    for (const e of svg.querySelectorAll(`[${name}]`)) e.setAttribute(name, shownValue(name, e.getAttribute(name), idPrefix));
  }
  return svg;
}

// A node shown made equal to a node drawn anew, in place: what the two share
// stays as it is (the browser lays out and paints again only what changed,
// at a keystroke the curves and a few labels), the rest is changed or taken
// from the new drawing.
function redrawn(shown, drawn) {
  if (shown.nodeType !== drawn.nodeType || shown.nodeName !== drawn.nodeName ||
      (shown.nodeType !== Node.ELEMENT_NODE && shown.nodeType !== Node.TEXT_NODE)) {
    return void shown.replaceWith(drawn);
  }
  if (shown.nodeType === Node.TEXT_NODE) {
    if (shown.data !== drawn.data) shown.data = drawn.data;
    return;
  }
  // By the attributes' names: their nodes (.attributes) are slow to make.
  for (const name of shown.getAttributeNames()) if (!drawn.hasAttribute(name)) shown.removeAttribute(name);
  for (const name of drawn.getAttributeNames()) {
    const value = drawn.getAttribute(name);
    if (shown.getAttribute(name) !== value) shown.setAttribute(name, value);
  }
  let kept = shown.firstChild;
  for (let node = drawn.firstChild; node;) {
    const next = node.nextSibling;  // before the node moves into the shown one
    if (kept) {
      const after = kept.nextSibling;
      redrawn(kept, node);
      kept = after;
    } else {
      shown.append(node);
    }
    node = next;
  }
  while (kept) {
    const after = kept.nextSibling;
    kept.remove();
    kept = after;
  }
}

// The charts shown: their SVG's lines and, for each line that is one whole
// element (a line, a curve, a label), that element (null for any other).
// Drawn anew with the same lines but for some such ones (a keystroke's new
// curves and labels), the charts are changed by those lines alone, without
// reading the rest; else the new drawing is read whole and the shown one made
// equal to it (redrawn).
let shownLines = [];
let lineElements = [];
const wholeElement = /^<([a-z]+)((?:\s+[a-z][a-z0-9-]*="[^"<>]*")*)\s*(?:\/>|>([^<>]*)<\/\1>)$/;
const attribute = /([a-z][a-z0-9-]*)="([^"]*)"/g;
// The only references the core's SVG has (its texts escaped so).
const characters = (text) => text.replace(/&(lt|gt|amp);/g, (_, c) => ({ lt: "<", gt: ">", amp: "&" })[c]);

// Each line's element: the elements in document order, each start tag one.
function elementsByLine(svg, lines) {
  const elements = [svg, ...svg.querySelectorAll("*")];
  let next = 0;
  const found = lines.map((line) => {
    const at = next;
    next += (line.match(/<[a-zA-Z]/g) || []).length;
    return wholeElement.test(line) ? elements[at] : null;
  });
  return next === elements.length ? found : [];
}

// The lines changed, each in its element; false (nothing changed) where the
// drawing differs otherwise.
function changedLines(lines, idPrefix) {
  if (lines.length !== shownLines.length || !lineElements.length) return false;
  const changes = [];
  for (let i = 0; i < lines.length; ++i) {
    if (lines[i] === shownLines[i]) continue;
    const element = lineElements[i];
    const m = element && wholeElement.exec(lines[i]);
    if (!m || m[1] !== element.localName || element.firstElementChild) return false;
    const values = [...m[2].matchAll(attribute)].map(([, name, value]) => [name, shownValue(name, characters(value), idPrefix)]);
    const names = element.getAttributeNames();
    if (names.length !== values.length || values.some(([name], k) => names[k] !== name)) return false;
    changes.push({ element, values, text: characters(m[3] ?? "") });
  }
  for (const { element, values, text } of changes) {
    for (const [name, value] of values) if (element.getAttribute(name) !== value) element.setAttribute(name, value);
    if (element.textContent !== text) element.textContent = text;
  }
  return true;
}

function showCharts(svg) {
  const charts = document.getElementById("charts");
  const text = svg ?? "";
  const lines = text.split("\n");
  const shown = charts.childNodes.length === 1 ? charts.firstElementChild : null;
  if (text && shown && changedLines(lines, "charts-")) {
    shownLines = lines;
    return;
  }
  const chart = text ? parsedSvg(text, "charts-") : null;
  if (chart && shown) redrawn(shown, chart);
  else if (chart) charts.replaceChildren(chart);
  else charts.replaceChildren();
  shownLines = chart ? lines : [];
  lineElements = chart ? elementsByLine(charts.firstElementChild, lines) : [];
}

// A design of six quantities and its port: what key 9 reports; a box's Vb
// and fb: what key 8 takes.
const isNumber = (v) => typeof v === "number";
const hasDesign = (v) => isNumber(v.fs) && isNumber(v.vb) && isNumber(v.port?.length);
const hasBox = (v) => isNumber(v.vb) && isNumber(v.fb);

// The results' text, its warnings' lines (as the core's answer marks them)
// marked as such, and the warnings again in a list that screen readers announce.
function showText(text, marked = []) {
  const box = document.getElementById("text");
  const lines = text.split("\n");
  const nodes = [];
  const warnings = [];
  const warningLines = new Set(marked.map((w) => w.line));
  lines.forEach((line, i) => {
    const end = i < lines.length - 1 ? "\n" : "";
    if (warningLines.has(i)) {
      warnings.push(line);
      nodes.push(el("span", { className: "warning" }, line), end);
    } else {
      nodes.push(line + end);
    }
  });
  replaceAll(box, nodes.filter((n) => n !== ""));
  replaceAll(document.getElementById("warnings"), warnings.map((w) => el("li", {}, w)));
}

// Nothing to show: no text, no warnings, no chart.
export function showNothing() {
  clearMessages();
  showRanking(null);
  showText("");
  showCharts(null);
}

// The ranking of the library's drivers as a table: its columns' headings
// as the core's answer gives them, each sortable; its rows' values as the
// command line prints them; a row's driver opened in the driver's task.
function showRanking(ranking, headings) {
  const box = document.getElementById("ranking");
  if (!ranking) return void box.replaceChildren();
  const rows = ranking.map((d, i) => ({ d, values: [i + 1, d.file, d.fs, d.qts, d.vas, d.vb, d.f3, d.fb, d.match.vb,
    d.match.f3, d.match.fb] }));
  const text = (v, c) => (c === 0 ? String(v) : c === 1 ? core.printable(v) : c >= 8 ? fixedText(v) : numberText(v));
  const draw = () => {
    const { column, down } = state.rankingOrder;
    const sorted = [...rows].sort((a, b) => {
      const x = a.values[column], y = b.values[column];
      const order = typeof x === "number" ? x - y : x < y ? -1 : x > y ? 1 : 0;
      return down ? -order : order;
    });
    const head = el("tr", {}, headings.map((h, c) => {
      const th = el("th", { scope: "col" });
      th.setAttribute("aria-sort", c === column ? (down ? "descending" : "ascending") : "none");
      const sort = el("button", { type: "button", className: "sort" }, h);
      sort.addEventListener("click", () => {
        state.rankingOrder = { column: c, down: c === column ? !down : false };
        draw();
        box.querySelectorAll("th button")[c].focus();
      });
      th.append(sort);
      return th;
    }));
    const body = sorted.map(({ d, values }) => el("tr", {}, values.map((v, c) => {
      if (c !== 1) return el("td", {}, text(v, c));
      const open = el("button", { type: "button", className: "open" }, text(v, c));
      open.title = "otworz ten glosnik (klawisz 1)";
      open.addEventListener("click", () => openRanked(d));
      return el("td", {}, open);
    })));
    box.replaceChildren(el("table", {}, el("caption", {}, "Glosniki biblioteki od najlepszego"),
      el("thead", {}, head), el("tbody", {}, body)));
  };
  draw();
}

// The core's answer shown: its text (without the ranking's table, which is
// shown as a table), its warnings, its refusal beside its field, its charts.
export function showResult(r, design, inWorker, portOnly) {
  clearMessages();
  showRanking(r.status === 0 && r.table_headings ? r.values.ranking : null, r.table_headings);
  if (r.status === 2) {
    showRefusal(r.errors[0]);
    showText("");
    showCharts(null);
    return;
  }
  if (r.status === 1) {
    showText(r.text, r.warnings);
    showCharts(null);
    return;
  }
  showText(r.text, r.warnings);
  showCharts(r.charts);
  recordResult(r, design, inWorker, portOnly);
}

// The designs being computed in the workers: key 8 takes the Vb and fb of
// the last design computed, and key 9 reports it, once they are done.
let designsComputing = 0;
let whenDone = [];
export function designComputing() {
  ++designsComputing;
}
export function designComputed() {
  if (--designsComputing) return;
  for (const done of whenDone) done();
  whenDone = [];
}
const designsDone = () => (designsComputing ? new Promise((done) => whenDone.push(done)) : Promise.resolve());

// The design of a result, for key 8 and key 9, whether shown or not.
export function recordResult(r, design, inWorker, portOnly) {
  if (r.status !== 0 || !r.values) return;
  if (hasDesign(r.values)) state.lastDesign = { design, inWorker };
  if (!portOnly && hasBox(r.values)) state.lastBox = { design, inWorker };
  // The port of key 8 for the design's own Vb and fb is that design's port,
  // as the port menu's global mode makes it: key 9 reports them together.
  if (portOnly && isNumber(r.values.port?.length) && state.portBox && showsExact(["vb", "fb"])) {
    const isPort = ([name]) => ports.some((p) => p.key === name);
    const box = state.portBox;
    const entries = [...Object.entries(box.design).filter((e) => !isPort(e)), ...Object.entries(design).filter(isPort)];
    state.lastDesign = { design: Object.fromEntries(entries), inWorker: box.inWorker };
  }
}

// The values of a design kept, in the worker where it was computed.
async function valuesOf(last) {
  const request = { design: last.design, values: true };
  const [r] = last.inWorker ? await answerInWorker([request]) : [answer(request)];
  return r.status === 0 ? r.values : null;
}

// The Vb and fb of the last box computed, exact, or null.
export async function lastBox() {
  await designsDone();
  const d = state.lastBox && (await valuesOf(state.lastBox));
  return d && isNumber(d.vb) && isNumber(d.fb) ? { vb: d.vb, fb: d.fb } : null;
}

// The design's eight values from the core's: fs, Qts, Vas, Vb, f3, fb and
// the port's area and length.
function designValues(d) {
  return [d.fs, d.qts, d.vas, d.vb, d.f3, d.fb, d.port?.area, d.port?.length].map((v) => (isNumber(v) ? v : 0));
}

// Key 9: the report of the last design that has its port, from the core.
async function summary() {
  await designsDone();
  const d = state.lastDesign && (await valuesOf(state.lastDesign));
  return d ? report(designValues(d)) : notComplete;
}

// Shows the report unless, by the time it is ready, the page has moved on.
export async function showSummary(current) {
  const text = await summary();
  if (!current()) return;
  showNothing();
  showText(text);
}
