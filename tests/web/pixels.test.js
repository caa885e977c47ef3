// What the page shows of the element at each device pixel ratio: the host
// canvas's own pixels, one to one, on the demo page, whose element has a
// border. A canvas the browser resamples to fit drops columns and rows of
// the control's picture, and thin strokes of its text go with them. At 2x
// the canvas holds the control's own dense pixels: text and pictures drawn
// at the device's density, not CSS pixels blown up into 2x2 blocks.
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

// Of the host canvas's 2x2 blocks of device pixels that hold `rgb`: how
// many there are, and how many are not of one colour throughout.
function blocksOf(page, rgb) {
    return page.evaluate((colour) => {
        const canvas = document.querySelector('pathvane-editor').shadowRoot.querySelector('canvas.host');
        const w = canvas.width;
        const px = canvas.getContext('2d').getImageData(0, 0, w, canvas.height).data;
        const at = (x, y) => px[(y * w + x) * 4] << 16 | px[(y * w + x) * 4 + 1] << 8 | px[(y * w + x) * 4 + 2];
        const wanted = colour[0] << 16 | colour[1] << 8 | colour[2];
        let blocks = 0;
        let mixed = 0;
        for (let y = 0; y + 1 < canvas.height; y += 2)
            for (let x = 0; x + 1 < w; x += 2) {
                const four = [at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y + 1)];
                if (!four.includes(wanted))
                    continue;
                ++blocks;
                if (four.some((c) => c !== four[0]))
                    ++mixed;
            }
        return { blocks, mixed };
    }, rgb);
}

async function demoAt(ratio) {
    const page = await browser.page('index.html', { viewport: { width: 1000, height: 700 }, deviceScaleFactor: ratio });
    await page.evaluate(() => document.querySelector('pathvane-editor').ready);
    await page.waitForFunction(() => document.getElementById('flowxml')?.textContent.includes('Welcome'));
    return page;
}

for (const ratio of [1, 1.5, 2]) {
    test(`at ${ratio}x the page shows the host canvas pixel for pixel`, async () => {
        const page = await demoAt(ratio);
        const d = await differences(page, await page.screenshot({ scale: 'device' }));
        assert.deepEqual([d.cssWidth, d.cssHeight], [d.w, d.h], 'the canvas on the screen is as large as its pixels');
        assert.deepEqual({ columns: d.columns, rows: d.rows }, { columns: [], rows: [] }, 'pixels that differ');
        assert.deepEqual(page.errors, []);
        await page.context().close();
    });
}

// The task names' navy, the start picture's green: at 2x their edges fall
// inside blocks as well as between them, where a picture of CSS pixels
// blown up has only whole blocks.
for (const [what, rgb] of [['the task names are', [0, 0, 128]], ['the start picture is', [30, 150, 70]]]) {
    test(`at 2x ${what} drawn at the device's density`, async () => {
        const page = await demoAt(2);
        const { blocks, mixed } = await blocksOf(page, rgb);
        assert.ok(blocks > 20, `${blocks} blocks hold the colour`);
        assert.ok(mixed > blocks / 5, `${mixed} of ${blocks} blocks are not of one colour`);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    });
}

// A page that moves to a denser screen (the browser's zoom, another
// monitor) gets the control's windows made anew at that density.
test('after the ratio changes from 1 to 2 the names are drawn at the new density', async () => {
    const page = await demoAt(1);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 1000, height: 700, deviceScaleFactor: 2, mobile: false });
    await page.waitForFunction(() => devicePixelRatio === 2);
    // The browser's zoom tells the page by a resize; an emulated ratio
    // does not.
    await page.evaluate(() => dispatchEvent(new Event('resize')));
    await page.waitForFunction(() => {
        const canvas = document.querySelector('pathvane-editor').shadowRoot.querySelector('canvas.host');
        return canvas.width === 2 * canvas.clientWidth;
    });
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 50))));
    const { blocks, mixed } = await blocksOf(page, [0, 0, 128]);
    assert.ok(blocks > 20 && mixed > blocks / 5, `${mixed} of ${blocks} blocks are not of one colour`);
    const d = await differences(page, await page.screenshot({ scale: 'device' }));
    assert.deepEqual({ columns: d.columns, rows: d.rows }, { columns: [], rows: [] }, 'pixels that differ');
    assert.deepEqual(page.errors, []);
    await page.context().close();
});
