// A new player on a phone: the page loads, the first touch turns the sound
// on, Play starts the run, Tap is solved and Cool failed, the results screen
// counts the score, the best score outlives a reload, and the game loads
// again from its cache without a network; Back on the menu ends it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { phone, openPage, buildWeb, session } from './harness.mjs';

// In the room, and a few of its frames drawn.
async function inRoom(page, room, timeout = 15000) {
  await page.waitForFunction((r) => window.trickrooms && trickrooms.room() === r, room, { timeout });
  await page.waitForTimeout(100);
}

async function where(page, kind, n = 1) {
  const p = await page.evaluate(([k, i]) => trickrooms.where(k, i), [kind, n]);
  assert.ok(p, `no ${kind} in ${await page.evaluate(() => trickrooms.room())}`);
  return p;
}

async function tap(page, kind) {
  const p = await where(page, kind);
  await page.touchscreen.tap(p.x, p.y);
}

// A finger put down on one entity and drawn onto another, as the browser
// reports a real one: touch events, one move a frame.
async function drag(page, cdp, from, to) {
  const a = await where(page, from), b = await where(page, to);
  const point = (t) => [{ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let i = 1; i <= 12; i++) {
    await page.waitForTimeout(17);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i / 12) });
  }
  await page.waitForTimeout(34);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(50);
}

// The free edition's card comes up once a run is over; its close button
// stands at the same place of the view on every screen.
async function closeCard(page) {
  await page.waitForFunction(() => trickrooms.card(), null, { timeout: 5000 });
  await page.waitForTimeout(700);
  const p = await page.evaluate(() => trickrooms.at(650, 230));
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForFunction(() => !trickrooms.card(), null, { timeout: 2000 });
}

const texts = (page) => page.evaluate(() => trickrooms.texts());

test('a run on a phone, its best score after a reload, and the game offline', async (t) => {
  const { server, browser } = await session(t, path.join(buildWeb, 'site'));
  const context = await browser.newContext(phone);
  const { page, errors } = await openPage(context);
  const cdp = await context.newCDPSession(page);

  await page.goto(server.url + '?events');
  await inRoom(page, 'rm_menu');
  // Drawn at the screen's own resolution: three pixels to a CSS pixel.
  assert.deepEqual(await page.evaluate(() => [TR.canvas.width, TR.canvas.height]), [1170, 2532]);
  assert.match(await texts(page), /"BEST SCORE: 0 pts"/);
  // Phones keep a page's sound off until it is touched; this browser, driven
  // by the test, would not, so its sound is put in that state by hand.
  await page.evaluate(() => TR.audio.suspend());
  assert.equal(await page.evaluate(() => trickrooms.unlocked()), false);

  await page.waitForTimeout(400);
  // Hidden, the page's game stands still; shown again, it goes on.
  const setVisible = (shown) => page.evaluate((v) => {
    Object.defineProperty(document, 'visibilityState', { value: v ? 'visible' : 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, shown);
  await setVisible(false);
  const frozen = await page.evaluate(() => trickrooms.frames());
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => trickrooms.frames()), frozen, 'frames ran while hidden');
  await setVisible(true);
  await page.waitForFunction((f) => trickrooms.frames() > f + 5, frozen, { timeout: 2000 });

  await tap(page, 'play');
  await inRoom(page, 'Tap');
  await page.waitForFunction(() => trickrooms.unlocked(), null, { timeout: 2000 });
  assert.ok(await page.evaluate(() => TR.sources.some((s) => s.length > 0)), 'nothing sounds after the first touch');
  const started = await page.evaluate(() => trickrooms.events());
  assert.match(started, /^goto Tap$/m);

  await page.waitForTimeout(200);
  await tap(page, 'button_blue');
  await inRoom(page, 'Cool', 5000);
  assert.match(await page.evaluate(() => trickrooms.events()), /^sound snd_success$/m);

  // Cool fails when all three flames reach the button.
  await page.waitForTimeout(200);
  for (const flame of ['flame', 'flame2', 'flame3']) await drag(page, cdp, flame, 'button_blue');
  await inRoom(page, 'Results', 5000);
  // The run is over: the free edition's card comes up, and its offer opens
  // the ad-free edition's store page in a new tab.
  await page.waitForFunction(() => trickrooms.card(), null, { timeout: 5000 });
  // The game's sound holds under the card, and goes on once it closes.
  await page.waitForFunction(() => TR.audio.state === 'suspended', null, { timeout: 2000 });
  await page.waitForTimeout(700);
  const offer = await page.evaluate(() => trickrooms.at(400, 910));
  await context.route('https://trickrooms.example/**', (r) => r.fulfill({ contentType: 'text/html', body: 'store' }));
  const [store] = await Promise.all([context.waitForEvent('page'), page.touchscreen.tap(offer.x, offer.y)]);
  await store.waitForURL('https://trickrooms.example/store/ad-free');
  await store.close();
  if (await page.evaluate(() => trickrooms.card())) await closeCard(page);
  await page.waitForFunction(() => TR.audio.state === 'running', null, { timeout: 2000 });
  const shown = await page.evaluate(() => trickrooms.events());
  assert.match(shown, /^sound snd_failure$/m);
  assert.match(shown, /^screen results$/m);
  await page.waitForFunction(() => /"FINAL SCORE: 110 pts"/.test(trickrooms.texts()), null, { timeout: 5000 });
  assert.match(await texts(page), /"Time bonus: 10 pts"/);
  await page.screenshot({ path: path.join(buildWeb, 'results.png') });

  // The save file is in the page's storage: a reload finds the best score.
  await page.waitForTimeout(300);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await inRoom(page, 'rm_menu');
  assert.match(await texts(page), /"BEST SCORE: 110 pts"/);

  // Without a network the worker serves every file of the game.
  await context.setOffline(true);
  await page.reload();
  await inRoom(page, 'rm_menu');
  assert.match(await texts(page), /"BEST SCORE: 110 pts"/);
  await page.screenshot({ path: path.join(buildWeb, 'menu.png') });

  // Back on the menu ends the game; the page offers a new one.
  await page.keyboard.press('Backspace');
  await page.waitForSelector('#ended', { state: 'visible', timeout: 2000 });
  await page.tap('#ended');
  await inRoom(page, 'rm_init');

  assert.deepEqual(errors, [], 'the page logged errors');
});
