// The room scripts, replayed in the page, give the simulator's output: the
// same game compiled for the browser, its input arriving as touches on the
// page's canvas, its frames drawn there. Every script under tests/rooms runs,
// so the test grows with the rooms.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFile, readdir } from 'node:fs/promises';
import { promisify } from 'node:util';
import path from 'node:path';
import { serve, launch, phone, openPage, root, buildWeb } from './harness.mjs';

const sim = path.join(process.env.TR_BUILD || path.join(root, 'build'), 'trickrooms-sim');
const roomsDir = path.join(root, 'tests/rooms');

// Scripts the page cannot play as a finger would: none yet. A script whose
// finger leaves the view belongs here, with the reason, since a real finger
// there lies on the letterbox (or off the phone) and the page ignores it.
const notOnAPage = new Map([]);

async function scripts(dir) {
  const found = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const p = path.join(dir, entry.name);
    if (entry.isDirectory()) found.push(...await scripts(p));
    else if (entry.name.endsWith('.sim')) found.push(p);
  }
  return found.sort();
}

async function simulate(file) {
  try {
    const { stdout } = await promisify(execFile)(sim, ['--assets', path.join(root, 'assets'), file]);
    return { status: 0, out: stdout };
  } catch (e) {
    if (typeof e.code !== 'number') throw e;
    return { status: e.code, out: e.stdout };
  }
}

test('room scripts replayed in the page print what the simulator prints', async (t) => {
  const server = await serve(path.join(buildWeb, 'test-site'));
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  const { page, errors } = await openPage(await browser.newContext(phone));
  await page.goto(server.url);
  await page.waitForFunction(() => window.scriptsReady && window.scriptsReady(), null, { timeout: 30000 });

  const files = (await scripts(roomsDir)).filter((f) => !notOnAPage.has(path.relative(roomsDir, f)));
  assert.ok(files.length > 0, 'no room scripts found');
  const families = new Set(files.map((f) => path.relative(roomsDir, path.dirname(f))));
  for (const file of files) {
    const name = path.relative(root, file);
    const [want, text] = await Promise.all([simulate(file), readFile(file, 'utf8')]);
    const got = await page.evaluate(([n, s]) => window.runScript(n, s), [name, text]);
    assert.equal(got.err, '', `${name}: the page reported problems`);
    assert.equal(got.status, want.status, `${name}: exit status`);
    assert.equal(got.out, want.out, `${name}: output differs from the simulator's`);
  }
  assert.deepEqual(errors, [], 'the page logged errors');
  t.diagnostic(`${files.length} scripts from ${[...families].sort().join(', ')}`);
});
