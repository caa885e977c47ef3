
// <pathvane-editor>: the Pathvane control in a web page. Importing this
// module defines the element; its .wasm and the fonts sit beside it.
//
//   <pathvane-editor schema="..." readonly></pathvane-editor>
//   await customElements.whenDefined('pathvane-editor');
//   await editor.ready;
//   editor.schema, editor.readonly      attributes and properties
//   editor.flowxml, editor.flowerror    read-only properties
//   await editor.updateSchema()         writes schema and flowxml
//   await editor.undo(), .redo()        the edit history; canUndo, canRedo
//   editor.zoom                         the canvas's zoom
//   'change'                            the diagram was edited
//
// Each element runs its own instance of the module (one window system, one
// screen: the page's viewport), compiled once for the page. Calls that may
// open a message box or a dialog return at once and finish when it closes;
// they never throw into the page.

const pvBase = new URL('./', import.meta.url);
const pvFaces = [
    { file: 'LiberationSans-Regular.ttf', weight: 'normal' },
    { file: 'LiberationSans-Bold.ttf', weight: 'bold' },
];
const pvVirtualKeys = {
    Backspace: 8, Tab: 9, Enter: 13, Shift: 16, Control: 17, Escape: 27, ' ': 32,
    PageUp: 33, PageDown: 34, End: 35, Home: 36,
    ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Delete: 46,
};
// Keys that type their character through the key itself.
const pvKeysThatType = new Set(['Backspace', 'Tab', 'Enter', 'Escape']);
const pvSystemCursors = { arrow: 'default', 'size-we': 'ew-resize', 'size-ns': 'ns-resize', wait: 'wait', '': 'none' };

const pvEncoder = new TextEncoder();
let pvCompiled = null;
let pvFontsReady = null;

function pvCompile() {
    if (!pvCompiled) {
        const url = new URL('pathvane-editor.wasm', pvBase);
        pvCompiled = WebAssembly.compileStreaming(fetch(url)).catch(
            () => fetch(url).then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)));
    }
    return pvCompiled;
}

function pvFonts() {
    if (!pvFontsReady) {
        pvFontsReady = Promise.all(pvFaces.map((face) => {
            const font = new FontFace('Liberation Sans', `url(${new URL('fonts/' + face.file, pvBase)})`,
                { weight: face.weight });
            document.fonts.add(font);
            return font.load();
        }));
    }
    return pvFontsReady;
}

// A browser that asks the person for clipboard access may never answer;
// after `ms` the page's own block serves.
function pvInTime(promise, ms, otherwise) {
    return Promise.race([promise, new Promise((done) => setTimeout(() => done(otherwise), ms))]);
}

// The page's clipboard: the last block of each format, shared by the
// elements of the page, and the system clipboard through the async
// clipboard in a web custom format.
const pvClipboard = {
    blocks: new Map(),
    // Whether the system clipboard took the last block; until it did, the
    // page's block is the clipboard.
    written: Promise.resolve(false),
    format(name) {
        return 'web application/x-pathvane-' + name.toLowerCase().replace(/[^a-z0-9.+-]/g, '-');
    },
    clear() {
        this.blocks.clear();
    },
    put(name, bytes) {
        this.blocks.set(name, bytes);
        this.written = (async () => {
            try {
                const blob = new Blob([bytes], { type: this.format(name) });
                const write = navigator.clipboard.write([new ClipboardItem({ [this.format(name)]: blob })]);
                return await pvInTime(write.then(() => true), 1000, false);
            } catch {
                return false;
            }
        })();
    },
    async get(name) {
        const local = this.blocks.get(name) || null;
        if (!(await this.written) && local)
            return local;
        try {
            const items = await pvInTime(navigator.clipboard.read(), 1000, null);
            if (!items)
                return local;
            for (const item of items)
                if (item.types.includes(this.format(name)))
                    return new Uint8Array(await (await item.getType(this.format(name))).arrayBuffer());
            return null;
        } catch {
            return local;
        }
    },
};

