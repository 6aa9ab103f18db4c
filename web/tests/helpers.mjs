// What the page's tests share: the browser (Debian's chromium on PATH,
// driven by playwright-core), the page opened with watches on its console
// and its requests, and the native command line to compare with.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const top = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const pageFile = join(top, "build/web/index.html");
export const pageUrl = pathToFileURL(pageFile).href;
export const screenshots = join(top, "build/web/screenshots");
export const nativeBinary = process.env.REZ_BINARY || join(top, "build/release/rezonatrix");
export const driverLibrary = join(top, "data/drivers");
export const samples = join(top, "tests/data/drivers");

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).stdout.trim();
    if (found) return found;
  }
  throw new Error("no chromium on PATH (or set CHROMIUM)");
}

export async function launch() {
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage"];
  // Chromium run as root starts only without its sandbox.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: chromiumPath(), args });
}

// The page at its file, or at `url`, with every console error and every
// request beyond the page itself (a blob: or data: URL of its own aside)
// recorded in problems.
export async function openPage(browser, { hash = "", viewport = { width: 1280, height: 800 }, url = pageUrl } = {}) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push(`console: ${m.text()}`); });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  const allowed = (u) => u.split("#")[0] === url.split("#")[0] || u.startsWith("blob:") || u.startsWith("data:");
  page.on("request", (r) => { if (!allowed(r.url())) problems.push(`request: ${r.url()}`); });
  await context.route("**/*", (route) => (allowed(route.request().url()) ? route.continue() : route.abort()));
  await page.goto(url + hash);
  await page.waitForSelector("body[data-ready=true]", { timeout: 30000 });
  return { page, context, problems };
}

// Opens the page, runs the test's steps, and checks that nothing was wrong on
// the way: no console error or request, no number that is not one shown.
export async function withPage(browser, options, steps) {
  const opened = await openPage(browser, options);
  try {
    await steps(opened.page);
    const text = await opened.page.innerText("body");
    // A brand such as Infinity is a name, not a value.
    for (const never of [/\bNaN\b/, /\bundefined\b/, /(=|-|\d)\s*Infinity\b/, /\bInfinity\s*(Hz|l|cm|dB|mm|W|%|m\/s)\b/])
      assert.ok(!never.test(text), `the page shows ${never}`);
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
}

// Types into a form's field as a user does, key by key, after clearing it.
export async function type(page, name, text) {
  const field = page.locator(`#field-${name}`);
  await field.fill("");
  if (text) await field.pressSequentially(text);
}

// The native program's answer to the same arguments.
export function native(args) {
  const r = spawnSync(nativeBinary, args, { encoding: "utf8", env: { ...process.env, HOME: "/nonexistent" } });
  return { status: r.status, out: r.stdout, err: r.stderr };
}

// The page's module run on arguments, as the page runs them.
export function runOnPage(page, args) {
  return page.evaluate((a) => window.rezonatrixRun(a), args);
}

// Waits until the results show something other than before.
export async function resultAfter(page, before) {
  await page.waitForFunction((b) => document.getElementById("text").textContent !== b &&
    document.body.dataset.computing !== "true", before, { timeout: 10000 });
  return page.textContent("#text");
}

export function screenshotPath(name) {
  mkdirSync(screenshots, { recursive: true });
  return join(screenshots, `${name}.png`);
}

export { existsSync, execFileSync };
