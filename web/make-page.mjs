// Makes the page: one self-contained index.html from the page's sources,
// the WebAssembly module's script (the module inlined in it) and the
// bundled driver library, its files packed whole and compressed (the core
// reads them on the page as it reads them on the disk).
//   node web/make-page.mjs MODULE_JS DRIVERS_FOLDER OUTPUT_HTML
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

const page = readFileSync(join(here, "index.html"), "utf8")
  .replace("/*STYLE*/", () => readFileSync(join(here, "style.css"), "utf8"))
  .replace("/*MODULE*/", () => readFileSync(moduleJs, "utf8").replace(/<\/script/gi, "<\\/script"))
  .replace("/*LIBRARY*/", () => library)
  .replace("/*APP*/", () => readFileSync(join(here, "app.js"), "utf8"));
mkdirSync(dirname(output), { recursive: true });
writeFileSync(output, page);
console.log(`${output}: ${page.length} bytes, ${names.length} drivers (${packed.length} bytes packed, ` +
  `${library.length} in base64)`);