const pvStyle = `
:host { display: inline-block; position: relative; width: 640px; height: 420px; }
canvas { image-rendering: pixelated; }
canvas.host { position: absolute; left: 0; top: 0; outline: none; }
canvas.overlay { position: fixed; z-index: 2147483000; outline: none; }
`;

// The CSS position nearest to `at` that falls on a whole device pixel.
function pvOnDevicePixel(at, ratio) {
    return Math.round(at * ratio) / ratio;
}

// The screen's scale factor for a device pixel ratio: its whole part. The
// control's windows hold that many pixels each way per CSS pixel, and draw
// text and pictures at that density; a figure's pixel cannot be a block of
// one and a half, so 1.5 stays at 1.
function pvScaleOf(ratio) {
    return Math.max(1, Math.floor(ratio + 1e-6));
}

// One top-level window of the control: a canvas, at the window's size in
// CSS pixels and the device's pixels behind them.
class PvSurface {
    constructor(canvas) {
        this.canvas = canvas;
        this.width = 0;
        this.height = 0;
        this.ratio = 0;
        this.scale = 1;
        this.scratch = null;
        this.shiftX = 0;
        this.shiftY = 0;
    }
    size(width, height, ratio) {
        if (width === this.width && height === this.height && ratio === this.ratio)
            return;
        this.width = width;
        this.height = height;
        this.ratio = ratio;
        this.scale = pvScaleOf(ratio);
        this.canvas.width = Math.max(1, Math.round(width * ratio));
        this.canvas.height = Math.max(1, Math.round(height * ratio));
        // Exactly the device pixels behind it, so that the browser maps
        // them one to one and resamples nothing.
        this.canvas.style.width = this.canvas.width / ratio + 'px';
        this.canvas.style.height = this.canvas.height / ratio + 'px';
        this.context = this.canvas.getContext('2d');
        this.context.imageSmoothingEnabled = false;
        // A window as dense as the device lands on it pixel for pixel;
        // otherwise through a scratch canvas, in blocks.
        this.scratch = ratio === this.scale ? null
            : new OffscreenCanvas(Math.max(1, width * this.scale), Math.max(1, height * this.scale));
    }
    // The host canvas sits where the page lays out the element, perhaps
    // across device pixels (an odd CSS pixel at 1.5x); it moves by the
    // fraction onto whole ones, where the browser need not resample it.
    snap() {
        const ratio = this.ratio || 1;
        const r = this.canvas.getBoundingClientRect();
        const x = r.x - this.shiftX;
        const y = r.y - this.shiftY;
        this.shiftX = pvOnDevicePixel(x, ratio) - x;
        this.shiftY = pvOnDevicePixel(y, ratio) - y;
        this.canvas.style.transform = this.shiftX || this.shiftY ? `translate(${this.shiftX}px, ${this.shiftY}px)` : '';
    }
    // `image` holds the window's own pixels at (x, y) of its surface. At a
    // ratio above the surface's density each of its pixels becomes a whole
    // block of device pixels: no blur.
    put(image, x, y) {
        if (!this.scratch) {
            this.context.putImageData(image, x, y);
            return;
        }
        const s = this.scratch.getContext('2d');
        s.putImageData(image, x, y);
        const r = this.ratio / this.scale;
        this.context.drawImage(this.scratch, x, y, image.width, image.height,
            Math.round(x * r), Math.round(y * r), Math.round((x + image.width) * r) - Math.round(x * r),
            Math.round((y + image.height) * r) - Math.round(y * r));
    }
}

// One module instance and what it needs of the page.
class PvCore {
    constructor(element) {
        this.element = element;
        this.surfaces = new Map();
        this.busy = false;
        this.queue = [];
        this.sleeper = null;
        this.pumpAfter = false;
        this.changeAfter = false;
        this.captured = false;
        this.closed = false;
        this.cursor = 'default';
        this.spareHost = null;
        this.textCanvas = null;
        this.sleepWaiters = [];
        this.ratio = 1;
    }

