#!/usr/bin/env node
// A 12-megapixel photo made into a level in the browser build, in headless Chromium: the photo
// (skimage's chelsea.png drawn at 4000 x 3000 and saved as a JPEG by the page, so that it is
// a camera's size and kind) is picked through the page's file input, and the time is taken from
// the pick to the level made (the draft ready to show), with its parts: reading the header,
// decoding and scaling down in the browser (on the first run also waiting for the built-in
// objects the "add" edits lend, fetched and cut out once); making the level in the program.
// Also the program's memory afterwards (a WebAssembly memory only grows, so it is the peak).
//
// usage: bench/web/make_level.js SITE [RUNS]     (npm ci in tests/web first; RUNS default 3)
"use strict";
const fs = require("fs");
const path = require("path");
const tests = path.join(__dirname, "..", "..", "tests", "web");
const puppeteer = require(path.join(tests, "node_modules", "puppeteer-core"));
const {serve} = require(path.join(tests, "site_server"));

const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const PHOTOS = process.env.TWINSIGHT_TEST_PHOTOS || "/usr/lib/python3/dist-packages/skimage/data";

async function main() {
    const [site, runsArg] = process.argv.slice(2);
    if (!site) {
        console.error("usage: make_level.js SITE [RUNS]");
        process.exit(2);
    }
    const runs = Number(runsArg || 3);
    const server = await serve(site);
    const browser = await puppeteer.launch({
        executablePath: process.env.TWINSIGHT_CHROMIUM || "/usr/bin/chromium",
        headless: "new",
        args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
    });
    try {
        const page = await browser.newPage();
        await page.setViewport(PHONE);
        await page.goto(server.url, {waitUntil: "load"});
        await page.waitForFunction(() => window.twinsight && window.twinsight.ready(),
                                   {timeout: 60000, polling: 20});
        const chelsea = fs.readFileSync(path.join(PHOTOS, "chelsea.png")).toString("base64");
        const results = [];
        for (let run = 0; run < runs; run++) {
            const r = await page.evaluate(async (source) => {
                const bytes = Uint8Array.from(atob(source), (c) => c.charCodeAt(0));
                const small = await createImageBitmap(new Blob([bytes], {type: "image/png"}));
                const canvas = new OffscreenCanvas(4000, 3000);
                canvas.getContext("2d").drawImage(small, 0, 0, 4000, 3000);
                const jpeg = await canvas.convertToBlob({type: "image/jpeg", quality: 0.92});
                const input = document.getElementById("photo-input");
                const files = new DataTransfer();
                files.items.add(new File([jpeg], "photo-12mp.jpg", {type: "image/jpeg"}));
                input.files = files.files;
                const own = window.twinsight.own;
                own.discard(); // The last run's draft: idle until this photo is picked.
                const started = performance.now();
                input.dispatchEvent(new Event("change"));
                // The page's frames poll as the menus do; the poll that makes is timed alone.
                let state = own.state(), makingMs = 0;
                while (state.stage !== "made" && state.stage !== "failed") {
                    await new Promise((resolve) => requestAnimationFrame(resolve));
                    const before = performance.now();
                    state = own.state();
                    if (state.stage !== "making")
                        makingMs = performance.now() - before;
                }
                return {stage: state.stage, line: state.line,
                        differences: state.draft ? state.draft.rings.length : 0,
                        totalMs: performance.now() - started,
                        decodeAndScaleMs: own.last.decodedMs, makingMs,
                        scaledTo: own.last.size, jpegBytes: jpeg.size,
                        memoryMB: own.memoryBytes() / 1048576};
            }, chelsea);
            if (r.stage !== "made")
                throw new Error(`no level made: ${r.line}`);
            results.push(r);
            console.log(`run ${run + 1}: ${r.totalMs.toFixed(0)} ms from the pick to the level ` +
                        `(${r.decodeAndScaleMs.toFixed(0)} ms header, decoding and scaling to ` +
                        `${r.scaledTo.join(" x ")}${run ? "" : ", and the objects"}; ` +
                        `${r.makingMs.toFixed(0)} ms making), ` +
                        `${r.differences} differences, memory ${r.memoryMB.toFixed(0)} MB`);
        }
        const totals = results.map((r) => r.totalMs).sort((a, b) => a - b);
        const median = totals[Math.floor(totals.length / 2)];
        console.log(JSON.stringify({photo: "4000 x 3000 JPEG", runs, medianMs: +median.toFixed(0),
                                    worstMs: +totals[totals.length - 1].toFixed(0),
                                    memoryMB: +results[results.length - 1].memoryMB.toFixed(0),
                                    targetMs: 4000}));
    } finally {
        await browser.close();
        await server.close();
    }
}

main().catch((error) => {
    console.error(`make_level.js: ${error.message}`);
    process.exit(1);
});
