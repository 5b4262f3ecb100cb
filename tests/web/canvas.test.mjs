// The page's canvas redraws only what changed from one frame to the next:
// what it shows must be what drawing each frame whole would show.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { testSite } from './harness.mjs';

test('every room drawn over its last frame shows what drawing it whole shows', async (t) => {
  const { page, errors } = await testSite(t);
  // The rooms one after another, as a run plays them: a room's first frame
  // is drawn over the last room's last, then its own moving parts (the
  // menu's buttons, the zombies, a counting score) over each other.
  const wrong = [];
  for (const room of await page.evaluate(() => window.rooms())) {
    const got = await page.evaluate(async ([r]) => {
      await window.benchRoom(r, 15);
      return window.drawnOver();
    }, [room]);
    if (got.differ) wrong.push(`${room}: ${got.differ} pixels, the first at ${got.first.x},${got.first.y}`);
  }
  assert.deepEqual(wrong, []);
  assert.deepEqual(errors, []);
});

test('the start-up probe times whole drawings, not the little that changed', async (t) => {
  const { page, errors } = await testSite(t);
  // The splash probes its first 60 frames, most of them alike.
  const whole = await page.evaluate(async () => {
    let n = 0;
    const begin = TR.begin;
    TR.begin = function () { n++; return begin.apply(null, arguments); };
    await window.benchRoom('rm_init', 30);
    TR.begin = begin;
    return n;
  });
  assert.equal(whole, 30);
  assert.deepEqual(errors, []);
});

// A canvas the browser takes back (short of memory, a lost GPU) returns
// blank. Headless Chromium cannot lose a 2D context on demand, so the blank
// bitmap is painted by hand and the browser's event sent: the next frame
// must draw the whole view, not only what changed in the room.
test('a canvas given back blank is drawn whole again by the next frame', async (t) => {
  const { page, errors } = await testSite(t);
  const got = await page.evaluate(async () => {
    await window.benchRoom('Tap', 20);
    const c = TR.ctx;
    c.save();
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    c.fillStyle = '#ff00ff';
    c.fillRect(0, 0, TR.canvas.width, TR.canvas.height);
    c.restore();
    TR.canvas.dispatchEvent(new Event('contextrestored'));
    Module.ccall('tr_test_bench_frame', 'number', [], []);
    return window.drawnOver();
  });
  assert.equal(got.differ, 0, got.first && `blank at ${got.first.x},${got.first.y}`);
  assert.deepEqual(errors, []);
});
