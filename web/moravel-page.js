// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// Loads the program into the page: downloads and compiles the WebAssembly with a progress bar,
// starts it on the canvas, and says in Russian when it cannot run or has ended.
'use strict';

(() => {
  // Filled in by scripts/web when it packs the page.
  const cacheName = '@CACHE@';
  const wasmBytes = @WASM_SIZE@;

  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const progress = document.getElementById('progress');
  const restart = document.getElementById('restart');
  const canvas = document.getElementById('moravel');

  function say(text, { bar = false, button = null } = {}) {
    status.hidden = false;
    message.textContent = text;
    progress.hidden = !bar;
    restart.hidden = button === null;
    if (button !== null) {
      restart.textContent = button;
    }
  }

  function fail(reason) {
    console.error('moravel:', reason);
    canvas.style.visibility = 'hidden';
    say('Не удалось загрузить Moravel: ' + reason +
        '. Проверьте подключение к сети и попробуйте снова.', { button: 'Попробовать снова' });
  }

  restart.addEventListener('click', () => location.reload());

  function webGlAvailable() {
    const probe = document.createElement('canvas');
    return Boolean(probe.getContext('webgl2') || probe.getContext('webgl'));
  }

  // The bytes of a file of the page, with the bar showing how much of `expected` has come.
  async function download(file, expected) {
    const response = await fetch(file);
    if (!response.ok) {
      throw new Error(`${file}: ответ сервера ${response.status}`);
    }
    if (!response.body || expected === 0) {
      return new Uint8Array(await response.arrayBuffer());
    }
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) {
        break;
      }
      chunks.push(value);
      received += value.length;
      progress.value = Math.min(received / expected, 1);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  // The page fetched these itself; the service worker serves them from the cache from now on.
  async function keep(file, bytes, type) {
    if (!('caches' in window)) {
      return;
    }
    const cache = await caches.open(cacheName);
    if (!(await cache.match(file))) {
      await cache.put(file, new Response(bytes, { headers: { 'Content-Type': type } }));
    }
  }

  function shown() {
    status.hidden = true;
    canvas.style.visibility = 'visible';
    canvas.focus();
    requestAnimationFrame(() => performance.mark('moravel-shown'));
  }

  function ended() {
    canvas.hidden = true;
    say('Программа Moravel завершена.', { button: 'Запустить снова' });
    restart.focus();
  }

  async function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      say('Этот браузер не поддерживает WebAssembly, без которой Moravel не работает. ' +
          'Откройте страницу в современном браузере или включите WebAssembly в его настройках.');
      return;
    }
    if (!webGlAvailable()) {
      say('Этот браузер не даёт странице WebGL, без которого Moravel не может нарисовать окно. ' +
          'Включите в настройках браузера аппаратное ускорение или WebGL.');
      return;
    }
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('moravel: no offline copy:', error));
    }
    say('Загрузка Moravel…', { bar: true });
    const [script, wasm] = await Promise.all([download('moravel.js', 0), download('moravel.wasm', wasmBytes)]);
    say('Подготовка Moravel к запуску…', { bar: true });
    progress.removeAttribute('value');
    const module = await WebAssembly.compile(wasm);
    keep('moravel.wasm', wasm, 'application/wasm').catch((error) => console.warn('moravel:', error));
    keep('moravel.js', script, 'text/javascript').catch((error) => console.warn('moravel:', error));
    const scriptUrl = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
    await new Promise((resolve, reject) => {
      const element = document.createElement('script');
      element.src = scriptUrl;
      element.onload = resolve;
      element.onerror = () => reject(new Error('moravel.js не запускается'));
      document.head.appendChild(element);
    });
    // Qt takes the canvas's size as its screen's: it must be laid out, if not yet seen.
    canvas.hidden = false;
    canvas.style.visibility = 'hidden';
    await createQtAppInstance({
      qtContainerElements: [canvas],
      qtFontDpi: 96,
      mainScriptUrlOrBlob: scriptUrl,
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(module, imports).then((instance) => done(instance, module), fail);
        return {};
      },
      onAbort: (what) => fail(String(what)),
      moravelFitWindow(width, height) {
        canvas.style.width = `${width}px`;
        canvas.style.height = `${height}px`;
        shown();
      },
      moravelEnded: ended,
    });
  }

  start().catch((error) => fail(error.message || String(error)));
})();
