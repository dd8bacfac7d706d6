// The web build in a real browser: headless chromium driven through its DevTools protocol on
// loopback. At each phone viewport, on an origin of its own: the page loads and draws level 1, a
// touch drag wins it and starts the sound, the win popup's Next loads level 2, a reload opens the
// home screen and its Play goes on with level 2 (LastLevel kept in IndexedDB); no console error or
// exception on the way. A browser without wasm tail calls gets the page's message instead.
// Prints the first frame after the page load and the frame rate; leaves a screenshot of each step.
//
//   node [--experimental-websocket] browser_test.mjs SITE_DIR OUT_DIR DESKTOP_PROGRAM
//
// Node 20 has a WebSocket client behind --experimental-websocket; without one (Debian's Node 18)
// the small one here speaks the protocol's text frames.
// The drag's point comes from the desktop program: it plays level 1's winning replay (world units)
// at the viewport's size and records the window pixels, which are the page's CSS pixels.
import { spawn, execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { request } from 'node:http';
import { inflateSync } from 'node:zlib';

const [site, outDir, desktop] = process.argv.slice(2).map((p) => resolve(p));
const here = new URL('.', import.meta.url).pathname;
const viewports = [
  { width: 390, height: 844, scale: 3 },
  { width: 412, height: 915, scale: 2.625 },
];
// The result popup's Next and the home screen's Play, as fractions of the game's width and height.
const nextButton = [0.5, 0.801];
const playButton = [0.5, 0.488];

mkdirSync(outDir, { recursive: true });
const scratch = mkdtempSync(join(tmpdir(), 'grapple-web-test-'));
const children = [];
let failures = 0;

function fail(text) {
  console.log('FAIL ' + text);
  failures++;
}

function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

// Starts a process and resolves with the first match of `pattern` in its output.
function startAndRead(command, args, pattern, stream) {
  const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  children.push(child);
  return new Promise((resolvePromise, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(`${command} said nothing matching ${pattern}:\n${text}`)), 30000);
    child[stream].on('data', (chunk) => {
      text += chunk;
      const m = text.match(pattern);
      if (m) {
        clearTimeout(timer);
        resolvePromise(m[1]);
      }
    });
    child.on('exit', (code) => reject(new Error(`${command} ended (${code}):\n${text}`)));
  });
}

// The level-1 drag point at a viewport, in CSS pixels, from the desktop program.
function winningPoint(width, height) {
  const data = join(scratch, `desktop-${width}`);
  const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' };
  execFileSync(desktop, ['--solve-level', '1', '--data-dir', data, '--solutions', data], { env, stdio: 'ignore' });
  const record = join(data, 'record.jsonl');
  execFileSync(desktop, ['--headless', '--data-dir', join(data, 'run'), '--width', String(width), '--height',
    String(height), '--replay', join(data, 'Level1.jsonl'), '--record', record, '--seconds', '1'],
  { env, stdio: 'ignore' });
  const down = readFileSync(record, 'utf8').trim().split('\n').map(JSON.parse).find((e) => e.type === 'down');
  return [down.x, down.y];
}

