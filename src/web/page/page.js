'use strict';
// The page's behaviour. Every amount is read, computed and written by the core (WebAssembly);
// this script only passes texts to it and shows what it answers.
(() => {
  const $ = (id) => document.getElementById(id);

  // The longest text the page passes to the core: an amount, however written, is far shorter.
  const kMaxText = 256;

  let core = null;
  let broken = false;  // the core failed once; nothing it answers is trusted after that
  // The core's code is carried packed: gzip, written in 85 printable characters (every 4 bytes
  // as 5 digits, big-endian; a last group of n bytes as n + 1 digits), unpacked by the browser.
  const kDigits = [...Array(94)].map((_, i) => String.fromCharCode(33 + i))
    .filter((c) => !'<>&"\'\\`/'.includes(c)).slice(0, 85).join('');
  const kDigitValue = new Uint8Array(128);
  for (let i = 0; i < kDigits.length; i++) kDigitValue[kDigits.charCodeAt(i)] = i;
  function fromBase85(text) {
    const bytes = new Uint8Array(Math.floor(text.length / 5) * 4 + Math.max(0, (text.length % 5) - 1));
    let at = 0;
    for (let i = 0; i < text.length; i += 5) {
      const group = text.slice(i, i + 5);
      let value = 0;
      for (let k = 0; k < 5; k++) value = value * 85 + (k < group.length ? kDigitValue[group.charCodeAt(k)] : 84);
      for (let k = 0; k < group.length - 1; k++) bytes[at++] = Math.floor(value / 2 ** (24 - 8 * k)) % 256;
    }
    return bytes;
  }
  async function unpackCore() {
    const bytes = fromBase85($('core-wasm').textContent);
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer();
  }
  const ready = (() => {
    if (typeof WebAssembly !== 'object') return Promise.reject(new Error('no WebAssembly'));
    if (typeof DecompressionStream !== 'function') return Promise.reject(new Error('no DecompressionStream'));
    return unpackCore().then((wasmBinary) => RanveloCore({ wasmBinary })).then((module) => {
      core = module;
    });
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

  // `show`: the user asked for this result (計算する, a link), which is then brought into view; a
  // result computed again because a choice or the date changed stays where it is, and so does
  // the page, wherever the user has gone on to.
  function renderResult(r, show) {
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
    if (show) area.scrollIntoView({ block: 'start' });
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
    clearTable();
    $('status').textContent = '計算できませんでした。ページを読み込み直してください。';
  }

  // Computes what the form says; shows the result or says beside the field what is wrong.
  function calculate(show = false) {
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
    renderResult(r, show);
    // For the benchmark and the browser's own tools: how long from opening to a first result.
    if (performance.getEntriesByName('first-result').length === 0) performance.mark('first-result');
    setAddress(linkOf(r));
    return true;
  }

  // Keeps the address on what the page shows. Browsers refuse or drop a change of address
  // made too often (Firefox throws, Chromium ignores it): the latest one is tried again until
  // the address holds it, so that it never names an older result than the one shown.
  let addressTimer = 0;
  function setAddress(link, tries = 10) {
    clearTimeout(addressTimer);
    try {
      history.replaceState(null, '', link);
    } catch {
      // tried again below
    }
    if (location.href !== new URL(link, location.href).href && tries > 0) {
      addressTimer = setTimeout(() => setAddress(link, tries - 1), 1000);
    }
  }

  // Shows the calculation a link names; says so when the link names no calculator, a way of
  // filing or a date the page does not know, or no amount, and computes nothing then: nothing
  // on the page stands for what the link did not say.
  function openLink() {
    const params = new URLSearchParams(location.hash.slice(1));
    for (const id of ['amount', 'as-of', 'parties', 'filing']) setError(id, '');
    if ([...params.keys()].length === 0) return;
    const linkedForm = forms.find((f) => params.has(f.name));
    if (linkedForm) {
      openFormLink(linkedForm, params.get(linkedForm.name));
      return;
    }
    // A link of the value panel: its date and way of filing, then its claims.
    if (params.has('claims') && !params.has('kind')) {
      const date = params.get('as-of');
      if (date !== null) {
        $('as-of').value = date;
        dateChosen = $('as-of').value === date;
      }
      const filing = params.get('filing') ?? '';
      if ([...$('filing').options].some((o) => o.value === filing)) $('filing').value = filing;
      $('parties').value = params.get('parties') ?? '1';
      updateAmountLabel();
      if (claimKinds) openClaimsLink(params.get('claims'));
      return;
    }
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
    calculate(true);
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
    const name = `ranvelo-${args[0]}-${asOf}.csv`;
    try {
      const url = URL.createObjectURL(new Blob([r.text], { type: 'text/csv;charset=utf-8' }));
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.append(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 0);
    } catch {
      $('table-status').textContent = 'CSVファイルを保存できませんでした。ブラウザーがダウンロードを止めています。';
      return;
    }
    // The page cannot see whether the browser let the download through.
    $('table-status').textContent = `CSVファイル ${name} をダウンロードに渡しました。`
      + '保存されないときは、ブラウザーがこのページのダウンロードを止めていないか確かめてください。';
  }

  function printPart(part) {
    document.body.classList.add(part);
    try {
      window.print();
    } catch {
      $('status').textContent = '印刷できませんでした。ブラウザーの印刷の設定を確かめてください。';
    } finally {
      document.body.classList.remove(part);
    }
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

  // A panel's question to the core, given texts: its answer, or none when the date, the core or
  // a field stops it, which is then said in the panel's result area or beside the field.
  function askForPanel(resultId, name, args) {
    if (dateNotADate()) {
      $(resultId).append(element('p', 'error', '基準日が日付になっていません。上の「計算」の基準日を直してください。'));
      return null;
    }
    let r;
    try {
      r = ask(name, args.map(() => 'string'), args);
    } catch {
      $(resultId).append(element('p', 'error', '計算できませんでした。ページを読み込み直してください。'));
      return null;
    }
    if (!r.ok) {
      if ($(r.field)) setError(r.field, r.message);
      else $(resultId).append(element('p', 'error', r.message));
      return null;
    }
    return r;
  }

  // The value panel: claims as rows of the fields their kind asks, which the core reads,
  // values and tells what is missing.
  let claimKinds = null;
  const claimFields = ['kind', 'joined', 'thing', 'first', 'second', 'months', 'area', 'share', 'basis'];

  function claimKindOf(word) {
    return claimKinds.kinds.find((k) => k.word === word);
  }

  function claimField(li, name) {
    return li.querySelector(`[data-field="${name}"]`);
  }

  // A labelled field of a claim, with its error below it.
  function claimInput(li, name, labelText, control, short) {
    const wrap = element('div', short ? 'claim-field short' : 'claim-field');
    const label = element('label', '', labelText);
    control.dataset.field = name;
    wrap.append(label, control, element('p', 'error'));
    wrap.lastChild.hidden = true;
    wrap.dataset.for = name;
    li.querySelector('.claim-fields').append(wrap);
    return control;
  }

  function textInput() {
    const input = element('input');
    Object.assign(input, { type: 'text', autocomplete: 'off', spellcheck: false });
    return input;
  }

  function options(select, items) {
    const chosen = select.value;
    select.replaceChildren(...items.map(([value, name]) => Object.assign(element('option', '', name), { value })));
    if (items.some(([value]) => value === chosen)) select.value = chosen;
  }

  // Shows what the claim's kind asks, with its captions.
  function fitClaim(li) {
    const kind = claimKindOf(claimField(li, 'kind').value);
    const show = (name, on, caption) => {
      const wrap = li.querySelector(`[data-for="${name}"]`);
      wrap.hidden = !on;
      if (caption) wrap.querySelector('label').textContent = caption;
    };
    options(claimField(li, 'thing'), kind.things.map((t) => [t.value, t.name]));
    show('thing', kind.things.length > 0);
    show('first', kind.first !== '', kind.first ? `${kind.first}（円）` : '');
    show('second', kind.second !== '', kind.second ? `${kind.second}（円）` : '');
    show('months', kind.months);
    show('area', kind.part);
    show('share', kind.share);
    show('basis', kind.basis);
  }

  // Ids and labels by each claim's place, after one is added or removed.
  function numberClaims() {
    for (const [i, li] of [...$('claim-rows').children].entries()) {
      const n = i + 1;
      li.querySelector('.claim-head').textContent = `請求 ${n}`;
      for (const name of claimFields) {
        const control = claimField(li, name);
        control.id = `claim-${n}-${name}`;
        const wrap = control.closest('.claim-field');
        if (wrap) {
          wrap.querySelector('label').htmlFor = control.id;
          const error = wrap.querySelector('.error');
          error.id = `claim-${n}-${name}-error`;
          control.setAttribute('aria-describedby', error.id);
        }
      }
      const joined = claimField(li, 'joined');
      joined.disabled = i === 0;
      if (i === 0) joined.checked = false;
    }
    const count = $('claim-rows').children.length;
    $('add-claim').disabled = count >= Number(claimKinds.maxClaims);
  }

  function addClaim(focus) {
    if ($('claim-rows').children.length >= Number(claimKinds.maxClaims)) return null;
    const li = element('li');
    li.append(element('p', 'claim-head'), element('div', 'claim-fields'));
    const kind = claimInput(li, 'kind', '請求の種類', element('select'));
    options(kind, claimKinds.kinds.map((k) => [k.word, k.name]));
    claimInput(li, 'thing', '目的物', element('select'));
    claimInput(li, 'second', '', textInput());
    claimInput(li, 'first', '', textInput());
    claimInput(li, 'months', '請求から提訴までの月数', textInput(), true);
    claimInput(li, 'area', '建物の一部（床面積の割合、例 60/300）', textInput(), true);
    claimInput(li, 'share', '持分（例 1/3）', textInput(), true);
    const basis = claimInput(li, 'basis', '明渡しの根拠', element('select'));
    options(basis, claimKinds.bases.map((b) => [b.value, b.name]));
    const joinedLabel = element('label', 'check');
    const joined = Object.assign(element('input'), { type: 'checkbox' });
    joined.dataset.field = 'joined';
    joinedLabel.append(joined, document.createTextNode(' 前の請求と共通（大きい方だけを数える）'));
    const remove = Object.assign(element('button', 'remove-claim', 'この請求を除く'), { type: 'button' });
    li.append(joinedLabel, remove);
    $('claim-rows').append(li);
    fitClaim(li);
    numberClaims();
    if (focus) kind.focus();
    return li;
  }

  // The claims as the core reads them: a line each, its fields by tabs.
  function claimRows() {
    return [...$('claim-rows').children].map((li) => claimFields.map((name) => {
      const control = claimField(li, name);
      if (name === 'joined') return control.checked ? '1' : '0';
      return control.closest('.claim-field').hidden ? '' : control.value.replace(/[\t\n]/g, ' ');
    }).join('\t')).join('\n');
  }

  // A panel's headline values, [caption, as shown, plain] each, as a table at its top.
  function headline(values) {
    const table = element('table', 'values');
    const body = element('tbody');
    for (const [caption, shown, plain] of values) {
      const td = element('td', '', shown);
      td.dataset.plain = plain;
      const tr = element('tr');
      tr.append(Object.assign(element('th', '', caption), { scope: 'row' }), td);
      body.append(tr);
    }
    table.append(body);
    return table;
  }

  function clearClaims() {
    for (const error of $('claims-panel').querySelectorAll('.error')) error.hidden = true;
    for (const input of $('claims-panel').querySelectorAll('[aria-invalid]')) input.removeAttribute('aria-invalid');
    $('claims-result').replaceChildren();
    $('claims-values').replaceChildren();
    $('claims-link').disabled = true;
  }

  function calculateClaims() {
    clearClaims();
    const rows = [...$('claim-rows').children];
    // Nothing typed yet: nothing to say.
    if (rows.every((li) => ['first', 'second'].every((n) => claimField(li, n).value.trim() === '')
      && claimKindOf(claimField(li, 'kind').value).first !== '')) return false;
    for (const input of $('claims-panel').querySelectorAll('input[type="text"]')) {
      const refused = refusedText(input.value);
      if (refused) {
        setError(input.id, refused);
        return false;
      }
    }
    const r = askForPanel('claims-result', 'ranvelo_claim_value',
      [claimRows(), referenceDate(), ...filingArgs('stamp')]);
    if (!r) return false;
    renderClaims(r);
    return true;
  }

  function renderClaims(r) {
    const area = $('claims-result');
    area.append(element('h3', 'result-title', r.title));
    area.append(element('p', 'summary', `基準日：${r.asOfText}${r.filed ? `　${r.filed}` : ''}`));
    const list = element('ol', 'claim-list');
    for (const c of r.claims) list.append(element('li', '', `${c.text} → ${c.yen}${c.counted ? '' : '（数えない）'}`));
    area.append(list);
    const table = element('table', 'values claim-values');
    const body = element('tbody');
    for (const [i, v] of r.values.entries()) {
      const tr = element('tr', i === 0 ? 'total' : '');
      tr.append(Object.assign(element('th', '', v.caption), { scope: 'row' }));
      const td = element('td', '', v.shown);
      td.dataset.plain = v.confirmed ? v.plain : '';
      tr.append(td);
      body.append(tr);
    }
    table.append(body);
    area.append(table);
    area.append(element('h4', 'working-caption', '計算の内訳'));
    area.append(element('pre', 'working', r.working.replace(/^\n/, '')));
    $('claims-announce').textContent = `訴額 ${r.values[0].shown}`;
    // The value and the suit's stamp where the eye is while typing: the top of the panel.
    $('claims-values').replaceChildren(headline(r.values.slice(0, 2).map((v) => [v.caption, v.shown, v.confirmed ? v.plain : ''])));
    $('claims-link').disabled = false;
  }

  // The claims from a link: rows as claimRows writes them.
  function openClaimsLink(text) {
    $('claim-rows').replaceChildren();
    for (const line of text.split('\n').slice(0, Number(claimKinds.maxClaims))) {
      const li = addClaim(false);
      const values = line.split('\t');
      const kind = claimField(li, 'kind');
      kind.value = values[0] ?? '';
      if (kind.value === '') kind.selectedIndex = 0;
      fitClaim(li);
      for (const [i, name] of claimFields.entries()) {
        if (i === 0) continue;
        const control = claimField(li, name);
        if (name === 'joined') control.checked = values[i] === '1';
        else if (values[i] !== undefined && values[i] !== '') control.value = values[i];
      }
    }
    numberClaims();
    // A link is a filled form: the core reads it as written, and what it refuses is said beside
    // its field, not replaced by what the lists can show (their first choice, the first 100).
    clearClaims();
    const read = askForPanel('claims-result', 'ranvelo_claim_value',
      [text, referenceDate(), ...filingArgs('stamp')]);
    if (read) calculateClaims();
    $('claims-panel').scrollIntoView();
  }

  async function copyClaimsLink() {
    const params = new URLSearchParams({ claims: claimRows() });
    if (dateChosen) params.set('as-of', $('as-of').value);
    const [filing, parties] = filingArgs('stamp');
    if (filing) {
      params.set('filing', filing);
      params.set('parties', parties);
    }
    const link = `${location.href.split('#')[0]}#${params}`;
    setAddress(`#${params}`);
    try {
      await navigator.clipboard.writeText(link);
      $('claims-announce').textContent = 'リンクをコピーしました。';
    } catch {
      $('claims-announce').textContent = 'リンクをアドレス欄に入れました。コピーしてください。';
    }
  }

  // The calculators with a form of their own (a will per heir, a matter's filings, a claim's interest), each a panel drawn from the
  // core's description of its form: fields, rows added and removed, each refusal beside its
  // field, the values first, then the result's table, its working and its statement.
  let forms = [];
  const formLinks = new Map();  // a form's name: the words of the case it shows, for its link
  const formStatements = new Map();  // a form's name: the statement of the case it shows

  function formFieldId(form, group, row, field) {
    return group ? `${form}-${group}-${row}-${field}` : `${form}-${field}`;
  }

  // A field's text as the core reads it: a box ticked is "1", one not ticked empty.
  const formText = (e) => (e.type === 'checkbox' ? (e.checked ? '1' : '') : e.value.replace(/[\t\n\r]/g, ' '));
  const formInputs = (within) => [...within.querySelectorAll('input, select')];
  const setFormText = (e, text) => {
    if (e.type === 'checkbox') e.checked = text !== ''; else e.value = text;
  };
  // Whether a field is asked as the form stands: "flag" while it is ticked, "choice=word" while
  // that word is chosen, "choice!=word" while another is; the flag or choice of its row, else
  // of the form.
  const askedWhen = (f) => {
    const [, name, not, word] = f.askedWhen.match(/^([^!=]+)(!?)=?(.*)$/);
    return { name, not: not === '!', word };
  };
  const holds = (when, under) => !under || (when.word ? (under.value === when.word) !== when.not : under.checked);
  function formFieldAsked(form, f) {
    if (!f.askedWhen) return true;
    const when = askedWhen(f);
    return holds(when, $(formFieldId(form.name, '', 0, when.name)));
  }
  // Closes a field not asked, and hides it in a row; a field as it was is not touched, so a
  // list of a thousand rows is not laid out again for a key typed in one.
  function askField(input, asked, hide) {
    if (input.disabled === !asked) return;
    input.disabled = !asked;
    if (hide) input.closest('.field').hidden = !asked;
  }

  function formEditor(f, id, caption, emptyMeans) {
    const box = element('div', f.kind === 'flag' ? 'field check' : 'field');
    const label = element('label', '', caption);
    label.htmlFor = id;
    let input;
    if (f.kind === 'flag') {
      input = Object.assign(element('input'), { type: 'checkbox' });
    } else if (f.kind === 'choice') {
      input = element('select');
      // A long list by its groups.
      let group = null;
      for (const c of f.choices) {
        if (c.group && c.group !== group?.label) input.append(group = Object.assign(element('optgroup'), { label: c.group }));
        (c.group ? group : input).append(Object.assign(element('option', '', c.caption), { value: c.word }));
      }
    } else {
      input = element('input');
      Object.assign(input, { type: 'text', autocomplete: 'off', spellcheck: false });
      input.inputMode = f.kind === 'date' ? 'text' : 'decimal';
      input.placeholder = emptyMeans && f.whenEmpty ? f.whenEmpty : f.hint;
      input.value = f.initial;
      if (f.choices.length > 0) {
        // A rate typed, or one of the words of the list.
        input.setAttribute('list', `${id}-choices`);
        const list = element('datalist');
        list.id = `${id}-choices`;
        for (const c of f.choices) list.append(Object.assign(element('option'), { value: c.caption }));
        box.append(list);
      }
    }
    input.id = id;
    input.dataset.field = f.name;
    input.setAttribute('aria-describedby', `${id}-error`);
    const error = element('p', 'error');
    error.id = `${id}-error`;
    error.hidden = true;
    const unit = f.unit || (f.kind === 'amount' ? '円' : '');
    if (f.kind === 'flag') {
      box.append(input, label, error);
    } else {
      box.prepend(label);
      if (unit) {
        // The unit beside its field, never wrapped under it.
        const line = element('div', 'with-unit');
        line.append(input, element('span', '', unit));
        box.append(line);
      } else {
        box.append(input);
      }
      box.append(error);
    }
    return box;
  }

  function addFormRow(form, group, focus) {
    const list = $(`${form.name}-${group.name}`);
    if (list.children.length >= Number(group.most)) return null;
    const li = element('li', 'claim-row');
    li.append(element('div', 'field-row'));
    const remove = element('button', 'remove-claim', group.remove);
    remove.type = 'button';
    li.append(remove);
    list.append(li);
    numberFormRows(form, group, list.children.length - 1);  // the rows before keep their places
    if (focus) formInputs(li)[0].focus();
    return li;
  }

  // Each row's fields by its place, from row `from` on: a row removed renumbers the rest, their
  // ids and captions; a row added is drawn alone.
  function numberFormRows(form, group, from = 0) {
    const rows = [...$(`${form.name}-${group.name}`).children];
    rows.forEach((li, i) => {
      if (i < from) return;
      const kept = formInputs(li).map(formText);
      const line = li.firstChild;
      line.replaceChildren();
      group.fields.forEach((f, k) => {
        const box = formEditor(f, formFieldId(form.name, group.name, i, f.name), `${group.caption}${i + 1}の${f.caption}`, i > 0 || !f.fromRowBefore);
        if (kept[k] !== undefined) setFormText(formInputs(box)[0], kept[k]);
        line.append(box);
      });
      li.lastChild.setAttribute('aria-label', `${group.caption}${i + 1}を除く`);
    });
    // No more rows than the core takes: the add button says so by being off.
    const add = $(`${form.name}-${group.name}-add`);
    if (add) add.disabled = rows.length >= Number(group.most);
  }

  // The form as typed, as the core reads it: a line a field, then a line a row.
  function formLines(form) {
    const lines = form.fields.map((f) => `f\t${f.name}\t${formText($(formFieldId(form.name, '', 0, f.name)))}`);
    for (const group of form.rows) {
      for (const li of $(`${form.name}-${group.name}`).children) {
        const texts = formInputs(li).map(formText);
        lines.push(['r', group.name, ...texts].join('\t'));
      }
    }
    return lines.join('\n');
  }

  // The result's date, table and working, made once for a panel and then changed only where
  // they differ: a key typed in a list of a thousand lines changes a line or two of its table.
  const formResults = new Map();
  function showFormResult(form, r) {
    let view = formResults.get(form.name);
    if (!view) {
      view = { summary: element('p', 'summary'), parts: element('table', 'parts'), scroll: element('div', 'parts-scroll'),
        caption: element('h3', 'working-caption', '計算の内訳'), working: element('div', 'working') };
      view.parts.append(element('thead'), element('tbody'));
      view.scroll.append(view.parts);
      formResults.set(form.name, view);
    }
    const area = $(`${form.name}-result`);
    if (area.firstChild !== view.summary) area.replaceChildren(view.summary, view.scroll, view.caption, view.working);
    const put = (e, text) => {
      if (e.textContent !== text) e.textContent = text;
    };
    put(view.summary, `基準日：${r.asOfText}`);
    if ([...view.parts.tHead.querySelectorAll('th')].map((th) => th.textContent).join('\t') !== r.table.columns.join('\t')) {
      const head = element('tr');
      for (const c of r.table.columns) head.append(Object.assign(element('th', '', c), { scope: 'col' }));
      view.parts.tHead.replaceChildren(head);
    }
    const body = view.parts.tBodies[0];
    while (body.rows.length > r.table.rows.length) body.lastChild.remove();
    r.table.rows.forEach((row, n) => {
      let tr = body.rows[n];
      if (!tr || tr.cells.length !== row.length) {
        const made = element('tr');
        row.forEach((cell, i) => made.append(element('td', i > 0 ? 'number' : '')));
        if (tr) tr.replaceWith(made); else body.append(made);
        tr = made;
      }
      row.forEach((cell, i) => put(tr.cells[i], cell));
    });
    // The working a block a line, and a line of many parts (／) a block a part: one part changed
    // is one part laid out again, not all of them.
    const lines = r.working.split('\n').flatMap((line) => line.split(/(?<=／)/));
    while (view.working.children.length > lines.length) view.working.lastChild.remove();
    lines.forEach((line, i) => {
      put(view.working.children[i] ?? view.working.appendChild(element('div')), `${line}\n`);
    });
  }

  function calculateForm(form) {
    const panel = $(`${form.name}-panel`);
    for (const error of panel.querySelectorAll('.error:not([hidden])')) error.hidden = true;
    for (const input of panel.querySelectorAll('[aria-invalid]')) input.removeAttribute('aria-invalid');
    const area = $(`${form.name}-result`);
    // What cannot be computed is said in place of the result, which is kept for the next one.
    const fail = (text) => {
      area.replaceChildren(...(text ? [element('p', 'error', text)] : []));
      return false;
    };
    $(`${form.name}-values`).replaceChildren();
    $(`print-${form.name}`).disabled = true;
    formLinks.delete(form.name);
    // A field asked under a flag or a choice is open while that holds; a row shows only what
    // its choice asks.
    for (const f of form.fields) askField($(formFieldId(form.name, '', 0, f.name)), formFieldAsked(form, f), false);
    for (const group of form.rows) {
      // Each field asked under another of its row, by their places; else under the form's.
      const asked = group.fields.map((f, k) => {
        if (!f.askedWhen) return null;
        const when = askedWhen(f);
        return { k, when, at: group.fields.findIndex((x) => x.name === when.name) };
      }).filter((a) => a);
      if (asked.length === 0) continue;
      for (const li of $(`${form.name}-${group.name}`).children) {
        const inputs = formInputs(li);
        for (const a of asked) {
          const under = a.at >= 0 ? inputs[a.at] : $(formFieldId(form.name, '', 0, a.when.name));
          askField(inputs[a.k], holds(a.when, under), true);
        }
      }
    }
    const texts = [...panel.querySelectorAll('input:not([type=checkbox]):not(:disabled)')].map((e) => e.value);
    const refused = texts.map(refusedText).find((t) => t);
    if (refused) return fail(refused);
    if (dateNotADate()) return fail('基準日が日付になっていません。上の「計算」の基準日を直してください。');
    const args = [form.name, formLines(form), referenceDate(), $('addressee').value, $('subject').value];
    let r;
    try {
      r = ask('ranvelo_form_calculate', args.map(() => 'string'), args);
    } catch {
      return fail('計算できませんでした。ページを読み込み直してください。');
    }
    if (!r.ok && !r.refusals) return fail(r.message);
    if (!r.ok) {
      fail('');
      // Each refusal beside its field; one of a whole row group beside the group.
      for (const x of r.refusals) {
        const id = x.rows
          ? (x.field ? formFieldId(form.name, x.rows, x.row, x.field) : `${form.name}-${x.rows}`)
          : formFieldId(form.name, '', 0, x.field);
        const error = $(`${id}-error`);
        if (!error) continue;
        error.textContent = error.hidden ? x.said : error.textContent + x.said;
        error.hidden = false;
        $(id)?.setAttribute('aria-invalid', 'true');
      }
      $(`${form.name}-announce`).textContent = '';
      return false;
    }
    // The values where the eye is: at the top of the panel.
    const values = element('table', 'values');
    const body = element('tbody');
    for (const v of r.values) {
      const tr = element('tr');
      const td = element('td', '', v.yen);
      td.dataset.plain = v.plain;
      tr.append(Object.assign(element('th', '', v.caption), { scope: 'row' }), td);
      body.append(tr);
    }
    values.append(body);
    $(`${form.name}-values`).append(values);
    showFormResult(form, r);
    formStatements.set(form.name, r.statement);
    $(`${form.name}-announce`).textContent = r.values.map((v) => `${v.caption} ${v.yen}`).join('、');
    $(`print-${form.name}`).disabled = false;
    formLinks.set(form.name, r.words);
    return true;
  }

  function formPanel(form) {
    const name = form.name;
    const section = element('section', 'panel form-panel');
    section.id = `${name}-panel`;
    section.setAttribute('aria-labelledby', `${name}-heading`);
    const heading = element('h2', '', form.title);
    heading.id = `${name}-heading`;
    const note = element('p', 'hint', form.note);
    note.hidden = !form.note;
    const values = element('div', 'form-values');
    values.id = `${name}-values`;
    const f = element('form');
    f.id = `${name}-form`;
    f.noValidate = true;
    const fields = element('div', 'field-row');
    for (const field of form.fields) fields.append(formEditor(field, formFieldId(name, '', 0, field.name), field.caption, true));
    f.append(fields);
    for (const group of form.rows) {
      const set = element('fieldset');
      set.append(element('legend', '', group.caption));
      const list = element('ol', 'claim-rows');
      list.id = `${name}-${group.name}`;
      const error = element('p', 'error');
      error.id = `${name}-${group.name}-error`;
      error.hidden = true;
      const add = element('button', '', group.add);
      add.type = 'button';
      add.id = `${name}-${group.name}-add`;
      add.addEventListener('click', () => {
        if (addFormRow(form, group, true)) calculateForm(form);
      });
      set.append(list, error, add);
      f.append(set);
    }
    const actions = element('div', 'actions');
    const link = element('button', '', 'この計算のリンクをコピー');
    link.type = 'button';
    link.id = `${name}-link`;
    const print = element('button', '', '計算書を印刷');
    print.type = 'button';
    print.id = `print-${name}`;
    print.disabled = true;
    // A link only where a case has words of its own to carry.
    if (form.link) actions.append(link);
    actions.append(print);
    f.append(actions);
    const announce = element('p', 'visually-hidden');
    announce.id = `${name}-announce`;
    announce.setAttribute('aria-live', 'polite');
    const result = element('div', 'result');
    result.id = `${name}-result`;
    section.append(heading, values, note, f, announce, result);
    f.addEventListener('submit', (event) => event.preventDefault());
    f.addEventListener('input', () => calculateForm(form));
    f.addEventListener('change', () => calculateForm(form));
    f.addEventListener('click', (event) => {
      if (!event.target.matches('.remove-claim')) return;
      const li = event.target.closest('li');
      const group = form.rows.find((g) => li.parentElement.id === `${name}-${g.name}`);
      const next = li.nextElementSibling ?? li.previousElementSibling;
      const at = [...li.parentElement.children].indexOf(li);
      li.remove();
      numberFormRows(form, group, at);
      calculateForm(form);
      (next ? formInputs(next)[0] : event.currentTarget.querySelector('input')).focus();
    });
    print.addEventListener('click', () => {
      if (!calculateForm(form)) return;
      // One statement printed at a time, whichever panel it comes from.
      $('form-print').textContent = formStatements.get(name);
      printPart('printing-form');
    });
    link.addEventListener('click', async () => {
      if (!calculateForm(form)) return;
      const params = new URLSearchParams({ [name]: formLinks.get(name) });
      setAddress(`#${params}`);
      try {
        await navigator.clipboard.writeText(`${location.href.split('#')[0]}#${params}`);
        announce.textContent = 'リンクをコピーしました。';
      } catch {
        announce.textContent = 'リンクをコピーできませんでした。アドレス欄のリンクを使ってください。';
      }
    });
    return section;
  }

  function buildFormPanels() {
    forms = ask('ranvelo_forms', [], []);
    // Not a .statement-print: the other print buttons print theirs, not this one.
    const printed = element('pre', 'form-print');
    printed.id = 'form-print';
    document.querySelector('main').append(printed);
    const before = $('table-heading').closest('section');
    for (const form of forms) {
      before.before(formPanel(form));
      for (const group of form.rows) {
        for (let i = 0; i < Number(group.least); i++) addFormRow(form, group, false);
      }
    }
  }

  // A link of a form's panel: its words read by the core into the form's fields, as the batch
  // reads them; a link the core cannot read is said in the panel, and nothing is filled.
  function openFormLink(form, words) {
    const r = ask('ranvelo_form_words', ['string', 'string'], [form.name, words]);
    const area = $(`${form.name}-result`);
    if (!r.ok) {
      area.replaceChildren(element('p', 'error', `リンクの計算を読めません：${r.message}`));
      $(`${form.name}-panel`).scrollIntoView();
      return;
    }
    for (const f of form.fields) {
      const e = $(formFieldId(form.name, '', 0, f.name));
      setFormText(e, r.fields[f.name] ?? (f.kind === 'choice' ? f.choices[0].word : ''));
    }
    for (const group of form.rows) {
      const list = $(`${form.name}-${group.name}`);
      list.replaceChildren();
      for (const texts of r.rows[group.name] ?? []) {
        const li = addFormRow(form, group, false);
        if (!li) break;
        formInputs(li).forEach((e, i) => setFormText(e, texts[i] ?? ''));
      }
    }
    calculateForm(form);
    $(`${form.name}-panel`).scrollIntoView();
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
    claimKinds = ask('ranvelo_claim_kinds', [], []);
    buildFormPanels();
    // The law's days and the table's limit, said as the core's data has them.
    const facts = ask('ranvelo_page_facts', [], []);
    $('filing-legend').textContent = `事件の法と申立ての方法（${facts.newLaw}の改正）`;
    $('filing').querySelector('option[value="old"]').textContent = `旧法の事件（${facts.oldLawUntil}までに提起）`;
    $('table-rows').textContent = `（${facts.tableRows}行まで）`;
    fillKinds();
    updateAmountLabel();
    $('as-of').value = today();
    $('status').textContent = '';
    openLink();

    $('calc-form').addEventListener('submit', (event) => {
      event.preventDefault();
      if (!calculate(true)) document.querySelector('[aria-invalid="true"]')?.focus();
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
    window.addEventListener('hashchange', () => {
      clearTimeout(addressTimer);  // the user's own link wins over one still to be set
      openLink();
    });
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
    addClaim(false);
    $('claims-form').addEventListener('submit', (event) => event.preventDefault());
    $('claims-form').addEventListener('input', calculateClaims);
    $('claims-form').addEventListener('change', (event) => {
      const li = event.target.closest('li');
      if (event.target.dataset.field === 'kind' && li) fitClaim(li);
      calculateClaims();
    });
    $('add-claim').addEventListener('click', () => addClaim(true));
    $('claim-rows').addEventListener('click', (event) => {
      if (!event.target.matches('.remove-claim')) return;
      const li = event.target.closest('li');
      const next = li.nextElementSibling ?? li.previousElementSibling;
      if ($('claim-rows').children.length === 1) addClaim(false);
      li.remove();
      numberClaims();
      calculateClaims();
      claimField(next ?? $('claim-rows').firstElementChild, 'kind').focus();
    });
    $('claims-link').addEventListener('click', copyClaimsLink);
    $('as-of').addEventListener('change', calculateClaims);
    for (const id of ['filing', 'parties']) $(id).addEventListener('change', calculateClaims);
    const linked = new URLSearchParams(location.hash.slice(1)).get('claims');
    if (linked !== null) openClaimsLink(linked);
    // The date and the statement's head are every panel's.
    for (const form of forms) {
      for (const [id, event] of [['as-of', 'change'], ['addressee', 'input'], ['subject', 'input']]) {
        $(id).addEventListener(event, () => calculateForm(form));
      }
    }
    document.body.dataset.ready = 'true';
  }

  // The features the page needs beyond WebAssembly, each present in every browser of the last
  // years; one missing is said rather than left as a page that never answers.
  const missing = ['URLSearchParams', 'Blob', 'Promise', 'DecompressionStream', 'Response'].filter((name) => typeof window[name] !== 'function');
  if (missing.length > 0) {
    $('status').textContent = `このブラウザには ${missing.join('、')} がないため、計算できません。`
      + '最近の版のブラウザ（Edge、Chrome、Firefox、Safari）で開いてください。';
    document.body.dataset.ready = 'false';
  } else {
    start().catch(() => {
      $('status').textContent = 'ページを準備できませんでした。ページを読み込み直してください。';
      document.body.dataset.ready = 'false';
    });
  }
})();
