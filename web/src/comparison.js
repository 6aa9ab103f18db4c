// Designs compared: up to four designs of the form kept, each by its title,
// their results and charts drawn together by the core (the designs opened
// together, as several --open), each in its own colour with a legend; each can be removed, or
// opened again in the form.
import { answer, core, forgetDesign, keepDesign } from "./core.js";
import { designText, openDesignText, say } from "./designs.js";
import { el } from "./dom.js";
import { parsedSvg } from "./results.js";

// The most designs on one chart (the command line's own bound).
const most = 4;
// The designs compared: { file, title, text } in their order.
const compared = [];
let made = 0;  // the designs kept so far, for their files' names

function section() {
  let box = document.getElementById("comparison");
  if (!box) {
    box = el("section", { id: "comparison", className: "comparison" });
    box.setAttribute("aria-labelledby", "comparison-heading");
    box.hidden = true;
    document.querySelector("main").append(box);
  }
  return box;
}

// The legend's colour of each design of the chart, by its number: the
// colour of the first text that begins with it ("1: ...").
function colours(svg, count) {
  const texts = [...(svg?.querySelectorAll("text") ?? [])];
  const found = new Map();
  for (let n = 1; n <= count; ++n) {
    const t = texts.find((e) => e.textContent.startsWith(`${n}: `));
    if (t) found.set(String(n), t.getAttribute("fill") ?? "black");
  }
  return found;
}

function draw(focus) {
  const box = section();
  if (!compared.length) {
    box.hidden = true;
    box.replaceChildren();
    if (focus !== undefined) document.getElementById("comparison-add")?.focus();
    return;
  }
  // Measured for the benchmark: the comparison computed and drawn.
  const started = performance.now();
  // The text, and the charts as --svg - draws them (width 0).
  const r = answer({ design: { open: compared.map((d) => d.file) }, text: true, charts: { width: 0 } });
  const svg = r.charts ? parsedSvg(r.charts, "comparison-") : null;
  const colour = colours(svg, compared.length);
  const items = compared.map((d, i) => {
    const swatch = el("span", { className: "swatch" });
    swatch.style.backgroundColor = colour.get(String(i + 1)) ?? "black";
    swatch.setAttribute("aria-hidden", "true");
    const open = el("button", { type: "button", className: "comparison-open" }, "otworz");
    open.addEventListener("click", () => openDesignText(d.title, d.text));
    open.setAttribute("aria-label", `otworz projekt ${i + 1}: ${d.title}`);
    const remove = el("button", { type: "button", className: "comparison-remove" }, "usun");
    remove.setAttribute("aria-label", `usun projekt ${i + 1}: ${d.title}`);
    remove.addEventListener("click", () => removeDesign(i));
    return el("li", {}, swatch, el("span", { className: "comparison-name" }, `${i + 1}: ${core.printable(d.title)}`),
      " ", open, " ", remove);
  });
  box.hidden = false;
  box.replaceChildren(el("h2", { id: "comparison-heading" }, `Porownanie projektow (${compared.length} z ${most})`),
    el("ol", { id: "comparison-list", className: "comparison-list" }, items),
    el("pre", { id: "comparison-text" }, r.text),
    el("div", { id: "comparison-charts" }, svg ? [svg] : []));
  performance.measure("rezonatrix:comparison", { start: started });
  if (focus !== undefined) {
    const buttons = box.querySelectorAll(".comparison-remove");
    (buttons[Math.min(focus, buttons.length - 1)] ?? document.getElementById("comparison-add"))?.focus();
  }
}

// The form's design added, by its title (or its number for one without).
export function addToComparison() {
  if (compared.length >= most) return say(`porownanie ma juz ${most} projekty: usun jeden`);
  const title = `projekt ${compared.length + 1}`;
  const saved = designText(title);
  if (saved.error) return say(`nie dodano do porownania: ${saved.error}`);
  const file = `porownanie-${++made}.rzx.json`;
  const reason = keepDesign(file, saved.text);
  if (reason) return say(`nie dodano do porownania: ${core.printable(reason)}`);
  const kept = JSON.parse(saved.text).title ?? title;
  compared.push({ file, title: kept, text: saved.text });
  say(`dodano do porownania: ${core.printable(kept)}`);
  draw();
}

function removeDesign(i) {
  const [d] = compared.splice(i, 1);
  forgetDesign(d.file);
  say(`usunieto z porownania: ${core.printable(d.title)}`);
  draw(i);
}
