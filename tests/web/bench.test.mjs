// The page's budgets: what a first visit downloads, how soon the game is on
// screen, and every room's frame inside the 16.7 ms of a 60 Hz screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { serve, launch, phone, openPage, buildWeb } from './harness.mjs';

const MB = 1024 * 1024;
// The splash probes 60 frames, then fades to black: 100 slow steps of 0.001
// and 12 fast ones of 0.08. That time is the game's own, not the page's.
const splashSeconds = (60 + 100 + 12) / 60;

const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];

test('a first visit downloads under 3 MB and shows the game within two seconds', async (t) => {
  const server = await serve(path.join(buildWeb, 'site'));
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  const { page, errors } = await openPage(await browser.newContext(phone));
  await page.goto(server.url);
  await page.waitForFunction(() => window.trickrooms && trickrooms.room() === 'rm_menu', null, { timeout: 20000 });
  const timing = await page.evaluate(() => ({
    started: performance.getEntriesByName('game-started')[0]?.startTime,
    menu: performance.now(),
  }));
  // The worker's copy of every file is part of the first visit.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  t.diagnostic(`first visit: ${(server.stats.bytes / MB).toFixed(2)} MB in ${server.stats.requests} requests; ` +
               `game on screen after ${timing.started.toFixed(0)} ms, menu after ${timing.menu.toFixed(0)} ms ` +
               `(${(splashSeconds * 1000).toFixed(0)} ms of it the splash)`);
  assert.ok(server.stats.bytes < 3 * MB, `${server.stats.bytes} bytes`);
  assert.ok(timing.started < 2000, `game on screen after ${timing.started} ms`);
  assert.ok(timing.menu - splashSeconds * 1000 < 2000, `menu after ${timing.menu} ms`);
  assert.deepEqual(errors, []);
});

test('every room of the order draws its frames inside 16.7 ms', async (t) => {
  const server = await serve(path.join(buildWeb, 'test-site'));
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  const { page, errors } = await openPage(await browser.newContext(phone));
  await page.goto(server.url);
  await page.waitForFunction(() => window.scriptsReady && window.scriptsReady(), null, { timeout: 30000 });
  const rows = [];
  for (const room of await page.evaluate(() => window.rooms())) {
    const { work, gaps } = await page.evaluate(([r]) => window.benchRoom(r, 90), [room]);
    // The room's first frame rasterises its pictures; the budget is for the
    // frames a player watches.
    const steady = work.slice(1);
    rows.push({ room, p95: percentile(steady, 0.95), max: Math.max(...steady), first: work[0],
                shown: percentile(gaps, 0.95) });
  }
  for (const r of rows)
    t.diagnostic(`${r.room.padEnd(16)} frame p95 ${r.p95.toFixed(2)} ms, max ${r.max.toFixed(2)} ms, ` +
                 `first ${r.first.toFixed(1)} ms; shown every ${r.shown.toFixed(1)} ms (p95)`);
  // How often the browser put a frame on screen is a figure of the machine
  // as much as of the game (a busy machine drops frames whatever the page
  // does), so it is reported against its goal, not held to it.
  const late = rows.filter((r) => r.shown > 17.5);
  t.diagnostic(`shown-frame interval, goal 17.5 ms p95 in every room: ${rows.length - late.length} of ${rows.length} ` +
               `rooms meet it` + (late.length ? `; over: ${late.map((r) => `${r.room} ${r.shown.toFixed(1)}`).join(', ')}` : ''));
  for (const r of rows) assert.ok(r.p95 < 1000 / 60, `${r.room}: ${r.p95} ms`);
  assert.deepEqual(errors, []);
});
