// The web page in Debian's headless Chromium: load to first result (a link opened from disk,
// from the start of navigation to the result shown),
// and the quick table of 10,000 rows (click to the table laid out). Medians of 10 runs.
// Usage: node bench/web_page.mjs [build/web/ranvelo.html]  (after npm ci in tests/web)
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const { chromium } = createRequire(resolve(root, 'tests/web/package.json'))('playwright-core');
const pageUrl = pathToFileURL(resolve(process.argv[2] ?? resolve(root, 'build/web/ranvelo.html'))).href;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const context = await browser.newContext();
await context.setOffline(true);
const page = await context.newPage();

const loads = [];
const tables = [];
for (let run = 0; run < 10; ++run) {
  await page.goto('about:blank');
  await page.goto(`${pageUrl}#kind=litigation&amount=${1234567 + run}&as-of=2026-01-01`);
  await page.waitForSelector('#result .value');
  // From the start of the navigation to the result shown, as the page marks it.
  loads.push(Math.round(await page.evaluate(() => performance.getEntriesByName('first-result')[0].startTime)));

  await page.fill('#table-from', '10,000');
  await page.fill('#table-to', '1億');
  await page.fill('#table-step', '1万');
  // From the click to the table laid out and painted once.
  tables.push(await page.evaluate(() => new Promise((done) => {
    const start = performance.now();
    document.getElementById('make-table').click();
    document.querySelector('.quick').getBoundingClientRect();
    requestAnimationFrame(() => done(performance.now() - start));
  })));
}
// A change to a list of 1,000 lines: a matter of 1,000 filings opened from its link, then a
// count typed in its 500th line and a line added (from the event to the result laid out).
await page.goto('about:blank');
await page.goto(`${pageUrl}#filings=${encodeURIComponent(Array(999).fill('execution').join('; '))}`);
await page.waitForSelector('#filings-values td');
const keystrokes = [];
const adds = [];
for (let run = 0; run < 10; ++run) {
  keystrokes.push(await page.evaluate((n) => {
    const input = document.getElementById('filings-filings-499-count');
    input.value = String(n % 9 + 1);
    const start = performance.now();
    input.dispatchEvent(new Event('input', { bubbles: true }));
    document.getElementById('filings-values').getBoundingClientRect();
    return performance.now() - start;
  }, run));
}
for (let run = 0; run < 2; ++run) {
  adds.push(await page.evaluate(() => {
    const start = performance.now();
    document.getElementById('filings-filings-add').click();
    document.getElementById('filings-values').getBoundingClientRect();
    const took = performance.now() - start;
    document.querySelector('#filings-filings > li:last-child .remove-claim').click();
    return took;
  }));
}
await browser.close();
console.log(`load to first result: median ${median(loads)} ms (of ${loads.join(', ')})`);
console.log(`a count typed in a matter of 1,000 filings: median ${Math.round(median(keystrokes))} ms`);
console.log(`a filing added to 999: ${adds.map(Math.round).join(', ')} ms`);
console.log(`quick table of 10,000 rows (litigation, 13 columns): median ${Math.round(median(tables))} ms`);
