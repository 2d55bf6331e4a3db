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
await browser.close();
console.log(`load to first result: median ${median(loads)} ms (of ${loads.join(', ')})`);
console.log(`quick table of 10,000 rows (litigation, 13 columns): median ${Math.round(median(tables))} ms`);
