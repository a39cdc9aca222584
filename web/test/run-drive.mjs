// Runs drive scripts against the browser build in headless Chromium, one page each, and prints
// what the game prints (each script's closing line among it). Exits non-zero when one fails.
//
//   node web/test/run-drive.mjs SITE [--shots DIR] [--threads] [--timeout S] SCRIPT...
//
// SITE is the build's folder (build/web/site). A script's screenshots, written in the page's
// memory, are saved to DIR (by their file names) with --shots. Chromium is $SURGERY_CHROMIUM or
// the first chromium on PATH.
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "../serve.mjs";

const argv = process.argv.slice(2);
const option = (name) => {
  const at = argv.indexOf(name);
  return at < 0 ? undefined : argv.splice(at, 2)[1];
};
const flag = (name) => {
  const at = argv.indexOf(name);
  return at >= 0 && argv.splice(at, 1).length > 0;
};
const shots = option("--shots");
const timeout = Number(option("--timeout") ?? 900);
const threads = flag("--threads");
const measure = flag("--measure");
const idle = Number(option("--idle") ?? 0);
const [site, ...scripts] = argv;
if (!site || (scripts.length === 0 && !idle)) {
  console.error("usage: run-drive.mjs SITE [--shots DIR] [--threads] [--timeout S] SCRIPT...");
  process.exit(2);
}

function findChromium() {
  if (process.env.SURGERY_CHROMIUM) return process.env.SURGERY_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (scripts/setup-deps installs it, or set SURGERY_CHROMIUM)");
}

// The network here is closed, and a test needs none: Chromium's own connections stay off. As
// root Chromium will not start without --no-sandbox, which players never need.
const profile = mkdtempSync(join(tmpdir(), "surgery-chromium-"));
const args = [
  "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  `--user-data-dir=${profile}`, "--autoplay-policy=no-user-gesture-required",
  // A tab that a link opened comes to the front until it is closed: the game's tab must not be
  // slowed down as a hidden one meanwhile.
  "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
  "--disable-backgrounding-occluded-windows",
];
if (process.getuid?.() === 0) args.push("--no-sandbox");

const server = await serve(site, { threads });
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({
  protocolTimeout: (timeout + 60) * 1000,
  executablePath: findChromium(), headless: true, args, userDataDir: profile,
});

// A link the game opens (the privacy page, more games) gets a tab of its own: closed at once,
// so the script's page keeps the browser to itself.
browser.on("targetcreated", async (target) => {
  if (target.type() !== "page" || !target.opener()) return;
  const page = await target.page();
  console.log(`test-web: closed a tab opened on ${target.url()}`);
  await page?.close().catch(() => {});
});

// With --measure: the game hands the cost of each frame to the page (platform::endFrame).
function instrument() {
  window.surgeryMeasure = true;
}

// The frames' costs, a full-screen clear's on a canvas of the same size, and the heap.
function summarise() {
  const frames = [...Module.surgeryFrameTimes].sort((a, b) => a - b);
  const at = (p) => frames[Math.min(frames.length - 1, Math.floor(p * frames.length))];
  const probe = document.createElement("canvas");
  // The game's canvas as the page sized it (fit() in index.html), at the test's density of 1.
  probe.width = Math.floor(Math.min(innerWidth, innerHeight * 720 / 1280));
  probe.height = Math.floor(probe.width * 1280 / 720);
  const gl = probe.getContext("webgl", { preserveDrawingBuffer: false });
  const pixel = new Uint8Array(4);
  const times = [];
  for (let i = 0; i < 200; i++) {
    const t0 = performance.now();
    gl.clearColor(i & 1, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);  // waits for the clear
    times.push(performance.now() - t0);
  }
  times.sort((a, b) => a - b);
  const clearMs = times[100];
  return {
    frames: frames.length, canvas: [probe.width, probe.height],
    medianMs: at(0.5), p99Ms: at(0.99), clearMs,
    medianClears: at(0.5) / clearMs, p99Clears: at(0.99) / clearMs,
    heapBytes: Module.HEAP8.length,
  };
}

