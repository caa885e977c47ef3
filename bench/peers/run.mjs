// The side-by-side benchmark: the same diagrams (generate.mjs) loaded into
// bpmn-js and JointJS in Chromium, and into Pathvane's control on the
// headless screen (bench/ScaleBench.cpp, bench/memory), at N = 1,000,
// 10,000 and 100,000 tasks. Prints, for each size, the load to first paint,
// the save, one move of a drag of 200 nodes and the peak memory of each, and
// how many times Pathvane is faster or smaller.
//
//     node run.mjs --pathvane BUILD_DIR [--sizes 1000,10000,100000]
//
// A peer that takes over 120 s at a size is not run at the larger sizes.
// Chromium is the one on PATH, or CHROMIUM names it. Its pages are served
// from this machine's loopback address only.

import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { bpmnXml, jointJson } from './generate.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kLimitMs = 120_000;

function option(name, otherwise) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : otherwise;
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH; set CHROMIUM');
}

// The page, the peers' distributions and the generated diagrams, on an
// ephemeral port of the loopback address.
function serve(diagrams) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file = null;
    if (url.pathname === '/') file = path.join(here, 'page.html');
    else if (url.pathname === '/page.js') file = path.join(here, 'page.js');
    else if (url.pathname.startsWith('/lib/'))
      file = path.join(here, 'node_modules', path.normalize(url.pathname.slice(5)).replace(/^(\.\.[/\\])+/, ''));
    if (url.pathname.startsWith('/data/')) {
      const text = diagrams.get(url.pathname.slice(6));
      response.writeHead(text === undefined ? 404 : 200, { 'content-type': 'text/plain' });
      response.end(text ?? '');
      return;
    }
    if (!file || !existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The largest peak resident memory among the browser's renderer processes,
// in MB: the page's own process.
function rendererPeakMb(browserPid) {
  let peak = 0;
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const status = readFileSync(`/proc/${entry}/status`, 'utf8');
      const parent = Number(/PPid:\s+(\d+)/.exec(status)?.[1]);
      const cmdline = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      if (!cmdline.includes('--type=renderer')) continue;
      if (!isDescendant(parent, browserPid)) continue;
      peak = Math.max(peak, Number(/VmHWM:\s+(\d+)/.exec(status)?.[1] || 0) / 1024);
    } catch {
      // The process ended while it was looked at.
    }
  }
  return peak;
}

function isDescendant(pid, ancestor) {
  for (let depth = 0; pid > 1 && depth < 8; ++depth) {
    if (pid === ancestor) return true;
    try {
      pid = Number(/PPid:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))?.[1]);
    } catch {
      return false;
    }
  }
  return pid === ancestor;
}

