// The core's calls: the same C++ core (in WebAssembly), asked in JSON on
// the page's thread and in workers of their own, its tables, the report,
// and the driver library it carries.
import { state } from "./state.js";

// Each step of the load is marked for the benchmark (web/bench.mjs).
performance.mark("rezonatrix:start");

// A compressed part the page carries in base64 (the module, the library),
// inflated by the browser's own decoders.
async function unpacked(id) {
  const text = document.getElementById(id).textContent.trim();
  const packed = Uint8Array.fromBase64 ? Uint8Array.fromBase64(text) : Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

const wasmBinary = await unpacked("wasm");
export const core = await createRezonatrix({ wasmBinary });
performance.mark("rezonatrix:core");

// The command line on the page's thread, on its arguments (a vector of
// them, freed after): the page's interface for scripts (window.rezonatrixRun).
export function run(args) {
  const v = new core.Arguments();
  for (const a of args) v.push_back(a);
  const r = core.run(v);
  v.delete();
  return { status: r.status, out: r.out, err: r.err };
}

// A design computed on the page's thread: the request and the core's
// answer are JSON (compute in web/bindings.cpp): the request's "design" by
// the options' names, and what it asks for (text, values, charts, curves,
// a file); the answer's status, errors and warnings each with its field.
export const answer = (request) => JSON.parse(core.compute(JSON.stringify(request)));

state.tables = JSON.parse(core.tables());
performance.mark("rezonatrix:tables");

// A value as the program prints it: six significant digits.
export const numberText = (value) => core.numberText(value);
// A per-cent deviation as the program prints it: two decimals.
export const fixedText = (value) => core.fixedText(value);

// The report of a design (key 9) from the design's values, as the dialogues print it.
export function report(values) {
  const v = new core.Values();
  for (const x of values) v.push_back(x);
  const text = core.report(v);
  v.delete();
  return text;
}

const library = await unpacked("library");
performance.mark("rezonatrix:unpacked");
core.loadLibrary(library);
performance.mark("rezonatrix:library");

// Three workers on the same module, so that the page stays live while they
// work: the driver search runs in the first; a design's text, its charts
// and its values are computed side by side, one in each. A worker's script
// is the core's followed by the worker's own file, both carried by the page.
const workerSource = [document.getElementById("core").textContent, document.getElementById("worker").textContent];
const workerUrl = URL.createObjectURL(new Blob(workerSource, { type: "text/javascript" }));
let workerRequest = 0;
const workerReplies = new Map();
let workersStarted = 0;
function startWorker() {
  const worker = new Worker(workerUrl);
  worker.onmessage = (e) => {
    if (e.data.ready) return void ++workersStarted;
    const reply = workerReplies.get(e.data.id);
    workerReplies.delete(e.data.id);
    if (reply) reply(e.data.results);
  };
  worker.postMessage({ wasm: wasmBinary });
  worker.postMessage({ library });
  return worker;
}
const workers = [startWorker(), startWorker(), startWorker()];
performance.mark("rezonatrix:worker");
// What every worker must know as the page's thread does (a file opened).
const tellWorkers = (message) => { for (const w of workers) w.postMessage(message); };

// A request to a worker, the results of its reply.
function ask(which, request) {
  const id = ++workerRequest;
  return new Promise((resolve) => {
    workerReplies.set(id, resolve);
    workers[which].postMessage({ id, ...request });
  });
}

// Requests answered in the first worker, their answers in their order.
export const answerInWorker = (requests) => ask(0, { requests });

// Whether every worker has its module: until then a design is computed
// on the page's thread.
export const workersReady = () => workersStarted === workers.length;

// A design's text and its charts drawn for a width, each in a worker of its
// own, as one answer, and its values, computed in a third worker meanwhile
// (a promise of their answer): the charts are computed without the results'
// limits, which they do not draw, and are the same wherever the text has
// results. A refusal's field is the values' answer's, which reads the core's
// diagnostics, where it is of the same refusal.
export async function answerSideBySide(design, width) {
  const values = valuesInWorker(design);
  const [[text], [chart]] = await Promise.all([answerInWorker([{ design, text: true }]),
    ask(1, { requests: [{ design, charts: { width, alone: true } }] })]);
  if (text.status === 0) return { answer: { ...text, charts: chart.charts }, values };
  const { errors } = await values;
  return { answer: { ...text, errors: text.errors.map((e, i) => (errors[i]?.text === e.text ? errors[i] : e)) }, values };
}

// A design's values (and its status and errors), computed in the worker of the values.
export async function valuesInWorker(design) {
  const [r] = await ask(2, { requests: [{ design, values: true }] });
  return r;
}

// A user's .wdr file for the visit, on every thread: { kind } ("driver" or
// "radiator", a passive radiator's), or { reason } why it is neither.
export function openDriverFile(name, bytes) {
  const read = JSON.parse(core.openDriverFile(name, bytes));
  if (!read.reason) tellWorkers({ open: { name, bytes } });
  return read;
}

// The fit of measured curves in a worker of its own, started with the first
// curve: a fit of a long curve takes long, and this worker is stopped when
// the user will not wait for it (the design's workers go on). It is told of
// the curves alone, which is all --fit reads.
const curvesOpened = [];
let fitWorker = null;
let fitReply = null;  // the answer to the fit under way
function fitWorkerStarted() {
  if (fitWorker) return fitWorker;
  fitWorker = new Worker(workerUrl);
  fitWorker.onmessage = (e) => {
    if (e.data.ready) return;
    const reply = fitReply;
    fitReply = null;
    reply?.(e.data.results);
  };
  fitWorker.postMessage({ wasm: wasmBinary });
  for (const curve of curvesOpened) fitWorker.postMessage({ curve });
  return fitWorker;
}

// The fit's requests in its worker, one at a time: their answers in their
// order, or null when the fit is stopped.
export function answerFit(requests) {
  return new Promise((resolve) => {
    fitReply = resolve;
    fitWorkerStarted().postMessage({ id: 0, requests });
  });
}

// The fit under way stopped (its worker ended, a new one started with the next fit).
export function stopFit() {
  fitWorker?.terminate();
  fitWorker = null;
  const reply = fitReply;
  fitReply = null;
  reply?.(null);
}

// A user's measured curve for the visit, on every thread; the command line's
// --fit reads it and says what is wrong with it.
export function openCurveFile(name, bytes) {
  core.openCurveFile(name, bytes);
  tellWorkers({ curve: { name, bytes } });
  const known = curvesOpened.findIndex((c) => c.name === name);
  curvesOpened.splice(known < 0 ? curvesOpened.length : known, 1, { name, bytes });
  if (fitWorker) fitWorker.postMessage({ curve: { name, bytes } });
  else fitWorkerStarted();  // told of every curve opened
}

// A user's design file (.rzx.json) by its name, on every thread (the files
// of its driver and radiator kept in it are kept for the visit, and its
// driver's record where the page has not got it, under the name):
// { entries, title, note, driver_design, address } or { reason }, the
// command line's, why it does not open it. The comparison keeps its own
// designs as porownanie-N.rzx.json: a design of that name is kept under another.
export function openDesignFile(fileName, bytes) {
  const name = /^porownanie-/i.test(fileName) ? `projekt-${fileName}` : fileName;
  const read = JSON.parse(core.openDesignFile(name, bytes, true));
  if (!read.reason) tellWorkers({ design: { name, bytes } });
  return read;
}

// A design kept for the comparison under its name, for --open on the page's
// thread: "" when it is a design, else why not; and forgotten.
export const keepDesign = (name, text) => core.keepDesign(name, text);
export const forgetDesign = (name) => core.forgetDesign(name);
