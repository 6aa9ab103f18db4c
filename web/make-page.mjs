// Makes the page: one self-contained index.html from the page's sources,
// the WebAssembly module's script and its module (beside it, MODULE.wasm),
// compressed, and the bundled driver library, its files packed whole and
// compressed (the core
// reads them on the page as it reads them on the disk). The page's modules
// (src/) are bundled into one module by esbuild; the worker's file is
// carried as text and started from a blob of the core's script and its own.
// The program's licence and the driver files' notice stand at its foot.
// The Content-Security-Policy allows the page's own inline scripts and style
// by their hashes, and nothing else inline.
//   node web/make-page.mjs MODULE_JS DRIVERS_FOLDER OUTPUT_HTML
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, writeFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const [moduleJs, driversFolder, output] = process.argv.slice(2);

function u32(n) {
  const b = Buffer.alloc(4);
  b.writeUInt32LE(n);
  return b;
}

// The files in the byte order of their names, as the program reads a folder.
const names = readdirSync(driversFolder).filter((n) => n.toLowerCase().endsWith(".wdr"))
  .sort((a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)));
const packed = Buffer.concat(names.flatMap((name) => {
  const data = readFileSync(join(driversFolder, name));  // whole: the core reads it
  const n = Buffer.from(name);
  return [u32(n.length), n, u32(data.length), data];
}));
const library = gzipSync(packed, { level: 9 }).toString("base64");
// The WebAssembly module compressed: the page inflates it with the browser's own decoder.
const wasmFile = moduleJs.replace(/\.js$/, ".wasm");
const wasm = gzipSync(readFileSync(wasmFile), { level: 9 }).toString("base64");

// The page's modules as one module.
const app = execFileSync("esbuild", [join(here, "src/main.js"), "--bundle", "--format=esm", "--target=es2022", "--minify",
  "--log-level=warning"], { encoding: "utf8", maxBuffer: 64 << 20 });

// A script's text as it may stand between <script> and </script>.
const inline = (text) => text.replace(/<\/script/gi, "<\\/script");
const core = inline(readFileSync(moduleJs, "utf8"));
const worker = inline(readFileSync(join(here, "src/worker.js"), "utf8"));
const script = inline(app);
const style = readFileSync(join(here, "style.css"), "utf8");
const hash = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
const policy = ["default-src 'none'", `script-src ${hash(core)} ${hash(script)} 'wasm-unsafe-eval'`,
  "worker-src blob:", `style-src ${hash(style)}`, "img-src data: blob:", "connect-src data: blob:",
  "base-uri 'none'", "form-action 'none'"].join("; ");

// The notices the page carries: the program's licence, and the driver
// files' own copyright and permission notice (from their SOURCES.md, the
// block under its "Licence" heading).
const escaped = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const sources = readFileSync(join(driversFolder, "SOURCES.md"), "utf8");
const driversNotice = (sources.split(/^## Licence$/m)[1] ?? "").split("\n").filter((l) => l.startsWith("    "))
  .map((l) => l.slice(4)).join("\n").trim();
if (!driversNotice.includes("Permission is hereby granted")) throw new Error(`no notice in ${driversFolder}/SOURCES.md`);
const licence = [readFileSync(join(here, "..", "LICENSE"), "utf8").trim(), driversNotice].map(escaped)
  .join("\n\n");

const page = readFileSync(join(here, "index.html"), "utf8")
  .replace("/*LICENCE*/", () => licence)
  .replace("/*POLICY*/", () => policy)
  .replace("/*STYLE*/", () => style)
  .replace("/*MODULE*/", () => core)
  .replace("/*WORKER*/", () => worker)
  .replace("/*WASM*/", () => wasm)
  .replace("/*LIBRARY*/", () => library)
  .replace("/*APP*/", () => script);
mkdirSync(dirname(output), { recursive: true });
writeFileSync(output, page);
console.log(`${output}: ${page.length} bytes, ${names.length} drivers (${packed.length} bytes packed, ` +
  `${library.length} in base64), the module ${wasm.length} in base64`);
