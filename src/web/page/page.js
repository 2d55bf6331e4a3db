'use strict';
// The page's behaviour. Every amount is read, computed and written by the core (WebAssembly);
// this script only passes texts to it and shows what it answers.
(() => {
  const $ = (id) => document.getElementById(id);

  let core = null;
  const ready = RanveloCore().then((module) => {
    core = module;
  });
  // Calls a core function that answers JSON.
  const ask = (name, types, args) => JSON.parse(core.ccall(name, 'string', types, args));
  // Today in Japan, YYYY-MM-DD.
  const today = () => core.ccall('ranvelo_today', 'string', [], []);

  let calculators = [];
  let shownResult = null;  // the calculation on the page, for printing and its link
  let shownTable = null;   // the arguments of the table on the page, for its CSV

  const byName = (name) => calculators.find((c) => c.name === name);

  // A field's error beside it, or none.
  function setError(inputId, message) {
    const input = $(inputId);
    const error = $(`${inputId}-error`);
    if (message) {
      input.setAttribute('aria-invalid', 'true');
      error.textContent = message;
      error.hidden = false;
    } else {
      input.removeAttribute('aria-invalid');
      error.textContent = '';
      error.hidden = true;
    }
  }

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // "2026-12-16" as "2026年12月16日".
  function japaneseDate(iso) {
    const [y, m, d] = iso.split('-').map(Number);
    return `${y}年${m}月${d}日`;
  }

  function fillKinds() {
    const select = $('kind');
    for (const c of calculators) {
      const option = element('option', '', c.title);
      option.value = c.name;
      select.append(option);
    }
  }

  function updateAmountLabel() {
    const calculator = byName($('kind').value);
    $('amount-label').textContent = calculator ? calculator.input : '金額';
  }

  // The link of what is on the page: #kind=KIND&amount=AMOUNT&as-of=YYYY-MM-DD.
  function linkOf(result) {
    const params = new URLSearchParams();
    params.set('kind', result.kind);
    params.set('amount', result.amount.plain);
    params.set('as-of', result.asOf);
    return `#${params.toString()}`;
  }

  function renderResult(r) {
    const area = $('result');
    area.replaceChildren();
    area.append(element('p', 'print-only print-title', '計算書'));
    area.append(element('p', 'print-only', `作成日：${japaneseDate(today())}`));
    area.append(element('h3', 'result-title', r.title));
    area.append(element('p', 'summary', `${r.input}：${r.amount.yen}　基準日：${r.asOfText}`));
    area.append(element('p', 'bases-caption', '根拠（基準日に適用される版）：'));
    const bases = element('ul', 'bases');
    for (const basis of r.bases) bases.append(element('li', '', basis));
    area.append(bases);
    const values = element('ul', 'values');
    for (const v of r.values) {
      const item = element('li', 'value');
      item.dataset.plain = v.plain;
      item.append(element('h4', '', v.caption));
      item.append(element('p', 'figure', v.yen));
      if (v.tax) {
        item.dataset.included = v.tax.included.plain;
        item.append(element('p', 'taxed',
          `消費税込（${v.tax.rate}）：${v.tax.included.yen}（税抜 ${v.tax.shown}、消費税 ${v.tax.tax}）`));
      }
      item.append(element('pre', 'working', v.working));
      values.append(item);
    }
    area.append(values);
    $('result-actions').hidden = false;
    // What a screen reader says: the values, not every line of their workings.
    $('announce').textContent = `${r.title}：${r.values.map((v) => `${v.caption} ${v.yen}`).join('、')}`;
  }

  function clearResult() {
    $('result').replaceChildren();
    $('announce').textContent = '';
    $('result-actions').hidden = true;
    shownResult = null;
  }

  // Computes what the form says; shows the result or says beside the field what is wrong.
  function calculate() {
    setError('amount', '');
    setError('as-of', '');
    const r = ask('ranvelo_calculate', ['string', 'string', 'string'],
      [$('kind').value, $('amount').value, $('as-of').value]);
    if (!r.ok) {
      clearResult();
      const field = r.field === 'as-of' ? 'as-of' : 'amount';
      setError(field, r.message);
      return false;
    }
    shownResult = r;
    renderResult(r);
    // For the benchmark and the browser's own tools: how long from opening to a first result.
    if (performance.getEntriesByName('first-result').length === 0) performance.mark('first-result');
    history.replaceState(null, '', linkOf(r));
    return true;
  }

  // Shows the calculation a link names.
  function openLink() {
    const params = new URLSearchParams(location.hash.slice(1));
    const kind = params.get('kind');
    if (kind && byName(kind)) $('kind').value = kind;
    if (params.has('as-of')) $('as-of').value = params.get('as-of');
    updateAmountLabel();
    if (params.has('amount')) {
      $('amount').value = params.get('amount');
      calculate();
    }
  }

  function escapeHtml(text) {
    return text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));
  }

  function tableArgs(csv) {
    return [$('kind').value, $('table-from').value, $('table-to').value, $('table-step').value,
      $('as-of').value, csv ? 1 : 0];
  }
  const tableTypes = ['string', 'string', 'string', 'string', 'string', 'number'];

  function makeTable() {
    for (const id of ['table-from', 'table-to', 'table-step']) setError(id, '');
    const args = tableArgs(false);
    const r = ask('ranvelo_table', tableTypes, args);
    if (!r.ok) {
      const field = { from: 'table-from', to: 'table-to', step: 'table-step' }[r.field];
      if (field) setError(field, r.message);
      else setError('as-of', r.message);
      $('table-area').replaceChildren();
      $('table-status').textContent = '';
      $('print-table').disabled = true;
      $('save-csv').disabled = true;
      shownTable = null;
      return;
    }
    const lines = r.text.split('\n');
    lines.pop();  // after the last line end
    const header = lines.shift().split('\t');
    const calculator = byName(args[0]);
    const asOf = args[4] || today();
    // A table of rows in groups of 100 that the browser lays out only when they come into
    // view (or are printed): 10,000 rows of a real <table> take it seconds.
    const parts = [`<p class="quick-caption" id="quick-caption">早見表：${escapeHtml(calculator.title)}（基準日 ${japaneseDate(asOf)}、単位：円）</p>`,
      `<div class="quick" role="table" aria-labelledby="quick-caption" aria-rowcount="${lines.length + 1}" style="--columns: ${header.length}">`,
      '<div class="quick-head" role="rowgroup"><div class="quick-row" role="row" aria-rowindex="1">'];
    for (const h of header) parts.push(`<span role="columnheader">${escapeHtml(h)}</span>`);
    parts.push('</div></div>');
    for (let first = 0; first < lines.length; first += 100) {
      parts.push('<div class="quick-body" role="rowgroup">');
      for (const [i, line] of lines.slice(first, first + 100).entries()) {
        const cells = line.split('\t');
        parts.push(`<div class="quick-row" role="row" aria-rowindex="${first + i + 2}"><span role="rowheader">${cells[0]}</span><span role="cell">${cells.slice(1).join('</span><span role="cell">')}</span></div>`);
      }
      parts.push('</div>');
    }
    parts.push('</div>');
    $('table-area').innerHTML = parts.join('');
    shownTable = args;
    $('print-table').disabled = false;
    $('save-csv').disabled = false;
    $('table-status').textContent = `${lines.length.toLocaleString('ja-JP')}行の表を作りました。`;
  }

  function saveCsv() {
    if (!shownTable) return;
    const args = shownTable.slice(0, 5).concat([1]);
    const r = ask('ranvelo_table', tableTypes, args);
    if (!r.ok) return;
    const asOf = args[4] || today();
    const url = URL.createObjectURL(new Blob([r.text], { type: 'text/csv;charset=utf-8' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = `ranvelo-${args[0]}-${asOf}.csv`;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }

  function printPart(part) {
    document.body.classList.add(part);
    window.print();
    document.body.classList.remove(part);
  }

  async function copyLink() {
    if (!shownResult) return;
    const link = location.href.split('#')[0] + linkOf(shownResult);
    try {
      await navigator.clipboard.writeText(link);
      $('status').textContent = 'リンクをコピーしました。';
    } catch {
      $('status').textContent = `リンク：${link}`;
    }
  }

  async function start() {
    $('status').textContent = '準備しています…';
    await ready;
    calculators = ask('ranvelo_calculators', [], []);
    fillKinds();
    $('as-of').value = today();
    $('status').textContent = '';
    openLink();

    $('calc-form').addEventListener('submit', (event) => {
      event.preventDefault();
      if (!calculate()) document.querySelector('[aria-invalid="true"]')?.focus();
    });
    // A change of kind or date computes again what is on the page.
    $('kind').addEventListener('change', () => {
      updateAmountLabel();
      if (shownResult) calculate();
    });
    $('as-of').addEventListener('change', () => {
      if (shownResult) calculate();
    });
    window.addEventListener('hashchange', openLink);
    $('table-form').addEventListener('submit', (event) => {
      event.preventDefault();
      makeTable();
    });
    $('print-result').addEventListener('click', () => printPart('printing-result'));
    $('print-table').addEventListener('click', () => printPart('printing-table'));
    $('save-csv').addEventListener('click', saveCsv);
    $('copy-link').addEventListener('click', copyLink);
    document.body.dataset.ready = 'true';
  }

  start();
})();
