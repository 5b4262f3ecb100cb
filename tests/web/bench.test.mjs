// The page's budgets and figures: what a first visit downloads and how soon
// the game is on screen on a slow link, the frame interval on a slow phone,
// and every room's frame inside the 16.7 ms of a 60 Hz screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { session, phone, openPage, buildWeb, testSite } from './harness.mjs';

// The splash probes 60 frames, then fades to black: 100 slow steps of 0.001
// and 12 fast ones of 0.08. That time is the game's own, not the page's.
const splashSeconds = (60 + 100 + 12) / 60;

const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];

// A slow mobile link as the DevTools protocol makes one: 1.6 Mbit/s each
// way, 150 ms added to every request.
const slowLink = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };

async function menuReached(page, timeout = 30000) {
  await page.waitForFunction(() => window.trickrooms && trickrooms.room() === 'rm_menu', null,
                             { timeout, polling: 'raf' });
  return page.evaluate(() => ({
    started: performance.getEntriesByName('game-started')[0]?.startTime,
    menu: performance.now(),
  }));
}

test('a first visit on a slow link: its bytes, its first frame and the menu', async (t) => {
  const { server, browser } = await session(t, path.join(buildWeb, 'site'));
  const context = await browser.newContext(phone);
  const { page, errors } = await openPage(context);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', slowLink);
  await page.goto(server.url, { waitUntil: 'commit' });
  const timing = await menuReached(page);
  // The worker's copy of every file is part of the first visit: it is
  // made once the sounds are in.
  await page.waitForFunction(() => TR.loadedAll, null, { timeout: 30000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  const wire = server.stats.bytes;
  // What had arrived by the first frame, as the page's resource timing saw it.
  const early = await page.evaluate((started) => performance.getEntriesByType('resource')
    .filter((r) => r.responseEnd <= started).reduce((n, r) => n + r.encodedBodySize, 0), timing.started);
  const by = Object.entries(server.stats.encodings).map(([e, n]) => `${e} ${(n / 1e6).toFixed(2)}`).join(', ');
  t.diagnostic(`first visit: ${(wire / 1e6).toFixed(2)} MB on the wire (${by}) in ${server.stats.requests} ` +
               `requests, ${(early / 1e6).toFixed(2)} MB of it before the first frame; first frame after ` +
               `${timing.started.toFixed(0)} ms, menu after ${timing.menu.toFixed(0)} ms ` +
               `(${(splashSeconds * 1000).toFixed(0)} ms of it the splash)`);
  // The budgets: 1.6 MB for the whole visit (well inside the 3,000,000
  // bytes a first visit may weigh), and the first frame waiting for what
  // it needs and no more, so it comes within 3 s on this link (the figure
  // above). The time is checked against twice that, so a busy machine does
  // not fail the test; a first frame that waits for the sounds again does.
  assert.ok(wire <= 1.6e6, `${wire} bytes on the wire`);
  assert.ok(early <= 0.5e6, `${early} bytes before the first frame`);
  assert.ok(timing.started < 6000, `first frame after ${timing.started} ms`);
  assert.ok(timing.menu - splashSeconds * 1000 < 6000, `menu after ${timing.menu} ms`);
  assert.deepEqual(errors, []);
});

// The shipped game on a phone four times slower than this machine: the time
// between the browser's animation frames, as the player sees them, on the
// menu and in a room whose flames a finger drags.
test('the frame interval under 4x CPU throttling', async (t) => {
  const { server, browser } = await session(t, path.join(buildWeb, 'site'));
  const context = await browser.newContext(phone);
  const { page, errors } = await openPage(context);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(server.url);
  await menuReached(page);
  const intervals = (ms) => page.evaluate((ms) => new Promise((done) => {
    const gaps = [];
    let last = null;
    const end = performance.now() + ms;
    const step = (now) => {
      if (last !== null) gaps.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(step);
      else done(gaps);
    };
    requestAnimationFrame(step);
  }), ms);
  const rows = [['rm_menu', await intervals(2000)]];
  const tap = async (kind) => {
    const p = await page.evaluate((k) => trickrooms.where(k), kind);
    await page.touchscreen.tap(p.x, p.y);
  };
  await tap('play');
  await page.waitForFunction(() => trickrooms.room() === 'Tap', null, { timeout: 10000 });
  await page.waitForTimeout(300);
  await tap('button_blue');
  await page.waitForFunction(() => trickrooms.room() === 'Cool', null, { timeout: 10000 });
  // A finger drawing a flame across the room while the frames are timed.
  const a = await page.evaluate(() => trickrooms.where('flame')), b = { x: a.x + 120, y: a.y + 200 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...a, id: 1 }] });
  const timed = intervals(2000);
  for (let i = 1; i <= 60; i++) {
    const k = (i % 30) / 30, p = { x: a.x + (b.x - a.x) * k, y: a.y + (b.y - a.y) * k, id: 1 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
    await page.waitForTimeout(30);
  }
  rows.push(['Cool, dragged', await timed]);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  for (const [room, gaps] of rows)
    t.diagnostic(`${room.padEnd(14)} 4x throttled: frame interval p95 ${percentile(gaps, 0.95).toFixed(1)} ms, ` +
                 `median ${percentile(gaps, 0.5).toFixed(1)} ms over ${gaps.length} frames`);
  assert.deepEqual(errors, []);
});

// The rooms wider than the view are timed as they are played: GO held, the
// car driving and the whole view following it every frame.
const driven = { DriveHerHome: 'go', DriveThemHome: 'go' };

test('every room of the order draws its frames inside 16.7 ms', async (t) => {
  const { page, errors } = await testSite(t);
  const rows = [];
  for (const room of await page.evaluate(() => window.rooms())) {
    const { work, gaps } = await page.evaluate(([r, hold]) => window.benchRoom(r, 90, hold), [room, driven[room]]);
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
