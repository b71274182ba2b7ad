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

  async function fetched(file) {
    const response = await fetch(file);
    if (!response.ok) {
      throw new Error(`${file}: ответ сервера ${response.status}`);
    }
    return response;
  }

  // The page fetches these itself on a first visit; the service worker serves them from the
  // cache from then on.
  async function keep(file, body, type) {
    const cache = await caches.open(cacheName);
    await cache.put(file, new Response(body, { headers: { 'Content-Type': type } }));
  }

  function kept(file) {
    return 'caches' in window ? caches.match(file) : Promise.resolve(undefined);
  }

  // Compiled while it downloads, the bar showing how much has come; kept in the cache, the next
  // visit gets it from there together with the browser's own compiled code.
  async function compileProgram(firstVisit) {
    if (!firstVisit) {
      return WebAssembly.compileStreaming(fetched('moravel.wasm'));
    }
    const response = await fetched('moravel.wasm');
    let [forCompiler, forCache] = [response.body, null];
    if ('caches' in window) {
      [forCompiler, forCache] = response.body.tee();
      keep('moravel.wasm', forCache, 'application/wasm').catch((error) => console.warn('moravel:', error));
    }
    let received = 0;
    const counted = forCompiler.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        received += chunk.length;
        progress.value = Math.min(received / wasmBytes, 1);
        if (received >= wasmBytes) {
          say('Подготовка Moravel к запуску…', { bar: true });
          progress.removeAttribute('value');
        }
        controller.enqueue(chunk);
      },
    }));
    return WebAssembly.compileStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }));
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
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.compileStreaming !== 'function') {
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
    const firstVisit = !(await kept('moravel.wasm'));
    if (firstVisit) {
      say('Загрузка Moravel…', { bar: true });
    } else {
      say('Запуск Moravel…', { bar: true });
      progress.removeAttribute('value');
    }
    const [script, module] = await Promise.all([
      fetched('moravel.js').then((response) => response.text()),
      compileProgram(firstVisit),
    ]);
    if (firstVisit && 'caches' in window) {
      keep('moravel.js', script, 'text/javascript').catch((error) => console.warn('moravel:', error));
    }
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
