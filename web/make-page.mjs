// Makes the page: one self-contained index.html from the page's sources,
// the WebAssembly module's script (the module inlined in it) and the
// bundled driver library, packed and compressed.
//   node web/make-page.mjs MODULE_JS DRIVERS_FOLDER OUTPUT_HTML
import { readFileSync, readdirSync, writeFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const [moduleJs, driversFolder, output] = process.argv.slice(2);

// The keys the driver-file reader takes; the packed library keeps only
// these, and only from the first [Driver] section, as the reader reads it.
const readerKeys = new Set(["brand", "model", "fs", "qts", "vas", "qes", "qms", "re", "le", "bl", "sd", "xmax", "mms",
  "cms", "pe", "spl", "znom"]);

function reduced(bytes) {
  const lines = [];
  let inside = false, seen = false;
  const taken = new Set();
  let start = bytes.length >= 3 && bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf ? 3 : 0;
  while (start < bytes.length) {
    let end = bytes.indexOf(0x0a, start);
    if (end < 0) end = bytes.length;
    const line = bytes.subarray(start, end);
    start = end + 1;
    const text = line.toString("latin1").replace(/^[ \t]+|[ \t\r]+$/g, "");
    if (text.startsWith("[") && text.endsWith("]")) {
      if (seen && inside) break;
      inside = text.slice(1, -1).trim().toLowerCase() === "driver";
      if (inside && !seen) lines.push(Buffer.from("[Driver]"));
      seen = seen || inside;
      continue;
    }
    const eq = text.indexOf("=");
    if (!inside || eq < 0 || text.startsWith(";")) continue;
    const key = text.slice(0, eq).trim().toLowerCase();
    if (!readerKeys.has(key) || taken.has(key)) continue;
    taken.add(key);
    lines.push(line);
  }
  return Buffer.concat(lines.flatMap((l) => [l, Buffer.from("\n")]));
}

function u32(n) {
  const b = Buffer.alloc(4);
  b.writeUInt32LE(n);
  return b;
}

// The files in the byte order of their names, as the program reads a folder.
const names = readdirSync(driversFolder).filter((n) => n.toLowerCase().endsWith(".wdr"))
  .sort((a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)));
const packed = Buffer.concat(names.flatMap((name) => {
  const data = reduced(readFileSync(join(driversFolder, name)));
  const n = Buffer.from(name);
  return [u32(n.length), n, u32(data.length), data];
}));
const library = gzipSync(packed, { level: 9 }).toString("base64");

const page = readFileSync(join(here, "index.html"), "utf8")
  .replace("/*STYLE*/", () => readFileSync(join(here, "style.css"), "utf8"))
  .replace("/*MODULE*/", () => readFileSync(moduleJs, "utf8").replace(/<\/script/gi, "<\\/script"))
  .replace("/*LIBRARY*/", () => library)
  .replace("/*APP*/", () => readFileSync(join(here, "app.js"), "utf8"));
mkdirSync(dirname(output), { recursive: true });
writeFileSync(output, page);
console.log(`${output}: ${page.length} bytes, ${names.length} drivers (${packed.length} bytes packed, ` +
  `${library.length} in base64)`);
