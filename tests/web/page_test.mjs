// The web page, opened from disk in Debian's headless Chromium with the network off, against
// ranvelo-calc: every calculator on a table of amounts, workings, links, the quick table and its
// CSV, printing, requests (none) and axe-core's accessibility rules.
// RANVELO_PAGE and RANVELO_CALC name the page and the batch calculator to compare with.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pagePath = process.env.RANVELO_PAGE ?? join(root, 'build/web/ranvelo.html');
const calcPath = process.env.RANVELO_CALC ?? join(root, 'build/dev/src/ranvelo-calc');
const pageUrl = pathToFileURL(pagePath).href;
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// ranvelo-calc's answer for these arguments (its exit status may say some amounts were refused).
function calc(args) {
  try {
    return execFileSync(calcPath, args, { encoding: 'utf8', maxBuffer: 1 << 26 });
  } catch (e) {
    if (e.status === 1) return e.stdout;
    throw e;
  }
}

const kinds = calc(['--help']).match(/KIND is one of: (.*)/)[1].trim().split(' ');
const amounts = ['0', '1', '999999', '1000000', '1000000.5', '1234567', '2999999.5', '3000000',
  '3000001', '29999999', '30000000', '100000000', '100000001', '300000000', '786543000',
  '1000000001', '2000000000', '12345678901', '99999999999'];
const dates = ['2025-09-30', '2025-10-01'];

let browser;
let context;
let page;
const requests = [];

before(async () => {
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  context = await browser.newContext({ acceptDownloads: true, locale: 'ja-JP' });
  await context.setOffline(true);
  page = await context.newPage();
  // The core's calls fail once a test sets window.breakCore, as a core that traps does.
  await page.addInitScript(() => {
    let factory;
    Object.defineProperty(window, 'RanveloCore', {
      configurable: true,
      set: (f) => { factory = f; },
      get: () => factory && ((...args) => factory(...args).then((module) => {
        const call = module.ccall;
        module.ccall = (...a) => {
          if (window.breakCore) throw new Error('the core trapped');
          return call.apply(module, a);
        };
        return module;
      })),
    });
  });
  // Everything the page asks for but the page itself and the files it makes to save.
  page.on('request', (request) => {
    const url = request.url();
    if (url.split('#')[0] !== pageUrl && !url.startsWith('blob:')) requests.push(url);
  });
});

after(async () => {
  await browser?.close();
});

// Opens the page afresh at a link and waits for it to be ready. (A link that differs from the
// page open only by its hash would not load the page again.)
async function open(hash = '') {
  await page.goto('about:blank');
  await page.goto(`${pageUrl}${hash}`);
  await page.waitForSelector('body[data-ready="true"]');
}

// Fills in the quick table's range and presses its button.
async function makeTable(from, to, step) {
  await page.fill('#table-from', from);
  await page.fill('#table-to', to);
  await page.fill('#table-step', step);
  await page.click('#make-table');
}

// Presses a print button and prints what the page then chose to print to PDF, as the print
// dialog would: the PDF's page size and its text.
async function printThrough(button) {
  await page.evaluate(() => {
    window.print = () => { window.printedAs = document.body.className; };
  });
  await page.click(`#${button}`);
  const printedAs = await page.evaluate(() => window.printedAs);
  assert.ok(printedAs, `${button} printed`);
  await page.evaluate((className) => { document.body.className = className; }, printedAs);
  await page.emulateMedia({ media: 'print' });
  const dir = mkdtempSync(join(tmpdir(), 'ranvelo-print-'));
  try {
    const pdf = join(dir, 'printed.pdf');
    writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true }));
    return {
      info: execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }),
      text: execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }),
    };
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await page.emulateMedia({ media: 'screen' });
    await page.evaluate(() => { document.body.className = ''; });
  }
}

// What the page shows: each value's place among the calculator's values, its exact plain
// decimal, tax-included amount, formula, and the figure as the windows' fields show it.
function shownValues() {
  return page.$$eval('#result .value', (items) => items.map((item) => ({
    index: Number(item.dataset.index),
    plain: item.dataset.plain,
    included: item.dataset.included,
    formula: item.dataset.formula,
    figure: item.querySelector('.figure').textContent,
  })));
}

// The will cases every test of the program computes: published examples and the bounds of both
// tables.
const willCases = readFileSync(join(root, 'tests/data/notarial_will_cases.tsv'), 'utf8').split('\n')
  .filter((line) => line !== '' && !line.startsWith('#')).map((line) => {
    const [asOf, shares, options, total, what] = line.split('\t');
    return { asOf, shares: shares.split('+').map((share) => share.trim()), options: options === '-' ? [] : options.split(' '), total, what };
  });

// The will's panel, drawn from the core's description of its form: a field's id, a share's by
// its row from 0.
const will = (field) => `#notarial-will-${field}`;
const share = (i) => will(`heirs-${i}-share`);

// Fills in a will as a user does: the date, a share a field (adding heirs), the boxes, the counts.
async function fillWill(c) {
  await page.fill('#as-of', c.asOf);
  for (const [i, text] of c.shares.entries()) {
    if (i >= await page.locator(`${will('heirs')} input`).count()) await page.click(will('heirs-add'));
    await page.fill(share(i), text);
  }
  for (const option of c.options) {
    if (['travel', 'grave-keeper', 'revocation'].includes(option)) await page.check(will(option));
    else if (option.startsWith('hours=')) await page.fill(will('travel-hours'), option.slice(6));
    else if (option.startsWith('copies=')) await page.fill(will('copies'), option.slice(7));
  }
}

// The claim-value cases every test of the program computes.
const claimCases = readFileSync(join(root, 'tests/data/claim_value_cases.tsv'), 'utf8').split('\n')
  .filter((line) => line !== '' && !line.startsWith('#')).map((line) => {
    const [asOf, claims, value, what] = line.split('\t');
    return { asOf, claims, value, what };
  });

// The suit's fee by the table of the day: the cases every test of the program computes.
const datedCourtCases = readFileSync(join(root, 'tests/data/dated_court_cases.tsv'), 'utf8').split('\n')
  .filter((line) => line !== '' && !line.startsWith('#')).map((line) => {
    const [written, asOf, amount, fee, what] = line.split('\t');
    // "withholding:litigation": the tax withheld from the first value, as the statement says it.
    const withholding = written.startsWith('withholding:');
    return { kind: written.replace('withholding:', ''), withholding, asOf, amount, fee, what };
  });

// A claim written as ranvelo-calc reads it, as the fields of the page's panel: its kind, the
// second amount (written before the thing), the thing, the amount, months, part, share, basis.
function claimFieldsOf(written) {
  const w = written.trim().split(/\s+/);
  const kind = { derivative: 'company', resolution: 'company' }[w[0]] ?? w[0];
  const fields = { kind };
  let i = 1;
  if (['security', 'cancel-mortgage', 'fraudulent', 'recurring'].includes(kind)) fields.second = w[i++];
  if (['ownership', 'eviction', 'lease-right', 'possession-right', 'security', 'cancel-mortgage', 'partition', 'title-restoration'].includes(kind)) {
    fields.thing = { land: '1', building: '2', movable: '3' }[w[i++]];
  }
  if (!['non-property', 'company'].includes(kind)) fields.first = w[i++];
  if (kind === 'rent-change') fields.months = w[i++];
  const bases = { ownership: '0', lease: '1', 'contract-end': '2', possession: '3' };
  while (i < w.length) {
    if (w[i] === 'area' || w[i] === 'share') {
      fields[w[i]] = w[i + 1];
      i += 2;
    } else {
      fields.basis = bases[w[i++]];
    }
  }
  return fields;
}

// Fills in a case's claims in the panel as a user does, a claim after another.
async function fillClaims(c) {
  await page.fill('#as-of', c.asOf);
  await page.dispatchEvent('#as-of', 'change');
  const claims = [];
  for (const group of c.claims.split(';')) {
    for (const [k, claim] of group.split('|').entries()) claims.push({ fields: claimFieldsOf(claim), joined: k > 0 });
  }
  for (const [i, claim] of claims.entries()) {
    const n = i + 1;
    if (i >= await page.locator('#claim-rows > li').count()) await page.click('#add-claim');
    await page.selectOption(`#claim-${n}-kind`, claim.fields.kind);
    for (const name of ['thing', 'basis']) {
      if (claim.fields[name] !== undefined) await page.selectOption(`#claim-${n}-${name}`, claim.fields[name]);
    }
    for (const name of ['second', 'first', 'months', 'area', 'share']) {
      if (claim.fields[name] !== undefined) await page.fill(`#claim-${n}-${name}`, claim.fields[name]);
    }
    if (claim.joined) await page.check(`#claim-${n}-joined`);
  }
}