    async start() {
        const [wasm] = await Promise.all([pvCompile(), pvFonts()]);
        const core = this;
        const mod = {
            instantiateWasm(imports, receive) {
                WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm));
                return {};
            },
            print: (text) => console.log(text),
            printErr: (text) => console.warn(text),
            pvPage: this.page(),
            pvClipboard,
            pvTextContext: (width = 1, height = 1) => core.textContext(width, height),
        };
        this.m = await PathvaneCore(mod);
        const r = this.placement();
        this.ratio = window.devicePixelRatio || 1;
        await this.run(() => this.m._pv_start(r.vw, r.vh, r.x, r.y, r.w, r.h, pvScaleOf(this.ratio)));
    }

    page() {
        return {
            topLevel: (id, isHost, visible, x, y, w, h) => this.topLevel(id, isHost, visible, x, y, w, h),
            topLevelGone: (id) => this.topLevelGone(id),
            present: (id, x, y, w, h, scale, rgba) => this.present(id, x, y, w, h, scale, rgba),
            cursor: (name, w, h, rgba, hx, hy) => this.setCursor(name, w, h, rgba, hx, hy),
            capture: (on) => { this.captured = !!on; },
            sleep: (wake) => {
                if (this.closed) {
                    wake(0);
                    return;
                }
                this.sleeper = wake;
                const waiting = this.sleepWaiters.splice(0);
                waiting.forEach((resolve) => resolve());
            },
            finished: () => this.finished(),
        };
    }

    textContext(width, height) {
        if (!this.textCanvas || this.textCanvas.width < width || this.textCanvas.height < height) {
            this.textCanvas = new OffscreenCanvas(Math.max(width, this.textCanvas?.width || 1),
                Math.max(height, this.textCanvas?.height || 1));
            this.textContext2d = this.textCanvas.getContext('2d', { willReadFrequently: true });
        }
        return this.textContext2d;
    }

    // The host window is the element's padding box, where its canvas sits:
    // a window as wide as the border box would be squeezed into the canvas,
    // and the browser would resample it, dropping columns and rows.
    placement() {
        const e = this.element;
        const box = e.getBoundingClientRect();
        return {
            vw: Math.max(1, Math.round(window.innerWidth)),
            vh: Math.max(1, Math.round(window.innerHeight)),
            x: Math.round(box.left + e.clientLeft), y: Math.round(box.top + e.clientTop),
            w: Math.max(1, e.clientWidth), h: Math.max(1, e.clientHeight),
        };
    }

    // The device pixel ratio changed (the browser's zoom, another
    // monitor): the canvases take the new device pixels, and the windows
    // the new density.
    followRatio() {
        const ratio = window.devicePixelRatio || 1;
        if (!this.m || this.closed || ratio === this.ratio)
            return;
        this.ratio = ratio;
        for (const s of this.surfaces.values())
            s.size(s.width, s.height, ratio);
        this.m._pv_set_scale(pvScaleOf(ratio));
        this.m._pv_present_all();
        this.pump(false);
    }

    place() {
        if (!this.m || this.closed)
            return;
        this.followRatio();
        const r = this.placement();
        this.m._pv_place(r.vw, r.vh, r.x, r.y, r.w, r.h);
        for (const s of this.surfaces.values())
            if (s.isHost)
                s.snap();
        this.pump(true);
    }

    // --- Calls -------------------------------------------------------------
    // `call` makes an export call that ends with pv_page_finished, perhaps
    // long after it returned (a nested loop waiting for input); one runs at
    // a time and the others wait their turn.
    run(call, mayChange = true) {
        return new Promise((resolve) => {
            this.queue.push({ call, resolve, mayChange });
            if (!this.busy)
                this.next();
        });
    }

    next() {
        const job = this.queue.shift();
        if (!job)
            return;
        this.busy = true;
        this.current = job;
        try {
            job.call();
        } catch (error) {
            console.error('pathvane-editor:', error);
            this.finished();
        }
    }

    finished() {
        const job = this.current;
        this.current = null;
        this.busy = false;
        this.dropSpareHost();
        if (job) {
            this.changeAfter ||= job.mayChange;
            job.resolve(job.result);
        }
        if (this.queue.length) {
            this.next();
            return;
        }
        if (this.pumpAfter) {
            this.pumpAfter = false;
            this.pump(false);
            return;
        }
        if (this.changeAfter && !this.closed) {
            this.changeAfter = false;
            if (this.m._pv_take_change())
                this.element.dispatchEvent(new Event('change', { bubbles: true }));
        }
    }

    // Delivers queued input: wakes the loop that waits, or dispatches.
    pump(mayChange) {
        if (this.closed)
            return;
        this.changeAfter ||= mayChange;
        if (this.sleeper) {
            const wake = this.sleeper;
            this.sleeper = null;
            wake(1);
        } else if (this.busy) {
            this.pumpAfter = true;
        } else {
            this.run(() => this.m._pv_pump(), mayChange);
        }
    }

    // The string as UTF-8 with a terminating zero in the module's memory,
    // freed by the caller. The browser's encoder writes it in one go; a
    // UTF-16 unit takes at most three bytes.
    copyIn(s) {
        const room = s.length * 3 + 1;
        const at = this.m._malloc(room);
        const { written } = pvEncoder.encodeInto(s, this.m.HEAPU8.subarray(at, at + room - 1));
        this.m.HEAPU8[at + written] = 0;
        return at;
    }

    withStrings(strings, call) {
        const pointers = strings.map((s) => this.copyIn(s));
        try {
            return call(...pointers);
        } finally {
            pointers.forEach((p) => this.m._free(p));
        }
    }

    get(name) {
        if (!this.m || this.closed)
            return '';
        return this.withStrings([name], (n) => this.m.UTF8ToString(this.m._pv_get(n)));
    }

    // The strings live until the call has finished, nested loops included.
    putText(name, text) {
        return this.runWithStrings([name, text], (n, t) => this.m._pv_put_text(n, t));
    }
    // A load is no edit. The text that the change check compares with is
    // taken once the page is idle, after the first paint has reached the
    // canvas (or at the next call, whichever comes first).
    loadSchema(text) {
        return this.runWithStrings([text], (t) => this.m._pv_load_schema(t), false).then(() => {
            setTimeout(() => {
                if (this.m && !this.closed)
                    this.run(() => this.m._pv_settle(), false);
            });
        });
    }
    putInt(name, value) {
        return this.runWithStrings([name], (n) => this.m._pv_put_int(n, value));
    }
    call(name, mayChange = true) {
        return this.runWithStrings([name], (n) => this.m._pv_call(n), mayChange);
    }
    runWithStrings(strings, call, mayChange = true) {
        if (!this.m || this.closed)
            return Promise.resolve();
        let pointers = [];
        return this.run(() => {
            pointers = strings.map((s) => this.copyIn(s));
            call(...pointers);
        }, mayChange).finally(() => pointers.forEach((p) => this.m._free(p)));
    }

    close() {
        if (this.closed || !this.m)
            return;
        this.closed = true;
        this.m._pv_close();
        if (this.sleeper) {
            const wake = this.sleeper;
            this.sleeper = null;
            wake(0);
        }
        const stop = () => {
            this.m._pv_stop();
            for (const id of [...this.surfaces.keys()])
                this.topLevelGone(id);
            this.dropSpareHost();
        };
        if (this.busy)
            this.queue.push({ call: () => { stop(); this.finished(); }, resolve: () => {}, mayChange: false });
        else
            stop();
    }

    // --- Input -------------------------------------------------------------
    ownsTarget(event) {
        return event.composedPath().some((node) => node === this.element);
    }

    // Input for this element: on its canvases, or anywhere while it holds
    // the pointer or shows a menu or dialog, which then sees a press
    // outside itself as the platform does.
    wantsPointer(event) {
        if (this.captured || this.ownsTarget(event))
            return true;
        return this.showsOverlay();
    }

    showsOverlay() {
        for (const s of this.surfaces.values())
            if (!s.isHost && s.visible)
                return true;
        return false;
    }

    pointer(event, kind) {
        if (!this.m || this.closed || !this.wantsPointer(event))
            return;
        const time = performance.now();
        this.m._pv_pointer(Math.round(event.clientX), Math.round(event.clientY), time);
        if (kind !== 'move' && (event.button === 0 || event.button === 2)) {
            this.m._pv_button(event.button === 2 ? 1 : 0, kind === 'down' ? 1 : 0, time);
            if (kind === 'down' && this.ownsTarget(event)) {
                this.hostCanvas.focus({ preventScroll: true });
                event.preventDefault();
            }
        }
        this.pump(kind === 'up');
    }

    wheel(event) {
        if (!this.m || this.closed || !this.ownsTarget(event))
            return;
        event.preventDefault();
        const lines = (delta) => Math.sign(delta) * Math.max(1, Math.round(Math.abs(delta) / 40));
        this.m._pv_pointer(Math.round(event.clientX), Math.round(event.clientY), performance.now());
        const horizontal = Math.abs(event.deltaX) > Math.abs(event.deltaY) || event.shiftKey;
        const delta = horizontal ? (event.deltaX || event.deltaY) : event.deltaY;
        if (delta !== 0) {
            this.pump(false);
            this.run(() => { this.m._pv_wheel(lines(delta), horizontal ? 1 : 0); this.m._pv_pump(); }, false);
        }
    }

    key(event, down) {
        if (!this.m || this.closed)
            return;
        // Copy, cut and paste on the canvas are the page's clipboard keys.
        const edit = { c: 0, x: 1, v: 2 }[event.key.toLowerCase()];
        if ((event.ctrlKey || event.metaKey) && edit !== undefined && !this.showsOverlay()) {
            event.preventDefault();
            if (down)
                this.run(() => this.m._pv_edit(edit), edit !== 0);
            return;
        }
        const time = performance.now();
        let vk = pvVirtualKeys[event.key];
        if (!vk && /^Key[A-Z]$/.test(event.code))
            vk = event.code.charCodeAt(3);
        if (!vk && /^Digit[0-9]$/.test(event.code))
            vk = event.code.charCodeAt(5);
        if (vk)
            this.m._pv_key(vk, down ? 1 : 0, time);
        const typed = down && [...event.key].length === 1 && !event.ctrlKey && !event.metaKey &&
            !event.altKey && !pvKeysThatType.has(event.key);
        if (typed)
            this.m._pv_char(event.key.codePointAt(0), time);
        if (vk || typed) {
            event.preventDefault();
            this.pump(!down || typed);
        }
    }

    // --- Presentation ------------------------------------------------------
    surfaceOf(id, isHost) {
        let s = this.surfaces.get(id);
        if (s)
            return s;
        if (isHost && this.spareHost) {
            s = this.spareHost;
            this.spareHost = null;
            this.surfaces.set(id, s);
            return s;
        }
        const canvas = document.createElement('canvas');
        canvas.tabIndex = isHost ? 0 : -1;
        canvas.className = isHost ? 'host' : 'overlay';
        canvas.style.cursor = this.cursor;
        canvas.addEventListener('contextmenu', (e) => e.preventDefault());
        this.element.shadowRoot.appendChild(canvas);
        if (isHost)
            this.hostCanvas = canvas;
        s = new PvSurface(canvas);
        s.isHost = !!isHost;
        this.surfaces.set(id, s);
        return s;
    }

    topLevel(id, isHost, visible, x, y, w, h) {
        const s = this.surfaceOf(id, isHost);
        // A menu, dialog or message box that opens takes the keyboard, and
        // gives it back to the canvas when it closes.
        const opens = visible && !s.visible && !s.isHost;
        const closes = !visible && s.visible && !s.isHost;
        s.visible = !!visible;
        s.canvas.style.display = visible ? '' : 'none';
        if (!s.isHost) {
            const ratio = window.devicePixelRatio || 1;
            Object.assign(s.canvas.style, { left: pvOnDevicePixel(x, ratio) + 'px', top: pvOnDevicePixel(y, ratio) + 'px' });
        }
        s.size(w, h, window.devicePixelRatio || 1);
        if (s.isHost)
            s.snap();
        if (opens)
            s.canvas.focus({ preventScroll: true });
        if (closes)
            this.focusTopmost();
    }

    focusTopmost() {
        const shown = [...this.surfaces.values()].filter((s) => s.visible && !s.isHost);
        const target = shown.length ? shown[shown.length - 1].canvas : this.hostCanvas;
        target?.focus({ preventScroll: true });
    }

    // The host window's canvas outlives the window until the call ends: a
    // load makes the control anew, and its new host window takes the
    // canvas over instead of a new one's (a canvas costs most on its first
    // picture).
    topLevelGone(id) {
        const s = this.surfaces.get(id);
        if (!s)
            return;
        if (s.isHost && !this.closed) {
            this.surfaces.delete(id);
            this.dropSpareHost();
            this.spareHost = s;
            return;
        }
        const hadFocus = this.element.shadowRoot.activeElement === s.canvas;
        s.canvas.remove();
        if (s.canvas === this.hostCanvas)
            this.hostCanvas = null;
        this.surfaces.delete(id);
        if (hadFocus)
            this.focusTopmost();
    }

    dropSpareHost() {
        const s = this.spareHost;
        if (!s)
            return;
        this.spareHost = null;
        const hadFocus = this.element.shadowRoot.activeElement === s.canvas;
        s.canvas.remove();
        if (s.canvas === this.hostCanvas)
            this.hostCanvas = null;
        if (hadFocus)
            this.focusTopmost();
    }

    // A window made at another density than its canvas's is painted again
    // at the canvas's, after the ratio changed.
    present(id, x, y, w, h, scale, rgba) {
        const s = this.surfaces.get(id);
        if (!s || !s.context || scale !== s.scale)
            return;
        // Straight from the module's memory: putImageData copies it.
        s.put(new ImageData(new Uint8ClampedArray(this.m.HEAPU8.buffer, rgba, w * h * 4), w, h), x, y);
    }

    setCursor(name, w, h, rgba, hx, hy) {
        if (w > 0 && h > 0) {
            const canvas = document.createElement('canvas');
            canvas.width = w;
            canvas.height = h;
            const bytes = new Uint8ClampedArray(this.m.HEAPU8.buffer, rgba, w * h * 4).slice();
            canvas.getContext('2d').putImageData(new ImageData(bytes, w, h), 0, 0);
            this.cursor = `url(${canvas.toDataURL()}) ${hx} ${hy}, crosshair`;
        } else {
            this.cursor = pvSystemCursors[name] ?? 'default';
        }
        for (const s of this.surfaces.values())
            s.canvas.style.cursor = this.cursor;
    }
}

