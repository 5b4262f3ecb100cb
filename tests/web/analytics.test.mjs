// The browser's analytics as a phone treats a tab: events that could not be
// sent outlive a tab killed without a word, and hiding the page sends what
// is waiting by beacon, before any batch was due.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { session, phone, openPage, buildWeb } from './harness.mjs';

test('a killed tab keeps its unsent events, and hiding the page sends by beacon', async (t) => {
  const got = [];
  let up = false;
  const { server, browser } = await session(t, path.join(buildWeb, 'test-site'), {
    post: (where, headers, body) => {
      if (where !== '/collect') return 404;
      if (!up) return 503;
      got.push(JSON.parse(body));
      return 200;
    },
  });
  const context = await browser.newContext(phone);
  const open = async () => {
    const { page, errors } = await openPage(context);
    await page.goto(server.url);
    await page.waitForFunction(() => window.scriptsReady && window.scriptsReady(), null, { timeout: 30000 });
    await page.evaluate((url) => Module.ccall('tr_test_analytics', null, ['string'], [url]), server.url + 'collect');
    return { page, errors };
  };
  const call = (page, name, type, arg) => page.evaluate(([n, ty, a]) => Module.ccall(n, null, [ty], [a]),
                                                         [name, type, arg]);
  const actions = () => got.flatMap((doc) => doc.events.map((e) => e.action));

  // The collector is down: the batch fails, and the queue is kept.
  const first = await open();
  await call(first.page, 'tr_test_analytics_event', 'string', 'solved');
  await call(first.page, 'tr_test_analytics_event', 'string', 'failed');
  await call(first.page, 'tr_test_analytics_frames', 'number', 5 * 60);
  // The collector's refusal must be in before the next frame reads it: on a
  // busy machine that takes longer than any fixed pause.
  await first.page.waitForFunction(() => TR.postState === 3, null, { timeout: 15000, polling: 20 });
  await call(first.page, 'tr_test_analytics_frames', 'number', 1);
  // Killed, as a phone kills a tab: no event of the page's runs again.
  const cdp = await context.newCDPSession(first.page);
  const crashed = new Promise((done) => first.page.once('crash', done));
  cdp.send('Page.crash').catch(() => {});
  await crashed;
  await first.page.close().catch(() => {});

  // The next visit sends them once the collector is back.
  up = true;
  const second = await open();
  await call(second.page, 'tr_test_analytics_frames', 'number', 1);
  for (let i = 0; i < 150 && actions().length < 2; i++) await second.page.waitForTimeout(100);
  assert.deepEqual(actions(), ['solved', 'failed']);
  assert.equal(got[0].carried, true);
  await call(second.page, 'tr_test_analytics_frames', 'number', 1);

  // Hidden, the page sends what is waiting at once, by beacon.
  got.length = 0;
  await call(second.page, 'tr_test_analytics_event', 'string', 'left');
  await second.page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  for (let i = 0; i < 150 && actions().length < 1; i++) await second.page.waitForTimeout(100);
  assert.deepEqual(actions(), ['left']);
  assert.equal(await second.page.evaluate(() => localStorage.getItem(TR.queueKey)), null, 'a sent queue stays stored');
  // The browser reports the down collector's answer itself; nothing else.
  assert.deepEqual([...first.errors, ...second.errors].filter((e) => !/status of 503/.test(e)), []);
});
