// Figures of the web build in headless Chromium, to set beside the native benchmarks
// (StartupBench, WindowBench): the download (raw, gzip and brotli), the first frame from the
// navigation, the memory on the home screen, and a frame's cost while the newsfeed scrolls.
//   node bench/web_figures.mjs --web build-web --modules build-web/browser-test/node_modules
// (./test --web builds the web build and installs the browser driver.)
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { options, serve, launch, drive, dumps } from "../tests/web/harness.mjs";

const args = options(["web", "modules"]);
const kOnboarding = ["frames 2", "tap Loading.NameInput", "type Loading.NameInput Mia", "tap Loading.NameConfirmButton",
                     "frames 30", "tap Loading.AvatarConfirmButton", "seconds 2"];
const mib = (bytes) => `${(bytes / 1048576).toFixed(2)} MiB`;

// --- the download ------------------------------------------------------------------------
let raw = 0, gzip = 0, brotli = 0;
console.log("file                     raw        gzip -9    brotli 11");
for (const name of ["phonetale.html", "driver.js", "phonetale.js", "phonetale.wasm", "phonetale.data"]) {
  const file = path.join(args.web, name);
  if (!fs.existsSync(file)) continue;
  const bytes = fs.readFileSync(file);
  const g = zlib.gzipSync(bytes, { level: 9 }).length;
  const b = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                       [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }).length;
  raw += bytes.length;
  gzip += g;
  brotli += b;
  console.log(`${name.padEnd(22)} ${mib(bytes.length).padStart(10)} ${mib(g).padStart(10)} ${mib(b).padStart(10)}`);
}
console.log(`${"total".padEnd(22)} ${mib(raw).padStart(10)} ${mib(gzip).padStart(10)} ${mib(brotli).padStart(10)}`);

const { server, page: address } = await serve(args.web);
// Frames as fast as the machine draws them (no display to wait for), for the frame cost.
const browser = await launch(args.modules, args.chromium,
                             ["--enable-precise-memory-info", "--disable-gpu-vsync", "--disable-frame-rate-limit"]);
try {
  // --- the first frame: a returning visit (the browser's cache holds the files) and a new one
  for (const visit of ["first visit", "second visit"]) {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 }, locale: "zh-TW" });
    const page = await context.newPage();
    const samples = [];
    for (let i = 0; i < (visit === "first visit" ? 1 : 3); i++) {
      await page.goto(address);
      const first = await page.waitForFunction(() => {
        const mark = performance.getEntriesByName("phonetale-first-frame")[0];
        return mark ? mark.startTime : 0;
      }, null, { timeout: 120000 });
      samples.push(await first.jsonValue());
      if (visit === "first visit") await page.goto("about:blank");
    }
    console.log(`first frame from navigation (${visit}): ${samples.map((s) => `${s.toFixed(0)} ms`).join(", ")}`);
    await context.close();
  }

  // --- memory on the home screen and the scrolling newsfeed ------------------------------
  const context = await browser.newContext({ viewport: { width: 450, height: 800 }, locale: "zh-TW" });
  // Each animation frame's callback (the game's frame) timed where it runs.
  await context.addInitScript(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.frameSpans = [];
    window.requestAnimationFrame = (callback) => request((time) => {
      const start = performance.now();
      callback(time);
      window.frameSpans.push([time, start, performance.now() - start]);
    });
  });
  const page = await context.newPage();
  const strokes = 6, frames = 40;
  const scroll = [];
  for (let i = 0; i < strokes; i++) scroll.push(`drag Newsfeed.MainScrollView 0 ${i % 2 ? -500 : 500} ${frames}`);
  const run = await drive(page, address, [...kOnboarding, "dump stack", ...scroll, "dump stack"]);
  if (run.status !== 0) throw new Error(`the scrolling script failed:\n${run.errors}`);
  const times = await page.evaluate(() => window.phonetaleDriver.outputTimes());
  const [stack] = dumps(run.output);
  // Each drag is its frames plus the press and the release frames.
  const framesRun = strokes * (frames + 2);
  const perFrame = (times[times.length - 1] - times[0]) / framesRun;
  // The callbacks of one animation frame share its time: their work is the frame's.
  const byFrame = new Map();
  for (const [time, start, span] of await page.evaluate(() => window.frameSpans))
    if (start >= times[0] && start <= times[times.length - 1]) byFrame.set(time, (byFrame.get(time) ?? 0) + span);
  const spans = [...byFrame.values()].sort((a, b) => a - b);
  const median = spans[Math.floor(spans.length / 2)] ?? 0;
  const mean = spans.reduce((a, b) => a + b, 0) / Math.max(1, spans.length);
  console.log(`screen: ${JSON.stringify(stack)}; while the newsfeed scrolls: ${perFrame.toFixed(2)} ms from one frame ` +
              `to the next (${framesRun} frames); the frame's own work ${mean.toFixed(2)} ms mean, ` +
              `${median.toFixed(2)} ms median (${spans.length} frames)`);
  const memory = await page.evaluate(() => ({
    // The program's memory (it starts at the build's initial size and grows when it must).
    wasm: typeof wasmMemory !== "undefined" ? wasmMemory.buffer.byteLength : 0,
    used: performance.memory ? performance.memory.usedJSHeapSize : 0,
    total: performance.memory ? performance.memory.totalJSHeapSize : 0,
  }));
  console.log(`memory on the home screen: wasm memory ${mib(memory.wasm)}, JS heap ${mib(memory.used)} used ` +
              `of ${mib(memory.total)}`);
  await context.close();
} finally {
  await browser.close();
  server.close();
}
