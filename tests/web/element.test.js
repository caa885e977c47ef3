// The element in Chromium as a person and a page use it: gestures with the
// real pointer and keyboard, two elements on one page, bad input from the
// page. Points are client pixels of the canvas, as in the script cases.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { root, start } from './browser.js';

let browser;
before(async () => {
    browser = await start();
});
after(async () => {
    await browser?.stop();
});

const connected = readFileSync(join(root, 'tests', 'scripts', 'connected.txt'), 'utf8')
    .replace(/\n$/, '').replaceAll('\n', '-br-');

async function open(path = 'editor.html', options = {}) {
    const page = await browser.page(path, { viewport: { width: 1200, height: 700 }, ...options });
    await page.waitForFunction(() => window.hookReady);
    await page.evaluate(() => Promise.all([...document.querySelectorAll('pathvane-editor')].map((e) => e.ready)));
    return page;
}

// The screen point of a canvas point of the element `id`.
async function at(page, id, x, y) {
    const o = await page.evaluate((i) => window.hook.canvasOrigin(document.getElementById(i)), id);
    return { x: o.x + x, y: o.y + y };
}

// The menus, dialogs and message boxes the element shows over the page.
function overlays(page, id = 'first') {
    return page.evaluate((i) => [...document.getElementById(i).shadowRoot.querySelectorAll('canvas.overlay')]
        .filter((c) => c.style.display !== 'none')
        .map((c) => { const r = c.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; }), id);
}

async function waitForOverlays(page, count, id = 'first') {
    await page.waitForFunction(([i, n]) => [...document.getElementById(i).shadowRoot.querySelectorAll('canvas.overlay')]
        .filter((c) => c.style.display !== 'none').length === n, [id, count]);
    return overlays(page, id);
}

// Right-click, then the menu's first item.
async function createTask(page, x, y, id = 'first') {
    const p = await at(page, id, x, y);
    await page.mouse.click(p.x, p.y, { button: 'right' });
    const [menu] = await waitForOverlays(page, 1, id);
    await page.mouse.click(menu.x + 30, menu.y + 10);
    await waitForOverlays(page, 0, id);
}

async function drag(page, from, to, id = 'first') {
    const a = await at(page, id, ...from);
    const b = await at(page, id, ...to);
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 4 });
    await page.mouse.move(b.x, b.y, { steps: 4 });
    await page.mouse.up();
}

// How many canvases the element shows its control in, and whether the
// keyboard is on that canvas.
const hostCanvases = (page, id = 'first') => page.evaluate((i) => {
    const root = document.getElementById(i).shadowRoot;
    const hosts = [...root.querySelectorAll('canvas.host')];
    return { count: hosts.length, focused: hosts.includes(root.activeElement) };
}, id);

const property = (page, name, id = 'first') =>
    page.evaluate(([i, n]) => document.getElementById(i)[n], [id, name]);
const update = (page, id = 'first') =>
    page.evaluate((i) => document.getElementById(i).updateSchema(), id);

