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

// When the menu's PLAY button is first seen, in ms from the navigation `go` starts: of the page's
// frames as the browser shows them (a screencast), the first from which on the button's middle
// is nearer its look once the menu has settled than the splash over it was (the menu is set up
// under the splash, which stays 1 s and then fades).
async function playSeen(page, go) {
  const client = await page.createCDPSession();
  const shots = [];
  client.on('Page.screencastFrame', ({data, metadata, sessionId}) => {
    shots.push({data, at: metadata.timestamp * 1000});
    client.send('Page.screencastFrameAck', {sessionId}).catch(() => {});
  });
  await client.send('Page.startScreencast', {format: 'png', maxWidth: phone.width, maxHeight: phone.height});
  await go();
  await menuShown(page);
  await page.waitForFunction(() => window.hopline.buttons?.length > 0, {timeout: 60000});
  const navigated = await page.evaluate(() => performance.timeOrigin);
  const menuAt = navigated + await page.evaluate(() => window.hopline.menuShownMs);
  const [x, y] = await page.evaluate(() => window.hopline.buttons[0]);  // PLAY, as the touch test taps it
  await new Promise(done => setTimeout(done, 2500));  // the splash's second and its fade, and some
  await client.send('Page.stopScreencast');
  await client.detach();
  const first = await page.evaluate(async (frames, x, y, menuAt) => {
    const patch = async png => {
      const img = new Image();
      img.src = `data:image/png;base64,${png}`;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
      c.drawImage(img, 0, 0);
      const k = img.width / innerWidth;  // shot pixels per CSS pixel
      return c.getImageData(Math.round((x - 8) * k), Math.round((y - 8) * k), Math.round(16 * k), Math.round(16 * k)).data;
    };
    const settled = await patch(frames[frames.length - 1].data);
    const shown = frames.filter(f => f.at >= menuAt);
    const off = [];
    for (const f of shown) {
      const p = await patch(f.data);
      let sum = 0;
      for (let i = 0; i < p.length; i++) if (i % 4 !== 3) sum += Math.abs(p[i] - settled[i]);
      off.push(sum);
    }
    // Seen: from this frame on, the splash over the button (whole when the menu is set up) is
    // less than half there.
    const half = Math.max(...off) / 2;
    let at = off.length;
    while (at > 0 && off[at - 1] < half) at--;
    return at < shown.length ? shown[at].at : null;
  }, shots, x, y, menuAt);
  return first === null ? NaN : first - navigated;
}

const server = await serve({log: true});
try {
  // A first visit: a browser that never saw the site, until the service worker holds every file.
  // What the server sent, by kind, and the time from navigation to the first menu frame.
  const firstMs = [], revisitMs = [], firstPlayMs = [], revisitPlayMs = [];
  let sent;
  for (let run = 0; run < runs; run++) {
    server.log.length = 0;
    const browser = await launch(tempDir('hopline-figures-'));
    try {
      const page = await open(browser);
      firstPlayMs.push(await playSeen(page, () => page.goto(server.url)));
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
      // A new visit from elsewhere, so that no frame of the last one is taken for the new one's.
      await page.goto('about:blank');
      revisitPlayMs.push(await playSeen(page, () => page.goto(server.url)));
      revisitMs.push(await page.evaluate(() => window.hopline.menuShownMs));
    } finally {
      await browser.close();
    }
  }
  const kb = bytes => round(bytes / 1024, 0);
  figure('web_first_visit_sent', kb(sent.all), 'KiB', '≤ 3 MiB');
  figure('web_first_visit_program', kb(sent.program), 'KiB');
  figure('web_first_visit_data_fonts', kb(sent.data), 'KiB');
  figure('web_first_visit_page', kb(sent.page), 'KiB');
  figure('web_menu_first_visit', round(median(firstMs), 0), 'ms', 'the menu set up, under the splash');
  figure('web_menu_revisit', round(median(revisitMs), 0), 'ms');
  figure('web_play_seen_first_visit', round(median(firstPlayMs), 0), 'ms', '≤ 2.0 s, the 1 s splash included');
  figure('web_play_seen_revisit', round(median(revisitPlayMs), 0), 'ms', '≤ 1.5 s');

  const browser = await launch();
  try {
    // A level's drawn frames at the phone viewport, in real time: the animation frames' spacing
    // and the game's own share of each (its update, physics and the GL calls it makes).
    const page = await open(browser, phone);
    await page.goto(`${server.url}?autoplay&levels=1&seed=7`);
    await page.waitForFunction(() => window.hopline.state === 'Game' && window.hopline.frames > 0, {timeout: 120000});
    const frames = count => page.evaluate(n => new Promise(resolve => {
      const gaps = [], own = [], scales = [];
      let last = null;
      const tick = now => {
        if (last !== null) {
          gaps.push(now - last);
          own.push(window.hopline.frameMs);
          scales.push(window.hopline.resolutionScale);
        }
        last = now;
        if (gaps.length < n) requestAnimationFrame(tick);
        else resolve({gaps, own, scales});
      };
      requestAnimationFrame(tick);
    }), count);
    await frames(60);  // the resolution settles first
    const samples = await frames(quick ? 60 : 240);
    figure('web_level_frame_interval_median', round(median(samples.gaps)), 'ms', 'report; software rendering');
    figure('web_level_frame_interval_p95', round(percentile(samples.gaps, 0.95)), 'ms', '≤ 40 ms');
    figure('web_level_frame_scale', `${round(Math.min(...samples.scales), 2)}–${round(Math.max(...samples.scales), 2)}`,
           'of the pixels each way', 'adaptive, at least 0.5');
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