// A WebSocket client of text messages: the RFC 6455 handshake, masked frames out, frames in.
function openSocket(url) {
  return new Promise((resolveSocket, reject) => {
    const key = randomBytes(16).toString('base64');
    const req = request(url.replace(/^ws:/, 'http:'), {
      headers: { Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Key': key, 'Sec-WebSocket-Version': '13' },
    });
    req.on('error', reject);
    req.on('upgrade', (response, stream) => {
      const socket = { onmessage: null };
      let pending = Buffer.alloc(0);
      let parts = [];
      stream.on('data', (chunk) => {
        pending = Buffer.concat([pending, chunk]);
        for (;;) {
          if (pending.length < 2) return;
          let length = pending[1] & 127;
          let at = 2;
          if (length === 126) [length, at] = [pending.length >= 4 ? pending.readUInt16BE(2) : -1, 4];
          else if (length === 127) [length, at] = [pending.length >= 10 ? Number(pending.readBigUInt64BE(2)) : -1, 10];
          if (length < 0 || pending.length < at + length) return;
          const opcode = pending[0] & 15;
          if (opcode === 0 || opcode === 1) parts.push(pending.subarray(at, at + length));
          if ((pending[0] & 128) && (opcode === 0 || opcode === 1)) {
            const data = Buffer.concat(parts).toString('utf8');
            parts = [];
            if (socket.onmessage) socket.onmessage({ data });
          }
          pending = pending.subarray(at + length);
        }
      });
      socket.send = (text) => {
        const payload = Buffer.from(text, 'utf8');
        const mask = randomBytes(4);
        const n = payload.length;
        const header = n < 126 ? Buffer.from([0x81, 128 | n])
          : n < 65536 ? Buffer.from([0x81, 128 | 126, n >> 8, n & 255])
          : Buffer.concat([Buffer.from([0x81, 128 | 127]), Buffer.from(new BigUint64Array([BigInt(n)]).buffer).reverse()]);
        for (let i = 0; i < n; i++) payload[i] ^= mask[i & 3];
        stream.write(Buffer.concat([header, mask, payload]));
      };
      socket.close = () => stream.destroy();
      resolveSocket(socket);
    });
    req.end();
  });
}

async function connect(url) {
  if (!globalThis.WebSocket) return openSocket(url);
  const socket = new WebSocket(url);
  await new Promise((r, reject) => {
    socket.onopen = r;
    socket.onerror = reject;
  });
  return socket;
}

class Page {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.waiting = new Map();
    this.lines = [];    // the page's console lines, in order
    this.errors = [];   // console errors and exceptions
    this.watchers = [];
    socket.onmessage = (event) => this.receive(JSON.parse(event.data));
  }

  static async open(devtoolsPort) {
    const target = await (await fetch(`http://127.0.0.1:${devtoolsPort}/json/new?about:blank`, { method: 'PUT' })).json();
    const page = new Page(await connect(target.webSocketDebuggerUrl));
    await page.send('Runtime.enable');
    await page.send('Log.enable');
    await page.send('Page.enable');
    return page;
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((r, reject) => this.waiting.set(id, { r, reject, method }));
  }

  receive(message) {
    if (message.id) {
      const w = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) w.reject(new Error(`${w.method}: ${message.error.message}`));
      else w.r(message.result);
      return;
    }
    const p = message.params;
    if (message.method === 'Runtime.consoleAPICalled') {
      const text = p.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      this.lines.push(text);
      if (p.type === 'error') this.errors.push('console error: ' + text);
    } else if (message.method === 'Runtime.exceptionThrown') {
      const d = p.exceptionDetails;
      this.errors.push('exception: ' + ((d.exception && d.exception.description) || d.text));
    } else if (message.method === 'Log.entryAdded' && p.entry.level === 'error') {
      this.errors.push(`browser error: ${p.entry.text} ${p.entry.url || ''}`);
    }
    this.watchers = this.watchers.filter((w) => !w());
  }

  // Resolves once a console line from index `from` on matches; false after `ms`.
  waitForLine(pattern, from, ms = 20000) {
    const seen = () => this.lines.slice(from).some((l) => pattern.test(l));
    if (seen()) return Promise.resolve(true);
    return new Promise((r) => {
      const timer = setTimeout(() => r(false), ms);
      this.watchers.push(() => (seen() ? (clearTimeout(timer), r(true), true) : false));
    });
  }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.text}`);
    return result.result.value;
  }

  async touch(points) {
    for (const [type, x, y] of points) {
      const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
      await this.send('Input.dispatchTouchEvent', { type, touchPoints });
      await sleep(50);
    }
  }

  async tap(x, y) {
    await this.touch([['touchStart', x, y], ['touchEnd', x, y]]);
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(file, Buffer.from(data, 'base64'));
    return Buffer.from(data, 'base64');
  }
}

// The number of different colours in a PNG (8-bit RGB or RGBA, as chromium writes them): a page
// whose canvas stayed black or blank has a handful.
function colourCount(png) {
  let at = 8;
  let width = 0;
  let channels = 4;
  const parts = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      parts.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const previous = Buffer.alloc(stride);
  const line = Buffer.alloc(stride);
  const colours = new Set();
  for (let row = 0; row * (stride + 1) < raw.length; row++) {
    const filter = raw[row * (stride + 1)];
    for (let i = 0; i < stride; i++) {
      const x = raw[row * (stride + 1) + 1 + i];
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a
        : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      line[i] = (x + [0, a, b, (a + b) >> 1, paeth][filter]) & 255;
    }
    for (let i = 0; i < stride; i += channels * 7) colours.add(line.readUIntBE(i, 3));
    line.copy(previous);
  }
  return colours.size;
}

async function frameRate(page) {
  return page.evaluate(`new Promise((r) => {
    let frames = 0;
    const start = performance.now();
    const step = () => (++frames, performance.now() - start < 3000 ? requestAnimationFrame(step) : r(frames * 1000 / (performance.now() - start)));
    requestAnimationFrame(step);
  })`);
}

async function runViewport(devtoolsPort, origin, { width, height, scale }) {
  const name = `${width}x${height}`;
  const [dragX, dragY] = winningPoint(width, height);
  const page = await Page.open(devtoolsPort);
  await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: true });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  // A fresh origin's IndexedDB for each viewport: the ports differ, so does the storage.
  await page.send('Page.navigate', { url: origin });
  if (!(await page.waitForLine(/LevelLoaded_01/, 0, 60000))) return fail(`${name}: level 1 did not load`);
  await sleep(1000);
  const firstFrame = await page.evaluate('window.firstFrameMs');
  const canvas = await page.evaluate(`(() => { const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect(); return [c.width, c.height, r.left, r.top, r.width, r.height]; })()`);
  const [left, top, cssWidth, cssHeight] = canvas.slice(2);
  console.log(`${name}: first frame ${Math.round(firstFrame)} ms after the navigation started; ` +
    `canvas ${canvas[0]}x${canvas[1]} pixels in ${cssWidth}x${cssHeight} CSS pixels`);
  if (canvas[0] < cssWidth * scale - 1) fail(`${name}: the canvas is not drawn in the screen's pixels`);
  const level1 = await page.screenshot(join(outDir, `${name}-1-level1.png`));
  if (colourCount(level1) < 50) fail(`${name}: level 1 is not drawn`);
  console.log(`${name}: ${Math.round(await frameRate(page))} frames a second`);

  const audioBefore = await page.evaluate('Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state');
  let mark = page.lines.length;
  await page.touch([['touchStart', left + dragX, top + dragY - 40], ['touchMove', left + dragX, top + dragY - 20],
    ['touchMove', left + dragX, top + dragY], ['touchEnd', left + dragX, top + dragY]]);
  await sleep(5000);
  await page.screenshot(join(outDir, `${name}-2-won.png`));
  const audioAfter = await page.evaluate('Module.SDL2.audioContext.state');
  if (audioBefore !== 'suspended' || audioAfter !== 'running')
    fail(`${name}: the sound is ${audioBefore} before the first touch and ${audioAfter} after it`);
  mark = page.lines.length;
  await page.tap(left + cssWidth * nextButton[0], top + cssHeight * nextButton[1]);
  if (!(await page.waitForLine(/LevelLoaded_02/, mark))) fail(`${name}: the win popup's Next did not load level 2`);
  await sleep(1500);
  await page.screenshot(join(outDir, `${name}-3-level2.png`));

  mark = page.lines.length;
  await page.send('Page.reload');
  if (!(await page.waitForLine(/app: first frame presented/, mark, 60000))) fail(`${name}: no frame after the reload`);
  await sleep(2000);
  await page.screenshot(join(outDir, `${name}-4-home.png`));
  if (page.lines.slice(mark).some((l) => /Load Level/.test(l))) fail(`${name}: the reload did not open the home screen`);
  const after = page.lines.length;
  await page.tap(left + cssWidth * playButton[0], top + cssHeight * playButton[1]);
  if (!(await page.waitForLine(/LevelLoaded_02/, after))) fail(`${name}: Play after the reload did not go on with level 2`);
  const analytics = await page.evaluate("Module.readStoredFile('analytics.jsonl') || ''");
  // Both sessions' level 2: the first one's line was written just before the reload.
  const level2Lines = analytics.split('\n').filter((l) => l.includes('"LevelLoaded_02"')).length;
  if (level2Lines !== 2) fail(`${name}: analytics.jsonl in the stored data has ${level2Lines} of the 2 LevelLoaded_02 lines`);
  // The debug link opens the stored analytics.
  mark = page.lines.length;
  await page.send('Page.navigate', { url: origin + '?debug' });
  if (!(await page.waitForLine(/app: first frame presented/, mark, 60000))) fail(`${name}: no frame with ?debug`);
  const opened = await page.evaluate(`new Promise((r) => {
    window.open = (url) => fetch(url).then((response) => response.text()).then(r);
    document.getElementById('debug').click();
  })`);
  if (!/"LevelLoaded_02"/.test(opened)) fail(`${name}: the debug link does not open analytics.jsonl`);

  // The browser's bars come and go: the canvas follows the viewport, still in the screen's pixels.
  await page.send('Emulation.setDeviceMetricsOverride', { width, height: height - 120, deviceScaleFactor: scale, mobile: true });
  await sleep(1000);
  const resized = await page.evaluate(`(() => { const c = document.getElementById('canvas');
    return [c.width, c.height, c.getBoundingClientRect().height]; })()`);
  await page.screenshot(join(outDir, `${name}-5-resized.png`));
  if (resized[2] > height - 120 || Math.abs(resized[1] - resized[2] * scale) > 2)
    fail(`${name}: after the resize the canvas is ${resized[0]}x${resized[1]} pixels, ${resized[2]} CSS pixels tall`);
  for (const e of page.errors) fail(`${name}: ${e}`);
  page.socket.close();
}