test('a task from the canvas menu, a connector dragged out of it, a dialog answered', async () => {
    const page = await open();
    let changes = 0;
    await page.exposeFunction('changed', () => { changes += 1; });
    await page.evaluate(() => document.getElementById('first').addEventListener('change', () => window.changed()));

    await createTask(page, 12, 180);
    // From the task's right point out into empty canvas: a new task is made
    // there, entered by the connector.
    await drag(page, [50, 225], [200, 100]);
    await update(page);
    assert.match(await property(page, 'flowxml'),
        /<state name='Task1' type='SEND_DOC'><transition {2}name='[A-Z_]+' {2}to='Task2'\/><\/state><state name='Task2'/);

    // The second task's dialog: a new name typed, then Enter for OK.
    const task2 = await at(page, 'first', 240, 120);
    await page.mouse.dblclick(task2.x, task2.y);
    await waitForOverlays(page, 1);
    await page.keyboard.press('Control+A');
    await page.keyboard.type('Thank you mail');
    await page.keyboard.press('Enter');
    await waitForOverlays(page, 0);
    await update(page);
    assert.match(await property(page, 'flowxml'), /to='Thank you mail'\/><\/state><state name='Thank you mail'/);
    assert.equal(await property(page, 'flowerror'), '');
    assert.ok(changes >= 3, `change events: ${changes}`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('two elements on one page paste into each other and stay apart otherwise', async () => {
    const page = await open('editor.html?two');
    await page.evaluate((s) => { document.getElementById('first').schema = s; }, connected);
    await page.evaluate(() => document.getElementById('first').ready);
    await page.waitForFunction(() => document.getElementById('first').schema.includes('Transition'));
    await update(page, 'first');
    const before = await property(page, 'schema', 'second');

    // Both tasks of the first element selected, copied with the keyboard,
    // pasted into the second.
    await selectBothTasks(page);
    await page.keyboard.press('Control+C');
    const second = await at(page, 'second', 200, 200);
    await page.mouse.click(second.x, second.y);
    await page.keyboard.press('Control+V');
    await update(page, 'second');
    const pasted = await property(page, 'schema', 'second');
    assert.notEqual(pasted, before);
    assert.equal(tasksIn(pasted), tasksIn(await property(page, 'schema', 'first')));
    // And back: what the second holds now goes into the first as copies.
    await page.keyboard.press('Control+C');
    const first = await at(page, 'first', 200, 200);
    await page.mouse.click(first.x, first.y);
    await page.keyboard.press('Control+V');
    await update(page, 'first');
    const doubled = await property(page, 'schema', 'first');
    assert.equal(tasksIn(doubled), 2 * tasksIn(pasted));
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

// A click on one task, then the other's menu, which adds it to the
// selection, closed again.
async function selectBothTasks(page, id = 'first') {
    const review = await at(page, id, 156, 166);
    const reply = await at(page, id, 398, 56);
    await page.mouse.click(review.x, review.y);
    await page.mouse.click(reply.x, reply.y, { button: 'right' });
    await waitForOverlays(page, 1, id);
    await page.keyboard.press('Escape');
    await waitForOverlays(page, 0, id);
}

const tasksIn = (schema) => (schema.match(/BEGIN GenericState/g) || []).length;

test('the clipboard crosses tabs in its web format, and another program\'s text is no diagram', async () => {
    const context = await browser.browser.newContext({ viewport: { width: 1200, height: 700 },
        permissions: ['clipboard-read', 'clipboard-write'] });
    const tab = async () => {
        const page = await context.newPage();
        page.errors = [];
        page.on('pageerror', (e) => page.errors.push(String(e)));
        await page.goto(browser.url + 'editor.html');
        await page.waitForFunction(() => window.hookReady);
        await page.evaluate(() => document.getElementById('first').ready);
        return page;
    };
    const from = await tab();
    const to = await tab();
    await from.bringToFront();
    await from.evaluate((s) => { document.getElementById('first').schema = s; }, connected);
    await from.waitForFunction(() => document.getElementById('first').schema.includes('Transition'));
    await selectBothTasks(from);
    await from.keyboard.press('Control+C');
    await from.waitForFunction(async () => (await navigator.clipboard.read()).some((item) =>
        item.types.includes('web application/x-pathvane-smart_state_format')));

    await to.bringToFront();
    const canvas = await at(to, 'first', 200, 200);
    await to.mouse.click(canvas.x, canvas.y);
    await to.keyboard.press('Control+V');
    await update(to);
    assert.equal(tasksIn(await property(to, 'schema')), 2);

    await to.evaluate(() => navigator.clipboard.writeText('Dear customer, ...'));
    await to.keyboard.press('Control+V');
    await waitForOverlays(to, 1);
    assert.equal(await to.evaluate(() => window.hook.modalText(document.getElementById('first'))),
        'The clipboard holds no Pathvane shapes.');
    await to.keyboard.press('Enter');
    await waitForOverlays(to, 0);
    await update(to);
    assert.equal(tasksIn(await property(to, 'schema')), 2, 'the text pasted nothing');
    assert.deepEqual([...from.errors, ...to.errors], []);
    await context.close();
});

test('zoom, undo and redo reach the control and come back in the diagram text', async () => {
    const page = await open();
    await createTask(page, 12, 180);
    await update(page);
    assert.equal(tasksIn(await property(page, 'schema')), 1);
    await page.evaluate(() => document.getElementById('first').undo());
    await update(page);
    assert.equal(tasksIn(await property(page, 'schema')), 0, 'undone');
    await page.evaluate(() => document.getElementById('first').redo());
    await update(page);
    assert.equal(tasksIn(await property(page, 'schema')), 1, 'redone');
    for (const zoom of [3, 9]) {
        await page.evaluate((z) => { document.getElementById('first').zoom = z; }, zoom);
        await update(page);
        assert.equal(await property(page, 'zoom'), zoom);
        assert.ok((await property(page, 'schema')).startsWith(`4004 1 1-br-${zoom}-br-`));
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

// The load leaves the change check's text for when the page is idle; an
// edit before that must still count.
test('change comes for an edit, one at once after a load too, and not for a load or updateSchema', async () => {
    const page = await open();
    const seen = await page.evaluate(async (schema) => {
        const editor = document.getElementById('first');
        const idle = () => new Promise((done) => setTimeout(done, 50));
        let changes = 0;
        editor.addEventListener('change', () => { changes += 1; });
        const counts = [];
        editor.schema = schema;
        editor.zoom = 3;
        await editor.updateSchema();
        counts.push(changes);
        await idle();
        await editor.updateSchema();
        editor.zoom = 3;
        await editor.updateSchema();
        counts.push(changes);
        editor.schema = schema;
        await idle();
        counts.push(changes);
        editor.zoom = 5;
        await editor.updateSchema();
        counts.push(changes);
        return counts;
    }, connected);
    assert.deepEqual(await hostCanvases(page), { count: 1, focused: false }, 'one canvas after the loads');
    const canvas = await at(page, 'first', 300, 300);
    await page.mouse.click(canvas.x, canvas.y);
    await page.evaluate((s) => { document.getElementById('first').schema = s; }, connected);
    assert.deepEqual(await hostCanvases(page), { count: 1, focused: true }, 'the keyboard stays on the canvas');
    assert.deepEqual(seen, [1, 1, 1, 2], 'change events after: an edit at once, no edits, a load, an edit');
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('names beyond ASCII cross into the control and come back as they were', async () => {
    const page = await open();
    const name = 'Café ünd 日本 😀';
    const schema = connected.replace('-br-Review-br-', `-br-${name}-br-`);
    await page.evaluate((s) => { document.getElementById('first').schema = s; }, schema);
    await update(page);
    assert.equal(await property(page, 'schema'), schema + '-br-');
    assert.match(await property(page, 'flowxml'), new RegExp(`<state name='${name}'`));
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('a bad schema shows the reader\'s message in the page and throws nothing into it', async () => {
    const cases = [
        { via: 'property', schema: 'not a diagram', message: 'Not a valid Strelm Campaign Pathvane Definition' },
        { via: 'attribute', schema: '4004 1 1-br-6-br-no data here', message: '-MISSING-' },
        { via: 'property', schema: '4004 1 1-br-6-br-BEGIN DATA-br-BEGIN GenericState x-br-END DATA',
            message: 'Invalid File' },
        { via: 'attribute', schema: '4004 9 9-br-6', message: 'Version not compatible.' },
    ];
    const page = await open();
    const shown = () => page.evaluate(() => window.hook.modalText(document.getElementById('first')));
    for (const { via, schema, message } of cases) {
        const thrown = await page.evaluate(([how, s]) => {
            try {
                const editor = document.getElementById('first');
                if (how === 'property')
                    editor.schema = s;
                else
                    editor.setAttribute('schema', s);
                return '';
            } catch (e) {
                return String(e);
            }
        }, [via, schema]);
        assert.equal(thrown, '', via);
        // The reader's message box, over the page, until it is answered.
        await waitForOverlays(page, 1);
        assert.ok((await shown()).startsWith(message), `${via}: ${await shown()}`);
        await page.keyboard.press('Enter');
        await waitForOverlays(page, 0);
        assert.equal(await property(page, 'flowxml'), '');
        assert.deepEqual(await hostCanvases(page), { count: 1, focused: true }, via);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
});
