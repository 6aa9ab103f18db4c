// A worker of the page: the core off the page's thread, for the driver
// search and for a design's text or its charts. Its script follows the
// core's (createRezonatrix) in one blob; its first message is the
// WebAssembly module the page inflated. A request is JSON, and so is the
// core's answer (compute in web/bindings.cpp).
let core;
let ready;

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
  const results = d.requests.map((request) => JSON.parse(core.compute(JSON.stringify(request))));
  postMessage({ id: d.id, results });
};