const pvCores = new Set();
function pvListen() {
    if (pvListen.done)
        return;
    pvListen.done = true;
    const each = (f) => (event) => pvCores.forEach((core) => f(core, event));
    window.addEventListener('pointermove', each((c, e) => c.pointer(e, 'move')), true);
    window.addEventListener('pointerdown', each((c, e) => c.pointer(e, 'down')), true);
    window.addEventListener('pointerup', each((c, e) => c.pointer(e, 'up')), true);
    const replace = each((c) => c.place());
    window.addEventListener('resize', replace);
    window.addEventListener('scroll', replace, true);
    const watchRatio = () => {
        matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
            pvCores.forEach((c) => c.followRatio());
            watchRatio();
        }, { once: true });
    };
    watchRatio();
}

class PathvaneEditor extends HTMLElement {
    static get observedAttributes() {
        return ['schema', 'readonly'];
    }

    constructor() {
        super();
        this.attachShadow({ mode: 'open' }).innerHTML = `<style>${pvStyle}</style>`;
        this.core = null;
        let resolveReady;
        this.ready = new Promise((resolve) => { resolveReady = resolve; });
        this.resolveReady = resolveReady;
        this.shadowRoot.addEventListener('keydown', (e) => this.core?.key(e, true));
        this.shadowRoot.addEventListener('keyup', (e) => this.core?.key(e, false));
        this.shadowRoot.addEventListener('wheel', (e) => this.core?.wheel(e), { passive: false });
    }

