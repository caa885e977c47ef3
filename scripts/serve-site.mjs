// A static file server for the web build's site on 127.0.0.1, for the demo
// command and the browser tests. Usage: node scripts/serve-site.mjs DIR [PORT]
// (port 0 or none: any free port). Prints the address it serves.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm', '.ttf': 'font/ttf', '.pvd': 'text/plain; charset=utf-8',
    '.png': 'image/png', '.json': 'application/json',
};

// Serves the files under `roots` (the first that has the path wins).
export function serve(roots, port = 0) {
    const bases = roots.map((r) => resolve(r));
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const relative = normalize(path.endsWith('/') ? path + 'index.html' : path).replace(/^[/\\]+/, '');
        for (const base of bases) {
            const file = join(base, relative);
            if (file !== base && !file.startsWith(base + sep))
                continue;
            try {
                const body = await readFile(file);
                response.writeHead(200, { 'content-type': types[extname(file)] || 'application/octet-stream' });
                response.end(body);
                return;
            } catch {
                // not in this root
            }
        }
        response.writeHead(404, { 'content-type': 'text/plain' });
        response.end('not found');
    });
    return new Promise((done) => server.listen(port, '127.0.0.1', () => {
        done({ server, url: `http://127.0.0.1:${server.address().port}/` });
    }));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const dir = process.argv[2] || 'build-web/site';
    const { url } = await serve([dir], Number(process.argv[3] || 0));
    console.log(`Serving ${dir} at ${url} (Ctrl+C stops)`);
}
