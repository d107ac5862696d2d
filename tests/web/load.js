#!/usr/bin/env node
// Measures a phone's first and repeat visits of the browser build, as its table in the README
// gives them: the bytes and requests before the start screen is complete, the time to it on
// DevTools' "Fast 3G" and "Slow 3G" presets, and a repeat visit's time and bytes. Each figure is
// the median of RUNS visits, each in a fresh browser profile (empty caches, no offline worker);
// the repeat visit reloads the page of the unthrottled first visit. Also the frames drawn per
// second on the resting start screen.
//
// usage: load.js SITE [--runs N] [--plain] [--no-slow]
//   --plain    the server sends no compressed copies (the site as a plain static host serves it)
//   --no-slow  leave out Slow 3G (a minute a visit for a large site)
// Environment: TWINSIGHT_CHROMIUM (default /usr/bin/chromium).
"use strict";
const {serve} = require("./site_server");
const puppeteer = require("puppeteer-core");

const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

async function visit(browser, server, network) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport(PHONE);
        if (network)
            await page.emulateNetworkConditions(puppeteer.PredefinedNetworkConditions[network]);
        const requestsBefore = server.requests.length;
        await page.goto(server.url, {waitUntil: "domcontentloaded"});
        await page.waitForFunction(() => window.twinsight && window.twinsight.ready(),
                                   {timeout: 300000, polling: 50});
        // What the browser asked for before the start screen was whole.
        const [ms, shownAt] = await page.evaluate(
            () => [window.twinsight.startScreenMs,
                   performance.timeOrigin + window.twinsight.startScreenMs]);
        await sleep(200); // Answers still on their way are counted.
        const before = server.requests.slice(requestsBefore).filter((r) => r.asked <= shownAt);
        const first = {bytes: before.reduce((sum, r) => sum + r.bytes, 0),
                       requests: before.length, ms};
        if (network)
            return {first};
        // The resting start screen: frames drawn per second once its entrances are over.
        await sleep(6000);
        await page.evaluate(() => window.twinsight.resetStats());
        await sleep(5000);
        const stats = await page.evaluate(() => window.twinsight.stats());
        const rest = {drawn: stats.drawnFrames / 5, frames: stats.frames / 5};
        // The offline worker has taken over by now; a repeat visit.
        await page.waitForFunction(() => navigator.serviceWorker.controller, {timeout: 60000});
        const sent = server.sent;
        await page.reload({waitUntil: "domcontentloaded"});
        await page.waitForFunction(() => window.twinsight && window.twinsight.ready(),
                                   {timeout: 60000, polling: 50});
        const repeat = {bytes: server.sent - sent,
                        ms: await page.evaluate(() => window.twinsight.startScreenMs)};
        return {first, rest, repeat};
    } finally {
        await context.close();
    }
}

async function main() {
    const args = process.argv.slice(2);
    const site = args.find((a) => !a.startsWith("--") && !/^\d+$/.test(a));
    const runsAt = args.indexOf("--runs");
    const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 5;
    if (!site || !(runs > 0)) {
        console.error("usage: load.js SITE [--runs N] [--plain] [--no-slow]");
        process.exit(2);
    }
    const server = await serve(site, {}, {encoded: !args.includes("--plain")});
    const browser = await puppeteer.launch({
        executablePath: process.env.TWINSIGHT_CHROMIUM || "/usr/bin/chromium",
        headless: "new",
        args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
    });
    try {
        const plain = [], fast = [], slow = [];
        for (let k = 0; k < runs; k++) {
            plain.push(await visit(browser, server, null));
            fast.push(await visit(browser, server, "Fast 3G"));
            if (!args.includes("--no-slow"))
                slow.push(await visit(browser, server, "Slow 3G"));
        }
        const kb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
        const s = (ms) => `${(ms / 1000).toFixed(1)} s`;
        console.log(`| figure (median of ${runs}) | value |`);
        console.log("|---|---|");
        console.log(`| bytes before the start screen | ${kb(median(plain.map((v) => v.first.bytes)))} |`);
        console.log(`| requests before the start screen | ${median(plain.map((v) => v.first.requests))} |`);
        console.log(`| start screen, no throttling | ${s(median(plain.map((v) => v.first.ms)))} |`);
        console.log(`| start screen, Fast 3G | ${s(median(fast.map((v) => v.first.ms)))} |`);
        if (slow.length)
            console.log(`| start screen, Slow 3G | ${s(median(slow.map((v) => v.first.ms)))} |`);
        console.log(`| repeat visit | ${s(median(plain.map((v) => v.repeat.ms)))}, ` +
                    `${median(plain.map((v) => v.repeat.bytes))} bytes |`);
        console.log(`| resting start screen | ${median(plain.map((v) => v.rest.drawn))} drawn ` +
                    `of ${median(plain.map((v) => v.rest.frames))} frames a second |`);
    } finally {
        await browser.close();
        await server.close();
    }
}

main().catch((error) => {
    console.error(`load.js: ${error.message}`);
    process.exit(1);
});
