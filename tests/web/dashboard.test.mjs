// The collector's dashboard in Chromium: a few hundred runs played by the
// simulator into a collector of our own, and the page shows the funnel that
// those runs imply, worked out here from what each run's script does. The
// edition filter narrows it to the ad-free runs; the page loads nothing from
// anywhere else.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFile } from 'node:child_process';
import { mkdtemp, readFile, readdir, rm, writeFile, mkdir } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { root, launch, serve } from './harness.mjs';

const build = process.env.TR_BUILD || path.join(root, 'build');
const whole = path.join(root, 'tests/rooms/run/whole');
const RUNS = 300;
// Rooms with no clock and nothing that moves against the player: there a
// player may think for a while before the decisive move, as real ones do.
const THINKING = ['SameSize', 'ProperAngle', 'Opposites', 'ProperShadow', 'ProperShadow2', 'HiddenObject',
                  'HiddenObject3', 'LogicalSequence', 'LogicalSequence3', 'Square', 'TapeRepair', 'BuildARobot',
                  'WrapAndGive'];

// The rooms of a run, as the room order lists them: the puzzles, the intro
// and the final challenge (not start-up, the menu or the results).
async function runRooms() {
  const lines = (await readFile(path.join(root, 'assets/rooms/order.txt'), 'utf8')).split('\n');
  return lines.map((l) => l.trim()).filter((l) => l && !l.startsWith('#') && !l.startsWith('rm_') && l !== 'Results');
}

// A small seeded generator, so the population is the same every time.
function random(seed) {
  return () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
}

