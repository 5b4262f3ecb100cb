// A browser whose storage refuses the save (full, or blocked by its
// settings): the game plays on and says so once, on a small card over the
// room that a tap closes, and on the console.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { phone, openPage, buildWeb, session } from './harness.mjs';

test('a save the browser refuses is told once, on a card and on the console', async (t) => {
  const { server, browser } = await session(t, path.join(buildWeb, 'site'));
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    Storage.prototype.setItem = function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  const { page, errors } = await openPage(context);
  const logged = [];
  page.on('console', (m) => logged.push(m.text()));
  await page.goto(server.url);
  await page.waitForFunction(() => window.trickrooms && trickrooms.room() === 'rm_menu', null, { timeout: 15000 });
  await page.waitForTimeout(300);
  const play = await page.evaluate(() => trickrooms.where('play', 1));
  await page.touchscreen.tap(play.x, play.y);
  // Entering the first room of the run is its first save.
  await page.waitForFunction(() => /"Progress can't be saved in this browser"/.test(trickrooms.texts()), null,
                             { timeout: 5000 });
  assert.match(await page.evaluate(() => trickrooms.texts()), /"Its storage is full or blocked"/);
  await page.screenshot({ path: path.join(buildWeb, 'save_notice.png') });
  // A tap on the card closes it; Tap's room under it does not fail.
  const card = await page.evaluate(() => trickrooms.at(400, 226));
  await page.touchscreen.tap(card.x, card.y);
  await page.waitForFunction(() => !/can't be saved/.test(trickrooms.texts()), null, { timeout: 2000 });
  assert.equal(await page.evaluate(() => trickrooms.room()), 'Tap');
  assert.doesNotMatch(await page.evaluate(() => trickrooms.texts()), /Spoke too soon/);
  const told = logged.filter((l) => l.includes("progress can't be saved in this browser"));
  assert.equal(told.length, 1, logged.join('\n'));
  assert.deepEqual(errors.filter((e) => !e.includes("can't be saved")), []);
});
