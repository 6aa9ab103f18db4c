// A worker of the page: the core's command line off the page's thread, for
// the driver search and for a design's text or its charts. Its script
// follows the core's (createRezonatrix) in one blob; its first message is
// the WebAssembly module the page inflated.
let core;
let ready;

// A call of the core on the command line's arguments (its own vector of
// them, freed after), its result as a plain object.
function onArguments(args, call) {
  const v = new core.Arguments();
  for (const a of args) v.push_back(a);
  const r = call(v);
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
  if (d.design) return void core.openDesignFile(d.design.name, d.design.bytes, false);
  const results = d.charts ? [onArguments(d.charts.args, (v) => core.runChartsAlone(v, d.charts.width))]
    : d.runs.map((args) => onArguments(args, (v) => core.run(v)));
  postMessage({ id: d.id, results });
};
