// Tests: app/web/web_run.cpp, app/frame_loop.cpp, engine/platform/web/web_analytics_console.cpp
// The same game as the desktop's: with the same seed and frame time, the bot's levels in the
// browser print the desktop headless run's lines, and its analytics reach the console as the
// same JSON lines.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {siteAndBrowser, open, tiny, fixed, forgetStorage, ended, state, levelLines, levelLine,
        desktopLines} from './support.mjs';

const site = siteAndBrowser();

test('three autoplayed levels print the desktop headless run\'s level lines', async () => {
  const desktop = desktopLines('--autoplay', '--levels', '3', '--seed', '7', '--dt', '0.0166667');
  const page = await open(site.browser, tiny);
  await forgetStorage(page);
  await page.goto(`${site.server.url}?autoplay&levels=3&${fixed}`);
  await ended(page);
  assert.equal((await state(page)).exitCode, 0, page.lines.join('\n'));
  const lines = levelLines(page);
  console.log(`desktop:\n${desktop.join('\n')}\nbrowser:\n${lines.join('\n')}`);
  assert.ok(lines.every(l => levelLine.test(l)), lines.join('\n'));
  assert.deepEqual(lines, desktop);
  // Each level's two analytics reports went to the console as the desktop's JSON lines.
  const reports = page.lines.filter(l => l.startsWith('{"event"')).map(l => JSON.parse(l));
  assert.deepEqual(reports.map(r => r.event), Array(3).fill(['level_started', 'level_finished']).flat());
  await page.close();
});
