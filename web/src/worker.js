// A worker of the page: the core's command line off the page's thread, for
// the driver search and for a design's text or its charts. Its script
// follows the core's (createRezonatrix) in one blob; its first message is
// the WebAssembly module the page inflated.
let core;
let ready;

function runWith(module, args) {
  const v = new module.Arguments();
  for (const a of args) v.push_back(a);
  const r = module.run(v);
  v.delete();
  return { status: r.status, out: r.out, err: r.err };
}

onmessage = async (e) => {
  const d = e.data;
  if (d.wasm) {
    ready = createRezonatrix({ wasmBinary: d.wasm }).then((m) => {
      core = m;
      postMessage({ ready: true });
    });
    return;
  }
  await ready;
  if (d.library) return void core.loadLibrary(d.library);
  if (d.open) return void core.openDriverFile(d.open.name, d.open.bytes);
  if (d.curve) return void core.openCurveFile(d.curve.name, d.curve.bytes);
  if (d.design) return void core.openDesignFile(d.design);
  if (d.charts) {
    const v = new core.Arguments();
    for (const a of d.charts.args) v.push_back(a);
    const r = core.runChartsAlone(v, d.charts.width);
    v.delete();
    return void postMessage({ id: d.id, results: [{ status: r.status, out: r.out, err: r.err }] });
  }
  postMessage({ id: d.id, results: d.runs.map((args) => runWith(core, args)) });
};
