// Designs compared: up to four designs of the form kept, each by its title,
// their results and charts drawn together by the command line (several
// --open), each in its own colour with a legend; each can be removed, or
// opened again in the form.
import { core, forgetDesign, keepDesign, runWithChart } from "./core.js";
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

// The legend's colours of the chart, by the design's number.
function colours(svg) {
  const found = new Map();
  for (const t of svg?.querySelectorAll("text") ?? []) {
    const m = /^(\d): /.exec(t.textContent);
    if (m && !found.has(m[1])) found.set(m[1], t.getAttribute("fill") ?? "black");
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
  const args = compared.flatMap((d) => ["--open", d.file]);
  const [r, chart] = runWithChart(args, 0);  // the text, and the charts as --svg - draws them
  const svg = chart.status === 0 ? parsedSvg(chart.out, "comparison-") : null;
  const colour = colours(svg);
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
  const text = r.status === 0 ? r.out + r.err : r.err.replace(/^rezonatrix: /gm, "");
  box.hidden = false;
  box.replaceChildren(el("h2", { id: "comparison-heading" }, `Porownanie projektow (${compared.length} z ${most})`),
    el("ol", { id: "comparison-list", className: "comparison-list" }, items),
    el("pre", { id: "comparison-text" }, text),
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
