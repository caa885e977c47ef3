// What every browser test shares: the site of the web build served on
// 127.0.0.1 with the test pages beside it, and Debian's Chromium driven by
// playwright-core (no browser of Playwright's own is downloaded).
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../scripts/serve-site.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const root = join(here, '..', '..');
export const site = process.env.PV_WEB_SITE || join(root, 'build-web', 'site');

function chromiumPath() {
    if (process.env.PV_CHROMIUM)
        return process.env.PV_CHROMIUM;
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
        .toString().trim();
}

// Without these Chromium keeps reaching for the network, which is closed.
const quiet = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];

export async function start() {
    const { server, url } = await serve([site, join(here, 'pages')]);
    const browser = await chromium.launch({ executablePath: chromiumPath(), args: quiet });
    return {
        url,
        browser,
        async page(path = 'index.html', options = {}) {
            const context = await browser.newContext(options);
            const page = await context.newPage();
            const errors = [];
            page.on('pageerror', (e) => errors.push(String(e)));
            page.errors = errors;
            await page.goto(url + path);
            return page;
        },
        async stop() {
            await browser.close();
            server.close();
        },
    };
}
