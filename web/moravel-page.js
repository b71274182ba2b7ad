// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// Runs the form on the page: the module (moravel.wasm, the desktop's own behaviour and core)
// gets every change of a field and every «Расчет», and the page writes the texts it holds back
// into the fields. Says in Russian when it cannot run, and when «Выход» has ended it. It stands in
// the page's head and listens on the document, so that what a user does before the module has
// come (typing, «Расчет») is done once it has.
'use strict';

(() => {
  let page = null; // the form's elements, once the markup is parsed
  let program = null; // the module's functions, once it runs
  let calculateWhenReady = false;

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

  // The decimal separator of the browser's preferred language, as the desktop takes its locale's:
  // where the language writes other digits than 0-9, the results (in 0-9) are written with the point.
  function separators() {
    const language = navigator.languages?.[0] || navigator.language || 'ru';
    let format;
    try {
      format = new Intl.NumberFormat(language);
    } catch {
      format = new Intl.NumberFormat('ru');
    }
    const read = format.formatToParts(1.5).find((part) => part.type === 'decimal')?.value ?? '.';
    return [read, format.format(0) === '0' ? read : '.'];
  }

  // The field's text cut to its limit by the form's own rule, in code points, at the caret.
  function limit(field) {
    const characters = Number(field.dataset.limit);
    if (!characters) {
      return;
    }
    const text = field.value;
    const caret = field.selectionStart ?? text.length;
    const units = program.units(text.length) >> 1;
    for (let i = 0; i < text.length; ++i) {
      program.memory()[units + i] = text.charCodeAt(i);
    }
    const at = program.limit(caret, characters);
    const cut = String.fromCharCode(...program.memory().subarray(units, units + program.unitsLength()));
    if (cut !== text) {
      field.value = cut;
      field.setSelectionRange(at, at);
    }
  }

  // Every text the module holds, into the fields that show another.
  function writeBack() {
    for (const field of page.fields) {
      const text = program.text(field.id);
      if (field.value !== text) {
        field.value = text;
      }
    }
  }

  function edited(field) {
    if (!program) {
      return; // forwarded when the module starts
    }
    limit(field);
    program.edit(field.id, field.value);
    writeBack();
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
      calculateWhenReady = true;
      return;
    }
    program.calculate();
    writeBack();
    tell();
  }

  // Form_Load, then whatever the user typed before the module came.
  function start() {
    const { form, editable } = page;
    const typed = editable.filter((field) => field.value !== field.defaultValue).map((field) => [field, field.value]);
    program.start(...separators());
    for (const [field, text] of typed) {
      field.value = text;
      edited(field);
    }
    writeBack();
    page.announce.textContent = '';
    form.dataset.state = 'ready';
    performance.mark('moravel-ready');
    if (!form.contains(document.activeElement)) {
      // As on the desktop: the load voltage, its text selected, so that typing replaces it.
      page.start.focus();
      page.start.select();
    }
    if (calculateWhenReady) {
      calculateWhenReady = false;
      calculate();
    }
  }

  function end() {
    stop('ended');
    say('Программа Moravel завершена.', 'Запустить снова', () => {
      page.message.hidden = true;
      page.form.hidden = false;
      page.form.dataset.state = 'loading';
      for (const field of page.fields) {
        field.value = field.defaultValue;
      }
      if (program) {
        start();
      }
    });
  }

  const editableField = (element) => page && page.editable.includes(element);
  // A composition is cut and forwarded once it is committed, as a field takes it.
  document.addEventListener('input', (event) => editableField(event.target) && !event.isComposing && edited(event.target));
  document.addEventListener('compositionend', (event) => editableField(event.target) && edited(event.target));
  document.addEventListener('click', (event) => {
    const id = event.target.closest?.('.form button')?.id;
    if (id === 'Command2') {
      calculate();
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
    return {
      start: module.cwrap('moravel_start', null, ['string', 'string']),
      edit: module.cwrap('moravel_edit', null, ['string', 'string']),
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
      editable: fields.filter((field) => !field.readOnly),
      start: form.querySelector('[data-start]'),
      message: document.getElementById('message'),
      announce: document.getElementById('announce'),
    };
    form.dataset.state = 'loading';
    loading.then((functions) => {
      program = functions;
      if (form.dataset.state === 'loading') {
        start();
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
