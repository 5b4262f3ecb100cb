// What a phone's player does to the page besides playing: turning the phone,
// the browser's Back, and a browser that lets the sound start only on its
// second try. Each test plays from the menu into the first room.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { serve, launch, phone, openPage, buildWeb } from './harness.mjs';

let server, browser;
before(async () => {
  server = await serve(path.join(buildWeb, 'site'));
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const inRoom = (page, room, timeout = 15000) =>
  page.waitForFunction((r) => window.trickrooms && trickrooms.room() === r, room, { timeout });

// Where a point of the 800 by 1280 view lies on a page of this size, worked
// out here rather than asked of the game, whose own mapping is under test.
function viewToPage(size, vx, vy) {
  const s = Math.min(size.width / 800, size.height / 1280);
  return { x: (size.width - 800 * s) / 2 + vx * s, y: (size.height - 1280 * s) / 2 + vy * s };
}

// The canvas' colour at a point of the page, after the browser has had two
// frames to draw.
async function colourAt(page, p) {
  return page.evaluate(async ([x, y]) => {
    for (let i = 0; i < 2; i++) await new Promise((ok) => requestAnimationFrame(ok));
    const [px, py] = TR.toPixels(x, y);
    return Array.from(TR.ctx.getImageData(Math.floor(px), Math.floor(py), 1, 1).data.slice(0, 3));
  }, [p.x, p.y]);
}

async function startRun(page, press) {
  await page.goto(server.url + '?events');
  await inRoom(page, 'rm_menu');
  await page.waitForTimeout(300);
  const size = page.viewportSize();
  const play = viewToPage(size, 400, 770);
  await press(play);
  await inRoom(page, 'Tap');
  await page.waitForTimeout(300);
}

const paper = [0xf4, 0xef, 0xe6];  // the first room's own background colour
const black = [0, 0, 0];

test('turning the phone keeps the room drawn, asks for it upright, and taps land on the new layout', async () => {
  const { page, errors } = await openPage(await browser.newContext(phone));
  const upright = phone.viewport, sideways = { width: upright.height, height: upright.width };
  await startRun(page, (p) => page.touchscreen.tap(p.x, p.y));

  // Sideways the game is a pillarbox behind the card, its bars the room's
  // colour, and it waits.
  await page.setViewportSize(sideways);
  assert.deepEqual(await colourAt(page, { x: 5, y: sideways.height / 2 }), paper, 'the bars');
  assert.notDeepEqual(await colourAt(page, viewToPage(sideways, 400, 620)), black, 'a blank room sideways');
  assert.equal(await page.isVisible('#turn'), true);
  const frozen = await page.evaluate(() => trickrooms.frames());
  await page.waitForTimeout(200);
  assert.equal(await page.evaluate(() => trickrooms.frames()), frozen, 'the game ran while sideways');

  // Upright again: drawn at once, although nothing in the room moves.
  await page.setViewportSize(upright);
  assert.notDeepEqual(await colourAt(page, viewToPage(upright, 400, 620)), black, 'a blank room upright');
  assert.equal(await page.isVisible('#turn'), false);

  // A tap straight after turning lands on the button where it now is: a
  // touch outside it would fail the room.
  await page.setViewportSize(sideways);
  await page.setViewportSize(upright);
  const button = viewToPage(upright, 400, 620);
  await page.touchscreen.tap(button.x, button.y);
  await inRoom(page, 'Cool', 5000);
  assert.doesNotMatch(await page.evaluate(() => trickrooms.events()), /snd_failure/);
  // The browser may refuse to let a touch during the resize be cancelled,
  // and says so; the game takes that touch once all the same.
  assert.deepEqual(errors.filter((e) => !/^Ignored attempt to cancel a touch/.test(e)), []);
});

test('a wide desktop window shows the game without the card, its bars the room\'s colour', async () => {
  const { page, errors } = await openPage(await browser.newContext({ viewport: { width: 1280, height: 720 } }));
  await startRun(page, (p) => page.mouse.click(p.x, p.y));
  assert.equal(await page.isVisible('#turn'), false);
  assert.deepEqual(await colourAt(page, { x: 20, y: 360 }), paper);
  // Resized, the window's next click lands on the new layout.
  const size = { width: 900, height: 1000 };
  await page.setViewportSize(size);
  const button = viewToPage(size, 400, 620);
  await page.mouse.click(button.x, button.y);
  await inRoom(page, 'Cool', 5000);
  assert.deepEqual(errors, []);
});

test('the browser\'s Back restarts the room, ends the game on the menu, and then leaves', async () => {
  const { page, errors } = await openPage(await browser.newContext(phone));
  await page.goto('about:blank');
  await startRun(page, (p) => page.touchscreen.tap(p.x, p.y));
  const url = page.url();
  await page.evaluate(() => trickrooms.events());

  await page.goBack();
  await page.waitForFunction(() => /^goto Tap$/m.test(window.log = (window.log || '') + trickrooms.events()),
                             null, { timeout: 3000 });
  assert.equal(page.url(), url, 'Back left the run');
  assert.equal(await page.evaluate(() => trickrooms.room()), 'Tap');

  // Back again still restarts: the page holds its entry anew each time.
  await page.evaluate(() => { window.log = ''; });
  await page.goBack();
  await page.waitForFunction(() => /^goto Tap$/m.test(window.log = (window.log || '') + trickrooms.events()),
                             null, { timeout: 3000 });
  assert.equal(page.url(), url);

  // Solved, then home from the next room, and Back on the menu: the game
  // ends, as on a phone.
  const size = page.viewportSize(), button = viewToPage(size, 400, 620), home = viewToPage(size, 770, 50);
  await page.waitForTimeout(300);
  await page.touchscreen.tap(button.x, button.y);
  await inRoom(page, 'Cool', 5000);
  await page.waitForTimeout(300);
  await page.touchscreen.tap(home.x, home.y);
  await inRoom(page, 'rm_menu', 5000);
  await page.waitForTimeout(200);
  await page.goBack();
  await page.waitForSelector('#ended', { state: 'visible', timeout: 3000 });
  assert.equal(page.url(), url);
  await page.goBack();
  await page.waitForURL('about:blank', { timeout: 3000 });
  assert.deepEqual(errors, []);
});

test('the sound starts on a later gesture when the browser refuses the first', async () => {
  const context = await browser.newContext(phone);
  // As some phones do: the context starts suspended, and the resume asked
  // for on the first touch is refused.
  await context.addInitScript(() => {
    const Real = window.AudioContext;
    window.resumes = 0;
    window.AudioContext = class extends Real {
      constructor(...a) {
        super(...a);
        this.suspend();
      }
      resume() {
        if (window.resumes++ === 0) return Promise.reject(new DOMException('not this time', 'NotAllowedError'));
        return super.resume();
      }
    };
  });
  const { page, errors } = await openPage(context);
  await page.goto(server.url);
  await inRoom(page, 'rm_menu');
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => TR.audio.state), 'suspended');
  const play = viewToPage(page.viewportSize(), 400, 770);
  await page.touchscreen.tap(play.x, play.y);
  await page.waitForFunction(() => trickrooms.unlocked(), null, { timeout: 3000 });
  assert.ok(await page.evaluate(() => window.resumes) >= 2);
  assert.deepEqual(errors, []);
});
