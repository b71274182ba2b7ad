// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// Runs the form on the page: the module (moravel.wasm, the desktop's own behaviour and core)
// gets every change of a field and every «Расчет», and the page writes the texts it holds back
// into the fields. Says in Russian when it cannot run, when the module has failed and when
// «Выход» has ended it. It stands in the page's head and listens on the document, so that what a
// user does before the module has come (typing, pasting, «Расчет») is done once it has, in order.
'use strict';

(() => {
  let page = null; // the form's elements, once the markup is parsed
  let program = null; // the module's functions, once it runs
  // What the user did before the module came: a field's text and caret after each change, null
  // for «Расчет».
  const queue = [];
  // Texts the module has not had, left to the browser while they hold half of a surrogate pair
  // (Firefox fires an input event between a pair's two halves): field -> [text, caret].
  const halfTyped = new Map();
  const loneHalf = /\p{Cs}/u; // in a u-mode pattern a whole pair is one code point, not Cs

  // As on the desktop, the first key replaces the load voltage's text: the start field has the
  // focus with its text selected as soon as the parser has made it, before anything else has come.
  const starting = new MutationObserver(() => {
    const field = document.querySelector('[autofocus]');
    if (!field) {
      return;
    }
    starting.disconnect();
    if (!document.activeElement || document.activeElement === document.body) {
      field.focus();
      field.select();
    }
  });
  starting.observe(document, { childList: true, subtree: true });

  function say(text, button = null, action = null) {
    const { message } = page;
    message.hidden = false;
    message.firstElementChild.textContent = text;
    const element = message.lastElementChild;
    element.hidden = button === null;
    element.textContent = button ?? '';
    element.onclick = action;
    if (button !== null) {
      element.focus();
    }
  }

  function stop(state) {
    page.form.hidden = true;
    page.form.dataset.state = state;
  }

  function fail(reason) {
    console.error('moravel:', reason);
    stop('failed');
    say(`Не удалось загрузить Moravel: ${reason}. Проверьте подключение к сети и попробуйте снова.`,
      'Попробовать снова', () => location.reload());
  }

  // The module failed (out of memory, say): it is used no more, and the form goes with the texts
  // it showed, which may no longer be the module's.
  function broke(error) {
    console.error('moravel: the module failed:', error);
    program = null;
    stop('failed');
    say('В Moravel произошла внутренняя ошибка, и расчет прерван. Перезагрузите страницу, чтобы начать заново.',
      'Перезагрузить страницу', () => location.reload());
  }

  // Runs a step of the form in the module, or says that the module has failed.
  function safely(step, ...values) {
    try {
      step(...values);
    } catch (error) {
      broke(error);
    }
  }

  // The decimal separator and the digit zero of the browser's preferred language, from which the
  // module takes the form's separators as the desktop takes them from its locale's.
  function language() {
    const language = navigator.languages?.[0] || navigator.language || 'ru';
    let format;
    try {
      format = new Intl.NumberFormat(language);
    } catch {
      format = new Intl.NumberFormat('ru');
    }
    return [format.formatToParts(1.5).find((part) => part.type === 'decimal')?.value ?? '.', format.format(0)];
  }

  // The first `count` code points of `text` (a lone surrogate counting as one, as the form counts).
  function first(text, count) {
    let end = 0;
    for (let i = 0; i < count && end < text.length; ++i) {
      end += text.codePointAt(end) > 0xffff ? 2 : 1;
    }
    return text.slice(0, end);
  }

  // What the field keeps of `text` with the caret at `caret`, by the form's own rule (at most its
  // limit in code points, cut at the caret), and where the caret ends up.
  function limited(field, text, caret) {
    const characters = Number(field.dataset.limit);
    if (!characters) {
      return [text, caret];
    }
    if (caret > 0 && text.codePointAt(caret - 1) > 0xffff) {
      ++caret; // a caret inside a pair stands after it, as the browser puts it
    }
    // The rule keeps no more than `characters` code points: of those before the caret the first
    // ones, and of those after it the first ones. Only they go to the module, with one more on each
    // side that it is sure to cut (before the caret a stand-in, so that no pair forms where the text
    // was cut off): however much was pasted, it is asked for room for a few characters.
    const typed = text.slice(0, caret);
    let before = first(typed, characters);
    if (before.length < typed.length) {
      before += '-';
    }
    const window = before + first(text.slice(caret), characters + 1);
    const units = program.units(window.length) >> 1;
    for (let i = 0; i < window.length; ++i) {
      program.memory()[units + i] = window.charCodeAt(i);
    }
    const at = program.limit(before.length, characters);
    return [String.fromCharCode(...program.memory().subarray(units, units + program.unitsLength())), at];
  }

  // Every text the module holds, into those of `fields` that show another.
  function writeBack(fields) {
    for (const field of fields) {
      const text = program.text(field.id);
      if (field.value !== text) {
        field.value = text;
      }
    }
  }

  // The field's text handed to the module, cut to its limit; the field shows the cut text if it
  // still holds `text`.
  function hand(field, text, caret) {
    const [kept, at] = limited(field, text, caret);
    if (kept !== text && field.value === text) {
      field.value = kept;
      field.setSelectionRange(at, at);
    }
    program.edit(field.id, kept);
  }

  // A field's text changed to `text`, the caret at `caret`. The module's reactions change only the
  // results, so only they are written back: the field keeps what the user typed.
  function changed(field, text = field.value, caret = field.selectionStart ?? text.length) {
    if (!program) {
      queue.push([field, text, caret]);
      return;
    }
    if (loneHalf.test(text)) {
      halfTyped.set(field, [text, caret]);
      return;
    }
    halfTyped.delete(field);
    hand(field, text, caret);
    writeBack(page.results);
  }

  // The results, read out once «Расчет» has written or emptied them.
  function tell() {
    const shown = page.fields.filter((field) => field.readOnly && !field.hidden && field.labels.length);
    const texts = shown.filter((field) => field.value)
      .map((field) => `${field.labels[0].textContent}: ${field.value}`);
    page.announce.textContent = texts.length ? texts.join('. ') : 'Результаты стерты';
  }

  function calculate() {
    if (!program) {
      queue.push(null);
      return;
    }
    // A text still holding half a pair is what the field holds now: the module has it as it stands.
    for (const [field, [text, caret]] of halfTyped) {
      hand(field, text, caret);
    }
    halfTyped.clear();
    program.calculate();
    writeBack(page.results);
    tell();
  }

  // Form_Load, then whatever the user did before the module came, in order.
  function start() {
    const { form, fields } = page;
    program.start(...language());
    const done = queue.splice(0);
    const typed = new Set(done.filter(Boolean).map(([field]) => field));
    writeBack(fields.filter((field) => !typed.has(field)));
    page.announce.textContent = '';
    for (const action of done) {
      if (action) {
        changed(...action);
      } else {
        calculate();
      }
    }
    form.dataset.state = 'ready';
    performance.mark('moravel-ready');
    if (!form.contains(document.activeElement)) {
      // As on the desktop: the load voltage, its text selected, so that typing replaces it.
      page.start.focus();
      page.start.select();
    }
  }

  function end() {
    stop('ended');
    say('Программа Moravel завершена.', 'Запустить снова', () => {
      page.message.hidden = true;
      page.form.hidden = false;
      page.form.dataset.state = 'loading';
      queue.length = 0;
      halfTyped.clear();
      for (const field of page.fields) {
        field.value = field.defaultValue;
      }
      page.start.focus();
      page.start.select();
      if (program) {
        safely(start);
      }
    });
  }

  const editable = (element) => element.matches?.('.form input:not([readonly])');
  // A composition is cut and forwarded once it is committed, as a field takes it.
  document.addEventListener('input', (event) => editable(event.target) && !event.isComposing && safely(changed, event.target));
  document.addEventListener('compositionend', (event) => editable(event.target) && safely(changed, event.target));
  document.addEventListener('click', (event) => {
    const id = event.target.closest?.('.form button')?.id;
    if (id === 'Command2') {
      safely(calculate);
    } else if (id === 'Command1' && page) {
      end();
    }
  });

  // The module's functions, from its script (moravel.js) and the page's own fetch of the .wasm,
  // which the preload in the page's head has begun.
  async function load() {
    if (typeof WebAssembly !== 'object') {
      throw new Error('no WebAssembly');
    }
    await new Promise((loaded, failed) => {
      const script = document.createElement('script');
      script.src = 'moravel.js';
      script.onload = loaded;
      script.onerror = () => failed(new Error('moravel.js не загружается'));
      document.head.append(script);
    });
    const module = await new Promise((made, failed) => createMoravel({
      instantiateWasm(imports, done) {
        const response = fetch('moravel.wasm').then((answer) => {
          if (!answer.ok) {
            throw new Error(`moravel.wasm: ответ сервера ${answer.status}`);
          }
          return answer;
        });
        const fromBytes = () => response.then((answer) => answer.arrayBuffer())
          .then((bytes) => WebAssembly.instantiate(bytes, imports));
        // A server that sends another type than application/wasm: from the bytes.
        const compiled = WebAssembly.instantiateStreaming
          ? WebAssembly.instantiateStreaming(response, imports).catch(fromBytes) : fromBytes();
        compiled.then((result) => done(result.instance), failed);
        return {};
      },
      onAbort: (what) => failed(new Error(String(what))),
    }).then(made, failed));
    const encoder = new TextEncoder();
    const room = module.cwrap('moravel_room', 'number', ['number']);
    const edit = module.cwrap('moravel_edit', null, ['string']);
    return {
      start: module.cwrap('moravel_start', null, ['string', 'string']),
      // On the heap as UTF-8, a lone half of a pair as U+FFFD: the stack takes no long text.
      edit: (name, text) => {
        const bytes = encoder.encode(text);
        const at = room(bytes.length);
        module.HEAPU8.set(bytes, at);
        edit(name);
      },
      calculate: module.cwrap('moravel_calculate', null, []),
      text: module.cwrap('moravel_text', 'string', ['string']),
      units: module.cwrap('moravel_units', 'number', ['number']),
      unitsLength: module.cwrap('moravel_units_length', 'number', []),
      limit: module.cwrap('moravel_limit', 'number', ['number', 'number']),
      memory: () => module.HEAPU16,
    };
  }

  const loading = load();
  document.addEventListener('DOMContentLoaded', () => {
    const form = document.querySelector('.form');
    const fields = [...form.querySelectorAll('input, textarea')];
    page = {
      form,
      fields,
      results: fields.filter((field) => field.readOnly),
      start: form.querySelector('[autofocus]'),
      message: document.getElementById('message'),
      announce: document.getElementById('announce'),
    };
    form.dataset.state = 'loading';
    loading.then((functions) => {
      program = functions;
      if (form.dataset.state === 'loading') {
        safely(start);
      }
    }, (error) => {
      if (typeof WebAssembly !== 'object') {
        stop('failed');
        say('Этот браузер не поддерживает WebAssembly, без которой Moravel не работает. ' +
            'Откройте страницу в современном браузере или включите WebAssembly в его настройках.');
        return;
      }
      fail(error.message || String(error));
    });
  });

  // Kept for offline use once the page has what it needs; the first visit's downloads come first.
  if ('serviceWorker' in navigator) {
    addEventListener('load', () => navigator.serviceWorker.register('sw.js')
      .catch((error) => console.warn('moravel: no offline copy:', error)));
  }
})();
