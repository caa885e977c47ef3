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
import { openBenchPage, startDragOf200 } from './bench-page.mjs';

const [schemas, what, repeatsArg] = process.argv.slice(2);
const repeats = Number(repeatsArg || 20);
const { page, schema, close } = await openBenchPage(schemas, ['--disable-gpu', '--no-first-run']);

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
    const at = await startDragOf200(page, schema);
    measure = () => page.evaluate(([x, y, n]) => window.measureMoves(x, y, n), [at.x, at.y, repeats]);
}

if (process.env.PV_PROFILE === '0') {
    console.log(`${what}: median ${(await measure()).toFixed(1)} ms over ${repeats}, not profiled`);
    await close();
    process.exit(0);
}
const cdp = await page.context().newCDPSession(page);
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', { interval: 50 });
await cdp.send('Profiler.start');
const median = await measure();
const { profile } = await cdp.send('Profiler.stop');
await close();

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