async function startCollector(data) {
  const proc = spawn(path.join(build, 'tools/collector/trickrooms-collector'), ['--port', '0', '--data', data],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
  const line = await new Promise((ok, fail) => {
    let out = '';
    proc.stdout.on('data', (d) => { out += d; if (out.includes('\n')) ok(out); });
    proc.on('exit', () => fail(new Error('the collector stopped: ' + out)));
  });
  return { proc, base: line.match(/http:\/\/127\.0\.0\.1:\d+\//)[0] };
}

test('the dashboard shows the funnel of the runs played into it', async () => {
  const rooms = await runRooms();
  const tmp = await mkdtemp(path.join(os.tmpdir(), 'tr-dashboard-'));
  const collector = await startCollector(path.join(tmp, 'data'));
  const browser = await launch();
  try {
    const fails = (await readdir(whole)).filter((f) => f.startsWith('fail_')).map((f) => f.slice(5, -4));
    // Where each run stops and how: failed there, or the game closed there
    // (the script ends in the room); a few play to the end, a few find the
    // secret level and stop after it in DriveHerHome.
    const next = random(27);
    const plan = [];
    for (let i = 0; i < RUNS; i++) {
      const r = next();
      const edition = next() < 0.2 ? 'adfree' : 'free';
      if (r < 0.08) plan.push({ kind: 'perfect', edition });
      else if (r < 0.14) plan.push({ kind: 'secret', edition });
      else {
        // Early rooms stop more runs than late ones, as players do.
        const room = fails[Math.floor(fails.length * next() * next())];
        plan.push({ kind: r < 0.8 ? 'fail' : 'left', room, edition });
      }
    }
    const scripts = [];
    for (const [i, p] of plan.entries()) {
      const file = p.kind === 'perfect' ? 'perfect_run' : p.kind === 'secret' ? 'secret_branch' : `fail_${p.room}`;
      let text = await readFile(path.join(whole, `${file}.sim`), 'utf8');
      if (p.kind === 'left') {
        // Up to the failing move, and no further.
        const cut = text.indexOf(`\n# ${p.room}, failed\n`);
        assert.ok(cut > 0, `${file} marks where ${p.room} is failed`);
        text = text.slice(0, cut) + '\nframes 30\n';
      }
      for (const room of THINKING) {
        const frames = Math.floor(60 * 30 * next() * next() * next());
        text = text.replace(`\n# ${room}\n`, `\n# ${room}\nframes ${frames}\n`);
      }
      const ads = p.edition === 'free' && next() < 0.5 ? 'ads ready\n' : '';
      const head = `analytics ${collector.base}collect\nedition ${p.edition}\n${ads}`;
      const name = path.join(tmp, `run${i}.sim`);
      await writeFile(name, head + text);
      scripts.push(name);
    }
    // Six simulators at once, each playing its share one run after another.
    const sim = path.join(build, 'trickrooms-sim');
    await Promise.all([0, 1, 2, 3, 4, 5].map((k) => promisify(execFile)(
      sim, ['--assets', path.join(root, 'assets'), ...scripts.filter((_, i) => i % 6 === k)],
      { maxBuffer: 1 << 26 }).catch((e) => { if (e.code !== 1) throw e; })));

    // The funnel those runs imply, from the plan alone.
    const expected = (editions) => {
      const f = Object.fromEntries(rooms.map((r) => [r, { reached: 0, solved: 0, failed: 0, left: 0 }]));
      let runs = 0, secret = 0, smart = 0;
      for (const p of plan.filter((q) => editions.includes(q.edition))) {
        runs++;
        const stop = p.kind === 'perfect' ? null : p.kind === 'secret' ? 'DriveHerHome' : p.room;
        for (const r of rooms) {
          f[r].reached++;
          if (r !== stop) { f[r].solved++; continue; }
          f[r][p.kind === 'fail' ? 'failed' : 'left']++;
          break;
        }
        if (p.kind === 'secret') secret++;
        if (p.kind === 'perfect') secret++, smart++;  // the perfect run takes the secret level too
      }
      return { f, runs, secret, smart };
    };
    const page = await browser.newPage({ viewport: { width: 1200, height: 900 } });
    const elsewhere = [];
    page.on('request', (r) => { if (!r.url().startsWith(collector.base)) elsewhere.push(r.url()); });
    const read = async () => page.$$eval('#funnel tbody tr', (rows) => Object.fromEntries(rows.map((tr) => {
      const td = [...tr.querySelectorAll('td')].map((c) => c.textContent);
      return [td[0], { reached: +td[1], solved: +td[2], failed: +td[3], left: +td[4] }];
    })));
    const shown = (id) => page.$eval(`#${id} b`, (b) => b.textContent);
    const pct = (n, of) => `${(100 * n / of).toFixed(1)}%`;

    for (const [query, editions] of [['', ['free', 'adfree']], ['?edition=adfree', ['adfree']]]) {
      await page.goto(collector.base + query);
      if (query) {
        // Chosen in the form as a person would, rather than typed.
        await page.goto(collector.base);
        await page.selectOption('select[name=edition]', 'adfree');
        await Promise.all([page.waitForNavigation(), page.click('button[type=submit]')]);
      }
      const want = expected(editions);
      const got = await read();
      for (const r of rooms) {
        const w = want.f[r];
        if (w.reached === 0) { assert.equal(got[r], undefined, `${r} was reached by no run`); continue; }
        assert.deepEqual(got[r], w, `${query || 'all'}: ${r}`);
      }
      assert.equal(await shown('tile-runs'), String(want.runs));
      assert.equal(await shown('tile-secret'), pct(want.secret, want.runs));
      assert.equal(await shown('tile-smart'), pct(want.smart, want.runs));
      assert.equal(await page.locator('#funnel-chart rect').count() > 0, true);
      if (!query) assert.ok(Number(await shown('tile-ads')) > 0, 'interstitials were shown');
    }
    assert.deepEqual(elsewhere, [], 'the page loads nothing from elsewhere');

    // The browser edition posts from its own origin, as fetch does it: a
    // JSON body, so the browser asks the collector first.
    await mkdir(path.join(tmp, 'site'));
    await writeFile(path.join(tmp, 'site', 'index.html'), '<!doctype html><title>the game</title>');
    const site = await serve(path.join(tmp, 'site'));
    try {
      const game = await browser.newPage();
      await game.goto(site.url);
      const answer = await game.evaluate(async (url) => {
        const r = await fetch(url, { method: 'POST', headers: { 'Content-Type': 'application/json' }, keepalive: true,
          body: JSON.stringify({ schema: 1, game: 'web', edition: 'free', property: 'TR-ANALYTICS-0001',
                                 session: 'ab'.repeat(16), events: [{ seq: 0, frame: 1, type: 'screen', name: 'menu' }] }) });
        return [r.status, await r.json()];
      }, collector.base + 'collect');
      assert.deepEqual(answer, [200, { stored: 1, duplicates: 0 }]);
      await game.close();
    } finally {
      await site.close();
    }
    if (process.env.TR_SHOTS) {
      await page.goto(collector.base);
      await mkdir(process.env.TR_SHOTS, { recursive: true });
      await page.screenshot({ path: path.join(process.env.TR_SHOTS, 'dashboard.png'), fullPage: true });
    }
  } finally {
    await browser.close();
    collector.proc.kill();
    await rm(tmp, { recursive: true, force: true });
  }
});