    connectedCallback() {
        if (this.core)
            return;
        pvListen();
        const core = new PvCore(this);
        this.core = core;
        pvCores.add(core);
        this.resizer = new ResizeObserver(() => core.place());
        this.resizer.observe(this);
        core.start().then(async () => {
            if (this.hasAttribute('schema'))
                await core.loadSchema(this.getAttribute('schema'));
            if (this.hasAttribute('readonly'))
                await core.putInt('readonly', 1);
            this.resolveReady();
        }).catch((error) => console.error('pathvane-editor: the control could not start:', error));
    }

    disconnectedCallback() {
        this.resizer?.disconnect();
        if (this.core) {
            pvCores.delete(this.core);
            this.core.close();
            this.core = null;
        }
        this.ready = new Promise((resolve) => { this.resolveReady = resolve; });
    }

    attributeChangedCallback(name, old, value) {
        if (!this.core?.m || old === value)
            return;
        if (name === 'schema')
            this.core.loadSchema(value ?? '');
        else
            this.core.putInt('readonly', value === null ? 0 : 1);
    }

    get schema() {
        return this.core?.m ? this.core.get('schema') : (this.getAttribute('schema') ?? '');
    }
    set schema(value) {
        this.setAttribute('schema', String(value ?? ''));
    }
    get readonly() {
        return this.core?.m ? this.core.get('readonly') !== '0' && this.core.get('readonly') !== ''
            : this.hasAttribute('readonly');
    }
    set readonly(value) {
        this.toggleAttribute('readonly', !!value);
    }
    get flowxml() {
        return this.core?.get('flowxml') ?? '';
    }
    get flowerror() {
        return this.core?.get('flowerror') ?? '';
    }
    // Writes the diagram into schema and the process definition into
    // flowxml; resolves when done (after any message it shows).
    updateSchema() {
        return this.core ? this.core.call('updateSchema', false) : Promise.resolve();
    }
    // The canvas's edit history, one step per gesture or command; nothing
    // when there is no step to take.
    undo() {
        return this.core ? this.core.call('undo') : Promise.resolve();
    }
    redo() {
        return this.core ? this.core.call('redo') : Promise.resolve();
    }
    // The canvas's zoom, as the control's zoom property takes it.
    get zoom() {
        return Number(this.core?.get('zoom') || 0);
    }
    set zoom(value) {
        this.core?.putInt('zoom', Math.trunc(Number(value)));
    }
    get canUndo() {
        return this.core?.get('canUndo') === '1' || this.core?.get('canUndo') === '-1';
    }
    get canRedo() {
        return this.core?.get('canRedo') === '1' || this.core?.get('canRedo') === '-1';
    }
}