function withLimit(promise, ms) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`over ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

// One peer at one size in a browser of its own, so that its memory is its
// own; null figures when it did not finish within the limit.
async function measurePeer(executablePath, origin, peer, tasks) {
  const server = await chromium.launchServer({
    executablePath,
    args: [
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--disable-quic',
      // Frames as fast as they can be made, so that a paint is timed, not
      // the wait for the display's next refresh.
      '--disable-frame-rate-limit',
      '--disable-gpu-vsync',
    ],
  });
  const browser = await chromium.connect(server.wsEndpoint());
  const started = Date.now();
  try {
    const page = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
    await page.goto(`${origin}/`);
    const measured = await withLimit(
      page.evaluate(
        async ({ peer, url }) => {
          const text = await (await fetch(url)).text();
          const load = await window.pvLoad(peer, text);
          const save = await window.pvSave(peer);
          const drag = await window.pvDrag(peer);
          return { load, save, drag };
        },
        { peer, url: `${origin}/data/${peer}/${tasks}` },
      ),
      kLimitMs,
    );
    const pid = server.process()?.pid;
    return { ...measured, memory: pid ? rendererPeakMb(pid) : null, seconds: (Date.now() - started) / 1000 };
  } catch (error) {
    return { failed: String(error.message || error), seconds: (Date.now() - started) / 1000 };
  } finally {
    await browser.close();
    await server.close();
  }
}

// Pathvane's figures from its own benchmarks, in Release: load and first
// paint, save, one move of a drag of 200 nodes and 200 connectors at zoom
// 6, and the peak resident memory of a load and its first paint.
function measurePathvane(build, tasks) {
  const filter = `^BM_Scale(LoadAndFirstPaint|SaveSchema|DragMove)/tasks:${tasks}(/zoom:6)?$`;
  const run = spawnSync(
    path.join(build, 'bench', 'pv_bench'),
    [`--benchmark_filter=${filter}`, '--benchmark_format=json', '--benchmark_repetitions=3', '--benchmark_report_aggregates_only=true'],
    { encoding: 'utf8', maxBuffer: 1 << 26 },
  );
  if (run.status !== 0) throw new Error(`pv_bench failed: ${run.stderr}`);
  const figures = {};
  for (const b of JSON.parse(run.stdout).benchmarks) {
    if (b.aggregate_name !== 'median') continue;
    const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[b.time_unit];
    const ms = b.real_time * scale;
    if (b.run_name.includes('LoadAndFirstPaint')) figures.load = ms;
    else if (b.run_name.includes('SaveSchema')) figures.save = ms;
    else if (b.run_name.includes('DragMove')) figures.drag = ms;
  }
  const memory = spawnSync(path.join(build, 'bench', 'pv_load_memory'), [String(tasks)], { encoding: 'utf8' });
  figures.memory = Number(/peak_MB ([\d.]+)/.exec(memory.stdout)?.[1]);
  return figures;
}

function shown(value, unit) {
  if (value === null || value === undefined || Number.isNaN(value)) return '-';
  const digits = value < 10 ? 2 : value < 100 ? 1 : 0;
  return `${value.toFixed(digits)} ${unit}`;
}

function ratio(peer, ours) {
  if (!peer || !ours) return '-';
  const r = peer / ours;
  return `${r < 10 ? r.toFixed(1) : Math.round(r)}×`;
}

async function main() {
  const build = option('--pathvane', path.join(here, '..', '..', 'build-release'));
  const sizes = option('--sizes', '1000,10000,100000').split(',').map(Number);
  const executablePath = findChromium();
  const diagrams = new Map();
  const server = await serve(diagrams);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const peers = { bpmn: 'bpmn-js', joint: 'JointJS' };
  const skipped = new Set();
  const rows = [];
  for (const tasks of sizes) {
    diagrams.set(`bpmn/${tasks}`, bpmnXml(tasks));
    diagrams.set(`joint/${tasks}`, jointJson(tasks));
    const ours = measurePathvane(build, tasks);
    rows.push({ tasks, name: 'Pathvane', figures: ours });
    for (const [peer, name] of Object.entries(peers)) {
      if (skipped.has(peer)) {
        rows.push({ tasks, name, note: 'skipped: over 120 s at a smaller size' });
        continue;
      }
      const figures = await measurePeer(executablePath, origin, peer, tasks);
      if (figures.failed || figures.seconds * 1000 > kLimitMs) skipped.add(peer);
      rows.push({ tasks, name, figures, ours, note: figures.failed });
      process.stderr.write(`${name} at ${tasks}: ${JSON.stringify(figures)}\n`);
    }
    diagrams.clear();
  }
  server.close();
  console.log('| tasks | editor | load to first paint | save | drag move, 200 nodes | peak memory |');
  console.log('|---|---|---|---|---|---|');
  for (const { tasks, name, figures, ours, note } of rows) {
    const n = tasks.toLocaleString('en-US');
    if (!figures || figures.failed) {
      console.log(`| ${n} | ${name} | ${note} | | | |`);
      continue;
    }
    const cell = (key, unit) =>
      ours ? `${shown(figures[key], unit)} (${ratio(figures[key], ours[key])})` : shown(figures[key], unit);
    console.log(`| ${n} | ${name} | ${cell('load', 'ms')} | ${cell('save', 'ms')} | ${cell('drag', 'ms')} | ${cell('memory', 'MB')} |`);
  }
  console.log('(in brackets: how many times Pathvane is faster or smaller)');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