// The case's value as the panel shows it, as a plain decimal; null when none is shown.
const claimValue = () => page.$eval('#claims-result', (area) => area.querySelector('tr.total td')?.dataset.plain ?? null);

// The filing cases every test of the program computes: a filing's id, its count (a divorce
// suit's 附帯処分 and damages), its total or 未確認.
const filingCases = readFileSync(join(root, 'tests/data/filing_cases.tsv'), 'utf8').split('\n')
  .filter((line) => line !== '' && !line.startsWith('#')).map((line) => {
    const [id, count, total, what] = line.split('\t');
    const [n, damages] = count.split(' ');
    return { id, count: n, damages: damages === '-' ? '' : damages ?? '', total, what };
  });

// The filings' panel, drawn from the core's description of their form: a field of a filing's
// row, from 0.
const filing = (row, field) => `#filings-filings-${row}-${field}`;
// The filings' total as the panel shows it, as a plain decimal ('' for 未確認); null when none is
// shown.
const filingsTotal = () => page.$eval('#filings-values', (area) => area.querySelector('td')?.dataset.plain ?? null);

// Fills in a filing's row as a user does: the filing chosen from its list, then what it asks.
async function setFiling(row, c) {
  while (await page.locator('#filings-filings > li').count() <= row) await page.click('#filings-filings-add');
  await page.selectOption(filing(row, 'filing'), c.id);
  if (c.id === 'divorce-suit') {
    await page.fill(filing(row, 'matters'), c.matters ?? '0');
    await page.fill(filing(row, 'damages'), c.damages ?? '');
    await page.setChecked(filing(row, 'after-conciliation'), c.after === '1');
  } else {
    await page.fill(filing(row, 'count'), c.count ?? '1');
  }
}

// A matter's filings as typed: what every front end gives for the same texts.
const filingsFormCases = readFileSync(join(root, 'tests/data/filings_form_cases.tsv'), 'utf8').split('\n')
  .filter((line) => line !== '' && !line.startsWith('#')).map((line) => {
    const [id, count, matters, damages, after, expected, what] = line.split('\t');
    return { id, count, matters, damages, after, expected, what };
  });

// The will's total as the page shows it, as a plain decimal; null when none is shown.
const willTotal = () => page.$eval(will('values'), (area) => area.querySelector('td')?.dataset.plain ?? null);

// The interest cases every test of the program computes: the case in ranvelo-calc's words, the
// principal left, the interest unpaid and the total, or a refusal, and what the result says.
const interestCases = readFileSync(join(root, 'tests/data/interest_cases.tsv'), 'utf8').split('\n')
  .filter((line) => line !== '' && !line.startsWith('#')).map((line) => {
    const [words, left, interest, total, said = ''] = line.split('\t');
    const refused = said.startsWith('refused:');
    return { words, figures: refused ? null : [left, interest, total], said: refused ? said.slice(8) : said };
  });

// The interest panel's values as plain decimals, and every refusal it shows.
const interestValues = () => page.$$eval('#interest-values td', (cells) => cells.map((c) => c.dataset.plain));
const interestRefusals = () => page.$$eval('#interest-panel .error:not([hidden])', (errors) => errors.map((e) => e.textContent).join(''));