async function main() {
  const origins = [];
  for (const v of viewports) {
    const address = await startAndRead('python3', [join(here, '../../tools/web/serve.py'), site, '--port', '0'],
      /serving (http:\S+)/, 'stdout');
    origins.push(address);
  }
  const devtoolsPort = await startChromium(join(scratch, 'profile'));
  for (const [i, v] of viewports.entries()) await runViewport(devtoolsPort, origins[i], v);
  await checkWithoutTailCalls(devtoolsPort, origins[0]);
}

// Resolves with the DevTools port of a new headless chromium.
function startChromium(profile) {
  return startAndRead('chromium', ['--headless=new', '--no-sandbox', '--remote-debugging-address=127.0.0.1',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check',
    '--enable-unsafe-swiftshader', 'about:blank'],
  /DevTools listening on ws:\/\/127\.0\.0\.1:(\d+)\//, 'stderr');
}

// A browser without wasm tail calls gets the page's message, and the game is not even downloaded.
// Chromium cannot switch them off any more: its validator is made to refuse the page's probe.
async function checkWithoutTailCalls(devtoolsPort, origin) {
  const page = await Page.open(devtoolsPort);
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: 'WebAssembly.validate = () => false;' });
  await page.send('Page.navigate', { url: origin });
  await sleep(2000);
  const shown = await page.evaluate(`[document.getElementById('message').textContent,
    performance.getEntriesByType('resource').some((e) => e.name.endsWith('grapple.js'))]`);
  console.log(`without tail calls: "${shown[0]}"`);
  if (!/tail calls/.test(shown[0]) || shown[1]) fail('a browser without tail calls does not get the message');
  page.socket.close();
}

try {
  await main();
} catch (error) {
  fail(error.stack || String(error));
} finally {
  // The profile goes once chromium has let go of it.
  await Promise.all(children.map((child) => new Promise((r) => {
    if (child.exitCode !== null || child.signalCode !== null) return r();
    child.on('exit', r);
    child.kill();
  })));
  rmSync(scratch, { recursive: true, force: true });
}
console.log(failures ? `web browser test: ${failures} failures` : 'web browser test: passed');
process.exit(failures ? 1 : 0);
