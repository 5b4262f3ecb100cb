// The room scripts, replayed in the page, give the simulator's output: the
// same game compiled for the browser, its input arriving as touches on the
// page's canvas, its frames drawn there. Every script under tests/rooms runs,
// so the test grows with the rooms; every folder of them (a family) must
// have at least one the page could play.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFile, readdir } from 'node:fs/promises';
import { promisify } from 'node:util';
import path from 'node:path';
import { root, testSite } from './harness.mjs';

const sim = path.join(process.env.TR_BUILD || path.join(root, 'build'), 'trickrooms-sim');
const roomsDir = path.join(root, 'tests/rooms');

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
    const { stdout, stderr } = await promisify(execFile)(sim, ['--assets', path.join(root, 'assets'), file]);
    return { status: 0, out: stdout, err: stderr };
  } catch (e) {
    if (typeof e.code !== 'number') throw e;
    return { status: e.code, out: e.stdout, err: e.stderr };
  }
}

// The system's own words for a failed write (after the file, in brackets)
// are the page's file system's there and Linux's here; the rest must agree.
const systemWords = (err) => err.replace(/^(trickrooms: progress can't be saved: cannot write .*) \([^)]*\)$/gm, '$1');

test('room scripts replayed in the page print what the simulator prints', async (t) => {
  const { page, errors } = await testSite(t);

  const files = await scripts(roomsDir);
  const family = (f) => path.relative(roomsDir, path.dirname(f));
  const families = new Set(files.map(family)), compared = new Set(), offView = [];
  for (const file of files) {
    const name = path.relative(root, file);
    const [want, text] = await Promise.all([simulate(file), readFile(file, 'utf8')]);
    const got = await page.evaluate(([n, s]) => window.runScript(n, s), [name, text]);
    // A script whose finger leaves the view plays where no finger reaches
    // the page's game (the letterbox, or off the phone): it is left out.
    if (got.status === 3) {
      offView.push(name);
      continue;
    }
    assert.equal(got.out, want.out, `${name}: output differs from the simulator's`);
    assert.equal(systemWords(got.err), systemWords(want.err), `${name}: failures differ from the simulator's`);
    assert.equal(got.status, want.status, `${name}: exit status`);
    compared.add(family(file));
  }
  t.diagnostic(`${files.length - offView.length} of ${files.length} scripts compared`);
  if (offView.length) t.diagnostic(`finger off the view, left out: ${offView.join(', ')}`);
  assert.deepEqual([...compared].sort(), [...families].sort(), 'a family has no script the page could play');
  assert.deepEqual(errors, [], 'the page logged errors');
});
