// The page: a form per task of the program, computed as the user types by
// the command line of the same core (in WebAssembly), its results shown as
// the program prints them, with its charts, and the entries kept in the
// page's address.

// ---- the core

const core = await createRezonatrix();

function runWith(module, args) {
  const v = new module.Arguments();
  for (const a of args) v.push_back(a);
  const r = module.run(v);
  v.delete();
  return { status: r.status, out: r.out, err: r.err };
}

async function unpackedLibrary() {
  const text = document.getElementById("library").textContent.trim();
  const packed = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

const library = await unpackedLibrary();
core.loadLibrary(library);

// The driver search runs in a worker of its own, on the same module, so that
// the page stays live while it works.
const workerSource = document.getElementById("core").textContent + `
let core;
const ready = createRezonatrix().then((m) => { core = m; });
${runWith.toString()}
onmessage = async (e) => {
  await ready;
  const d = e.data;
  if (d.library) return void core.loadLibrary(d.library);
  if (d.open) return void core.openDriverFile(d.open.name, d.open.bytes);
  postMessage({ id: d.id, results: d.runs.map((args) => runWith(core, args)) });
};`;
const worker = new Worker(URL.createObjectURL(new Blob([workerSource], { type: "text/javascript" })));
worker.postMessage({ library });
let workerRequest = 0;
const workerReplies = new Map();
worker.onmessage = (e) => {
  const reply = workerReplies.get(e.data.id);
  workerReplies.delete(e.data.id);
  if (reply) reply(e.data.results);
};
function runInWorker(runs) {
  const id = ++workerRequest;
  return new Promise((resolve) => {
    workerReplies.set(id, resolve);
    worker.postMessage({ id, runs });
  });
}

// ---- the tasks, as the menu's keys

const quantities = {
  fs: { label: "fs", unit: "Hz", help: "czestotliwosc rezonansowa glosnika" },
  qts: { label: "Qts", unit: "", help: "dobroc calkowita glosnika" },
  vas: { label: "Vas", unit: "l", help: "objetosc ekwiwalentna glosnika" },
  vb: { label: "Vb", unit: "l", help: "objetosc obudowy" },
  f3: { label: "f3", unit: "Hz", help: "dolna czestotliwosc graniczna -3 dB" },
  fb: { label: "fb", unit: "Hz", help: "czestotliwosc strojenia obudowy" },
};
const ports = [
  { form: "", label: "bez kanalu" },
  { form: "area", label: "pole przekroju F", unit: "cm^2" },
  { form: "diameter", label: "srednica kola", unit: "cm" },
  { form: "rect", label: "boki prostokata a i b", unit: "cm" },
  { form: "square", label: "bok kwadratu", unit: "cm" },
  { form: "length", label: "dlugosc l (wynik: przekroj)", unit: "cm" },
];
const limits = [
  { name: "qes", label: "Qes", unit: "", help: "dobroc elektryczna" },
  { name: "sd", label: "Sd", unit: "cm^2", help: "powierzchnia membrany" },
  { name: "xmax", label: "Xmax", unit: "mm", help: "liniowe wychylenie" },
  { name: "pe", label: "Pe", unit: "W", help: "moc znamionowa" },
  { name: "power", label: "moc", unit: "W", help: "dla wychylenia i predkosci (domyslnie Pe)" },
  { name: "at", label: "przy f", unit: "Hz", help: "czestotliwosci, oddzielone odstepami" },
];
const tasks = [
  { key: "1", menu: "1 - fs, Qts, Vas", heading: "Dane parametry glosnika:", given: ["fs", "qts", "vas"], driver: true },
  { key: "2", menu: "2 - Vb, f3, fb", heading: "Dane obudowa i wymagania:", given: ["vb", "f3", "fb"], rank: true },
  { key: "3", menu: "3 - Vb, f3, fs", heading: "Dane obudowa, wymog i parametry glosnika:", given: ["vb", "f3", "fs"] },
  { key: "4", menu: "4 - Vb, f3, Qts", heading: "Dane obudowa, wymog i parametry glosnika:", given: ["vb", "f3", "qts"] },
  { key: "5", menu: "5 - Vb, f3, Vas", heading: "Dane obudowa, wymog i parametry glosnika:", given: ["vb", "f3", "vas"] },
  { key: "6", menu: "6 - Vb, fs, Qts", heading: "Dane obudowa i parametry glosnika:", given: ["vb", "fs", "qts"] },
  { key: "7", menu: "7 - Vb, fs, Vas", heading: "Dane obudowa i parametry glosnika:", given: ["vb", "fs", "vas"] },
  { key: "8", menu: "8 - Obliczenie kanalu.", heading: "Obliczanie kanalu.", given: ["vb", "fb"], portOnly: true },
  { key: "9", menu: "9 - Wyniki obliczenia kolumny.", heading: "Wyniki obliczenia kolumny:", summary: true },
];

// What the user has entered, by the names of the command line's options:
// kept across the tasks, and in the page's address.
const entries = {};
let task = tasks[0];
let driver = "";  // the driver picked: a library file's name without .wdr, or a file opened here
let driverValues = {};  // what the picked driver filled in
let lastDesign = null;  // the text of the last design with a port, for key 9

// ---- the form

const el = (tag, props = {}, ...children) => {
  const e = Object.assign(document.createElement(tag), props);
  for (const c of children) e.append(c);
  return e;
};

function field(name, label, unit, help) {
  const id = `field-${name}`;
  const input = el("input", { id, name, type: "text", inputMode: "decimal", value: entries[name] ?? "" });
  input.setAttribute("aria-describedby", `${id}-message`);
  input.addEventListener("input", () => {
    entries[name] = input.value;
    if (driverValues[name] !== undefined && driverValues[name] !== input.value) delete driverValues[name];
    schedule();
  });
  const text = unit ? `${label} [${unit}]` : label;
  return el("div", { className: "field" },
    el("label", { htmlFor: id }, text),
    input,
    el("span", { className: "help" }, help),
    el("span", { className: "message", id: `${id}-message` }));
}

function portFields() {
  const select = el("select", { id: "field-port" });
  for (const p of ports) select.append(el("option", { value: p.form }, p.label));
  select.value = entries.port ?? "";
  select.addEventListener("change", () => {
    entries.port = select.value;
    showForm();
    schedule();
  });
  const box = el("fieldset", {}, el("legend", {}, "Kanal"),
    el("div", { className: "field" }, el("label", { htmlFor: "field-port" }, "kanal dany przez"), select,
      el("span", { className: "message", id: "field-port-message" })));
  const form = ports.find((p) => p.form === (entries.port ?? ""));
  if (form && form.form === "rect") {
    box.append(field("rect-a", "bok a", "cm", ""), field("rect-b", "bok b", "cm", ""));
  } else if (form && form.form) {
    box.append(field(form.form, form.label, form.unit, ""));
  }
  return box;
}

function libraryFields() {
  const search = el("input", { id: "field-driver-search", type: "search", value: entries["driver-search"] ?? "" });
  const list = el("ul", { id: "drivers", className: "drivers" });
  const chosen = el("p", { id: "driver-chosen", className: "chosen" });
  const opener = el("input", { id: "field-open", type: "file", accept: ".wdr", multiple: true });
  const fill = () => {
    list.replaceChildren();
    const words = search.value.trim();
    if (!words) return;
    const r = runWith(core, ["--list-drivers", words, "--json"]);
    if (r.status !== 0) return;
    const found = JSON.parse(r.out).drivers;
    for (const d of found.slice(0, 30)) {
      const name = core.printable(`${d.brand} ${d.model}`.trim() || d.file);
      const pick = el("button", { type: "button", className: "pick" }, `${name} (${core.printable(d.file)})`);
      pick.addEventListener("click", () => pickDriver(d));
      list.append(el("li", {}, pick));
    }
    if (found.length > 30) list.append(el("li", {}, `... i ${found.length - 30} innych`));
  };
  search.addEventListener("input", () => {
    entries["driver-search"] = search.value;
    fill();
  });
  opener.addEventListener("change", () => openFiles(opener.files));
  fill();
  chosen.textContent = driver ? `glosnik: ${core.printable(driver)}` : "";
  const clear = el("button", { type: "button", id: "driver-clear" }, "bez glosnika z pliku");
  clear.addEventListener("click", () => {
    driver = "";
    driverValues = {};
    showForm();
    schedule();
  });
  return el("fieldset", { id: "library-box" }, el("legend", {}, "Glosnik z biblioteki lub z pliku .wdr"),
    el("div", { className: "field" }, el("label", { htmlFor: "field-driver-search" }, "szukaj (marka, model, plik)"),
      search),
    list, chosen, driver ? clear : "",
    el("div", { className: "field" }, el("label", { htmlFor: "field-open" }, "otworz plik .wdr (lub upusc go tu)"),
      opener),
    el("p", { id: "field-driver-message", className: "message", role: "alert" }),
    el("p", { id: "library-notice", className: "notice", role: "status" }, libraryNotice));
}

function showForm() {
  document.getElementById("heading").textContent = task.heading;
  for (const b of document.querySelectorAll("#tasks button")) {
    const on = b.dataset.key === task.key;
    b.setAttribute("aria-selected", on ? "true" : "false");
    b.tabIndex = on ? 0 : -1;
  }
  const box = document.getElementById("fields");
  box.replaceChildren();
  if (task.summary) return;
  if (task.driver) box.append(libraryFields());
  const given = el("fieldset", {}, el("legend", {}, "Dane"));
  for (const q of task.given) given.append(field(q, quantities[q].label, quantities[q].unit, quantities[q].help));
  box.append(given);
  if (!ranking(task)) box.append(portFields());
  if (task.rank) {
    const rank = el("input", { id: "field-rank", type: "checkbox", checked: entries.rank === "1" });
    rank.addEventListener("change", () => {
      entries.rank = rank.checked ? "1" : "";
      showForm();
      schedule();
    });
    const ranking = el("fieldset", {}, el("legend", {}, "Glosniki biblioteki"),
      el("div", { className: "field check" }, rank,
        el("label", { htmlFor: "field-rank" }, "uszereguj glosniki biblioteki dla tej obudowy")));
    if (entries.rank === "1") ranking.append(field("top", "ile pierwszych", "", "domyslnie 10"));
    box.append(ranking);
  }
  if (!task.portOnly && !ranking(task)) {
    const extra = el("fieldset", {}, el("legend", {}, "Granice projektu (z pliku glosnika lub podane)"));
    for (const l of limits) extra.append(field(l.name, l.label, l.unit, l.help));
    box.append(extra);
  }
}

// ---- the command line of the entries

const filled = (name) => (entries[name] ?? "").trim() !== "";

const ranking = (t) => t.rank && entries.rank === "1";

// The task's entries by the options' names, as [name, value]: the driver,
// every given quantity (an empty one too, which the command line refuses as
// it does), the port, the ranking and the limits; a value the picked driver
// filled in is left to the driver.
function entriesOf(t) {
  const withDriver = t.driver && driver;
  const fromDriver = (name) => withDriver && driverValues[name] === entries[name];
  const list = [];
  if (withDriver) list.push(["driver", driver]);
  for (const q of t.given ?? [])
    if (!(withDriver && !filled(q)) && !fromDriver(q)) list.push([q, (entries[q] ?? "").trim()]);
  // The ranking takes the box alone: no port and no limits beside it.
  if (ranking(t)) {
    list.push(["rank", "1"]);
    if (filled("top")) list.push(["top", entries.top.trim()]);
    return list;
  }
  const port = entries.port ?? "";
  if (port === "rect") list.push(["rect", `${(entries["rect-a"] ?? "").trim()}x${(entries["rect-b"] ?? "").trim()}`]);
  else if (port) list.push([port, (entries[port] ?? "").trim()]);
  if (!t.portOnly)
    for (const l of limits) if (filled(l.name) && !fromDriver(l.name)) list.push([l.name, entries[l.name].trim()]);
  return list;
}

// The command line of the task's entries.
function argumentsOf(t) {
  const args = [];
  for (const [name, value] of entriesOf(t)) {
    if (name === "driver") args.push("--driver", value);
    else if (name === "rank") args.push("--rank");
    else if (name === "at") for (const f of value.split(/\s+/)) args.push(`--at=${f}`);
    else args.push(`--${name}=${value}`);
  }
  return args;
}

// ---- results

function clearMessages() {
  for (const m of document.querySelectorAll(".message")) m.textContent = "";
}

// A refusal of the command line, shown beside the field its option names.
function showRefusal(err) {
  const message = err.trim().replace(/^rezonatrix: /, "").replace(/ \(rezonatrix --help\)$/, "");
  const option = (message.match(/--([a-z0-9-]+)/) || [])[1];
  const target = option && (document.getElementById(`field-${option}-message`) ||
    (option === "rect" && document.getElementById("field-rect-a-message")) ||
    (ports.some((p) => p.form === option) && document.getElementById("field-port-message")) ||
    (option === "driver" && document.getElementById("field-driver-message")));
  (target || document.getElementById("form-message")).textContent = message;
}

function showResult(r, svg) {
  const text = document.getElementById("text");
  const charts = document.getElementById("charts");
  clearMessages();
  if (r.status === 2) {
    showRefusal(r.err);
    text.textContent = "";
    charts.replaceChildren();
    return;
  }
  if (r.status === 1) {
    text.textContent = r.err.replace(/^rezonatrix: /gm, "");
    charts.replaceChildren();
    return;
  }
  text.textContent = r.out + (r.err ? r.err : "");
  charts.innerHTML = svg && svg.status === 0 ? svg.out.replace(/^<\?xml[^>]*>\s*/, "") : "";
  if (/^fs = /m.test(r.out) && /^l = /m.test(r.out)) lastDesign = r.out;
}

// Computed once a frame while the user types; a page in the background gets
// no frames, so a timer stands in for them.
let scheduled = false;
function schedule() {
  if (scheduled) return;
  scheduled = true;
  const once = () => {
    if (!scheduled) return;
    scheduled = false;
    compute();
  };
  requestAnimationFrame(once);
  setTimeout(once, 100);
}

// Every computation is numbered: a search's reply that comes after the
// entries or the task have changed is dropped.
let computing = 0;
async function compute() {
  const mine = ++computing;
  document.body.dataset.computing = "false";
  document.getElementById("progress-box").hidden = true;
  writeAddress();
  if (task.summary) return showSummary();
  const args = argumentsOf(task);
  const chart = task.portOnly ? null : [...args.filter((a) => !a.startsWith("--rank") && !a.startsWith("--top")), "--svg", "-"];
  const runs = chart ? [args, chart] : [args];
  if (!task.rank) {
    const [r, svg] = runs.map((a) => runWith(core, a));
    return showResult(r, svg);
  }
  // The search: in the worker, with its progress shown while it works (the
  // style lets it appear only once it has taken longer than a frame).
  document.body.dataset.computing = "true";
  const progress = document.getElementById("progress-box");
  progress.hidden = false;
  const [r, svg] = await runInWorker(runs);
  if (mine !== computing) return;
  progress.hidden = true;
  document.body.dataset.computing = "false";
  showResult(r, svg);
}

// Key 9: the last design that has its port, as the program's report.
function showSummary() {
  clearMessages();
  document.getElementById("charts").replaceChildren();
  const text = document.getElementById("text");
  if (!lastDesign) {
    text.textContent = "Kolumna jeszcze nie obliczona.";
    return;
  }
  const v = {};
  for (const line of lastDesign.split("\n")) {
    const eq = line.indexOf(" = ");
    if (eq > 0 && !(line.slice(0, eq) in v)) v[line.slice(0, eq)] = line.slice(eq + 3).split(" ")[0];
  }
  text.textContent = [
    "Wyniki obliczenia kolumny:", "", "        Glosnik:", "",
    `            fs  = ${v.fs} Hz`, `            Qts = ${v.Qts}`, `            Vas = ${v.Vas} l`, "",
    "        Obudowa i parametry:", "",
    `            Vb  = ${v.Vb} l`, `            f3  = ${v.f3} Hz`, `            fb  = ${v.fb} Hz`, "",
    "        Kanal:", "",
    `            F = ${v.F} cm^2,`, `            czyli kolo o srednicy ${v["srednica kola"]} cm`,
    `            lub kwadrat o boku ${v["bok kwadratu"]} cm.`, "", `            l = ${v.l} cm`,
  ].join("\n");
}

// ---- drivers

// A driver's quantities as the command line reads them from its file, or
// null when it names none.
function driverNamed(name) {
  const r = runWith(core, ["--driver", name, "--json"]);
  return r.status === 0 ? JSON.parse(r.out).driver : null;
}

// The driver's quantities into the entries, but those kept.
function takeDriverValues(values, kept = () => false) {
  for (const name of ["fs", "qts", "vas", "qes", "sd", "xmax", "pe"])
    if (values[name] !== undefined && !kept(name)) entries[name] = driverValues[name] = String(values[name]);
}

function pickDriver(d) {
  driver = d.file.toLowerCase().endsWith(".wdr") && !d.file.includes("/") ? d.file.slice(0, -4) : d.file;
  if (openedFiles.has(d.file)) driver = d.file;  // a file of the user's: by its name
  driverValues = {};
  takeDriverValues(driverNamed(driver) ?? { fs: d.fs, qts: d.qts, vas: d.vas });
  showForm();
  schedule();
}

const openedFiles = new Set();
let libraryNotice = "";  // what became of the files opened, or of a driver the address names
async function openFiles(files) {
  const messages = [];
  for (const f of files) {
    const bytes = new Uint8Array(await f.arrayBuffer());
    const reason = core.openDriverFile(f.name, bytes);
    if (reason) {
      messages.push(`${core.printable(f.name)}: to nie plik glosnika: ${reason}`);
      continue;
    }
    openedFiles.add(f.name);
    worker.postMessage({ open: { name: f.name, bytes } });
    messages.push(`${core.printable(f.name)}: otwarty`);
    if (task.driver) entries["driver-search"] = f.name.replace(/\.wdr$/i, "");
  }
  libraryNotice = messages.join("; ");
  if (task.driver) showForm();
  schedule();
}

document.addEventListener("dragover", (e) => e.preventDefault());
document.addEventListener("drop", (e) => {
  e.preventDefault();
  if (e.dataTransfer?.files?.length) openFiles(e.dataTransfer.files);
});

// ---- the address: the entries by the options' names, the task by the set given

const addressNames = ["driver", "fs", "qts", "vas", "vb", "f3", "fb", "area", "diameter", "rect", "square", "length",
  "rank", "top", "qes", "sd", "xmax", "pe", "power", "at"];

function writeAddress() {
  const p = new URLSearchParams();
  if (task.summary) p.set("task", "9");
  // What is entered; a rectangle once its first side is.
  for (const [name, value] of entriesOf(task))
    if (value !== "" && (name !== "rect" || filled("rect-a"))) p.set(name, value);
  const hash = "#" + p.toString().replace(/\+/g, "%20");
  if (location.hash !== hash) history.replaceState(null, "", hash);
}

// The task the names given choose, as the command line's sets of quantities do.
function taskOfAddress(p) {
  if (p.get("task") === "9") return tasks[8];
  if (p.has("driver")) return tasks[0];
  const given = ["fs", "qts", "vas", "vb", "f3", "fb"].filter((q) => p.has(q)).sort().join(" ");
  for (const t of tasks)
    if (t.given && [...t.given].sort().join(" ") === given) return t;
  return tasks[0];
}

function readAddress() {
  const p = new URLSearchParams(location.hash.slice(1));
  task = taskOfAddress(p);
  for (const name of addressNames) {
    if (!p.has(name) || name === "driver") continue;
    if (name === "rect") {
      const [a, b] = p.get(name).split(/[xX]/);
      entries.port = "rect";
      entries["rect-a"] = a ?? "";
      entries["rect-b"] = b ?? "";
    } else if (ports.some((f) => f.form === name)) {
      entries.port = name;
      entries[name] = p.get(name);
    } else {
      entries[name] = p.get(name);
    }
  }
  if (p.has("driver")) {
    const name = p.get("driver");
    const values = driverNamed(name);
    if (values) {
      driver = name;
      takeDriverValues(values, (q) => p.has(q));  // what the address gives stands
    } else {
      libraryNotice = `Glosnika ${core.printable(name)} nie ma na tej stronie: otworz jego plik .wdr ` +
        "(pliki otwarte wczesniej nie zostaja po przeladowaniu strony).";
    }
  }
}

// ---- start

function chooseTask(t) {
  task = t;
  showForm();
  schedule();
}

const nav = document.getElementById("tasks");
for (const t of tasks) {
  const b = el("button", { type: "button", role: "tab", id: `task-${t.key}` }, t.menu);
  b.dataset.key = t.key;
  b.addEventListener("click", () => chooseTask(t));
  b.addEventListener("keydown", (e) => {
    const i = tasks.indexOf(t);
    const to = e.key === "ArrowRight" ? tasks[(i + 1) % tasks.length] : e.key === "ArrowLeft" ?
      tasks[(i + tasks.length - 1) % tasks.length] : null;
    if (!to) return;
    e.preventDefault();
    chooseTask(to);
    document.getElementById(`task-${to.key}`).focus();
  });
  nav.append(b);
}
// Enter computes at once (a form of several fields has no implicit submission).
document.getElementById("form").addEventListener("submit", (e) => {
  e.preventDefault();
  compute();
});
document.getElementById("form").addEventListener("keydown", (e) => {
  if (e.key !== "Enter" || e.target.tagName !== "INPUT" || e.target.type === "checkbox") return;
  e.preventDefault();
  compute();
});

async function copy(text) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    const area = el("textarea", { value: text });
    document.body.append(area);
    area.select();
    document.execCommand("copy");
    area.remove();
  }
  document.getElementById("copied").textContent = "skopiowano";
}
document.getElementById("copy-text").addEventListener("click", () => copy(document.getElementById("text").textContent));
document.getElementById("copy-json").addEventListener("click", async () => {
  if (task.summary) return;  // key 9 has no command line of its own
  const args = [...argumentsOf(task), "--json"];
  const [r] = task.rank ? await runInWorker([args]) : [runWith(core, args)];
  copy(r.status === 0 ? r.out : r.err);
});
addEventListener("hashchange", () => {
  readAddress();
  showForm();
  schedule();
});

// The page's own interface for scripts: the command line on the page's
// drivers, and the time of one driver search in milliseconds.
window.rezonatrixRun = (args) => runWith(core, args);
window.rezonatrixTimeSearch = (vb, f3, fb, times) => core.timeSearch(vb, f3, fb, times);

readAddress();
showForm();
await compute();
document.body.dataset.ready = "true";
