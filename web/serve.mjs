// Serves the browser build: node serve.mjs [--port N] [--host ADDR] [--root DIR] [--log]
//   [--cert FILE --key FILE]
// Files go out gzip-compressed to browsers that take it, as a web host would send them, with an
// ETag so that revisits and the service worker's caching cost a revalidation, not a download.
// Prints the address on one line, then serves until SIGINT or SIGTERM; --log adds a line per
// request: "served <path> <status> <body bytes sent>". With a certificate and its key (PEM) it
// serves HTTPS and prints the certificate's SHA-256 fingerprint too, for a phone to check.
import http from 'node:http';
import https from 'node:https';
import os from 'node:os';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import crypto from 'node:crypto';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
};

function parse(argv) {
  const o = {port: 8000, host: '127.0.0.1', root: path.dirname(fileURLToPath(import.meta.url)), log: false,
             cert: null, key: null};
  for (let i = 0; i < argv.length; i++) {
    const [name, inline] = argv[i].split(/=(.*)/s);
    const value = () => inline ?? argv[++i];
    if (name === '--port') o.port = value();
    else if (name === '--host') o.host = value();
    else if (name === '--root') o.root = value();
    else if (name === '--log' && inline === undefined) o.log = true;
    else if (name === '--cert') o.cert = value();
    else if (name === '--key') o.key = value();
    else throw new Error(`unknown option '${argv[i]}' (known: --port N, --host ADDR, --root DIR, --log, --cert FILE, --key FILE)`);
  }
  if ((o.cert === null) !== (o.key === null)) throw new Error('--cert and --key go together');
  const port = /^\d{1,5}$/.test(String(o.port)) ? Number(o.port) : NaN;
  if (!(port <= 65535)) throw new Error(`--port: '${o.port ?? ''}' is not a port (0 to 65535)`);
  o.port = port;
  return o;
}

// Read once: the site is small, and a build replaces it as a whole.
function load(root) {
  const files = new Map();
  for (const name of fs.readdirSync(root)) {
    const ext = path.extname(name);
    if (!types[ext] || name === 'serve.mjs') continue;
    const body = fs.readFileSync(path.join(root, name));
    const etag = '"' + crypto.createHash('sha1').update(body).digest('base64url').slice(0, 20) + '"';
    files.set('/' + name, {body, gzip: zlib.gzipSync(body, {level: 9}), type: types[ext], etag});
  }
  if (!files.has('/index.html')) throw new Error(`${root} has no index.html: build the site first`);
  files.set('/', files.get('/index.html'));
  return files;
}

let options;
try {
  options = parse(process.argv.slice(2));
} catch (e) {
  console.error(`serve: ${e.message}`);
  process.exit(2);
}
const files = load(options.root);
let tls = null;
if (options.cert !== null) {
  try {
    tls = {cert: fs.readFileSync(options.cert), key: fs.readFileSync(options.key)};
    tls.fingerprint = new crypto.X509Certificate(tls.cert).fingerprint256;
  } catch (e) {
    console.error(`serve: cannot use the certificate ${options.cert} with the key ${options.key}: ${e.message}`);
    process.exit(2);
  }
}
const handle = (req, res) => {
  const pathname = new URL(req.url, 'http://x').pathname;
  if (options.log) res.on('finish', () => console.log(`served ${pathname} ${res.statusCode} ${res.sent ?? 0}`));
  const file = files.get(pathname);
  if (!file || (req.method !== 'GET' && req.method !== 'HEAD')) {
    res.writeHead(file ? 405 : 404, {'Content-Type': 'text/plain'}).end(file ? 'GET only\n' : 'not found\n');
    return;
  }
  const headers = {'Content-Type': file.type, 'ETag': file.etag, 'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding'};
  if (req.headers['if-none-match'] === file.etag) {
    res.writeHead(304, headers).end();
    return;
  }
  const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  const body = gzip ? file.gzip : file.body;
  if (gzip) headers['Content-Encoding'] = 'gzip';
  headers['Content-Length'] = body.length;
  res.sent = req.method === 'HEAD' ? 0 : body.length;
  res.writeHead(200, headers).end(req.method === 'HEAD' ? undefined : body);
};
const server = tls ? https.createServer({cert: tls.cert, key: tls.key}, handle) : http.createServer(handle);
server.on('error', e => {
  console.error(`serve: cannot listen on ${options.host}:${options.port}: ${e.message}`);
  process.exit(2);
});
// Every address of this machine's network for a server on all of them (0.0.0.0, ::), the given
// one otherwise.
function addresses(host) {
  if (host !== '0.0.0.0' && host !== '::') return [host];
  const all = Object.values(os.networkInterfaces()).flat()
    .filter(a => !a.internal && (host === '::' || a.family === 'IPv4')).map(a => a.address);
  return all.length ? all : ['127.0.0.1'];
}
server.listen(options.port, options.host, () => {
  const {port} = server.address();
  const scheme = tls ? 'https' : 'http';
  const [first, ...more] = addresses(options.host).map(a => `${scheme}://${a.includes(':') ? `[${a}]` : a}:${port}/`);
  console.log(`Hopline is served at ${first} (Ctrl-C stops it)`);
  for (const also of more) console.log(`  and at ${also}`);
  if (tls) {
    console.log(`The certificate's SHA-256 fingerprint: ${tls.fingerprint}`);
    console.log('On the phone, open the address; where the browser warns about the certificate, check that its ' +
                'SHA-256 fingerprint is the one above, then accept it (Advanced, Proceed).');
  }
});
for (const [signal, code] of [['SIGINT', 130], ['SIGTERM', 143]]) {
  process.on(signal, () => {
    server.closeAllConnections();
    server.close(() => process.exit(code));
  });
}
