// Tests: web/serve.mjs, scripts/web-certificate
// The site's server (./play --web): its options, and HTTPS for a phone on the network (--https):
// a self-signed certificate made once for this machine's names and addresses, the server's
// fingerprint line, and a secure context in which the service worker starts, fetching each file
// once.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import https from 'node:https';
import os from 'node:os';
import path from 'node:path';
import {root, site, serve, launch, open, tiny, menuShown, tempDir} from './support.mjs';

const cache = tempDir('hopline-https-');
const certificate = () => {
  const [cert, key] = execFileSync(path.join(root, 'scripts', 'web-certificate'),
    {env: {...process.env, HOPLINE_WEB_CACHE: cache}, encoding: 'utf8'}).trim().split('\n');
  return {cert, key};
};

test('a port that is not one is refused, naming the value given', () => {
  for (const port of ['abc', '70000', '-1', '80x', '']) {
    const run = spawnSync(process.execPath, [path.join(site, 'serve.mjs'), '--root', site, '--port', port],
                          {encoding: 'utf8'});
    assert.equal(run.status, 2, port);
    assert.equal(run.stderr, `serve: --port: '${port}' is not a port (0 to 65535)\n`);
  }
});

test('the certificate is made once, for this machine\'s names and addresses', () => {
  const tls = certificate();
  const made = new crypto.X509Certificate(fs.readFileSync(tls.cert));
  for (const name of ['DNS:localhost', `DNS:${os.hostname()}`, 'IP Address:127.0.0.1'])
    assert.ok(made.subjectAltName.split(', ').includes(name), `${name} in ${made.subjectAltName}`);
  assert.equal(made.checkPrivateKey(crypto.createPrivateKey(fs.readFileSync(tls.key))), true);
  assert.equal(new crypto.X509Certificate(fs.readFileSync(certificate().cert)).fingerprint256, made.fingerprint256,
               'kept, not made again');
});

test('HTTPS is served with the certificate, whose fingerprint the server prints', async () => {
  const tls = certificate();
  const server = await serve({tls});
  try {
    assert.match(server.url, /^https:/);
    const fingerprint = new crypto.X509Certificate(fs.readFileSync(tls.cert)).fingerprint256;
    assert.ok(server.lines.includes(`The certificate's SHA-256 fingerprint: ${fingerprint}`), server.lines.join('\n'));
    // Checked as a phone's browser would, once the certificate is trusted: name and chain.
    const page = await new Promise((resolve, reject) => {
      https.get(server.url, {ca: fs.readFileSync(tls.cert)}, res => {
        let body = '';
        res.on('data', c => { body += c; });
        res.on('end', () => resolve({status: res.statusCode, type: res.headers['content-type'], body}));
      }).on('error', reject);
    });
    assert.equal(page.status, 200);
    assert.match(page.type, /^text\/html/);
    assert.match(page.body, /<title>Hopline<\/title>/);
  } finally {
    await server.stop();
  }
});

test('over HTTPS the service worker keeps the game, fetching the page once', async () => {
  const tls = certificate();
  const server = await serve({tls, log: true});
  // The phone that accepted the certificate: Chromium trusts its key.
  const spki = crypto.createHash('sha256')
    .update(crypto.createPublicKey(fs.readFileSync(tls.cert)).export({type: 'spki', format: 'der'})).digest('base64');
  const browser = await launch(undefined, `--ignore-certificate-errors-spki-list=${spki}`);
  try {
    const page = await open(browser, tiny);
    await page.goto(server.url);
    await menuShown(page);
    assert.equal(await page.evaluate(() => window.isSecureContext), true);
    await page.waitForFunction(() => window.hopline.offlineReady === true, {timeout: 30000});
    const pages = server.log.filter(l => /^served \/(index\.html)? /.test(l));
    assert.equal(pages.length, 2, `the visit and the worker's copy:\n${server.log.join('\n')}`);
    assert.ok(!pages.some(l => l.startsWith('served /index.html')), pages.join('\n'));
  } finally {
    await browser.close();
    await server.stop();
  }
});
