// The amplifier's Rg on the page: a closed box typed in behind 6 ohm shows
// the Qtc and the f3 the box has behind it, as the second-order formulas
// give them.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launch, type, withPage } from "./helpers.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// A figure as the program prints it: six significant digits.
const shown = (x) => String(Number(x.toPrecision(6)));

test("a closed box behind Rg shows its Qtc and f3 behind Rg", async () => {
  // Qms 4.4, Qes' = 0.44 (6 + 6) / 6 = 0.88, Qts' = 1 / (1/4.4 + 1/0.88); Vb from Qts 0.4 for Qtc 0.707.
  const root = 0.707 / 0.4, qtc = root / (1 / 4.4 + 1 / 0.88), fc = 40 * root;
  // The -3.000 dB point of the high-pass of Q at fc: (1 - g) u^2 + g (2 - 1/Q^2) u - g = 0, u = (f/fc)^2.
  const g = 10 ** -0.3, b = g * (2 - 1 / (qtc * qtc));
  const f3 = fc * Math.sqrt((-b + Math.sqrt(b * b + 4 * (1 - g) * g)) / (2 * (1 - g)));
  await withPage(browser, {}, async (page) => {
    await page.selectOption("#field-box", "closed");
    const fields = { fs: "40", qts: "0.4", vas: "50", qes: "0.44", re: "6", sd: "220", qtc: "0.707", rg: "6",
      voltage: "2.83" };
    for (const [name, text] of Object.entries(fields)) await type(page, name, text);
    const wanted = [`Qtc = ${shown(qtc)}\n`, `fc = ${shown(fc)} Hz\n`, `f3 = ${shown(f3)} Hz\n`];
    await page.waitForFunction((w) => w.every((line) => document.getElementById("text").textContent.includes(line)),
      wanted, { timeout: 15000 }).catch(() => {});
    const text = await page.textContent("#text");
    for (const line of wanted) assert.ok(text.includes(line), `${line} in ${text}`);
    assert.equal(shown(qtc), "1.29617");
  });
});
