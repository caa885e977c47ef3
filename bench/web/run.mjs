// The element's speed and size in Chromium: load plus first paint of the
// 1,000- and 10,000-task scale diagrams, updateSchema of 10,000 tasks, one
// pointer move of a drag of 200 nodes, and the module and its .wasm gzipped,
// each beside its target. Run through bench/web/run, which builds what it
// needs.
//
//     node bench/web/run.mjs SCHEMA_DIR
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { chromiumPath, openBenchPage, site, startDragOf200 } from './bench-page.mjs';

// PV_BENCH_RATIO: the device pixel ratio (1); at 2 the element draws four
// times the pixels.
const ratio = Number(process.env.PV_BENCH_RATIO || 1);
const { page, schema, close } = await openBenchPage(process.argv[2], ['--disable-gpu', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'], ratio);

const rows = [];
const row = (what, value, unit, target) =>
    rows.push({ what, value, unit, target, ok: target === undefined || value < target });

// The module's code starts in the browser's baseline compiler and is
// compiled optimised only once it has run a while (Chromium's dynamic
// tiering): the first loads of a page are slower. The first one is shown
// on its own; the figures with targets are medians after five more.
const load = (name, runs) => page.evaluate(([s, n]) => window.measureLoad(s, n), [schema(name), runs]);
row('first load of a page, 1000 tasks', await load('scale-1000.txt', 1), 'ms');
await load('scale-1000.txt', 5);
row('load + first paint, 1000 tasks', await load('scale-1000.txt', 11), 'ms', 30);
row('load + first paint, 10000 tasks', await load('scale-10000.txt', 5), 'ms', 300);
await page.evaluate(() => window.measureUpdate(2));
row('updateSchema, 10000 tasks', await page.evaluate(() => window.measureUpdate(5)), 'ms', 40);

const at = await startDragOf200(page, schema);
row('one pointer move, 200-node drag', await page.evaluate(([x, y]) => window.measureMoves(x, y, 41),
    [at.x, at.y]), 'ms', 4);
await page.mouse.up();

const size = gzipSync(readFileSync(join(site, 'pathvane-editor.js')), { level: 9 }).length +
    gzipSync(readFileSync(join(site, 'pathvane-editor.wasm')), { level: 9 }).length;
row('module + .wasm, gzipped', size / 1e6, 'MB', 1.5);

await close();
const version = execFileSync(chromiumPath, ['--version']).toString().trim();
console.log(`${version}; device pixel ratio ${ratio}; element 1000 x 700 (2060 x 1000 for the drag); medians of 11 loads of 1000 tasks,`);
console.log('5 of the others (41 moves); the time ends when the picture is on the canvas, before the next frame');
console.log('what'.padEnd(36) + 'value'.padStart(10) + '  target');
for (const r of rows)
    console.log(r.what.padEnd(36) + `${r.value.toFixed(r.unit === 'MB' ? 3 : 1)} ${r.unit}`.padStart(10) +
        (r.target === undefined ? '' : `  < ${r.target} ${r.unit}  ${r.ok ? 'ok' : 'MISSED'}`));
process.exitCode = rows.every((r) => r.ok) ? 0 : 1;
