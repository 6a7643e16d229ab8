// Debian's chromium, headless, driven by puppeteer-core, and the web
// build's page served from build/web on 127.0.0.1 for the length of a test.
// Chromium draws WebGL with SwiftShader (no GPU here); as root it needs
// --no-sandbox, which is never passed otherwise.
'use strict';
const {execFileSync, spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');
const site = process.env.UPSTAIRS_WEB_SITE || path.join(root, 'build/web');

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch (error) {
      // try the next name
    }
  }
  throw new Error('chromium is not on PATH (Debian package chromium)');
}

function chromiumFlags() {
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--no-first-run', '--mute-audio',
                 '--autoplay-policy=user-gesture-required',
                 // Nothing but the page's own server is ever reached: every
                 // other name fails to resolve, and no proxy is asked.
                 '--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1', '--no-proxy-server'];
  if (typeof process.getuid === 'function' && process.getuid() === 0) flags.push('--no-sandbox');
  return flags;
}

// A browser with its own profile folder, kept across launches when the
// caller passes one (a closed and reopened browser keeps its storage).
async function launch(profile) {
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: profile,
    args: chromiumFlags(),
    protocolTimeout: 120000,
  });
}

function tempProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'upstairs-web-'));
}

// The page's server on a free port; resolves to {url, stop}.
function serve() {
  if (!fs.existsSync(path.join(site, 'index.html')) || !fs.existsSync(path.join(site, 'upstairs.wasm')))
    return Promise.reject(new Error(`no web build in ${site}: run scripts/build web`));
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(root, 'scripts/serve-web'), site, '--port', '0'],
                         {stdio: ['ignore', 'pipe', 'inherit']});
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const found = out.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (found) resolve({url: found[1], stop: () => server.kill()});
    });
    server.on('exit', (code) => reject(new Error(`the page's server stopped (${code})`)));
  });
}

module.exports = {launch, serve, site, tempProfile};