if (!customElements.get('pathvane-editor'))
    customElements.define('pathvane-editor', PathvaneEditor);

// For the project's own tests, not for pages: runs a script of the script
// host against an element. `files` (path from the checkout's top -> text)
// are laid out in the module's file system, and the script's folder is
// `folder` among them.
export const pvTestHook = {
    // Resolves when a loop of the element next waits for input.
    nextWait(element) {
        return new Promise((resolve) => element.core.sleepWaiters.push(resolve));
    },
    // The innermost message box's text or dialog's caption; '' for none.
    modalText(element) {
        return element.core.m.UTF8ToString(element.core.m._pv_modal_text());
    },
    // Where the canvas's client point (0, 0) is in the viewport.
    canvasOrigin(element) {
        const m = element.core.m;
        return { x: m._pv_canvas_origin(0), y: m._pv_canvas_origin(1) };
    },
    async runScript(element, script, files = {}, folder = 'tests/scripts') {
        await element.ready;
        const core = element.core;
        const top = '/checkout';
        for (const [path, text] of Object.entries(files)) {
            const file = `${top}/${path}`;
            core.m.FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
            core.m.FS.writeFile(file, text);
        }
        folder = `${top}/${folder}`;
        core.m.FS.mkdirTree(folder);
        let code = 2;
        await core.runWithStrings([script, folder], (s, f) => { code = core.m._pv_run_script(s, f); });
        return {
            code,
            out: core.m.UTF8ToString(core.m._pv_script_out()),
            err: core.m.UTF8ToString(core.m._pv_script_err()),
        };
    },
};
