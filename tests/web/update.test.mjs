// A returning player gets the new build: the site is deployed again over a
// server whose files browsers may keep for an hour, and the next visits run
// the new build's files, every one as the new build wrote it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { cp, mkdtemp, readFile, rm, appendFile } from 'node:fs/promises';
import { promisify } from 'node:util';
import os from 'node:os';
import path from 'node:path';
import { serve, launch, phone, openPage, root, buildWeb } from './harness.mjs';

// The next build: the same game with a changed script, put together by the
// build's own tool.
async function nextBuild(dir) {
  await cp(path.join(buildWeb, 'app'), path.join(dir, 'app'), { recursive: true });
  await appendFile(path.join(dir, 'app/trickrooms.js'), '\n// the next build\n');
  await promisify(execFile)('python3', [path.join(root, 'tools/web/site.py'), 'page',
    path.join(root, 'src/platform/web/page'), path.join(dir, 'app'), path.join(buildWeb, 'stage/assets'),
    path.join(dir, 'site'), path.join(root, 'assets/sprites/logo.svg')]);
  const worker = await readFile(path.join(dir, 'site/sw.js'), 'utf8');
  return { site: path.join(dir, 'site'), cache: /var CACHE = '([^']+)'/.exec(worker)[1],
           files: [...worker.matchAll(/'\.\/([^']+)'/g)].map((m) => m[1]) };
}

test('after a new deploy the worker caches the new build, and the next visit runs it', async (t) => {
  const tmp = await mkdtemp(path.join(os.tmpdir(), 'tr-update-'));
  const server = await serve(path.join(buildWeb, 'site'), { cache: 'public, max-age=3600' });
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    await server.close();
    await rm(tmp, { recursive: true, force: true });
  });
  const next = nextBuild(tmp);
  const { page, errors } = await openPage(await browser.newContext(phone));
  const onMenu = () => page.waitForFunction(() => window.trickrooms && trickrooms.room() === 'rm_menu', null,
                                            { timeout: 20000 });
  await page.goto(server.url);
  await onMenu();
  await page.waitForFunction(() => TR.loadedAll && navigator.serviceWorker.controller, null, { timeout: 10000 });
  const first = await page.evaluate(() => files.js);

  const b = await next;
  server.site.dir = b.site;
  // This visit still runs the build it has; its worker finds the new one
  // when the browser next checks, which Chromium puts off until the worker
  // is idle: the test asks for the check at once.
  await page.reload();
  await onMenu();
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  for (let tries = 0; ; tries++) {
    const active = await page.evaluate(async ([name, count]) => {
      const r = await navigator.serviceWorker.getRegistration();
      const filled = (await caches.keys()).includes(name) && (await (await caches.open(name)).keys()).length === count;
      return filled && r.active && r.active.state === 'activated' && !r.installing && !r.waiting;
    }, [b.cache, b.files.length + 1]);
    if (active) break;
    assert.ok(tries < 75, 'the new worker never took over');
    await page.waitForTimeout(200);
  }

  await page.reload();
  await onMenu();
  const running = await page.evaluate(() => files.js);
  assert.notEqual(running, first);
  assert.match(running, /^trickrooms\.[0-9a-f]{12}\.js$/);
  assert.ok(b.files.includes(running), `${running} is not the new build's`);
  // Every file in the new cache is the new build's own, byte for byte.
  for (const f of b.files) {
    const cached = await page.evaluate(async ([name, file]) => {
      const hit = await (await caches.open(name)).match(file);
      return hit ? Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', await hit.arrayBuffer()))) : null;
    }, [b.cache, f]);
    const want = Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', await readFile(path.join(b.site, f)))));
    assert.deepEqual(cached, want, `${f} in the new cache is not the new build's`);
  }
  assert.deepEqual(errors, []);
});
