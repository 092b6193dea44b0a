// The browser build's figures, one line each as bench/figures prints them:
//   figure <name>=<value> <unit> (<target>)
// Headless Chromium from Debian on SwiftShader (software rendering), the site served with gzip on
// loopback. Run by `bench/figures --web`, after the web build and the desktop's hopline are built.
//   node bench/web_figures.mjs [--quick]
import {serve, launch, open, phone, tiny, fixed, menuShown, ended, levelLines, desktopLines, tempDir}
  from '../web/tests/support.mjs';

const quick = process.argv.includes('--quick');
const runs = quick ? 1 : 3;
const figure = (name, value, unit, target = 'no target') => console.log(`figure ${name}=${value} ${unit} (${target})`);
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const round = (x, digits = 1) => Number(x.toFixed(digits));

const server = await serve({log: true});
try {
  // A first visit: a browser that never saw the site, until the service worker holds every file.
  // What the server sent, by kind, and the time from navigation to the first menu frame.
  const firstMs = [], revisitMs = [];
  let sent;
  for (let run = 0; run < runs; run++) {
    server.log.length = 0;
    const browser = await launch(tempDir('hopline-figures-'));
    try {
      const page = await open(browser);
      await page.goto(server.url);
      await menuShown(page);
      firstMs.push(await page.evaluate(() => window.hopline.menuShownMs));
      await page.waitForFunction(() => window.hopline.offlineReady === true, {timeout: 60000});
      sent = {program: 0, data: 0, page: 0, all: 0};
      for (const line of server.log) {
        const [, file, , bytes] = line.split(' ');
        const kind = /\.(wasm|js)$/.test(file) && file.startsWith('/hopline') ? 'program'
          : file === '/hopline.data' ? 'data' : 'page';
        sent[kind] += Number(bytes);
        sent.all += Number(bytes);
      }
      await page.reload();
      await menuShown(page);
      revisitMs.push(await page.evaluate(() => window.hopline.menuShownMs));
    } finally {
      await browser.close();
    }
  }
  const kb = bytes => round(bytes / 1024, 0);
  figure('web_first_visit_sent', kb(sent.all), 'KiB', '≤ 3 MB');
  figure('web_first_visit_program', kb(sent.program), 'KiB');
  figure('web_first_visit_data_fonts', kb(sent.data), 'KiB');
  figure('web_first_visit_page', kb(sent.page), 'KiB');
  figure('web_menu_first_visit', round(median(firstMs), 0), 'ms', '≤ 1.5 s');
  figure('web_menu_revisit', round(median(revisitMs), 0), 'ms');

  const browser = await launch();
  try {
    // A level's drawn frames at the phone viewport, in real time: the animation frames' spacing
    // and the game's own share of each (its update, physics and the GL calls it makes).
    const page = await open(browser, phone);
    await page.goto(`${server.url}?autoplay&levels=1&seed=7`);
    await page.waitForFunction(() => window.hopline.state === 'Game' && window.hopline.frames > 0, {timeout: 120000});
    const samples = await page.evaluate(count => new Promise(resolve => {
      const gaps = [], own = [];
      let last = null;
      const tick = now => {
        if (last !== null) {
          gaps.push(now - last);
          own.push(window.hopline.frameMs);
        }
        last = now;
        if (gaps.length < count) requestAnimationFrame(tick);
        else resolve({gaps, own});
      };
      requestAnimationFrame(tick);
    }), quick ? 60 : 240);
    figure('web_level_frame_interval_median', round(median(samples.gaps)), 'ms', 'report; software rendering');
    figure('web_level_frame_interval_p95', round(percentile(samples.gaps, 0.95)), 'ms');
    figure('web_level_frame_game_median', round(median(samples.own)), 'ms');
    await page.close();

    // The same seed and frame time: the browser's level lines against the desktop's headless ones.
    const desktop = desktopLines('--autoplay', '--levels', '3', '--seed', '7', '--dt', '0.0166667');
    const level = await open(browser, tiny);
    await level.goto(`${server.url}?autoplay&levels=3&${fixed}`);
    await ended(level);
    const lines = levelLines(level);
    const equal = desktop.filter((line, i) => line === lines[i]).length;
    figure('web_desktop_level_lines_equal', `${equal}/${desktop.length}`, 'levels', 'all');
    for (let i = 0; i < desktop.length; i++) {
      if (desktop[i] === lines[i]) continue;
      console.log(`first difference, level ${i + 1}:\n  desktop ${desktop[i]}\n  browser ${lines[i] ?? '(none)'}`);
      break;
    }
  } finally {
    await browser.close();
  }
} finally {
  await server.stop();
}
