// What run.mjs and profile.mjs share: Chromium on the bench page, served
// with the site, and the scenes they measure.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../scripts/serve-site.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
export const site = join(root, 'build-web', 'site');
export const chromiumPath = process.env.PV_CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();

// The bench page in a wide viewport at a device pixel ratio, ready for
// calls; `schema(name)` reads a scale diagram of SCHEMA_DIR. close() ends
// browser and server.
export async function openBenchPage(schemas, args, ratio = 1) {
    const { chromium } = await import(join(root, 'tests', 'web', 'node_modules', 'playwright-core', 'index.mjs'));
    const { server, url } = await serve([site, here]);
    const browser = await chromium.launch({ executablePath: chromiumPath, args });
    const page = await (await browser.newContext({ viewport: { width: 2100, height: 1040 }, deviceScaleFactor: ratio }))
        .newPage();
    await page.goto(url + 'page.html');
    await page.waitForFunction(() => window.benchReady);
    return {
        page,
        schema: (name) => readFileSync(join(schemas, name), 'utf8').trim(),
        close: async () => {
            await browser.close();
            server.close();
        },
    };
}

// The 200 nodes at zoom 2, all in view of a wide element: the first
// selected by a click, each other added by its menu (closed again), then a
// press on the first and a first move. Gives the point pressed.
export async function startDragOf200(page, schema) {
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
    return centre(0);
}
