'use strict';
// The page's behaviour. Every amount is read, computed and written by the core (WebAssembly);
// this script only passes texts to it and shows what it answers.
(() => {
  const $ = (id) => document.getElementById(id);

  // The longest text the page passes to the core: an amount, however written, is far shorter.
  const kMaxText = 256;

  let core = null;
  let broken = false;  // the core failed once; nothing it answers is trusted after that
  const ready = (() => {
    if (typeof WebAssembly !== 'object') return Promise.reject(new Error('no WebAssembly'));
    // The loader would first try to fetch its own data: address, which the page's policy
    // refuses (two errors on the console), before it decodes the code it carries; without
    // fetch it goes straight to decoding.
    const savedFetch = window.fetch;
    window.fetch = undefined;
    try {
      return RanveloCore().then((module) => {
        core = module;
      });
    } finally {
      window.fetch = savedFetch;
    }
  })();

  // Calls a core function that answers JSON. Texts go in on the heap, not on the core's stack,
  // so that no length can overflow it.
  function ask(name, types, args) {
    if (broken) throw new Error('core broken');
    const pointers = [];
    try {
      const values = args.map((value, i) => {
        if (types[i] !== 'string') return value;
        const size = core.lengthBytesUTF8(value) + 1;
        const pointer = core._malloc(size);
        pointers.push(pointer);
        core.stringToUTF8(value, pointer, size);
        return pointer;
      });
      return JSON.parse(core.ccall(name, 'string', types.map((t) => (t === 'string' ? 'number' : t)), values));
    } catch (e) {
      broken = true;
      throw e;
    } finally {
      if (!broken) for (const pointer of pointers) core._free(pointer);
    }
  }
  // Today in Japan, YYYY-MM-DD.
  const today = () => core.ccall('ranvelo_today', 'string', [], []);

  // What a text field holds that the core must not be given: too long, or a NUL (which would
  // end the text early). A message for beside the field, or none.
  function refusedText(text) {
    if (text.length > kMaxText) return `長すぎます（${kMaxText}文字まで）。金額だけを入力してください。`;
    if (text.includes('\0')) return '金額に使えない文字（NUL）が含まれています。';
    return '';
  }

  // The date the page calculates by: the one the user chose, or today in Japan at the moment
  // of the calculation (a page left open past midnight does not keep yesterday).
  let dateChosen = false;
  function referenceDate() {
    if (!dateChosen) $('as-of').value = today();
    return $('as-of').value;
  }
  // An invalid or incomplete date in the field: the browser reports it as empty.
  const dateNotADate = () => $('as-of').validity.badInput;

  let calculators = [];
  let shownResult = null;  // the calculation on the page, for printing and its link
  let shownTable = null;   // the arguments of the table on the page, for its CSV

  const byName = (name) => calculators.find((c) => c.name === name);
  const kAmountHint = document.getElementById('amount-hint').textContent;

  // A field's error beside it, or none.
  function setError(inputId, message) {
    const input = $(inputId);  // none for a group of fields, whose error stands alone
    const error = $(`${inputId}-error`);
    if (message) {
      input?.setAttribute('aria-invalid', 'true');
      error.textContent = message;
      error.hidden = false;
    } else {
      input?.removeAttribute('aria-invalid');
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
    $('filing-group').hidden = $('kind').value !== 'stamp';
    $('amount-hint').textContent = calculator?.change
      ? '例：1,200,000 → 2,400,000（前の価額 → 後の価額。-> でも可）'
      : kAmountHint;
  }

  // How the case is filed and its defendants, for the stamp calculator; for others, none. The
  // count goes to the core as typed: the core reads it, and refuses what is no count.
  function filingArgs(kind) {
    if (kind !== 'stamp') return ['', ''];
    return [$('filing').value, $('parties').value];
  }

  // The link of what is on the page: #kind=KIND&amount=AMOUNT&as-of=YYYY-MM-DD.
  function linkOf(result) {
    const params = new URLSearchParams();
    params.set('kind', result.kind);
    params.set('amount', result.amount.plain);
    params.set('as-of', result.asOf);
    if (result.filing) params.set('filing', result.filing);
    if (result.parties !== '1') params.set('parties', result.parties);
    return `#${params.toString()}`;
  }

  async function copyText(text, said) {
    try {
      await navigator.clipboard.writeText(text);
      $('status').textContent = said;
    } catch {
      $('status').textContent = `コピーできませんでした：${text}`;
    }
  }

  // One value as the windows' field shows it (whole yen), its amount with tax, and a button
  // that copies it; the exact amount is in the working below.
  function valueCell(v, index) {
    const cell = element('div', 'value');
    cell.dataset.index = index;
    cell.dataset.plain = v.plain;
    cell.dataset.formula = v.formula;
    if (v.confirmed === false) {
      // No figure: what stands in its place, and nothing to copy.
      cell.append(element('p', 'figure unconfirmed', v.shown));
      return cell;
    }
    cell.append(element('p', 'figure', v.shown));
    if (v.tax) {
      cell.dataset.included = v.tax.included.plain;
      cell.append(element('p', 'taxed', v.tax.text));
    }
    const copy = element('button', 'copy', 'コピー');
    copy.type = 'button';
    copy.setAttribute('aria-label', `${v.caption}をコピー`);
    copy.addEventListener('click', () => copyText(v.shown.replace('円', ''), `${v.caption}をコピーしました。`));
    cell.append(copy);
    return cell;
  }

  function cellOf(content) {
    const td = element('td');
    td.append(content);
    return td;
  }

  // The values together: attorneys' fees as a table of retainer and success fee against
  // -30 %, standard and +30 %; other calculators a value a row. Values a calculation does not
  // fill are left out.
  function valuesTable(r) {
    const table = element('table', 'values');
    const shown = r.values.map((v, i) => [v, i]).filter(([v]) => v.applies);
    const parts = r.values.map((v) => v.caption.split(' '));
    const grid = r.values.length === 6 && shown.length === 6 && parts.every((p) => p.length === 2)
      && parts[0][0] === parts[2][0] && parts[3][0] === parts[5][0];
    if (grid) {
      const head = element('tr');
      head.append(element('td'));
      for (const p of parts.slice(0, 3)) head.append(Object.assign(element('th', '', p[1]), { scope: 'col' }));
      table.append(element('thead'), element('tbody'));
      table.tHead.append(head);
      for (const row of [0, 3]) {
        const tr = element('tr');
        tr.append(Object.assign(element('th', '', parts[row][0]), { scope: 'row' }));
        for (let i = row; i < row + 3; ++i) tr.append(cellOf(valueCell(r.values[i], i)));
        table.tBodies[0].append(tr);
      }
      return table;
    }
    const body = element('tbody');
    for (const [v, i] of shown) {
      const tr = element('tr');
      tr.append(Object.assign(element('th', '', v.caption), { scope: 'row' }));
      tr.append(cellOf(valueCell(v, i)));
      body.append(tr);
    }
    table.append(body);
    return table;
  }

  function renderResult(r) {
    const area = $('result');
    area.replaceChildren();
    area.append(element('h3', 'result-title', r.title));
    // The way of filing the stamps were computed for, where one was chosen.
    const filed = r.filed ? `　${r.filed}` : '';
    area.append(element('p', 'summary', `${r.input}：${r.amount.yen}　基準日：${r.asOfText}${filed}`));
    if (r.notes.length > 0) {
      const notes = element('ul', 'notes');
      for (const note of r.notes) notes.append(element('li', '', note));
      area.append(notes);
    }
    area.append(valuesTable(r));
    area.append(element('p', 'bases-caption', '根拠（基準日に適用される版）：'));
    const bases = element('ul', 'bases');
    for (const basis of r.bases) bases.append(element('li', '', basis));
    area.append(bases);
    area.append(element('h4', 'working-caption', '計算の内訳'));
    area.append(element('pre', 'working', r.working.replace(/^\n/, '')));
    $('result-actions').hidden = false;
    // What a screen reader says: the values, not every line of their workings.
    $('announce').textContent = `${r.title}：${r.values.filter((v) => v.applies).map((v) => `${v.caption} ${v.shown}`).join('、')}`;
    area.scrollIntoView({ block: 'start' });
  }

  function clearResult() {
    $('result').replaceChildren();
    $('announce').textContent = '';
    $('result-actions').hidden = true;
    shownResult = null;
  }

  // The core failed: nothing on the page may stand for the inputs shown.
  function coreFailed() {
    clearResult();
    $('status').textContent = '計算できませんでした。ページを読み込み直してください。';
  }

  // Computes what the form says; shows the result or says beside the field what is wrong.
  function calculate() {
    for (const id of ['amount', 'as-of', 'parties', 'filing']) setError(id, '');
    const refused = refusedText($('amount').value);
    if (refused) {
      clearResult();
      setError('amount', refused);
      return false;
    }
    if (dateNotADate()) {
      clearResult();
      setError('as-of', '基準日が日付になっていません。年・月・日をすべて、実在する日付で入力してください。');
      return false;
    }
    let r;
    try {
      r = ask('ranvelo_calculate', ['string', 'string', 'string', 'string', 'string'],
        [$('kind').value, $('amount').value, referenceDate(), ...filingArgs($('kind').value)]);
    } catch {
      coreFailed();
      return false;
    }
    if (!r.ok) {
      clearResult();
      const field = ['as-of', 'parties', 'filing'].includes(r.field) ? r.field : 'amount';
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

  // Shows the calculation a link names; says so when the link names no calculator, a way of
  // filing or a date the page does not know, or no amount, and computes nothing then: nothing
  // on the page stands for what the link did not say.
  function openLink() {
    const params = new URLSearchParams(location.hash.slice(1));
    for (const id of ['amount', 'as-of', 'parties', 'filing']) setError(id, '');
    if ([...params.keys()].length === 0) return;
    clearResult();
    const kind = params.get('kind');
    if (kind === null || !byName(kind)) {
      setError('amount', kind === null
        ? 'リンクに計算の種類（kind）がありません。計算の種類を選んでください。'
        : `リンクの計算の種類「${kind.slice(0, 40)}」はこのページにありません。計算の種類を選んでください。`);
      return;
    }
    $('kind').value = kind;
    const filing = params.get('filing') ?? '';
    const known = [...$('filing').options].some((o) => o.value === filing);
    $('filing').value = known ? filing : '';
    $('parties').value = params.get('parties') ?? '1';
    updateAmountLabel();
    if (!known) {
      setError('filing', `リンクの申立ての方法「${filing.slice(0, 40)}」はこのページにありません。`);
      return;
    }
    if (params.has('as-of')) {
      const date = params.get('as-of');
      $('as-of').value = date;
      if ($('as-of').value !== date) {
        setError('as-of', `リンクの基準日「${date.slice(0, 40)}」は日付ではありません（例：2026-04-01）。`);
        return;
      }
      dateChosen = true;
    }
    if (!params.has('amount')) {
      setError('amount', 'リンクに金額（amount）がありません。金額を入力してください。');
      return;
    }
    $('amount').value = params.get('amount');
    calculate();
  }

  function escapeHtml(text) {
    return text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));
  }

  function tableArgs(csv) {
    return [$('kind').value, $('table-from').value, $('table-to').value, $('table-step').value,
      $('as-of').value, ...filingArgs($('kind').value), csv ? 1 : 0];
  }
  const tableTypes = ['string', 'string', 'string', 'string', 'string', 'string', 'string', 'number'];

  // No table on the page, and nothing to print or save: what was asked gave none.
  function clearTable() {
    $('table-area').replaceChildren();
    $('quick-hidden').textContent = '';
    $('table-status').textContent = '';
    $('print-table').disabled = true;
    $('save-csv').disabled = true;
    shownTable = null;
  }

  function makeTable() {
    for (const id of ['table-from', 'table-to', 'table-step']) setError(id, '');
    let refused = false;
    for (const id of ['table-from', 'table-to', 'table-step']) {
      const message = refusedText($(id).value);
      if (message) setError(id, message);
      refused = refused || message !== '';
    }
    if (refused) {
      clearTable();
      return;
    }
    referenceDate();
    const args = tableArgs(false);
    let r;
    try {
      r = ask('ranvelo_table', tableTypes, args);
    } catch {
      clearTable();
      coreFailed();
      return;
    }
    if (!r.ok) {
      const field = { from: 'table-from', to: 'table-to', step: 'table-step' }[r.field];
      if (field) setError(field, r.message);
      else if (['parties', 'filing'].includes(r.field)) setError(r.field, r.message);
      else setError('as-of', r.message);
      clearTable();
      return;
    }
    const lines = r.text.split('\n');
    lines.pop();  // after the last line end
    const header = lines.shift().split('\t');
    const calculator = byName(args[0]);
    // A table of rows in groups of 100 that the browser lays out only when they come into
    // view (or are printed): 10,000 rows of a real <table> take it seconds. It scrolls in a
    // region of its own, its header and amount column staying in view.
    // The way of filing the stamp table was made for, said with it.
    const filed = r.filed ? `、${r.filed}` : '';
    const parts = [`<p class="quick-caption" id="quick-caption">早見表：${escapeHtml(calculator.title)}（基準日 ${escapeHtml(r.asOfText)}${escapeHtml(filed)}、単位：円）</p>`,
      '<details class="quick-choice"><summary>表示・印刷する列を選ぶ</summary>',
      '<fieldset class="quick-columns"><legend>表示・印刷する列（CSVにはすべての列）</legend>'];
    for (const [i, h] of header.entries()) {
      if (i === 0) continue;  // the amount, always shown
      parts.push(`<label><input type="checkbox" data-column="${i + 1}" checked> ${escapeHtml(h)}</label>`);
    }
    parts.push('</fieldset></details>',
      '<div class="quick-scroll" tabindex="0" role="region" aria-labelledby="quick-caption">',
      `<div class="quick" role="table" aria-labelledby="quick-caption" aria-rowcount="${lines.length + 1}" style="--columns: ${header.length}">`,
      '<div class="quick-head" role="rowgroup"><div class="quick-row" role="row" aria-rowindex="1">');
    // A heading's words (and its "（税込）") each kept whole, so that a narrow printed column
    // breaks between them, never inside a figure such as －３０％.
    const words = (h) => h.split(/ |(?=（)/).map((w) => `<span class="word">${escapeHtml(w)}</span>`).join(' ');
    for (const h of header) parts.push(`<span role="columnheader">${words(h)}</span>`);
    parts.push('</div></div>');
    for (let first = 0; first < lines.length; first += 100) {
      parts.push('<div class="quick-body" role="rowgroup">');
      for (const [i, line] of lines.slice(first, first + 100).entries()) {
        const cells = line.split('\t');
        parts.push(`<div class="quick-row" role="row" aria-rowindex="${first + i + 2}"><span role="rowheader">${cells[0]}</span><span role="cell">${cells.slice(1).join('</span><span role="cell">')}</span></div>`);
      }
      parts.push('</div>');
    }
    parts.push('</div></div>');
    $('table-area').innerHTML = parts.join('');
    $('quick-hidden').textContent = '';
    shownTable = args;
    $('print-table').disabled = false;
    $('save-csv').disabled = false;
    $('table-status').textContent = `${lines.length.toLocaleString('ja-JP')}行の表を作りました。`;
  }

  // Shows only the columns the user keeps, on screen and in print. One rule a hidden column,
  // so that 10,000 rows need not be touched.
  function chooseColumns() {
    const boxes = [...document.querySelectorAll('.quick-columns input')];
    const hidden = boxes.filter((box) => !box.checked).map((box) => box.dataset.column);
    $('quick-hidden').textContent = hidden
      .map((column) => `.quick-row > :nth-child(${column}) { display: none !important; }`).join('\n');
    document.querySelector('.quick').style.setProperty('--columns', boxes.length + 1 - hidden.length);
  }

  function saveCsv() {
    if (!shownTable) return;
    const args = shownTable.slice(0, 7).concat([1]);
    let r;
    try {
      r = ask('ranvelo_table', tableTypes, args);
    } catch {
      clearTable();
      coreFailed();
      return;
    }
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

  // Puts the statement of the calculation on the page, as the desktop program writes it, with
  // the addressee, subject and withholding the user gave, where printing shows it; false when
  // it cannot be made.
  function prepareStatement() {
    if (!shownResult) return false;
    try {
      const r = ask('ranvelo_statement',
        ['string', 'string', 'string', 'string', 'string', 'string', 'string', 'number'],
        [shownResult.kind, shownResult.amount.plain, shownResult.asOf, shownResult.filing,
          shownResult.parties, $('addressee').value, $('subject').value,
          $('withholding').checked ? 1 : 0]);
      if (!r.ok) return false;
      $('statement-print').textContent = r.text;
      return true;
    } catch {
      coreFailed();
      return false;
    }
  }

  function printStatement() {
    if (prepareStatement()) printPart('printing-result');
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

  // A will's notarial fee per heir: one field per heir, computed as the user types. How many
  // heirs the core takes, it says.
  let maxHeirs = 0;
  const heirFields = () => [...document.querySelectorAll('#heirs input')];

  // Names every heir's row by its place: "2人目の取り分", share-2, "2人目を除く".
  function numberHeirs() {
    for (const [i, li] of [...$('heirs').children].entries()) {
      const n = i + 1;
      const input = li.querySelector('input');
      const label = li.querySelector('label');
      const error = li.querySelector('.error');
      input.id = `share-${n}`;
      label.htmlFor = input.id;
      label.textContent = `${n}人目の取り分`;
      error.id = `share-${n}-error`;
      input.setAttribute('aria-describedby', error.id);
      li.querySelector('button').setAttribute('aria-label', `${n}人目を除く`);
    }
  }

  function addHeir(focus) {
    if ($('heirs').children.length >= maxHeirs) {
      setError('shares', `相続人・受遺者は${maxHeirs}人まで入力できます。`);
      return null;
    }
    const li = element('li');
    const label = element('label');
    const input = element('input');
    Object.assign(input, { type: 'text', inputMode: 'decimal', autocomplete: 'off', spellcheck: false });
    const remove = element('button', 'remove-heir', '除く');
    remove.type = 'button';
    li.append(label, input, element('span', '', '円'), remove, element('p', 'error'));
    li.lastChild.hidden = true;
    $('heirs').append(li);
    numberHeirs();
    if (focus) input.focus();
    return input;
  }

  function removeHeir(li) {
    const rows = [...$('heirs').children];
    const at = rows.indexOf(li);
    if (rows.length === 1) {
      li.querySelector('input').value = '';
    } else {
      li.remove();
      numberHeirs();
    }
    setError('shares', '');
    const fields = heirFields();
    fields[Math.min(at, fields.length - 1)].focus();
    calculateWill();
  }

  let shownWill = false;
  function clearWill() {
    $('will-result').replaceChildren();
    $('will-announce').textContent = '';
    $('print-will').disabled = true;
    shownWill = false;
  }

  function calculateWill() {
    const fields = heirFields();
    for (const input of fields) setError(input.id, '');
    for (const id of ['travel-hours', 'copy-sheets']) setError(id, '');
    for (const input of fields) {
      const refused = refusedText(input.value);
      if (refused) {
        clearWill();
        setError(input.id, refused);
        return false;
      }
    }
    for (const id of ['travel-hours', 'copy-sheets']) {
      const refused = refusedText($(id).value);
      if (refused) {
        clearWill();
        setError(id, refused);
        return false;
      }
    }
    // No share typed: no bill to show, nor to print.
    if (fields.every((input) => input.value.trim() === '')) {
      clearWill();
      return false;
    }
    if (dateNotADate()) {
      clearWill();
      $('will-result').append(element('p', 'error', '基準日が日付になっていません。上の「計算」の基準日を直してください。'));
      return false;
    }
    let r;
    try {
      r = ask('ranvelo_will', ['string', 'number', 'number', 'number', 'string', 'string', 'string'],
        [fields.map((input) => input.value.replaceAll('\n', ' ')).join('\n'),
          $('grave-keeper').checked ? 1 : 0, $('revocation').checked ? 1 : 0,
          $('travels').checked ? 1 : 0, $('travel-hours').value, $('copy-sheets').value, referenceDate()]);
    } catch {
      clearWill();
      $('will-result').append(element('p', 'error', '計算できませんでした。ページを読み込み直してください。'));
      return false;
    }
    if (!r.ok) {
      clearWill();
      if ($(r.field)) setError(r.field, r.message);
      else $('will-result').append(element('p', 'error', r.message));
      return false;
    }
    renderWill(r);
    return true;
  }

  function renderWill(r) {
    const area = $('will-result');
    area.replaceChildren();
    area.append(element('h3', 'result-title', r.title));
    area.append(element('p', 'summary', `${r.input}：${r.inputText}　基準日：${r.asOfText}`));
    const table = element('table', 'values will-parts');
    const body = element('tbody');
    for (const [i, part] of r.parts.entries()) {
      const tr = element('tr', i === r.parts.length - 1 ? 'total' : '');
      tr.append(Object.assign(element('th', '', part.caption), { scope: 'row' }));
      const td = element('td', '', part.yen);
      td.dataset.plain = part.plain;
      tr.append(td);
      body.append(tr);
    }
    table.append(body);
    area.append(table);
    area.append(element('h4', 'working-caption', '計算の内訳'));
    area.append(element('pre', 'working', r.working.replace(/^\n/, '')));
    const total = r.parts[r.parts.length - 1];
    $('will-announce').textContent = `遺言の手数料 合計 ${total.yen}`;
    $('print-will').disabled = false;
    shownWill = true;
  }

  async function start() {
    $('status').textContent = '準備しています…';
    try {
      await ready;
    } catch {
      $('status').textContent = 'このブラウザでは WebAssembly が使えないため、計算できません。'
        + 'WebAssembly を使える設定のブラウザ（Edge、Chrome、Firefox、Safari の最近の版）で開いてください。';
      $('calculate').disabled = true;
      $('make-table').disabled = true;
      document.body.dataset.ready = 'false';
      return;
    }
    calculators = ask('ranvelo_calculators', [], []);
    maxHeirs = Number(ask('ranvelo_limits', [], []).heirs);
    fillKinds();
    updateAmountLabel();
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
    for (const id of ['filing', 'parties']) {
      $(id).addEventListener('change', () => {
        if (shownResult) calculate();
      });
    }
    // A date typed or picked is the user's; an emptied field is today again.
    const dateEdited = () => {
      dateChosen = $('as-of').value !== '' || dateNotADate();
    };
    $('as-of').addEventListener('input', dateEdited);
    $('as-of').addEventListener('change', () => {
      dateEdited();
      if (shownResult) calculate();
    });
    window.addEventListener('hashchange', openLink);
    $('table-form').addEventListener('submit', (event) => {
      event.preventDefault();
      makeTable();
    });
    $('print-result').addEventListener('click', printStatement);
    // The browser's own print command prints what the print buttons print: the statement
    // while a result is shown, else the quick table.
    window.addEventListener('beforeprint', () => {
      if (document.body.classList.contains('printing-result') || document.body.classList.contains('printing-table')) return;
      if (shownResult && prepareStatement()) {
        document.body.classList.add('printing-result', 'printing-by-browser');
      } else if (shownTable) {
        document.body.classList.add('printing-table', 'printing-by-browser');
      }
    });
    window.addEventListener('afterprint', () => {
      if (!document.body.classList.contains('printing-by-browser')) return;
      document.body.classList.remove('printing-result', 'printing-table', 'printing-by-browser');
    });
    $('print-table').addEventListener('click', () => printPart('printing-table'));
    $('save-csv').addEventListener('click', saveCsv);
    $('table-area').addEventListener('change', (event) => {
      if (event.target.matches('.quick-columns input')) chooseColumns();
    });
    $('copy-link').addEventListener('click', copyLink);
    addHeir(false);
    addHeir(false);
    calculateWill();
    $('will-form').addEventListener('input', calculateWill);
    $('will-form').addEventListener('submit', (event) => event.preventDefault());
    $('add-heir').addEventListener('click', () => {
      if (addHeir(true)) calculateWill();
    });
    $('heirs').addEventListener('click', (event) => {
      if (event.target.matches('.remove-heir')) removeHeir(event.target.closest('li'));
    });
    $('print-will').addEventListener('click', () => {
      if (shownWill) printPart('printing-will');
    });
    $('as-of').addEventListener('change', calculateWill);
    document.body.dataset.ready = 'true';
  }

  start();
})();
