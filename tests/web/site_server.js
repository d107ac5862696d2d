// A static file server for the browser build's site folder, on 127.0.0.1 at a free port, that
// counts the bytes it sends (the tests measure what a visit downloads). As tools/web/serve.py
// does, it sends a file's .br or .gz copy to a browser that accepts that encoding.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".json": "application/json",
    ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
    ".png": "image/png", ".webp": "image/webp", ".wav": "audio/wav", ".woff2": "font/woff2",
    ".ttf": "font/ttf",
};

/// Serves `root`, and each URL path of `extra` from the file it names; resolves to {url, sent,
/// requests, blocked, slow, close()}. A URL path that `blocked` (a RegExp, null by default) matches is
/// answered 404, as a host that lost the file would; one that `slow` matches is answered
/// `slowMs` milliseconds late, as a slow network would.
function serve(folder, extra = {}, {encoded = true} = {}) {
    const root = path.resolve(folder);
    const stats = {sent: 0, requests: [], blocked: null, slow: null, slowMs: 0};
    const server = http.createServer((request, response) => {
        const asked = Date.now(); // When the browser asked, ms since the epoch.
        const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
        if (stats.slow && stats.slow.test(name))
            setTimeout(() => answer(request, response, name, asked), stats.slowMs);
        else
            answer(request, response, name, asked);
    });
    function answer(request, response, name, asked) {
        if (stats.blocked && stats.blocked.test(name)) {
            response.writeHead(404).end();
            return;
        }
        const file = extra[name] || path.join(root, name.endsWith("/") ? name + "index.html" : name);
        if (!extra[name] && !file.startsWith(root + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        const accepts = encoded ? (request.headers["accept-encoding"] || "") : "";
        const encoding = [["br", ".br"], ["gzip", ".gz"]].find(
            ([name, suffix]) => accepts.includes(name) && fs.existsSync(file + suffix));
        fs.readFile(encoding ? file + encoding[1] : file, (error, bytes) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, {
                "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                "Content-Length": bytes.length,
                "Cache-Control": "max-age=3600", // As a static host serves it.
                "Vary": "Accept-Encoding",
                ...(encoding ? {"Content-Encoding": encoding[0]} : {}),
            });
            response.end(bytes);
            stats.sent += bytes.length;
            stats.requests.push({name, bytes: bytes.length, asked});
        });
    }
    return new Promise((resolve) => {
        server.listen(0, "127.0.0.1", () => {
            stats.url = `http://127.0.0.1:${server.address().port}/`;
            stats.close = () => new Promise((done) => server.close(done));
            resolve(stats);
        });
    });
}

module.exports = {serve};
