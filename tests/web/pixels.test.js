// What the page shows of the element at each device pixel ratio: the host
// canvas's own pixels, one to one, on the demo page, whose element has a
// border. A canvas the browser resamples to fit drops columns and rows of
// the control's picture, and thin strokes of its text go with them.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { start } from './browser.js';

let browser;
before(async () => {
    browser = await start();
});
after(async () => {
    await browser?.stop();
});

// Where the host canvas's pixels differ from the screenshot's with the
// canvas at each place a fraction of a device pixel may put it: the columns
// and rows that differ, at the place where the fewest do.
function differences(page, png) {
    return page.evaluate(async (base64) => {
        const canvas = document.querySelector('pathvane-editor').shadowRoot.querySelector('canvas.host');
        const r = canvas.getBoundingClientRect();
        const w = canvas.width;
        const h = canvas.height;
        const own = canvas.getContext('2d').getImageData(0, 0, w, h).data;
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const shot = new OffscreenCanvas(image.width, image.height).getContext('2d');
        shot.drawImage(image, 0, 0);
        const screen = shot.getImageData(0, 0, image.width, image.height).data;
        const compare = (left, top) => {
            const columns = new Set();
            const rows = new Set();
            for (let y = 0; y < h; ++y)
                for (let x = 0; x < w; ++x) {
                    const a = (y * w + x) * 4;
                    const b = ((top + y) * image.width + left + x) * 4;
                    if (own[a] !== screen[b] || own[a + 1] !== screen[b + 1] || own[a + 2] !== screen[b + 2]) {
                        columns.add(x);
                        rows.add(y);
                    }
                }
            return { columns: [...columns].slice(0, 8), rows: [...rows].slice(0, 8), count: columns.size + rows.size };
        };
        const x = r.x * devicePixelRatio;
        const y = r.y * devicePixelRatio;
        const places = [Math.floor(x), Math.ceil(x)].flatMap((left) =>
            [Math.floor(y), Math.ceil(y)].map((top) => compare(left, top)));
        const fewest = places.reduce((a, b) => (b.count < a.count ? b : a));
        return { cssWidth: r.width * devicePixelRatio, cssHeight: r.height * devicePixelRatio, w, h,
            columns: fewest.columns, rows: fewest.rows };
    }, png.toString('base64'));
}

for (const ratio of [1, 1.5, 2]) {
    test(`at ${ratio}x the page shows the host canvas pixel for pixel`, async () => {
        const page = await browser.page('index.html', { viewport: { width: 1000, height: 700 }, deviceScaleFactor: ratio });
        await page.evaluate(() => document.querySelector('pathvane-editor').ready);
        await page.waitForFunction(() => document.getElementById('flowxml')?.textContent.includes('Welcome'));
        const d = await differences(page, await page.screenshot({ scale: 'device' }));
        assert.deepEqual([d.cssWidth, d.cssHeight], [d.w, d.h], 'the canvas on the screen is as large as its pixels');
        assert.deepEqual({ columns: d.columns, rows: d.rows }, { columns: [], rows: [] }, 'pixels that differ');
        assert.deepEqual(page.errors, []);
        await page.context().close();
    });
}
