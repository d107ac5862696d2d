#!/usr/bin/env node
// The browser build's figures, in headless Chromium on a phone's screen (390 × 844 CSS pixels at
// device scale 3), served from localhost:
// - what a fresh visit downloads before the start screen shows (bytes the server sent), and how
//   long from the navigation to that first complete frame;
// - the same for a second visit (the offline cache serves the site);
// - the start screen at rest (its band and sky drifting, nothing tapped): frames stepped and
//   frames drawn a second over SECONDS, from the game's own counts in the page (one step a
//   browser animation frame);
// - frame times on the game screen of level 1, at rest (unchanged frames are not drawn) and with
//   every frame drawn, against two_pictures.html, the same canvas drawing only the level's two
//   pictures every frame: the work of a frame on the page's thread and the time between frames,
//   over SECONDS (default 5) each;
// - the size of twinsight.wasm and twinsight.js.
//
// usage: bench/web/measure.js SITE [SECONDS]     (npm ci in tests/web first)
"use strict";
const fs = require("fs");
const path = require("path");
const tests = path.join(__dirname, "..", "..", "tests", "web");
const puppeteer = require(path.join(tests, "node_modules", "puppeteer-core"));
const {serve} = require(path.join(tests, "site_server"));

const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function summary(samples) {
    const s = [...samples].sort((a, b) => a - b);
    const mean = s.reduce((a, b) => a + b, 0) / (s.length || 1);
    const at = (q) => s[Math.min(s.length - 1, Math.floor(s.length * q))] || 0;
    return {frames: s.length, mean: +mean.toFixed(2), median: +at(0.5).toFixed(2),
            p95: +at(0.95).toFixed(2)};
}

async function visit(page, server, url) {
    const before = server.sent;
    const start = Date.now();
    await page.goto(url, {waitUntil: "load"});
    await page.waitForFunction(() => window.twinsight && window.twinsight.ready(),
                               {timeout: 60000, polling: 20});
    const shownMs = await page.evaluate(() => window.twinsight.startScreenMs);
    return {bytes: server.sent - before, startScreenMs: +shownMs.toFixed(0),
            wallMs: Date.now() - start};
}

async function main() {
    const [site, secondsArg] = process.argv.slice(2);
    if (!site) {
        console.error("usage: measure.js SITE [SECONDS]");
        process.exit(2);
    }
    const seconds = Number(secondsArg || 5);
    const server = await serve(site, {"/bench/two_pictures.html":
                                      path.join(__dirname, "two_pictures.html")});
    const browser = await puppeteer.launch({
        executablePath: process.env.TWINSIGHT_CHROMIUM || "/usr/bin/chromium",
        headless: "new",
        args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
    });
    const out = {};
    try {
        const page = await browser.newPage();
        await page.setViewport(PHONE);
        page.on("pageerror", (e) => console.error(`page: ${e.message}`));
        page.on("console", (m) => console.error(`console: ${m.text()}`));
        out.firstVisit = await visit(page, server, server.url);
        console.error("measure.js: first visit", JSON.stringify(out.firstVisit));
        out.firstVisit.files = server.requests.length;
        await sleep(1000); // The service worker takes over.
        out.secondVisit = await visit(page, server, server.url);

        await sleep(12000); // The cards' entrance and the clouds' glide are over, on a slow page too.
        await page.evaluate(() => window.twinsight.resetStats());
        const restStart = Date.now();
        await sleep(seconds * 1000);
        const rest = await page.evaluate(() => window.twinsight.stats());
        const restSeconds = (Date.now() - restStart) / 1000;
        out.startScreenAtRest = {seconds: +restSeconds.toFixed(2),
                                 framesPerSecond: +(rest.frames / restSeconds).toFixed(1),
                                 drawnFramesPerSecond: +(rest.drawnFrames / restSeconds).toFixed(1)};

        // The game screen of level 1, still (nothing tapped), then its figures since then.
        const play = (await page.evaluate(() => window.twinsight.tree()))[
            "/HomeMain/StartScreen/play"].rect;
        await page.touchscreen.tap(play[0] + play[2] / 2, play[1] + play[3] / 2);
        await page.waitForFunction(() => "/GameScreen/Game/mainBG/BG1" in window.twinsight.tree(),
                                   {timeout: 30000});
        await sleep(2500); // Past the level banner.
        await page.evaluate(() => window.twinsight.resetStats());
        await sleep(seconds * 1000);
        out.gameScreenAtRest = await page.evaluate(() => window.twinsight.stats());
        await page.evaluate(() => { window.twinsight.drawEveryFrame(true);
                                    window.twinsight.resetStats(); });
        await sleep(seconds * 1000);
        out.gameScreenEveryFrameDrawn = await page.evaluate(() => window.twinsight.stats());

        const floor = await browser.newPage();
        await floor.setViewport(PHONE);
        await floor.goto(server.url + "bench/two_pictures.html", {waitUntil: "load"});
        await floor.waitForFunction(() => window.twoPictures && window.twoPictures.ready);
        await sleep(500);
        await floor.evaluate(() => { window.twoPictures.work = []; window.twoPictures.interval = []; });
        await sleep(seconds * 1000);
        const t = await floor.evaluate(() => window.twoPictures);
        out.twoPictures = {workMs: summary(t.work), intervalMs: summary(t.interval)};
    } finally {
        await browser.close();
        await server.close();
    }
    for (const name of ["twinsight.wasm", "twinsight.js"])
        out[name] = fs.statSync(path.join(site, name)).size;
    console.log(JSON.stringify(out, null, 2));
}

main().catch((e) => {
    console.error(`measure.js: ${e.message}`);
    process.exit(1);
});