describe('the page', () => {
  it('computes every calculator as ranvelo-calc does, with a working for every value', async () => {
    let compared = 0;
    await open();
    for (const kind of kinds) {
      // A change is written earlier → later (the page's hint says so): each amount as the
      // change from nothing to it.
      await page.selectOption('#kind', kind);
      const change = (await page.textContent('#amount-hint')).includes('→');
      const asked = change ? amounts.map((a) => `0 → ${a}`) : amounts;
      for (const date of dates) {
        const expected = calc(['--no-header', '--tax', '--explain', '--as-of', date, kind, ...asked])
          .trimEnd().split('\n').map((line) => line.split('\t'));
        for (const [row, amount] of asked.entries()) {
          // As a user does: the kind, the amount, the date, Enter.
          await page.selectOption('#kind', kind);
          await page.fill('#amount', amount);
          await page.fill('#as-of', date);
          await page.press('#amount', 'Enter');
          const values = await shownValues();
          const columns = expected[row];
          const working = columns.pop();
          const context = `${kind} ${amount} ${date}`;
          // Each value's columns: its amount, and its tax-included amount where taxed.
          const step = values.some((v) => v.included !== undefined) ? 2 : 1;
          const seen = new Set();
          for (const v of values) {
            const column = 1 + v.index * step;
            assert.equal(v.plain, columns[column], context);
            if (step === 2) assert.equal(v.included, columns[column + 1], context);
            // The formula is the one ranvelo-calc gives that value.
            assert.match(v.formula, /^計算：/, context);
            assert.ok(working.includes(`】${v.formula}`), `${context}: ${v.formula}`);
            seen.add(v.index);
            ++compared;
          }
          // A value left out is one the calculation does not fill: 0.
          for (let i = 0; 1 + i * step < columns.length; ++i) {
            if (!seen.has(i)) assert.equal(columns[1 + i * step], '0', `${context}: value ${i} left out`);
          }
        }
      }
    }
    assert.ok(compared > 2000, `${compared} values compared`);
  });

  it('names the edition by the reference date', async () => {
    await open('#kind=notarial&amount=3000000&as-of=2025-10-01');
    const bases = await page.textContent('#result .bases');
    assert.match(bases, /令和7年政令第263号/);
    assert.match(bases, /2025年10月1日から/);
    assert.match(await page.textContent('#result .summary'), /基準日：2025年10月1日/);
    await open('#kind=notarial&amount=3000000&as-of=2025-09-30');
    assert.match(await page.textContent('#result .bases'), /2025年9月30日まで/);
  });

  it('reads an amount as ranvelo-calc does and computes on Enter', async () => {
    await open();
    for (const [typed, plain] of [['１億2,345万円', '123450000'], ['¥5,000', '5000'],
      ['1.5万', '15000'], ['"1,234,567"', '1234567']]) {
      await page.fill('#amount', '');
      await page.type('#amount', typed);
      await page.press('#amount', 'Enter');
      await page.waitForSelector('#result .value');
      assert.equal(await page.textContent('#result .summary').then((s) => s.split('：')[1].split('円')[0].replaceAll(',', '')), plain, typed);
      assert.equal(await page.getAttribute('#amount', 'aria-invalid'), null, typed);
    }
  });

  it('says beside the field why a text is not an amount, never computing 0', async () => {
    await open();
    for (const [typed, reason] of [['abc', '金額として読めません'], ['-5', '負の金額'],
      ['100000000000', '大きすぎます'], ['1万1億', '億と万'], ['', '入力してください']]) {
      await page.fill('#amount', typed);
      await page.press('#amount', 'Enter');
      const error = page.locator('#amount-error');
      assert.ok(await error.isVisible(), typed);
      assert.match(await error.textContent(), new RegExp(reason), typed);
      assert.equal(await page.getAttribute('#amount', 'aria-invalid'), 'true', typed);
      assert.equal(await page.locator('#result .value').count(), 0, typed);
      assert.equal(await page.locator('#copy-link').isVisible(), false, typed);
    }
    await page.fill('#amount', '1000');
    await page.fill('#as-of', '');
    await page.evaluate(() => { document.getElementById('as-of').type = 'text'; });
    await page.fill('#as-of', '2025-02-30');
    await page.press('#amount', 'Enter');
    assert.match(await page.textContent('#as-of-error'), /実在する日付/);
  });

  it('keeps its link up to date and opens a link sent to a colleague', async () => {
    await open();
    await page.selectOption('#kind', 'litigation');
    await page.fill('#amount', '1,234,567円');
    await page.fill('#as-of', '2019-09-30');
    await page.press('#amount', 'Enter');
    await page.waitForSelector('#result .value');
    const hash = await page.evaluate(() => location.hash);
    assert.equal(hash, '#kind=litigation&amount=1234567&as-of=2019-09-30');
    // Changing the kind computes again and changes the link.
    await page.selectOption('#kind', 'note');
    assert.equal(await page.evaluate(() => location.hash), '#kind=note&amount=1234567&as-of=2019-09-30');
    // A new page opened at the link shows that calculation at once, at 8 % tax.
    await open(hash);
    assert.equal(await page.inputValue('#kind'), 'litigation');
    const values = await shownValues();
    assert.equal(values[0].plain, '69135.5');
    assert.equal(values[0].included, '74666');
    // So does a link followed on the open page.
    await page.evaluate(() => { location.hash = '#kind=stamp&amount=786543000&as-of=2026-01-01'; });
    await page.waitForFunction(() => document.querySelector('#result .result-title')?.textContent === '貼用印紙額');
    assert.equal((await shownValues())[0].plain, '2381000');
  });

  it('builds a quick table of 10,000 rows and saves the CSV ranvelo-calc writes', async () => {
    await open('#kind=bar-centre&amount=1&as-of=2025-10-01');
    await makeTable('10,000', '1億', '1万');
    await page.waitForSelector('.quick');
    assert.equal(await page.locator('.quick-body [role="row"]').count(), 10000);
    assert.equal(await page.getAttribute('.quick', 'aria-rowcount'), '10001');
    const steps = Array.from({ length: 10000 }, (_, i) => String((i + 1) * 10000));
    const expected = calc(['--csv', '--tax', '--as-of', '2025-10-01', 'bar-centre', ...steps]);
    // A row on the page, grouped, is ranvelo-calc's row.
    const row = await page.$$eval('.quick-body [role="row"]', (rows) => [...rows[7864].children].map((c) => c.textContent));
    assert.deepEqual(row.map((c) => c.replaceAll(',', '')), expected.split('\r\n')[7865].split(','));
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-csv')]);
    assert.equal(download.suggestedFilename(), 'ranvelo-bar-centre-2025-10-01.csv');
    const bytes = readFileSync(await download.path());
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    assert.equal(bytes.toString('utf8'), expected);
    // Too many rows are refused, beside the field to change.
    await makeTable('10,000', '1億', '9,999');
    assert.match(await page.textContent('#table-step-error'), /10,000行まで/);
  });

  it('prints a statement on A4 without its controls', async () => {
    await open('#kind=notarial&amount=20000000&as-of=2025-10-01');
    const { info, text } = await printThrough('print-result');
    assert.match(info, /Page size:.*\(A4\)/);
    for (const expected of ['計算書', '公正証書作成手数料', '20,000,000円', '2025年10月1日', '26,000円',
      '39,000円', '計算：', '1 / 1']) {
      assert.ok(text.includes(expected), `${expected} in the printed statement`);
    }
    for (const control of ['計算する', '計算の種類', '早見表']) {
      assert.ok(!text.includes(control), `${control} not printed`);
    }
  });

  it('prints the whole quick table, rows out of view too, and not the statement', async () => {
    await open('#kind=stamp&amount=1&as-of=2026-01-01');
    await makeTable('10,000', '3,000,000', '10,000');
    const { info, text } = await printThrough('print-table');
    assert.match(info, /Page size:\s+841\.\d+ x 59\d\.\d+ pts/);  // A4 turned sideways
    assert.ok(text.includes('早見表：貼用印紙額'), text);
    // The last row, 300 rows down, to its last column.
    assert.match(text, /3,000,000\s+20,000\s+30,000\s+40,000\s+10,000\s+8,000\s+10,000/);
    assert.ok(!text.includes('計算書'), text);
    // The headings at the top of every page, not only the first.
    const pages = text.split('\f').filter((p) => p.trim() !== '');
    assert.ok(pages.length >= 3, `${pages.length} pages`);
    for (const [i, p] of pages.entries()) {
      assert.match(p.trimStart().split('\n').slice(0, 4).join(' '), /訴訟物の価格.*訴\s*状.*調停申立/, `headings on page ${i + 1}`);
    }
  });

  it('prints a table\'s headings whole, breaking between words, never inside a figure', async () => {
    await open('#kind=litigation&amount=1&as-of=2026-01-01');
    await makeTable('1,000,000', '3,000,000', '1,000,000');
    const { text } = await printThrough('print-table');
    for (const figure of ['－３０％', '＋３０％']) {
      assert.equal(text.split(figure).length - 1, 4, `${figure} whole in every heading:\n${text}`);
    }
  });

  it('fits a screen 400 pixels wide, every value of an attorney\'s fee in view', async () => {
    await page.setViewportSize({ width: 400, height: 800 });
    try {
      await open('#kind=litigation&amount=12345678&as-of=2026-12-16');
      const widths = await page.evaluate(() => ({
        page: document.documentElement.scrollWidth,
        values: Math.max(...[...document.querySelectorAll('#result .value')].map((v) => v.getBoundingClientRect().right)),
      }));
      assert.ok(widths.page <= 400, `the page is ${widths.page} wide`);
      assert.ok(widths.values <= 400, `a value reaches ${widths.values}`);
    } finally {
      await page.setViewportSize({ width: 1280, height: 720 });
    }
  });

  it('keeps the quick table\'s headings and amounts in view, with the columns the user chose', async () => {
    await page.setViewportSize({ width: 1366, height: 768 });
    await open('#kind=bar-centre&amount=1&as-of=2025-10-01');
    await makeTable('10,000', '1億', '1万');
    await page.waitForSelector('.quick');
    // Scrolled far down and right within its region, the header row and the amount column
    // stay at the region's top and left, and the region's foot (its scrollbar) is in view.
    const region = page.locator('.quick-scroll');
    // (Groups out of view are laid out as they come into view: scroll until the end stays.)
    const seen = await region.evaluate(async (r) => {
      r.scrollIntoView({ block: 'end' });
      const rows = r.querySelectorAll('.quick-body [role="rowheader"]');
      for (let i = 0; i < 20 && rows[rows.length - 1].getBoundingClientRect().bottom > r.getBoundingClientRect().bottom + 1; ++i) {
        r.scrollTop = r.scrollHeight;
        r.scrollLeft = r.scrollWidth;
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      }
      const box = r.getBoundingClientRect();
      const head = r.querySelector('[role="columnheader"]').getBoundingClientRect();
      const amount = rows[rows.length - 1].getBoundingClientRect();
      return { box, head, amount, text: rows[rows.length - 1].textContent, scrolled: r.scrollLeft };
    });
    assert.ok(seen.scrolled > 0, 'the table is wider than its region');
    assert.ok(seen.box.top >= 0 && seen.box.bottom <= 768.5, `the whole table region in view: ${JSON.stringify(seen.box)}`);
    for (const [what, cell] of [['heading', seen.head], ['last amount', seen.amount]]) {
      assert.ok(Math.abs(cell.left - seen.box.left) <= 2, `${what} at the left: ${JSON.stringify(seen)}`);
    }
    assert.ok(Math.abs(seen.head.top - seen.box.top) <= 2, `heading at the top: ${JSON.stringify(seen)}`);
    assert.ok(seen.amount.bottom <= seen.box.bottom + 1, `last amount in view: ${JSON.stringify(seen)}`);
    assert.equal(seen.text, '100,000,000');
    // The region is reached by keyboard, to scroll it.
    assert.equal(await region.getAttribute('tabindex'), '0');
    // The user keeps two columns besides the amount: only those are shown and printed.
    const boxes = page.locator('.quick-columns input');
    const count = await boxes.count();
    assert.equal(count, (await page.locator('.quick-head [role="columnheader"]').count()) - 1);
    await page.click('.quick-choice summary');
    for (let i = 2; i < count; ++i) await boxes.nth(i).uncheck();
    const shown = await page.$$eval('.quick-head [role="columnheader"]',
      (hs) => hs.filter((h) => h.offsetParent !== null).map((h) => h.textContent));
    assert.equal(shown.length, 3);
    await page.setViewportSize({ width: 1280, height: 720 });
    await makeTable('10,000', '300,000', '10,000');
    const all = await page.$$eval('.quick-head [role="columnheader"]', (hs) => hs.map((h) => h.textContent));
    // Its headings' words printed, before and after the first column is taken out.
    const times = (text, word) => text.split(word).length - 1;
    const before = (await printThrough('print-table')).text;
    await page.click('.quick-choice summary');
    await page.locator('.quick-columns input').nth(0).uncheck();
    const { text } = await printThrough('print-table');
    assert.match(all[1], /^東京弁護士会 申立手数料$/);
    assert.equal(times(text, '申立手数料'), times(before, '申立手数料') - 1, `${all[1]} not printed`);
    assert.equal(times(text, '期日手数料'), times(before, '期日手数料'), 'the others printed');
  });

  it('has no serious or critical accessibility violation', async () => {
    await open('#kind=litigation&amount=1234567&as-of=2026-01-01');
    await page.evaluate(axeSource);
    // The whole page; of a long table's rows, the first 200 (axe takes minutes over 10,000
    // rows of the same markup).
    const violations = async () => {
      const results = await page.evaluate(() => window.axe.run({
        include: [document], exclude: [['.quick-body:nth-child(n+4)']],
      }));
      return results.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => `${v.id}: ${v.nodes.length}`);
    };
    await makeTable('1,000,000', '3,000,000', 'x');  // with an error shown
    assert.deepEqual(await violations(), []);
    await makeTable('10,000', '100,000,000', '10,000');  // 10,000 rows in a scrolling region
    await page.waitForSelector('.quick');
    assert.deepEqual(await violations(), []);
    // Every input and select has a label.
    const unlabelled = await page.$$eval('input, select', (fields) => fields.filter((f) => f.labels.length === 0).map((f) => f.id));
    assert.deepEqual(unlabelled, []);
    // The values are announced, without the lines of their workings.
    assert.equal(await page.getAttribute('#announce', 'aria-live'), 'polite');
    const announced = await page.textContent('#announce');
    assert.match(announced, /^弁護士費用（訴訟事件）：着手金 －３０％ 69,136円、/);
    assert.ok(!announced.includes('計算：'), announced);
  });

  it('is reached by keyboard alone', async () => {
    await open();
    await page.focus('#kind');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'amount');
    await page.keyboard.type('3000000');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#result .value');
    // On through the way of filing (the stamp calculator's), the date's parts and the button
    // to what the result offers.
    const reached = [];
    for (let i = 0; i < 30 && reached.at(-1) !== 'print-result'; ++i) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => document.activeElement.id
        || document.activeElement.getAttribute('aria-label')));
    }
    assert.deepEqual(reached.filter((id, i) => id !== reached[i - 1]),
      ['filing', 'parties', 'as-of', 'addressee', 'subject', 'calculate', '訴　状をコピー', '控　訴をコピー', '上　告をコピー',
        '支払命令をコピー', '借地非訟をコピー', '調停申立をコピー', 'withholding', 'copy-link',
        'print-result']);
  });

  it('refuses a very long text and goes on computing', async () => {
    await open('#kind=stamp&amount=1000000&as-of=2026-01-01');
    await page.waitForSelector('#result .value');
    // Pasted: two million characters, where the core once ran out of stack for good.
    await page.fill('#amount', '1'.repeat(2_000_000));
    await page.press('#amount', 'Enter');
    assert.match(await page.textContent('#amount-error'), /長すぎます/);
    assert.equal(await page.locator('#result .value').count(), 0);  // the old result is gone
    await makeTable('1'.repeat(700_000), '2', '1');
    assert.match(await page.textContent('#table-from-error'), /長すぎます/);
    await page.fill('#amount', '2000000');
    await page.press('#amount', 'Enter');
    assert.equal((await shownValues())[0].plain, '15000');
    // A NUL would end the text early in the core: refused, typed or in a link.
    await page.fill('#amount', '100\u00000');
    await page.press('#amount', 'Enter');
    assert.match(await page.textContent('#amount-error'), /NUL/);
    assert.equal(await page.locator('#result .value').count(), 0);
    await open('#kind=stamp&amount=100%000');
    assert.match(await page.textContent('#amount-error'), /NUL/);
    assert.equal(await page.locator('#result .value').count(), 0);
  });

  it('says when a link or the field holds no date or no calculator, and computes nothing', async () => {
    for (const [hash, field, said] of [
      ['#kind=notarial&amount=3000000&as-of=2025-02-30', 'as-of', /「2025-02-30」は日付ではありません/],
      ['#kind=notarial&amount=3000000&as-of=2025-9-30', 'as-of', /「2025-9-30」は日付ではありません/],
      ['#kind=notarial&amount=3000000&as-of=garbage', 'as-of', /「garbage」は日付ではありません/],
      ['#kind=litigaton&amount=1000', 'amount', /「litigaton」はこのページにありません/],
      ['#kind=__proto__&amount=1000', 'amount', /「__proto__」はこのページにありません/],
    ]) {
      await open(hash);
      assert.match(await page.textContent(`#${field}-error`), said, hash);
      assert.equal(await page.locator('#result .value').count(), 0, hash);
      assert.equal(await page.evaluate(() => location.hash), hash, `${hash} is not rewritten`);
    }
    // Typed into the date field: a date without its year.
    await open();
    await page.fill('#amount', '3000000');
    for (const [keys, said] of [[['Backspace'], /日付になっていません/]]) {
      await page.click('#as-of', { position: { x: 12, y: 10 } });  // its year
      for (const key of keys) await page.keyboard.press(key);
      const value = await page.inputValue('#as-of');
      await page.press('#amount', 'Enter');
      assert.match(await page.textContent('#as-of-error'), said, `${keys.join('')}: "${value}"`);
      assert.equal(await page.locator('#result .value').count(), 0, keys.join(''));
    }
  });

  // Counts and links that are not what they look like: said beside their field, nothing
  // computed, nothing left on the page from before; never a count wrapped or taken as 1.
  it('refuses a count or a link it cannot read, and leaves no old result standing', async () => {
    const resultShown = () => page.locator('#result .value').count();
    // Typed into the defendants' field.
    for (const typed of ['e', '1e', '--2', '1e400', '4294967298', '３', '0', '1001', '1.5']) {
      await open('#kind=stamp&amount=100000&as-of=2026-12-16&filing=paper');
      assert.ok(await resultShown() > 0, typed);
      await page.fill('#parties', typed);
      await page.press('#amount', 'Enter');
      assert.equal(await page.getAttribute('#parties', 'aria-invalid'), 'true', typed);
      assert.match(await page.textContent('#parties-error'), /1から1000までの整数/, typed);
      assert.equal(await resultShown(), 0, typed);
    }
    // Links.
    for (const [hash, field, said] of [
      ['#kind=stamp&amount=100000&parties=abc', 'parties', /1から1000までの整数/],
      ['#kind=stamp&amount=100000&parties=%EF%BC%93', 'parties', /1から1000までの整数/],
      ['#kind=stamp&amount=100000&parties=4294967298', 'parties', /1から1000までの整数/],
      ['#kind=stamp&amount=100000&filing=papr', 'filing', /「papr」はこのページにありません/],
      ['#amount=100000', 'amount', /計算の種類（kind）がありません/],
      ['#kind=stamp', 'amount', /金額（amount）がありません/],
    ]) {
      await open('#kind=stamp&amount=5000000&as-of=2026-12-16');  // a result on the page first
      await page.evaluate((h) => { location.hash = h; }, hash);
      await page.waitForFunction(() => document.querySelector('#result .value') === null);
      assert.match(await page.textContent(`#${field}-error`), said, hash);
      assert.equal(await resultShown(), 0, hash);
      assert.ok(await page.isHidden('#result-actions'), `${hash}: nothing to print`);
    }
    // A link's blanks around a count are no part of it.
    await open('#kind=stamp&amount=100000&as-of=2026-12-16&filing=paper&parties=%203');
    assert.match(await page.textContent('#result .summary'), /被告・相手方 3人/);
    // A new-law way of filing before the law applies is said, not echoed in silence.
    await open('#kind=stamp&amount=100000&as-of=2026-05-20&filing=paper');
    assert.match(await page.textContent('#result .summary'), /新法・書面申立て（被告・相手方 1人）：基準日が新法の施行（2026年5月21日）より前のため、旧法の事件の額/);
    // The will's counts.
    for (const [id, typed] of [['travel-hours', '1e'], ['travel-hours', '--5'], ['copies', '4294967297'], ['copies', '1e']]) {
      await open();
      await fillWill({ asOf: '2026-12-16', shares: ['6,000,000'], options: ['travel'] });
      assert.equal(await willTotal(), '43000');
      await page.fill(will(id), typed);
      assert.equal(await page.getAttribute(will(id), 'aria-invalid'), 'true', `${id} ${typed}`);
      assert.equal(await willTotal(), null, `${id} ${typed}`);
      assert.ok(await page.isDisabled('#print-notarial-will'));
    }
    // A will without a share shows no bill, and offers none to print.
    await open();
    assert.equal(await willTotal(), null);
    assert.ok(await page.isDisabled('#print-notarial-will'));
    // A quick table's field refused, or the core failing: the old table goes with its buttons.
    await makeTable('100,000', '300,000', '100,000');
    await page.waitForSelector('.quick');
    for (const refuse of [async () => page.fill('#table-to', 'x'.repeat(300)),
      async () => page.evaluate(() => { document.getElementById('table-to').value = '1\0'; })]) {
      await makeTable('100,000', '300,000', '100,000');
      await page.waitForSelector('.quick');
      await refuse();
      await page.click('#make-table');
      assert.equal(await page.locator('.quick').count(), 0);
      assert.ok(await page.isDisabled('#print-table'));
      assert.ok(await page.isDisabled('#save-csv'));
    }
  });

  // The quick table scrolled fully right shows its values, not blank space.
  it("keeps a wide quick table's rows laid out as far as it scrolls", async () => {
    await open('#kind=notarial&amount=1000000&as-of=2026-12-16');
    await makeTable('1', '10,000', '1');
    await page.waitForSelector('.quick');
    const scroll = await page.$('.quick-scroll');
    const widths = await scroll.evaluate((s) => ({
      scroll: s.scrollWidth, shown: s.clientWidth, table: s.querySelector('.quick-head .quick-row').scrollWidth,
    }));
    assert.ok(widths.scroll <= Math.max(widths.shown, widths.table) + 2,
      `${widths.scroll} scrolls, the table is ${widths.table}, ${widths.shown} shown`);
  });

  it('shows the values together, as the windows show them, in view, and prints the statement with its addressee', async () => {
    await page.setViewportSize({ width: 1366, height: 768 });
    await open();
    await page.selectOption('#kind', 'litigation');
    await page.fill('#amount', '1234567');
    await page.fill('#as-of', '2026-01-01');
    await page.press('#amount', 'Enter');
    await page.waitForSelector('#result .value');
    // A table of retainer and success fee against -30 %, standard and +30 %, in view.
    assert.deepEqual(await page.$$eval('#result table.values thead th', (ths) => ths.map((th) => th.textContent)),
      ['－３０％', '標準額', '＋３０％']);
    assert.deepEqual(await page.$$eval('#result table.values tbody th', (ths) => ths.map((th) => th.textContent)),
      ['着手金', '成功報酬']);
    const first = await page.locator('#result .value').first().boundingBox();
    assert.ok(first.y >= 0 && first.y + first.height <= 768, `first value at ${first.y}`);
    // Whole yen as the fields show it; the exact amount in the working.
    const values = await shownValues();
    assert.equal(values[0].figure, '69,136円');
    assert.equal(values[0].plain, '69135.5');
    const working = await page.textContent('#result .working');
    assert.match(working, /= 69,135.5円/);
    // The statute the values rest on is said once.
    assert.equal(working.split('日本弁護士連合会 報酬等基準').length - 1, 1);
    // The will execution shows its one fee, not five 0円.
    await page.selectOption('#kind', 'will');
    assert.equal(await page.locator('#result .value').count(), 1);
    assert.equal((await shownValues())[0].index, 4);
    // Printed: the core's statement with the addressee, subject and withholding.
    await page.selectOption('#kind', 'litigation');
    await page.fill('#addressee', '甲野太郎様');
    await page.fill('#subject', '売買代金請求事件');
    await page.check('#withholding');
    const { text } = await printThrough('print-result');
    for (const expected of ['宛先：甲野太郎様', '件名：売買代金請求事件', '（源泉徴収 10,083円）',
      '着手金 標準額：98,765円（税込 108,641円）']) {
      assert.ok(text.includes(expected), `${expected} in the printed statement`);
    }
    // The browser's own print command prints the same statement.
    await page.evaluate(() => { document.getElementById('statement-print').textContent = ''; });
    await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    assert.ok(await page.evaluate(() => document.body.classList.contains('printing-result')));
    assert.match(await page.textContent('#statement-print'), /宛先：甲野太郎様/);
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    assert.equal(await page.evaluate(() => document.body.className), '');
    await page.setViewportSize({ width: 1280, height: 720 });
  });

  it('says when the date precedes the tables it knows, and that no consumption tax applied', async () => {
    // A sum worked out by hand is computed by the earliest table it knows, and says so.
    await open('#kind=labour-tribunal&amount=1000000&as-of=1995-06-01');
    assert.match(await page.textContent('#result .notes'), /最も古い版（2004年1月1日から）より前/);
    await open('#kind=labour-tribunal&amount=1000000&as-of=2004-01-01');
    assert.equal(await page.locator('#result .notes').count(), 0);
    // A suit's fee by the table of the day, back to 1980, as ranvelo-calc gives it.
    for (const c of datedCourtCases) {
      await open(`#kind=${c.kind}&amount=${c.amount}&as-of=${c.asOf}`);
      if (c.withholding) {
        await page.check('#withholding');
        await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
        const statement = await page.textContent('#statement-print');
        const first = statement.split('\n').find((line) => line.includes('着手金 －３０％：'));
        assert.ok(first.includes(`（源泉徴収 ${Number(c.fee).toLocaleString('en-US')}円`), `${c.what}: ${first}`);
        await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
        await page.uncheck('#withholding');
        continue;
      }
      const [suit] = await shownValues();
      assert.equal(suit.plain === '' ? '未確認' : suit.plain, c.fee, c.what);
    }
    await open('#kind=litigation&amount=1000000&as-of=1989-03-31');
    assert.match(await page.textContent('#result .notes'), /消費税の施行前のため消費税なし/);
    const result = await page.textContent('#result');
    assert.ok(!result.includes('（0%）'), result);
    assert.match(result, /消費税なし（施行前）/);
    await open('#kind=litigation&amount=1000000&as-of=1989-04-01');
    assert.match(await page.textContent('#result'), /税込 82,400円/);  // 80,000 and 3 %
  });

  it('calculates by today as it is at each calculation, across midnight in Japan', async () => {
    const clockPage = await context.newPage();
    try {
      // 23:58 on 2025-09-30 in Japan.
      await clockPage.clock.install({ time: new Date('2025-09-30T14:58:00Z') });
      await clockPage.goto(pageUrl);
      await clockPage.waitForSelector('body[data-ready="true"]');
      await clockPage.selectOption('#kind', 'notarial');
      await clockPage.fill('#amount', '3000000');
      await clockPage.press('#amount', 'Enter');
      await clockPage.waitForSelector('#result .value');
      assert.equal(await clockPage.$eval('#result .value', (li) => li.dataset.plain), '11000');
      await clockPage.clock.fastForward('07:00');  // 00:05 on 2025-10-01
      await clockPage.press('#amount', 'Enter');
      assert.equal(await clockPage.$eval('#result .value', (li) => li.dataset.plain), '13000');
      assert.match(await clockPage.textContent('#result .summary'), /基準日：2025年10月1日/);
      await clockPage.evaluate(() => { window.print = () => {}; });
      await clockPage.click('#print-result');
      assert.match(await clockPage.textContent('#statement-print'), /作成日：2025年10月1日/);
    } finally {
      await clockPage.close();
    }
  });

  it('says so where WebAssembly is off, and loads without console errors where it is on', async () => {
    const errors = [];
    const quiet = await context.newPage();
    quiet.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    quiet.on('pageerror', (error) => errors.push(error.message));
    await quiet.goto(pageUrl);
    await quiet.waitForSelector('body[data-ready="true"]');
    await quiet.close();
    assert.deepEqual(errors, []);
    const hardened = await context.newPage();
    try {
      await hardened.addInitScript(() => { delete window.WebAssembly; });
      await hardened.goto(pageUrl);
      await hardened.waitForSelector('body[data-ready="false"]');
      assert.match(await hardened.textContent('#status'), /WebAssembly が使えない/);
      assert.ok(await hardened.isDisabled('#calculate'));
    } finally {
      await hardened.close();
    }
  });

  it('leaves nothing behind when the browser fails it: a print, a download, the address, the core, a missing feature', async () => {
    // A print that throws leaves the page in its screen layout, and says so.
    await open('#kind=stamp&amount=1000000&as-of=2026-12-16');
    await page.evaluate(() => { window.print = () => { throw new Error('no printer'); }; });
    await page.click('#print-result');
    assert.equal(await page.evaluate(() => document.body.className), '');
    assert.match(await page.textContent('#status'), /印刷できませんでした/);
    // A byte-order mark pasted before an amount is read past, as ranvelo-calc reads it.
    await page.fill('#amount', '\uFEFF1,000,000');
    await page.press('#amount', 'Enter');
    assert.equal((await shownValues())[0].plain, calc(['--no-header', '--as-of', '2026-12-16', 'stamp', '\uFEFF1,000,000']).split('\t')[1]);
    // An address the browser refuses to change is set once it lets it.
    await page.evaluate(() => {
      const replace = History.prototype.replaceState;
      window.refusals = 3;
      History.prototype.replaceState = function (...args) {
        if (window.refusals-- > 0) throw new DOMException('Too many calls', 'SecurityError');
        return replace.apply(this, args);
      };
    });
    await page.fill('#amount', '2,000,000');
    await page.press('#amount', 'Enter');
    await page.waitForFunction(() => location.hash.includes('amount=2000000'), null, { timeout: 10000 });
    // A download the page cannot start is said, and one it hands over says where it went.
    await makeTable('1', '10', '1');
    await page.evaluate(() => { URL.createObjectURL = () => { throw new Error('blocked'); }; });
    await page.click('#save-csv');
    assert.match(await page.textContent('#table-status'), /保存できませんでした/);
    // After the core fails, no table stays to print or save.
    await open('#kind=stamp&amount=1000000&as-of=2026-12-16');
    await makeTable('1', '10', '1');
    assert.ok(!(await page.isDisabled('#save-csv')));
    await page.evaluate(() => { window.breakCore = true; });
    await page.fill('#amount', '3,000,000');
    await page.press('#amount', 'Enter');
    assert.match(await page.textContent('#status'), /計算できませんでした/);
    assert.ok(await page.isDisabled('#save-csv'));
    assert.ok(await page.isDisabled('#print-table'));
    assert.equal(await page.locator('.quick').count(), 0);
    // Without a feature the page needs, it says which.
    const old = await context.newPage();
    try {
      await old.addInitScript(() => { delete window.URLSearchParams; });
      await old.goto(pageUrl);
      await old.waitForSelector('body[data-ready="false"]');
      assert.match(await old.textContent('#status'), /URLSearchParams がない/);
    } finally {
      await old.close();
    }
  });

  it('gives a suit\'s total due under the 2026 law by the way of filing, and no figure where none is confirmed', async () => {
    await open();
    await page.selectOption('#kind', 'litigation');
    assert.ok(await page.isHidden('#filing-group'));  // the stamp calculator's alone
    await page.selectOption('#kind', 'stamp');
    await page.fill('#amount', '100000');
    await page.fill('#as-of', '2026-12-16');
    await page.selectOption('#filing', 'paper');
    await page.press('#amount', 'Enter');
    let values = await shownValues();
    assert.equal(values[0].figure, '3,500円');  // the court's table, row 10万まで
    for (const v of values.slice(1)) assert.equal(v.figure, '新法の事件の額は確認できていません。裁判所の手数料額早見表で確認してください');
    assert.equal(await page.locator('#result .value .copy').count(), 1);  // nothing to copy where no figure
    // Online with three defendants: computed again at the change, and named in the link.
    await page.selectOption('#filing', 'online');
    await page.fill('#parties', '3');
    await page.dispatchEvent('#parties', 'change');
    assert.equal((await shownValues())[0].figure, '6,400円');
    assert.match(await page.textContent('#result .summary'), /新法・電子申立て（被告・相手方 3人）/);
    const hash = await page.evaluate(() => location.hash);
    assert.equal(hash, '#kind=stamp&amount=100000&as-of=2026-12-16&filing=online&parties=3');
    await open(hash);
    assert.equal(await page.inputValue('#filing'), 'online');
    assert.equal((await shownValues())[0].figure, '6,400円');
    // Before the law, or without a way of filing: 別表第一's amounts; the working gives the
    // new law's totals beside them.
    await open('#kind=stamp&amount=100000&as-of=2026-12-16');
    values = await shownValues();
    assert.equal(values[0].figure, '1,000円');
    assert.ok((await page.textContent('#result .working')).includes('書面申立て 3,500円・電子申立て 2,400円'));
    await open('#kind=stamp&amount=100000&as-of=2026-05-20&filing=paper');
    assert.equal((await shownValues())[1].figure, '1,500円');
    // The quick table and its CSV as ranvelo-calc writes them for that way of filing.
    await open('#kind=stamp&amount=100000&as-of=2026-12-16&filing=paper&parties=2');
    await makeTable('100,000', '300,000', '100,000');
    await page.waitForSelector('.quick');
    assert.ok((await page.textContent('#quick-caption')).includes('新法・書面申立て（被告・相手方 2人）'));
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-csv')]);
    const csv = readFileSync(await download.path(), 'utf8');
    assert.equal(csv, calc(['--csv', '--tax', '--as-of', '2026-12-16', '--filing', 'paper', '--parties', '2', 'stamp', '100000', '200000', '300000']));
    // The statement says it in words.
    const { text } = await printThrough('print-result');
    assert.ok(text.includes('確認できていません'), text);
    assert.match(text, /訴\s*状：5,500円/);
  });

  it('computes the court fees worked out by hand, a change written earlier → later', async () => {
    await open();
    await page.selectOption('#kind', 'claim-change');
    assert.equal(await page.textContent('#amount-label'), '前の価額 → 後の価額');
    assert.match(await page.textContent('#amount-hint'), /1,200,000 → 2,400,000/);
    await page.fill('#amount', '1,200,000 → 2,400,000');
    await page.fill('#as-of', '2026-12-16');
    await page.press('#amount', 'Enter');
    let values = await shownValues();
    assert.equal(values[0].figure, '6,000円');
    assert.equal(values[0].formula, '計算：17,000 − 11,000 = 6,000円');
    assert.match(await page.textContent('#result .summary'), /1,200,000円 → 2,400,000円/);
    assert.ok((await page.textContent('#result .working')).includes('郵便費用相当額が加わるかは確認できていません'));
    // Its link opens it again; a change one side of which is no amount is said beside the field.
    const hash = await page.evaluate(() => location.hash);
    await open(hash);
    assert.equal((await shownValues())[0].figure, '6,000円');
    await page.fill('#amount', '1,200,000 → x');
    await page.press('#amount', 'Enter');
    assert.equal(await page.getAttribute('#amount', 'aria-invalid'), 'true');
    // The others as ranvelo-calc gives them.
    for (const [kind, amount] of [['after-procedure', '5000000'], ['withdrawal-refund', '8001'], ['unvaluable', '3000000']]) {
      await open(`#kind=${kind}&amount=${amount}&as-of=2026-12-16`);
      const expected = calc(['--no-header', '--as-of', '2026-12-16', kind, amount]).trim().split('\t').slice(1);
      assert.deepEqual((await shownValues()).map((v) => v.plain), expected, kind);
    }
  });

  it('computes a will per heir for every case of both tables as it is typed', async () => {
    for (const c of willCases) {
      await open();
      await fillWill(c);
      assert.equal(await willTotal(), c.total, c.what);
      const working = await page.textContent(`${will('result')} .working`);
      assert.ok(working.includes('消費税はかかりません'), `${c.what}: ${working}`);
      assert.match(working, new RegExp(`= ${Number(c.total).toLocaleString('en-US')}円`), c.what);
    }
  });

  it('computes a will at each key, and takes out the fee of an heir removed', async () => {
    await open();
    await page.fill('#as-of', '2026-12-16');
    await page.click(will('heirs-add'));
    await page.click(share(0));
    await page.keyboard.type('6');
    assert.equal(await willTotal(), '16000');  // the table's least fee 3,000 and the addition
    await page.keyboard.type('000000');
    assert.equal(await willTotal(), '33000');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');  // past the first heir's remove button
    assert.equal(await page.evaluate(() => document.activeElement.id), share(1).slice(1));
    await page.keyboard.type('4,000,000');
    assert.equal(await willTotal(), '46000');
    assert.match(await page.textContent(will('announce')), /合計 46,000円/);
    // The first heir goes; the second is now the first.
    await page.click('[aria-label="相続人・受遺者1を除く"]');
    assert.equal(await page.inputValue(share(0)), '4,000,000');
    assert.equal(await page.textContent(`label[for="${share(0).slice(1)}"]`), '相続人・受遺者1の取り分');
    assert.equal(await page.locator(`${will('heirs')} input`).count(), 1);
    assert.equal(await willTotal(), '26000');
    assert.equal(await page.evaluate(() => document.activeElement.id), share(0).slice(1));
    // A hundred heirs at most: the add button is then off.
    await page.evaluate(() => { for (let i = 0; i < 120; ++i) document.getElementById('notarial-will-heirs-add').click(); });
    assert.equal(await page.locator(`${will('heirs')} input`).count(), 100);
    assert.ok(await page.isDisabled(will('heirs-add')));
  });

  it('says beside a share or a count why it is not one, and shows no fee then', async () => {
    await open();
    await fillWill({ asOf: '2026-12-16', shares: ['6,000,000', '4百万'], options: [] });
    assert.equal(await page.getAttribute(share(1), 'aria-invalid'), 'true');
    assert.ok((await page.textContent(`${share(1)}-error`)).length > 0);
    assert.equal(await page.getAttribute(share(0), 'aria-invalid'), null);
    assert.equal(await willTotal(), null);
    assert.ok(await page.isDisabled('#print-notarial-will'));
    await page.fill(share(1), '400万');
    assert.equal(await willTotal(), '46000');
    await page.fill(will('copies'), '1.5');
    assert.equal(await page.getAttribute(will('copies'), 'aria-invalid'), 'true');
    assert.equal(await willTotal(), null);
    await page.fill(will('copies'), '2');
    assert.equal(await willTotal(), '46000');  // the 2025 sheet's price is not confirmed: said
    assert.ok((await page.textContent(`${will('result')} .working`)).includes('正本・謄本 2枚：未確認（この版の1枚の額が確認できていません'));
    assert.equal(await page.$eval(`${will('result')} .parts tbody tr:nth-child(6) td:nth-child(2)`, (td) => td.textContent), '未確認');
    // The hours are asked of a travelling notary alone: the field is off until the box is on.
    assert.ok(await page.isDisabled(will('travel-hours')));
    await page.check(will('travel'));
    assert.ok(await page.isEnabled(will('travel-hours')));
  });

  it('prints the will alone, and the statement without it', async () => {
    await open('#kind=notarial&amount=20000000&as-of=2025-10-01');
    await fillWill({ asOf: '2025-10-01', shares: ['12,000,000', '8,000,000'], options: ['travel'] });
    const printed = await printThrough('print-notarial-will');
    assert.match(printed.info, /Page size:.*\(A4\)/);
    for (const expected of ['遺言の手数料（相続人ごと）', '12,000,000円 + 8,000,000円（公証人の出張）', '82,000円', '150%']) {
      assert.ok(printed.text.includes(expected), `${expected} in the printed will:\n${printed.text}`);
    }
    assert.equal(printed.text.split('遺言の手数料（相続人ごと）').length - 1, 1, `the title once:\n${printed.text}`);
    for (const other of ['早見表', '計算する', '相続人・受遺者を加える', '契約書作成手数料']) {
      assert.ok(!printed.text.includes(other), `${other} not printed with the will`);
    }
    const statement = await printThrough('print-result');
    assert.ok(statement.text.includes('公正証書作成手数料'));
    assert.ok(!statement.text.includes('遺言の手数料（相続人ごと）'), statement.text);
  });

  it('values every worked case of claims as ranvelo-calc does, from their facts field by field', async () => {
    for (const c of claimCases) {
      await open();
      await fillClaims(c);
      assert.equal(await claimValue(), c.value, `${c.what}: ${c.claims}`);
      const stamps = calc(['--no-header', '--as-of', c.asOf, 'claim-value', c.claims]).trim().split('\t');
      const shown = await page.$$eval('#claims-result tr td', (cells) => cells.map((td) => td.dataset.plain));
      // A value with no figure for the day is shown without one.
      assert.deepEqual(shown, stamps.slice(1).map((v) => (v === '未確認' ? '' : v)), c.what);
      // The value and the suit's stamp at the top of the panel, as the list below has them.
      assert.deepEqual(await page.$$eval('#claims-values td', (cells) => cells.map((td) => td.dataset.plain)),
        shown.slice(0, 2), c.what);
    }
  });

  it('takes an eviction of part of a building by the keyboard, says a wrong part, and keeps the claims in its link', async () => {
    await page.setViewportSize({ width: 1366, height: 768 });
    await open();
    await page.fill('#as-of', '2026-12-16');
    await page.dispatchEvent('#as-of', 'change');
    await page.focus('#claim-1-kind');
    await page.selectOption('#claim-1-kind', 'eviction');
    assert.equal(await page.isVisible('#claim-1-area'), true);
    assert.equal(await page.isVisible('#claim-1-months'), false);
    await page.keyboard.press('Tab');
    await page.selectOption('#claim-1-thing', '2');
    await page.focus('#claim-1-first');
    await page.keyboard.type('12,000,000');
    assert.equal(await claimValue(), '6000000');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'claim-1-area');
    await page.keyboard.type('60/30');
    assert.equal(await claimValue(), null);
    assert.match(await page.textContent('#claim-1-area-error'), /床面積の割合/);
    await page.keyboard.type('0');
    await page.selectOption('#claim-1-basis', '3');
    assert.equal(await claimValue(), '800000');
    const working = await page.textContent('#claims-result .working');
    for (const said of ['床面積の割合 60/300', '3分の1', '訴訟物の価額の算定基準について', '簡易裁判所']) {
      assert.ok(working.includes(said), said);
    }
    await page.screenshot({ path: join(tmpdir(), 'ranvelo-claims-1366.png'), fullPage: false });
    // A guarantor's claim for the same debt: one interest, the larger counts.
    await page.click('#add-claim');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'claim-2-kind');
    await page.fill('#claim-2-first', '500,000');
    assert.equal(await claimValue(), '1300000');
    await page.check('#claim-2-joined');
    assert.equal(await claimValue(), '800000');
    await page.click('#claims-link');
    const link = page.url();
    assert.match(link, /#claims=/);
    await open(link.slice(link.indexOf('#')));
    assert.equal(await claimValue(), '800000');
    assert.equal(await page.locator('#claim-rows > li').count(), 2);
    assert.equal(await page.isChecked('#claim-2-joined'), true);
    // The second claim removed: the first alone.
    await page.click('#claim-rows > li:nth-child(2) .remove-claim');
    assert.equal(await page.locator('#claim-rows > li').count(), 1);
    assert.equal(await claimValue(), '800000');
    await page.setViewportSize({ width: 1280, height: 720 });
  });

  it('reads a claims link as a filled form, and refuses what it cannot read beside its field', async () => {
    for (const [rows, field, said] of [
      ['foo\t0\t\t1000000', 'claim-1-kind', /請求の種類が分かりません/],
      ['MONEY\t0\t\t1000000', 'claim-1-kind', /請求の種類が分かりません/],
      ['eviction\t0\t3\t1000000', 'claim-1-thing', /目的物は土地・建物から/],
      ['money\t0\t\t', 'claim-1-first', /元本を入力してください/],
    ]) {
      await open(`#claims=${encodeURIComponent(rows)}&as-of=2026-12-16`);
      assert.match(await page.textContent(`#${field}-error`), said, rows);
      assert.equal(await claimValue(), null, rows);
    }
    // 101 claims are not cut to 100 and valued.
    await open(`#claims=${encodeURIComponent(Array(101).fill('money\t0\t\t1000').join('\n'))}`);
    assert.match(await page.textContent('#claims-result'), /100件まで/);
    assert.equal(await claimValue(), null);
  });

  it('adds up one matter\'s flat filings as the core does, each case of the table and a clerk\'s week, and prints the statement', async () => {
    for (const c of filingCases) {
      await open();
      await setFiling(0, { id: c.id, count: c.count, matters: c.count, damages: c.damages });
      if (c.total === '未確認') {
        // No total of nothing known: 未確認, and why, never 0.
        assert.equal(await filingsTotal(), '', c.what);
        assert.equal(await page.textContent('#filings-values td'), '未確認', c.what);
        assert.match(await page.textContent('#filings-result .working'), /合計に含めていないもの/, c.what);
      } else {
        assert.equal(await filingsTotal(), c.total, c.what);
      }
    }
    // The typed cases every front end reads alike: the total, 未確認, or the refusal beside its
    // field and no figure.
    await open();
    for (const c of filingsFormCases) {
      await setFiling(0, c);
      if (/^[0-9]/.test(c.expected) || c.expected === '未確認') {
        assert.equal(await filingsTotal(), c.expected === '未確認' ? '' : c.expected, c.what);
      } else {
        const said = await page.$$eval('#filings-panel .error:not([hidden])', (es) => es.map((e) => e.textContent).join(''));
        assert.equal(said, c.expected, c.what);
        assert.equal(await filingsTotal(), null, c.what);
        assert.ok(await page.isDisabled('#print-filings'), c.what);
      }
    }
    await open();
    // The first row is there, its count starting at 1; a count is typed by keys.
    assert.equal(await page.inputValue(filing(0, 'count')), '1');
    await page.focus(filing(0, 'count'));
    await page.keyboard.press('Control+A');
    await page.keyboard.type('2');
    assert.equal(await filingsTotal(), '8000');
    await setFiling(1, { id: 'provisional-remedy' });
    await setFiling(2, { id: 'family-table1' });
    await setFiling(3, { id: 'family-table2' });
    assert.equal(await filingsTotal(), '12000');
    assert.match(await page.textContent('#filings-result .working'), /計算：8,000 \+ 2,000 \+ 800 \+ 1,200 = 12,000円/);
    // A seizure asks no divorce suit's fields: they are closed and not shown.
    assert.ok(await page.isDisabled(filing(0, 'damages')));
    assert.ok(await page.isHidden(filing(0, 'after-conciliation')));
    // A count the core cannot take is said beside it, and no total stands.
    await page.fill(filing(1, 'count'), '0');
    assert.equal(await filingsTotal(), null);
    assert.equal(await page.textContent(`${filing(1, 'count')}-error`), '申立て2の数は1から1,000までの整数で入力してください。');
    assert.equal(await page.textContent('#filings-result'), '');
    await page.fill(filing(1, 'count'), '1');
    // The result comes back whole, changed only where it differs: each line once.
    assert.equal(await page.locator('#filings-result .parts tbody tr').count(), 4);
    assert.match(await page.textContent('#filings-result .working'), /計算：8,000 \+ 2,000 \+ 800 \+ 1,200 = 12,000円/);
    // The total where the eye is while a count is typed: the top of the panel, in view.
    await page.focus(filing(3, 'count'));
    assert.equal(await filingsTotal(), '12000');
    assert.ok(await page.$eval('#filings-values', (e) => {
      const box = e.getBoundingClientRect();
      return box.top >= 0 && box.bottom <= window.innerHeight;
    }), 'the total in view');
    assert.match(await page.textContent('#filings-result .summary'), /基準日：/);
    // Addressed without any other calculation on the page: 宛先 and 件名 are the page's.
    assert.ok(await page.isHidden('#result-actions'));
    await page.fill('#addressee', '乙山花子様');
    await page.fill('#subject', '債権執行事件');
    const printed = await printThrough('print-filings');
    assert.match(printed.info, /Page size:.*\(A4\)/);
    for (const said of ['申立ての手数料（定額）', '12,000円', 'courts.go.jp', '宛先：乙山花子様', '件名：債権執行事件']) {
      assert.ok(printed.text.includes(said), `${said}\n${printed.text}`);
    }
    assert.ok(!printed.text.includes('早見表'), printed.text);
    // A divorce suit after a failed conciliation: the conciliation's fee is deducted.
    await setFiling(4, { id: 'divorce-suit', matters: '0' });
    assert.ok(await page.isDisabled(filing(4, 'count')));
    assert.equal(await filingsTotal(), '25000');  // 12,000 + 13,000
    await page.check(filing(4, 'after-conciliation'));
    assert.equal(await filingsTotal(), '23800');  // 13,000 − 1,200
    assert.match(await page.textContent('#filings-result .working'), /一つの資料のみ/);
    // Removing a filing takes its fee out; the box of a row moved up stays ticked.
    await page.click('#filings-filings > li:nth-child(4) .remove-claim');
    assert.equal(await filingsTotal(), '22600');
    assert.ok(await page.isChecked(filing(3, 'after-conciliation')));
    await page.click('#filings-filings > li:nth-child(4) .remove-claim');
    assert.equal(await filingsTotal(), '10800');
    assert.deepEqual(await page.$$eval('#filings-result .parts tbody tr td:last-child', (tds) => tds.map((td) => td.textContent)),
      ['8,000円', '2,000円', '800円']);
    assert.doesNotMatch(await page.textContent('#filings-result .working'), /離婚|1,200円/);
    // A link of the matter opens it again, read by the core as ranvelo-calc reads its words.
    await page.click('#filings-link');
    const hash = await page.evaluate(() => location.hash);
    assert.equal(decodeURIComponent(hash.replace(/\+/g, ' ')), '#filings=execution 2; provisional-remedy 1; family-table1 1');
    await open('#filings=execution 2; divorce-suit 4 after-conciliation');
    assert.equal(await filingsTotal(), '24600');  // 8,000 + 17,800 − 1,200
    await open('#filings=foo 2');
    assert.match(await page.textContent('#filings-result'), /リンクの計算を読めません：filing 1: unknown filing "foo"/);
    assert.equal(await filingsTotal(), null);
  });

  it('computes a claim\'s interest for every case of the table from its link, and a seizure\'s claim typed by keys', async () => {
    for (const c of interestCases) {
      await open(`#${new URLSearchParams({ interest: c.words })}`);
      if (c.figures === null) {
        assert.ok((await interestRefusals()).includes(c.said), `${c.words}: ${await interestRefusals()}`);
        assert.deepEqual(await interestValues(), [], c.words);
        assert.equal(await page.$$eval('#interest-result .parts', (t) => t.length), 0, c.words);
      } else {
        assert.deepEqual(await interestValues(), c.figures, c.words);
        assert.ok((await page.textContent('#interest-result .working')).includes(c.said), c.words);
      }
    }
    // A link the core cannot read is said, and nothing stands for it.
    await open(`#${new URLSearchParams({ interest: '1,000,000 at 5%' })}`);
    assert.match(await page.textContent('#interest-result'), /リンクの計算を読めません：part 1/);
    // Typed as a clerk types it: the principal, a period, then damages at 14.6 % from the day
    // after, one payment; each field by the keyboard, rows added by their buttons.
    await open();
    await page.click('#interest-principal');
    await page.keyboard.type('2,000,000');
    await page.click('#interest-periods-0-from');
    await page.keyboard.type('2024-04-01');
    await page.keyboard.press('Tab');
    await page.keyboard.type('2024-09-30');
    await page.keyboard.press('Tab');
    await page.keyboard.type('5%');
    assert.deepEqual(await interestValues(), ['2000000', '50000', '2050000']);
    await page.click('#interest-panel fieldset:nth-of-type(1) > button');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'interest-periods-1-from');
    await page.keyboard.press('Tab');
    await page.keyboard.type('2026-12-17');
    await page.keyboard.press('Tab');
    await page.keyboard.type('14.6%');
    await page.click('#interest-panel fieldset:nth-of-type(2) > button');
    await page.keyboard.type('2025-06-30');
    // Half typed: the payment's amount is missing, said beside it, and no figure stands.
    assert.match(await page.textContent('#interest-payments-0-amount-error'), /支払1の支払額を入力してください/);
    assert.deepEqual(await interestValues(), []);
    await page.keyboard.press('Tab');
    await page.keyboard.type('500,000');
    assert.deepEqual(await interestValues(), ['1768198.9071', '378394', '2146593']);
    const printed = await printThrough('print-interest');
    assert.match(printed.info, /Page size:.*\(A4\)/);
    for (const said of ['利息・遅延損害金', '2025年6月30日 支払 500,000円', '合計：2,146,593円']) {
      assert.ok(printed.text.includes(said), `${said}\n${printed.text}`);
    }
    assert.ok(!printed.text.includes('早見表'), printed.text);
  });

  it('computes again when the defendants change, and leaves the page where the user went on to', async () => {
    await open();
    await page.fill('#amount', '3000000');
    await page.press('#amount', 'Enter');
    await page.waitForSelector('#result .value');
    await page.selectOption('#filing', 'paper');
    await page.click('#parties');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('3');
    const before = await page.evaluate(() => window.scrollY);
    // Clicking into the amount ends the count's change: the result is computed again for 3
    // defendants, and the amount, where the focus now is, stays in view (the page jumped
    // 760 px down to the result, the focus left above the window).
    await page.click('#amount');
    assert.match(await page.textContent('#result .summary'), /被告・相手方 3人/);
    assert.equal(await page.evaluate(() => window.scrollY), before);
    assert.ok(await page.$eval('#amount', (e) => {
      const box = e.getBoundingClientRect();
      return box.top >= 0 && box.bottom <= window.innerHeight;
    }));
  });

  it('names the law\'s days and the table\'s limit as the core has them', async () => {
    await open();
    assert.equal(await page.textContent('#filing-legend'), '事件の法と申立ての方法（2026年5月21日の改正）');
    assert.equal(await page.textContent('#filing option[value="old"]'), '旧法の事件（2026年5月20日までに提起）');
    assert.equal(await page.textContent('#table-rows'), '（10,000行まで）');
  });

  it('is at most 200 KB (200,000 bytes) with every calculator in it', () => {
    assert.ok(statSync(pagePath).size <= 200_000, `${statSync(pagePath).size} bytes`);
    // The core is carried packed, not as the loader's own base64.
    const html = readFileSync(pagePath, 'utf8');
    assert.doesNotMatch(html, /base64,[A-Za-z0-9+/]{1000}/);
    assert.match(html, /<script type="application\/octet-stream" id="core-wasm">/);
  });

  it('asked for nothing over the network', () => {
    assert.deepEqual(requests, []);
  });
});
