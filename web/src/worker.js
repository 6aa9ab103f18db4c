// The page's worker: the core's command line off the page's thread, for the
// driver search. Its script follows the core's (createRezonatrix) in one blob.
let core;
const ready = createRezonatrix().then((m) => { core = m; });

function runWith(module, args) {
  const v = new module.Arguments();
  for (const a of args) v.push_back(a);
  const r = module.run(v);
  v.delete();
  return { status: r.status, out: r.out, err: r.err };
}

onmessage = async (e) => {
  await ready;
  const d = e.data;
  if (d.library) return void core.loadLibrary(d.library);
  if (d.open) return void core.openDriverFile(d.open.name, d.open.bytes);
  if (d.design) return void core.openDesignFile(d.design);
  postMessage({ id: d.id, results: d.runs.map((args) => runWith(core, args)) });
};
