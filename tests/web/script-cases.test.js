// The end-to-end cases of tests/scripts, run against the element in
// Chromium through the module's test hook: each must print what it prints
// natively (NAME.out, and NAME.err with exit code 2 for a case that ends in
// a script error). Screenshots are written inside the page and not compared.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, existsSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { root, start } from './browser.js';

const cases = join(root, 'tests', 'scripts');
const names = readdirSync(cases).filter((f) => f.endsWith('.pvs')).map((f) => f.slice(0, -4)).sort();
// The files a case reads with schema-file, by their path from the case's
// folder; the page lays them out as the checkout does.
function filesOf(script) {
    const files = {};
    for (const [, , path] of script.matchAll(/^\s*schema-file\s+("?)([^"\n]+)\1\s*$/gm)) {
        const file = resolve(cases, path);
        if (existsSync(file))
            files[relative(root, file)] = readFileSync(file, 'utf8');
    }
    return files;
}

let browser;
let page;
before(async () => {
    browser = await start();
    page = await browser.page('script.html');
    await page.waitForFunction(() => window.hookReady);
});
after(async () => {
    await browser?.stop();
});

for (const name of names) {
    test(`script.${name}`, async () => {
        const script = readFileSync(join(cases, name + '.pvs'), 'utf8');
        const result = await page.evaluate(([s, f]) => window.runCase(s, f), [script, filesOf(script)]);
        const errFile = join(cases, name + '.err');
        const wantErr = existsSync(errFile) ? readFileSync(errFile, 'utf8') : '';
        assert.equal(result.out, readFileSync(join(cases, name + '.out'), 'utf8'), 'standard output');
        assert.equal(result.err, wantErr, 'standard error');
        assert.equal(result.code, wantErr ? 2 : 0, 'exit code');
        assert.deepEqual(page.errors, [], 'errors thrown into the page');
    });
}
