// What the browser test and the web figures share: the web build served on 127.0.0.1, headless
// Chromium, and the game's script driver run in a page (tools/web/driver.js).
import { createServer } from "node:http";
import { createRequire } from "node:module";
import fs from "node:fs";
import path from "node:path";

// --name value pairs of the command line.
export function options(required) {
  const words = process.argv.slice(2);
  const found = {};
  for (let i = 0; i < words.length; i++)
    if (words[i].startsWith("--")) found[words[i].slice(2)] = words[++i];
  for (const name of required)
    if (!found[name]) throw new Error(`${path.basename(process.argv[1])}: --${name} is missing`);
  return found;
}

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".txt": "text/plain; charset=utf-8",
};

// Serves the folder's files (nothing outside it) on 127.0.0.1 at a free port; returns the
// server and the page's address.
export async function serve(folder) {
  const root = path.resolve(folder);
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, page: `http://127.0.0.1:${server.address().port}/phonetale.html` };
}

export async function launch(modules, chromiumPath, extraArgs = []) {
  const { chromium } = createRequire(path.join(path.resolve(modules), "noop.js"))("playwright-core");
  return chromium.launch({
    executablePath: chromiumPath || "/usr/lib/chromium/chromium",
    headless: true,
    args: ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", ...extraArgs],
  });
}

// The JSON values a run printed, in order (a dump may span lines).
export function dumps(text) {
  const values = [];
  let pending = "";
  for (const line of text.split("\n")) {
    pending += line + "\n";
    try {
      values.push(JSON.parse(pending));
      pending = "";
    } catch {
      // More lines to come.
    }
  }
  return values;
}

// The page's address running these commands (with the game's random seed, when given).
export function scriptUrl(page, lines, seed) {
  const seeded = seed === undefined ? "" : `seed=${seed}&`;
  return `${page}?${seeded}script=${encodeURIComponent(lines.join("\n") + "\n")}`;
}

export async function driverDone(page, timeout = 180000) {
  await page.waitForFunction(() => (document.body.dataset.driver || "").startsWith("done:"), null, { timeout });
  return page.evaluate(() => ({
    status: Number(document.body.dataset.driver.slice(5)),
    output: window.phonetaleDriver.output(),
    errors: window.phonetaleDriver.errors(),
  }));
}

// Runs driver commands in a page of the game; returns {status, output, errors}.
export async function drive(page, address, lines, { timeout = 180000, seed } = {}) {
  await page.goto(scriptUrl(address, lines, seed));
  return driverDone(page, timeout);
}