async function runScript(script) {
  // A context of its own: each script starts with no settings kept by the one before.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 720, height: 1280, deviceScaleFactor: 1 });
  page.on("console", (msg) => {
    const text = msg.text();
    if (msg.type() === "error") process.stderr.write(text + "\n");
    else process.stdout.write(text + "\n");
  });
  // The program's exit is thrown through the page's stack as an ExitStatus: not an error.
  page.on("pageerror", (e) => {
    if (!/^ExitStatus/.test(e.message)) process.stderr.write(`page error: ${e.message}\n`);
  });
  await page.evaluateOnNewDocument((drive) => {
    window.surgeryDrive = drive;
  }, { name: basename(script), text: readFileSync(script, "utf8") });
  if (measure) await page.evaluateOnNewDocument(instrument);
  const started = Date.now();
  await page.goto(`${origin}/index.html`);
  const code = await page
    .waitForFunction(() => window.surgeryExit !== undefined, { timeout: timeout * 1000, polling: 200 })
    .then(() => page.evaluate(() => window.surgeryExit))
    .catch(() => `timed out after ${timeout} s`);
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  if (shots) {
    const files = await page.evaluate(() => {
      const found = [];
      const walk = (dir) => {
        for (const name of Module.FS.readdir(dir)) {
          if (name === "." || name === "..") continue;
          const path = (dir === "/" ? "" : dir) + "/" + name;
          if (["/assets", "/dev", "/proc", "/tmp", "/fonts"].includes(path)) continue;
          const stat = Module.FS.stat(path);
          if (Module.FS.isDir(stat.mode)) walk(path);
          else if (name.endsWith(".png")) {
            const bytes = Module.FS.readFile(path);
            let text = "";
            for (let i = 0; i < bytes.length; i += 0x8000)
              text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            found.push([name, btoa(text)]);
          }
        }
      };
      walk("/");
      return found;
    });
    mkdirSync(shots, { recursive: true });
    for (const [name, data] of files) writeFileSync(join(shots, name), Buffer.from(data, "base64"));
  }
  let measured;
  if (measure) measured = await page.evaluate(summarise);
  await context.close();
  return { code, seconds, measured };
}

// --idle S: the page as a player opens it, measured: how long until its first frame, then the
// share of the page's main thread its frames take over S seconds of the idle start screen.
if (idle) {
  const page = await browser.newPage();
  await page.setViewport({ width: 720, height: 1280, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(instrument);
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => Module.surgeryFrameTimes?.length > 0, { polling: "raf" });
  const firstFrameMs = await page.evaluate(() => performance.now());
  await new Promise((r) => setTimeout(r, 3000));
  const before = await page.metrics();
  const framesBefore = await page.evaluate(() => Module.surgeryFrameTimes.length);
  await new Promise((r) => setTimeout(r, idle * 1000));
  const after = await page.metrics();
  const times = await page.evaluate((n) => Module.surgeryFrameTimes.slice(n), framesBefore);
  const wall = after.Timestamp - before.Timestamp;
  const frameMs = times.reduce((a, b) => a + b, 0);
  console.log(`test-web: idle ${JSON.stringify({
    firstFrameMs, fps: times.length / wall,
    mainThreadShare: (after.TaskDuration - before.TaskDuration) / wall,
    framesShare: frameMs / 1000 / wall,
    jsHeapBytes: after.JSHeapUsedSize, wasmHeapBytes: await page.evaluate(() => Module.HEAP8.length),
  })}`);
  await page.close();
}

let failed = 0;
for (const script of scripts) {
  const { code, seconds, measured } = await runScript(script);
  if (measured) console.log(`test-web: ${basename(script)} measured ${JSON.stringify(measured)}`);
  if (code !== 0) {
    failed++;
    console.error(`test-web: ${basename(script)}: failed (${code}) after ${seconds} s`);
  } else {
    console.error(`test-web: ${basename(script)}: ${seconds} s in Chromium`);
  }
}
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
console.log(`test-web: ${scripts.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
