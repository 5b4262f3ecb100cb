// What the browser tests share: a static server for a built folder on
// 127.0.0.1, Debian's Chromium through Playwright with a phone's viewport
// and touch, and a record of the page's own errors, which fail the test.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const buildWeb = process.env.TR_BUILD_WEB || path.join(root, 'build-web');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.bundle': 'application/octet-stream',
};

// Serves `dir` (or what `site.dir` is changed to: a new build deployed);
// counts the bytes it sends, so a test can weigh a load. A file's Brotli or
// gzip form beside it is sent to a browser that takes it, as the README
// asks of a server. `cache` is the Cache-Control header.
export async function serve(dir, { cache = 'no-cache', post = null } = {}) {
  const stats = { bytes: 0, requests: 0, encodings: {} };
  const site = { dir };
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    // A POST goes to `post` (a collector of the test's own): its answer's status.
    if (req.method === 'POST' && post) {
      const parts = [];
      for await (const p of req) parts.push(p);
      return res.writeHead(await post(url.pathname, req.headers, Buffer.concat(parts).toString())).end();
    }
    const dir = site.dir;
    let file = path.join(dir, decodeURIComponent(url.pathname));
    if (!file.startsWith(dir)) return res.writeHead(403).end();
    try {
      let info = await stat(file);
      if (info.isDirectory()) {
        file = path.join(file, 'index.html');
        info = await stat(file);
      }
      // Revalidated by its tag, so a file the browser already holds is not
      // sent again; the tag is the contents' own, as a new build may bring
      // a file of the same size and time.
      const accepted = (req.headers['accept-encoding'] || '').split(/\s*,\s*/).map((e) => e.split(';')[0]);
      let encoding = null, sent = file;
      for (const [name, ext] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!accepted.includes(name)) continue;
        try {
          info = await stat(file + ext);
          encoding = name, sent = file + ext;
          break;
        } catch {}
      }
      const body = await readFile(sent);
      const tag = `"${createHash('sha1').update(body).digest('hex').slice(0, 16)}${encoding ? '-' + encoding : ''}"`;
      stats.requests++;
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': cache, ETag: tag, Vary: 'Accept-Encoding' };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (req.headers['if-none-match'] === tag) return res.writeHead(304, headers).end();
      stats.encodings[encoding || 'none'] = (stats.encodings[encoding || 'none'] || 0) + body.length;
      stats.bytes += body.length;
      res.writeHead(200, headers);
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, stats, site,
           close: () => new Promise((ok) => { server.closeAllConnections(); server.close(ok); }) };
}

// A served folder and a browser for one test, both closed after it.
export async function session(t, dir, options) {
  const server = await serve(dir, options);
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  return { server, browser };
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no Chromium on PATH: run tools/install-deps.sh --web');
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
  });
}

// A phone held upright: 390 by 844 CSS pixels at a pixel ratio of 3.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// A page whose console errors and uncaught exceptions are collected.
export async function openPage(context) {
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return { page, errors };
}

// The page that replays room scripts, on a phone, once its scripts are ready.
export async function testSite(t) {
  const { server, browser } = await session(t, path.join(buildWeb, 'test-site'));
  const { page, errors } = await openPage(await browser.newContext(phone));
  await page.goto(server.url);
  await page.waitForFunction(() => window.scriptsReady && window.scriptsReady(), null, { timeout: 30000 });
  return { page, errors };
}
