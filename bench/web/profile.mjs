// Where the element's time goes: Chromium's sampling profiler over repeats
// of one measurement of run.mjs, printed as the functions with the most
// self time. Wasm functions have names when the module is linked with
// --profiling-funcs (bench/web/run --profile does that).
//
//     node bench/web/profile.mjs SCHEMA_DIR load1000|load10000|update|drag [REPEATS]
//
// PV_INCLUSIVE=REGEX also prints the inclusive time of the functions whose
// names match; PV_PROFILE=0 only prints the median, without the profiler's
// own cost.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../scripts/serve-site.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const site = join(root, 'build-web', 'site');
const { chromium } = await import(join(root, 'tests', 'web', 'node_modules', 'playwright-core', 'index.mjs'));
const [schemas, what, repeatsArg] = process.argv.slice(2);
const repeats = Number(repeatsArg || 20);
const schema = (name) => readFileSync(join(schemas, name), 'utf8').trim();

const chromiumPath = process.env.PV_CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
const { server, url } = await serve([site, here]);
const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--disable-gpu', '--no-first-run'] });
const page = await (await browser.newContext({ viewport: { width: 2100, height: 1040 } })).newPage();
await page.goto(url + 'page.html');
await page.waitForFunction(() => window.benchReady);

let measure;
if (what === 'load1000' || what === 'load10000') {
    const text = schema(`scale-${what.slice(4)}.txt`);
    await page.evaluate(([s]) => window.measureLoad(s, 2), [text]);
    measure = () => page.evaluate(([s, n]) => window.measureLoad(s, n), [text, repeats]);
} else if (what === 'update') {
    await page.evaluate(([s]) => window.measureLoad(s, 1), [schema('scale-10000.txt')]);
    await page.evaluate(() => window.measureUpdate(1));
    measure = () => page.evaluate((n) => window.measureUpdate(n), repeats);
} else {
    await page.evaluate(() => window.widen());
    await page.evaluate(([s]) => window.measureLoad(s, 1), [schema('scale-1000-zoom2.txt')]);
    const o = await page.evaluate(() => window.canvasOrigin());
    const centre = (i) => ({ x: o.x + 2 * (5 + 20 * (i % 50)) + 13, y: o.y + 2 * (5 + 20 * (1 + Math.floor(i / 50))) + 15 });
    await page.mouse.click(centre(0).x, centre(0).y);
    for (let i = 1; i < 200; ++i) {
        await page.mouse.click(centre(i).x, centre(i).y, { button: 'right' });
        await page.keyboard.press('Escape');
    }
    await page.mouse.move(centre(0).x, centre(0).y);
    await page.mouse.down();
    await page.mouse.move(centre(0).x + 5, centre(0).y + 5);
    measure = () => page.evaluate(([x, y, n]) => window.measureMoves(x, y, n), [centre(0).x, centre(0).y, repeats]);
}

if (process.env.PV_PROFILE === '0') {
    console.log(`${what}: median ${(await measure()).toFixed(1)} ms over ${repeats}, not profiled`);
    await browser.close();
    server.close();
    process.exit(0);
}
const cdp = await page.context().newCDPSession(page);
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', { interval: 50 });
await cdp.send('Profiler.start');
const median = await measure();
const { profile } = await cdp.send('Profiler.stop');
await browser.close();
server.close();

const self = new Map();
const byId = new Map(profile.nodes.map((n) => [n.id, n]));
const dt = new Map();
for (let i = 0; i < profile.samples.length; ++i)
    dt.set(i, profile.timeDeltas[i + 1] ?? 0);
let total = 0;
profile.samples.forEach((id, i) => {
    const f = byId.get(id).callFrame;
    const name = `${f.functionName || '(anonymous)'} ${f.url ? f.url.split('/').pop() : ''}`;
    const t = dt.get(i) / 1000;
    self.set(name, (self.get(name) || 0) + t);
    total += t;
});
console.log(`${what}: median ${median.toFixed(1)} ms over ${repeats}; profiled ${total.toFixed(0)} ms`);
for (const [name, t] of [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 40))
    console.log(`${(t / repeats).toFixed(2).padStart(8)} ms  ${(100 * t / total).toFixed(1).padStart(5)}%  ${name}`);

// Inclusive time of each function named in PV_INCLUSIVE (a regular
// expression), counted once per sample however deep it recurs.
if (process.env.PV_INCLUSIVE) {
    const pattern = new RegExp(process.env.PV_INCLUSIVE);
    const parent = new Map();
    for (const n of profile.nodes)
        for (const c of n.children || [])
            parent.set(c, n.id);
    const inclusive = new Map();
    profile.samples.forEach((id, i) => {
        const seen = new Set();
        for (let at = id; at !== undefined; at = parent.get(at)) {
            const name = byId.get(at).callFrame.functionName;
            if (pattern.test(name))
                seen.add(name);
        }
        for (const name of seen)
            inclusive.set(name, (inclusive.get(name) || 0) + dt.get(i) / 1000);
    });
    console.log('inclusive:');
    for (const [name, t] of [...inclusive.entries()].sort((a, b) => b[1] - a[1]).slice(0, 40))
        console.log(`${(t / repeats).toFixed(2).padStart(8)} ms  ${name.slice(0, 150)}`);
}
