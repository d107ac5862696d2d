#!/usr/bin/env node
// End-to-end tests of the browser build: the real site in headless Chromium, on a phone's screen
// (390 × 844 CSS pixels at device scale 3) with touch emulation, played with real touch events
// and checked through the page's test hooks (window.twinsight: the objects on screen with their
// rectangles, the store, the frame statistics).
//
// usage: e2e.js SITE CASE
//   road       a fresh visit taps play, wins level 1 at its five difference points, reloads and
//              finds level 1 solved and level 2 unlocked
//   pinch      a two-finger pinch zooms both pictures in step, as much at scale 2 as at scale 3
//   wrong-tap  a tap on the picture away from every difference costs a life
//   no-store   a browser whose IndexedDB refuses: the page says so once, the game plays on
//   quit-tab   QUIT in a browser tab says goodbye, and PLAY AGAIN starts the game afresh
//   quit-app   QUIT in an installed app (display mode standalone) closes its window
//   back-leaves  backs that the game takes keep one history entry; a second back with the exit
//              dialog open leaves the page
//   offline    one visit that wins level 1; then the browser's cache cleared and the network off:
//              the start screen and the level list are whole, level 2 (never fetched) gives the
//              retry screen, whose BACK leads to the list, and level 1 plays
//   own-picture  a level of your own, by taps on MY PICTURES: "+" opens the file input for a
//              photo (skimage's chelsea.png), made into a level, kept and played by PLAY, won by
//              taps at its table points, and found won and kept after a reload; SHARE offers it
//              as a download and IMPORT takes it back byte for byte; bad photos and a file with
//              no level each one line on MY PICTURES, nothing kept
//   own-kill   the browser killed around the save of a level of your own, four times:
//              after each restart the levels kept before are whole and play, and the one being
//              saved is whole or absent
//   blocked-level  a level whose pictures are answered 404: the retry screen, with the clock and
//              the lives standing still; RETRY once they can be fetched plays the level
//   reduced-motion  a browser that prefers reduced motion: a first visit starts with the switch
//              on; the player's choice of full motion stays after a reload; a browser with no
//              preference starts with it off
//   lens       COMPARE, then a finger held on a difference of the upper picture: there the
//              picture comes and goes as the lens fades between the two copies, beside the lens
//              it rests, and the lift closes the lens, judging nothing (writes e2e-lens.png)
//   log        the debug log (what a tap hit) reaches the console only with "?log=1"
//   quick-taps taps on the upper picture from PLAY on, while its pictures come slowly: those
//              before they are on screen, and in their first 0.3 s there, cost nothing
// Environment: TWINSIGHT_CHROMIUM (default /usr/bin/chromium); TWINSIGHT_TEST_PHOTOS, the folder
// of Debian's python3-skimage photos (default its place in Debian).
"use strict";
const assert = require("assert");
const zlib = require("zlib");
const {serve} = require("./site_server");

let puppeteer;
try {
    puppeteer = require("puppeteer-core");
} catch (error) {
    console.error("e2e.js: puppeteer-core is missing; run npm ci in tests/web " +
                  "(scripts/test.sh web does)");
    process.exit(1);
}

const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const GAME = "/GameScreen/GameCanvas";
const SPOTS = "/GameScreen/Game/Differences/Spot";
const EXIT = "/HomeMain/ExitScreen/Panel";
// Level 1's pictures at every size but its thumbnail, and its differences.
const LEVEL_ONE_PICTURES = /^\/assets\/((half|quarter)\/)?(bg\/1\.|obj\/1\/)/;
// The line MY PICTURES' list shows, as when a photo is refused.
const OWN_SCREENS = "/HomeMain/MyPicturesScreen";
const OWN_LIST = `${OWN_SCREENS}/List`;
const OWN_NOTICE = `${OWN_LIST}/Notice/Text`;
const PHOTOS = process.env.TWINSIGHT_TEST_PHOTOS || "/usr/lib/python3/dist-packages/skimage/data";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function launch() {
    return puppeteer.launch({
        executablePath: process.env.TWINSIGHT_CHROMIUM || "/usr/bin/chromium",
        headless: "new",
        args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
               "--autoplay-policy=no-user-gesture-required"],
    });
}

class Game {
    constructor(page) {
        this.page = page;
        this.errors = [];
        this.warnings = [];
        page.on("pageerror", (e) => this.errors.push(e.message));
        page.on("console", (m) => {
            if (m.type() === "error" || m.type() === "warning") {
                console.log(`page: ${m.text()}`);
                this.warnings.push(m.text());
            }
        });
    }
    async open(url) {
        await this.page.goto(url, {waitUntil: "load"});
        await this.waitFor("the start screen",
                           () => window.twinsight && window.twinsight.ready(), 60000);
    }
    async waitFor(what, test, timeout = 20000, ...args) {
        try {
            await this.page.waitForFunction(test, {timeout, polling: 50}, ...args);
        } catch (error) {
            throw new Error(`timed out waiting for ${what}`);
        }
    }
    tree() {
        return this.page.evaluate(() => window.twinsight.tree());
    }
    prefs() {
        return this.page.evaluate(() => window.twinsight.prefs());
    }
    async rect(path) {
        await this.waitFor(`${path} on screen`, (p) => {
            const o = window.twinsight.tree()[p];
            return o && o.rect[2] > 0 && o.rect[3] > 0;
        }, 20000, path);
        return (await this.tree())[path].rect;
    }
    /// A touch and its lift, two frames apart, at CSS pixels.
    async tap(x, y) {
        await this.page.touchscreen.touchStart(x, y);
        await sleep(50);
        await this.page.touchscreen.touchEnd();
        await sleep(50);
    }
    async tapObject(path) {
        const [x, y, w, h] = await this.rect(path);
        await this.tap(x + w / 2, y + h / 2);
    }
    async startLevelOne() {
        await this.tapObject("/HomeMain/StartScreen/play");
        await this.waitFor("level 1", (p) => p in window.twinsight.tree(), 30000,
                           `${GAME}/Header/Pause`);
        // Its pictures have come, and the level banner has gone (1.5 s of game time, which a
        // busy machine's slow frames stretch).
        await this.waitFor("the level's pictures", (p) => p in window.twinsight.tree(), 30000,
                           "/GameScreen/Game/mainBG/BG1");
        await this.waitFor("the level banner to go", (p) => !(p in window.twinsight.tree()),
                           30000, `${GAME}/BlinkObj`);
    }
    /// The browser's back, as the back gesture gives it; resolves once the page had time to act.
    async back() {
        await this.page.evaluate(() => history.back());
        await sleep(300);
    }
    async shown(selector) {
        return this.page.$eval(selector, (e) => !e.hidden);
    }
    async timer() {
        const tree = await this.tree();
        const path = Object.keys(tree).find((p) => p.endsWith("/GameTimer"));
        return path && tree[path].text;
    }
    async lives() {
        const tree = await this.tree();
        return Object.keys(tree).filter((p) => /\/LifeNumber\/Life\d$/.test(p)).length;
    }
    checkNoErrors() {
        assert.deepStrictEqual(this.errors, [], "the page threw");
    }
}

async function road(game, site) {
    const start = "/HomeMain/StartScreen/play/Text";
    assert.strictEqual((await game.tree())[start].text, "LEVEL : 1", "a fresh visit starts at 1");
    await game.startLevelOne();
    assert.strictEqual((await game.prefs()).Level, 1, "the play button stored the level");
    for (let k = 0; k < 5; k++)
        await game.tapObject(`${SPOTS}${k}`);
    await game.waitFor("the win to be stored",
                       () => window.twinsight.prefs().LevelFinish1 === "Finish");
    // Durable once the frame that wrote it has ended and the page has saved the folder: that
    // takes at most a second.
    await game.waitFor("the store to be saved", () => window.twinsight.store.idle(), 3000);
    await game.page.reload({waitUntil: "load"});
    await game.waitFor("the start screen again", () => window.twinsight.ready(), 60000);
    const prefs = await game.prefs();
    assert.strictEqual(prefs.LevelFinish1, "Finish", `level 1 is not solved: ${JSON.stringify(prefs)}`);
    assert.strictEqual(prefs.LevelUnlock2, "Unlock", `level 2 is not unlocked: ${JSON.stringify(prefs)}`);
    assert.ok(prefs.LevelStart1 >= 1 && prefs.LevelStart1 <= 5, "no star count stored");
    assert.strictEqual((await game.tree())[start].text, "LEVEL : 2", "the play button offers 2");
    game.checkNoErrors();
}

// One pinch on the upper picture, the fingers moving apart from `from` to `to` CSS pixels on a
// slanted line through its centre (2 across for 1 down: along neither axis, as the desktop's
// made-up pinch is horizontal). Resolves to how much larger a difference near the centre became.
async function pinchOnce(game, from, to) {
    const upper = `${SPOTS}2`; // Level 1's third difference, near the picture's centre.
    const before = await game.rect(upper);
    const [bx, by, bw, bh] = await game.rect("/GameScreen/Game/mainBG/BG1");
    const cx = bx + bw / 2, cy = by + bh / 2;
    const cdp = await game.page.createCDPSession();
    const points = (apart) => {
        const d = apart / Math.sqrt(5);
        return [{x: cx - d, y: cy - d / 2, id: 1}, {x: cx + d, y: cy + d / 2, id: 2}];
    };
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: points(from)});
    for (let k = 1; k <= 20; k++) {
        await sleep(20);
        await cdp.send("Input.dispatchTouchEvent",
                       {type: "touchMove", touchPoints: points(from + (to - from) * k / 20)});
    }
    await sleep(50);
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await sleep(300);
    return (await game.tree())[upper].rect[2] / before[2];
}

async function pinch(game, server) {
    await game.startLevelOne();
    const upper = `${SPOTS}2`, lower = `${SPOTS}7`; // Spot7: its copy on the lower picture.
    const zoom = await pinchOnce(game, 40, 240);
    const tree = await game.tree();
    const up = tree[upper].rect, low = tree[lower].rect;
    assert.ok(zoom > 1.1, `the pinch did not zoom: ${zoom}`);
    assert.ok(Math.abs(up[2] - low[2]) < 1 && Math.abs(up[3] - low[3]) < 1,
              `the pictures zoomed apart: ${up} ${low}`);
    assert.ok(Math.abs(up[0] - low[0]) < 1, `the pictures show different places: ${up} ${low}`);
    assert.strictEqual(await game.lives(), 5, "a pinch cost a life");
    game.checkNoErrors();
    // The same pinch on the same screen at another density zooms as much.
    const page = await game.page.browser().newPage();
    await page.setViewport({...PHONE, deviceScaleFactor: 2});
    const other = new Game(page);
    await other.open(server.url);
    await other.startLevelOne();
    const zoom2 = await pinchOnce(other, 40, 240);
    console.log(`e2e.js pinch: 40 to 240 CSS px apart zooms ${zoom.toFixed(3)}x at scale 3, ` +
                `${zoom2.toFixed(3)}x at scale 2`);
    assert.ok(Math.abs(zoom / zoom2 - 1) < 0.05, `the density changed the zoom: ${zoom} ${zoom2}`);
    other.checkNoErrors();
}

async function wrongTap(game) {
    await game.startLevelOne();
    assert.strictEqual(await game.lives(), 5, "a level starts with five lives");
    const [bx, by, bw, bh] = await game.rect("/GameScreen/Game/mainBG/BG1");
    const tree = await game.tree();
    const spots = Object.keys(tree).filter((p) => p.startsWith(SPOTS)).map((p) => tree[p].rect);
    const clear = (x, y) => spots.every(([sx, sy, sw, sh]) =>
        x < sx - 8 || x > sx + sw + 8 || y < sy - 8 || y > sy + sh + 8);
    let point = null;
    for (const fy of [0.5, 0.3, 0.7])
        for (const fx of [0.1, 0.3, 0.5, 0.7, 0.9])
            if (!point && clear(bx + bw * fx, by + bh * fy))
                point = [bx + bw * fx, by + bh * fy];
    assert.ok(point, "no clear point on the picture");
    const vibrations = await game.page.evaluate(() => window.twinsight.vibrations);
    await game.tap(...point);
    await game.waitFor("a life to go", () => Object.keys(window.twinsight.tree()).filter(
        (p) => /\/LifeNumber\/Life\d$/.test(p)).length === 4, 5000);
    const vibrated = await game.page.evaluate(() => window.twinsight.vibrations);
    assert.strictEqual(vibrated, vibrations + 1, "a wrong tap vibrates (vibration is on)");
    game.checkNoErrors();
}

async function noStore(game) {
    // Said once, in a notice that stays over the game for a while.
    const notice = await game.page.$eval("#notice", (n) => n.textContent);
    assert.ok(/cannot be saved/.test(notice), `no notice: ${notice}`);
    assert.ok(await game.page.evaluate(() => window.twinsight.store.told), "the page said nothing");
    const stats = await game.page.evaluate(() => window.twinsight.stats());
    assert.strictEqual(stats.storeUsable, false);
    await game.startLevelOne(); // The game plays on, with its store in memory.
    assert.strictEqual((await game.prefs()).Level, 1);
    game.checkNoErrors();
}

async function quitTab(game) {
    await game.back();
    await game.tapObject(`${EXIT}/Yes`);
    await game.waitFor("the goodbye screen", () => !document.getElementById("goodbye").hidden,
                       5000);
    assert.ok(/Thanks for playing/.test(await game.page.$eval("#goodbye", (e) => e.textContent)));
    await game.page.tap("#play-again");
    await game.waitFor("the start screen again",
                       () => window.twinsight && window.twinsight.ready(), 60000);
    assert.ok(!(await game.shown("#goodbye")), "the goodbye screen stayed");
    await game.tapObject("/HomeMain/StartScreen/play"); // Taps reach the game again.
    await game.waitFor("level 1", (p) => p in window.twinsight.tree(), 30000,
                       `${GAME}/Header/Pause`);
    game.checkNoErrors();
}

async function quitApp(game) {
    await game.back();
    await game.tapObject(`${EXIT}/Yes`);
    await game.waitFor("the window to close", () => window.closedByGame === true, 5000);
    game.checkNoErrors();
}

async function backLeaves(game, server) {
    const length = await game.page.evaluate(() => history.length);
    for (let k = 0; k < 3; k++) {
        await game.back();
        await game.rect(`${EXIT}/No`);
        await game.tapObject(`${EXIT}/No`);
        await game.waitFor("the history entry to come back",
                           () => history.state && history.state.twinsight, 5000);
    }
    assert.strictEqual(await game.page.evaluate(() => history.length), length,
                       "the game added history entries");
    await game.back(); // The exit dialog.
    await game.rect(`${EXIT}/Yes`);
    assert.ok(game.page.url().startsWith(server.url), "the first back left the page");
    await game.page.evaluate(() => history.back());
    await game.page.waitForNavigation({timeout: 10000});
    assert.ok(game.page.url().endsWith("/manifest.webmanifest"),
              `the second back did not leave the page: ${game.page.url()}`);
}

async function winLevelOne(game) {
    await game.startLevelOne();
    for (let k = 0; k < 5; k++)
        await game.tapObject(`${SPOTS}${k}`);
    await game.waitFor("the win to be stored",
                       () => window.twinsight.prefs().LevelFinish1 === "Finish");
    await game.waitFor("the store to be saved", () => window.twinsight.store.idle(), 3000);
}

async function offline(game, server) {
    await game.waitFor("the offline cache's worker", () => navigator.serviceWorker.controller,
                       30000);
    await winLevelOne(game);
    await game.waitFor("level 1's pictures to be kept offline", async () => {
        for (const name of await caches.keys()) {
            const kept = await (await caches.open(name)).keys();
            if (kept.some((r) => /\/assets\/bg\/1\./.test(r.url)))
                return true;
        }
        return false;
    }, 20000);
    const cdp = await game.page.createCDPSession();
    await cdp.send("Network.clearBrowserCache");
    await game.page.setOfflineMode(true);
    server.blocked = /./; // Whatever still asks the network gets nothing.
    await game.page.reload({waitUntil: "load"});
    await game.waitFor("the start screen offline", () => window.twinsight.ready(), 60000);
    assert.strictEqual((await game.tree())["/HomeMain/StartScreen/play/Text"].text, "LEVEL : 2");
    await game.tapObject("/HomeMain/StartScreen/play");
    await game.waitFor("the retry screen", () => !document.getElementById("unavailable").hidden,
                       30000);
    const prefs = await game.prefs();
    await game.page.tap("#give-up");
    await game.rect("/HomeMain/HomeScreen/world/bunch/1/Cell0/Frame/Thumbnail");
    assert.ok(!(await game.shown("#unavailable")), "the retry screen stayed");
    // The one-shot flag that opened the list is cleared again at once.
    const after = await game.prefs();
    delete after.ShowLevel;
    delete prefs.ShowLevel;
    assert.deepStrictEqual(after, prefs, "leaving the level stored something");
    await sleep(500);
    const missing = game.warnings.filter((w) => /cannot be (shown|played|loaded)/.test(w) &&
                                         !/\/(bg|obj)\/2[./]/.test(w));
    assert.deepStrictEqual(missing, [], "offline, the menus lack files");
    await game.tapObject("/HomeMain/HomeScreen/world/bunch/1/Cell0");
    await game.waitFor("level 1", (p) => p in window.twinsight.tree(), 30000,
                       `${GAME}/Header/Pause`);
    await game.waitFor("the level banner to go", (p) => !(p in window.twinsight.tree()),
                       30000, `${GAME}/BlinkObj`);
    assert.ok(!(await game.shown("#unavailable")), "level 1 did not play offline");
    game.checkNoErrors();
}

async function blockedLevel(game, server) {
    server.blocked = LEVEL_ONE_PICTURES;
    await game.tapObject("/HomeMain/StartScreen/play");
    await game.waitFor("the retry screen", () => !document.getElementById("unavailable").hidden,
                       30000);
    assert.ok(/could not be downloaded/.test(
        await game.page.$eval("#unavailable", (e) => e.textContent)));
    const timer = await game.timer();
    const gameTime = (await game.page.evaluate(() => window.twinsight.stats())).gameTime;
    await game.page.tap("#retry"); // Still blocked: the screen comes back.
    await game.waitFor("the retry screen again",
                       () => !document.getElementById("unavailable").hidden, 10000);
    await sleep(1500);
    assert.strictEqual(await game.timer(), timer, "the clock ran without the pictures");
    assert.strictEqual((await game.page.evaluate(() => window.twinsight.stats())).gameTime,
                       gameTime, "game time went on without the pictures");
    assert.strictEqual(await game.lives(), 5);
    server.blocked = null;
    await game.page.tap("#retry");
    await game.waitFor("the retry screen to go", () =>
        document.getElementById("unavailable").hidden, 10000);
    await game.waitFor("the clock to run", (t) => {
        const tree = window.twinsight.tree();
        const path = Object.keys(tree).find((p) => p.endsWith("/GameTimer"));
        return tree[path].text !== t;
    }, 10000, timer);
    assert.strictEqual(await game.lives(), 5);
    game.checkNoErrors();
}

async function reducedMotion(game, server) {
    const SETTINGS = "/HomeMain/SettingScreen/Panel";
    const openSettings = async () => {
        await game.tapObject("/HomeMain/StartScreen/menu");
        await game.tapObject("/HomeMain/worldList/Panel/Settings");
        await game.rect(`${SETTINGS}/Back`);
    };
    // A fresh visit (main() emulated the preference before the page loaded).
    assert.strictEqual((await game.prefs()).ReduceMotion, "On",
                       "the first start does not follow prefers-reduced-motion");
    await openSettings();
    assert.ok(`${SETTINGS}/MotionOn` in await game.tree(), "the switch does not show on");
    // The player wants the motion back; the browser's wish no longer decides.
    await game.tapObject(`${SETTINGS}/MotionOn`);
    await game.rect(`${SETTINGS}/MotionOff`);
    await game.waitFor("the store to be saved", () => window.twinsight.store.idle(), 3000);
    await game.open(server.url);
    assert.strictEqual((await game.prefs()).ReduceMotion, "Off", "the player's choice was lost");

    // Another profile, with no preference: full motion.
    const context = await game.page.browser().createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport(PHONE);
        await page.emulateMediaFeatures([{name: "prefers-reduced-motion", value: "no-preference"}]);
        const other = new Game(page);
        await other.open(server.url);
        assert.strictEqual((await other.prefs()).ReduceMotion, "Off",
                           "a browser with no preference starts with reduced motion");
        other.checkNoErrors();
    } finally {
        await context.close();
    }
    game.checkNoErrors();
}

// Tells the page it runs as an installed app, and records the window's closing.
/// The pixels of a PNG screenshot (8 bits a channel, RGB or RGBA, not interlaced), as a
/// function of device pixels giving [r, g, b].
function decodePng(png) {
    const width = png.readUInt32BE(16), height = png.readUInt32BE(20);
    const channels = {2: 3, 6: 4}[png[25]];
    assert.ok(png[24] === 8 && channels && png[28] === 0, "an unexpected PNG");
    const idat = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at), kind = png.toString("ascii", at + 4, at + 8);
        if (kind === "IDAT")
            idat.push(png.subarray(at + 8, at + 8 + length));
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const out = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        for (let i = 0; i < stride; i++) {
            const v = raw[y * (stride + 1) + 1 + i];
            const a = i >= channels ? out[y * stride + i - channels] : 0;
            const b = y > 0 ? out[(y - 1) * stride + i] : 0;
            const c = i >= channels && y > 0 ? out[(y - 1) * stride + i - channels] : 0;
            const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
            const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            const predicted = [0, a, b, (a + b) >> 1, paeth][filter];
            out[y * stride + i] = (v + predicted) & 255;
        }
    }
    return (x, y) => {
        const at = (Math.round(y) * width + Math.round(x)) * channels;
        return [out[at], out[at + 1], out[at + 2]];
    };
}

async function lens(game) {
    await game.startLevelOne();
    const tree = await game.tree();
    const [bx, by, bw, bh] = tree["/GameScreen/Game/mainBG/BG1"].rect;
    // The difference nearest the middle of the upper picture: the lens there is whole.
    const centres = [0, 1, 2, 3, 4].map((k) => tree[`${SPOTS}${k}`].rect)
        .map(([x, y, w, h]) => [x + w / 2, y + h / 2, w, h]);
    const distance = ([x, y]) => Math.hypot(x - (bx + bw / 2), y - (by + bh / 2));
    const [sx, sy, sw, sh] = centres.reduce((a, b) => (distance(a) <= distance(b) ? a : b));
    // Points of the difference, and one of the picture well beside the lens (an eighth of the
    // picture's width in radius).
    const inside = [[0, 0], [-0.25, 0], [0.25, 0], [0, -0.25], [0, 0.25]]
        .map(([fx, fy]) => [sx + fx * sw, sy + fy * sh]);
    const beside = [sx + (sx > bx + bw / 2 ? -1 : 1) * bw * 0.3, sy];
    // Screenshots of only the part that holds the points: a whole screen takes SwiftShader
    // longer than the fade's cycle.
    const points = [...inside, beside];
    const x0 = Math.floor(Math.min(...points.map((p) => p[0]))) - 2;
    const y0 = Math.floor(Math.min(...points.map((p) => p[1]))) - 2;
    const clip = {x: x0, y: y0, width: Math.ceil(Math.max(...points.map((p) => p[0]))) + 2 - x0,
                  height: Math.ceil(Math.max(...points.map((p) => p[1]))) + 2 - y0};
    const scale = PHONE.deviceScaleFactor;
    const colours = async () => {
        const pixel = decodePng(await game.page.screenshot({type: "png", clip}));
        return points.map(([x, y]) => pixel((x - x0) * scale, (y - y0) * scale));
    };
    const lives = await game.lives();
    // Presses in a level's first 0.3 s on screen are not judged, the lens's neither: wait until
    // the pictures have been shown for longer, however slowly a loaded machine runs the frames.
    const shownAt = await game.page.evaluate(() => window.twinsight.stats().gameTime);
    await game.waitFor("the level's opening to pass", (t) => {
        const s = window.twinsight.stats();
        return !s.covered && s.gameTime > t + 0.6;
    }, 20000, shownAt);
    const drawnBefore = await game.page.evaluate(() => window.twinsight.stats().drawnFrames);

    await game.tapObject(`${GAME}/Footer/Compare`);
    await game.page.touchscreen.touchStart(sx, sy);
    // Held for three cycles of the fade at least, and for six screenshots: on a busy machine
    // one takes SwiftShader most of a second.
    const samples = [];
    const start = Date.now();
    while ((Date.now() - start < 2000 || samples.length < 6) && Date.now() - start < 20000) {
        samples.push(await colours());
        if (samples.length === 3)
            await game.page.screenshot({path: "e2e-lens.png"});
    }
    const drawnHeld = await game.page.evaluate(() => window.twinsight.stats().drawnFrames);
    const heldSeconds = (Date.now() - start) / 1000;
    await game.page.touchscreen.touchEnd();
    await sleep(300);
    const spread = (k) => Math.max(...samples.map((a) => Math.max(...samples.map(
        (b) => a[k].reduce((sum, v, c) => sum + Math.abs(v - b[k][c]), 0)))));
    const changes = inside.map((_, k) => spread(k));
    console.log(`e2e.js lens: ${samples.length} samples; the difference's points change by ` +
                `${changes.join(", ")}, the point beside the lens by ${spread(inside.length)}; ` +
                `${drawnHeld - drawnBefore} frames drawn in the ${heldSeconds} s held`);
    assert.ok(samples.length >= 6, "too few screenshots to see a fade");
    assert.ok(Math.max(...changes) > 60, "the difference did not come and go in the lens");
    assert.ok(spread(inside.length) < 12, "the picture changed beside the lens");
    // At rest only the clock would be drawn, once a second.
    assert.ok(drawnHeld - drawnBefore > 6 * heldSeconds,
              "the fade was not drawn frame after frame");
    const after = await colours();
    await sleep(200);
    assert.deepStrictEqual(await colours(), after, "the picture rests once the lens is closed");
    assert.strictEqual(await game.lives(), lives, "the lens judged its press or its lift");
    assert.ok(!(await game.tree())[`${GAME}/Footer/Compare/Armed`], "the lift disarms it");
    game.checkNoErrors();
}

function standalone() {
    const matchMedia = window.matchMedia.bind(window);
    window.matchMedia = (query) => /display-mode: standalone/.test(query)
        ? {matches: true, media: query, addEventListener() {}, removeEventListener() {}}
        : matchMedia(query);
    window.close = () => { window.closedByGame = true; };
}

// Makes IndexedDB refuse, as private browsing or a full quota does.
function refuseIndexedDb() {
    IDBFactory.prototype.open = function () {
        throw new DOMException("The user denied permission to access the database.",
                               "SecurityError");
    };
}

// --- levels of your own --------------------------------------------------------------------

/// A PNG file of a signature, a header declaring `width` x `height` and the end: all the page
/// may read of a photo it refuses for its size.
function pngHeaderOnly(width, height) {
    const crc = (bytes) => {
        let c = ~0;
        for (const b of bytes) {
            c ^= b;
            for (let k = 0; k < 8; k++)
                c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        }
        return ~c >>> 0;
    };
    const chunk = (type, data) => {
        const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
        const out = Buffer.alloc(body.length + 8);
        out.writeUInt32BE(data.length, 0);
        body.copy(out, 4);
        out.writeUInt32BE(crc(body), body.length + 4);
        return out;
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header.set([8, 2, 0, 0, 0], 8);
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                          chunk("IHDR", header), chunk("IEND", Buffer.alloc(0))]);
}

class OwnPictures {
    constructor(game, folder) {
        this.game = game;
        this.folder = folder;
    }
    state() {
        return this.game.page.evaluate(() => window.twinsight.own.state());
    }
    /// Picks `file` (a path, or bytes written to a file named `name`) in the input `selector`.
    async upload(selector, file, name) {
        if (typeof file !== "string") {
            const path = require("path").join(this.folder, name);
            require("fs").writeFileSync(path, file);
            file = path;
        }
        const input = await this.game.page.$(selector);
        await input.uploadFile(file);
    }
    /// Picks a photo and waits until the level is made, or the photo refused: the state, and
    /// for a refusal `line`, the line MY PICTURES shows for it. The menus take a refusal in the
    /// frame after it (they say it and close it, and the stage is idle again), so the line on
    /// screen is what tells it, naming the file.
    async make(file, name) {
        name = name || require("path").basename(file);
        const photos = await this.game.page.evaluate(() => window.twinsight.own.photos);
        await this.upload("#photo-input", file, name);
        const made = (before, path, named) => {
            if (window.twinsight.own.photos === before)
                return false; // Not handed over yet: the stage is the last photo's.
            const notice = window.twinsight.tree()[path];
            return window.twinsight.own.state().stage === "made" ||
                   (notice !== undefined && notice.text.startsWith(named));
        };
        await this.game.waitFor("the level to be made, or the photo refused", made, 60000, photos,
                                OWN_NOTICE, `${name}: `);
        const s = await this.state();
        const notice = (await this.game.tree())[OWN_NOTICE];
        if (s.stage !== "made")
            s.line = notice ? notice.text : "(the line went before it was read)";
        return s;
    }
    /// Taps `path`, which must open a file input, and picks `file` in it.
    async chooseBy(path, file) {
        const [chooser] = await Promise.all([this.game.page.waitForFileChooser({timeout: 10000}),
                                             this.game.tapObject(path)]);
        await chooser.accept([file]);
    }
    /// Waits for MY PICTURES' notice to start with `start`, and gives it.
    async waitForNotice(start) {
        await this.game.waitFor(`the line "${start}"`, (path, s) => {
            const notice = window.twinsight.tree()[path];
            return notice !== undefined && notice.text.startsWith(s);
        }, 20000, OWN_NOTICE, start);
        return (await this.game.tree())[OWN_NOTICE].text;
    }
}

async function ownPicture(game) {
    const folder = require("fs").mkdtempSync(require("path").join(require("os").tmpdir(), "own-"));
    const own = new OwnPictures(game, folder);
    const chelsea = require("path").join(PHOTOS, "chelsea.png");

    // MY PICTURES from the start screen, and "+": the tap opens the photo input.
    await game.tapObject("/HomeMain/StartScreen/own");
    const photos = await game.page.evaluate(() => window.twinsight.own.photos);
    await own.chooseBy(`${OWN_LIST}/world/bunch/1/Cell0`, chelsea);
    await game.waitFor("the level to be made", (before) =>
        window.twinsight.own.photos > before && window.twinsight.own.state().stage === "made",
        60000, photos);
    const made = await own.state();
    console.log(`e2e.js own-picture: ${made.draft.rings.length} differences ` +
                `${JSON.stringify(made.draft.rings)} ${made.draft.note}`);
    assert.ok(made.objects > 0, "no built-in objects lent to the add edits");
    const rings = made.draft.rings;
    assert.ok(rings.length >= 3 && rings.length <= 5, `${rings.length} differences`);
    for (const r of rings)
        assert.ok(r.x > 0 && r.x < 720 && r.y > 0 && r.y < 700, `a ring off the picture: ${r.x},${r.y}`);
    assert.deepStrictEqual(made.kept, [], "a level is kept before PLAY");

    // PLAY keeps it and plays it on the game screen, won by a tap at each of its table points
    // on the upper picture.
    await game.tapObject(`${OWN_SCREENS}/Made/Actions/Play`);
    await game.waitFor("the level's picture", (p) => p in window.twinsight.tree(), 30000,
                       "/GameScreen/Game/mainBG/BG1");
    await game.waitFor("the level banner to go", (p) => !(p in window.twinsight.tree()), 30000,
                       `${GAME}/BlinkObj`);
    const id = 1;
    assert.deepStrictEqual((await own.state()).kept, [id], "PLAY did not keep it");
    const [bx, by, bw, bh] = await game.rect("/GameScreen/Game/mainBG/BG1");
    for (const r of rings)
        await game.tap(bx + bw * r.x / 720, by + bh * r.y / 700);
    await game.waitFor("the win to be stored",
                       (i) => window.twinsight.prefs()[`MadeFinish${i}`] === "Finish", 20000, id);
    assert.strictEqual(await game.lives(), 5, "a tap at a table point missed");
    await game.waitFor("the store to be saved", () => window.twinsight.store.idle(), 3000);
    await game.page.reload({waitUntil: "load"});
    await game.waitFor("the start screen again", () => window.twinsight.ready(), 60000);
    const prefs = await game.prefs();
    assert.strictEqual(prefs[`MadeFinish${id}`], "Finish", `not solved: ${JSON.stringify(prefs)}`);
    assert.ok(!("LevelFinish1" in prefs), "the made level's win went to level 1's keys");
    assert.deepStrictEqual((await own.state()).kept, [id], "the level was not kept");

    // SHARE, then a tap on the level: offered as a download.
    await game.tapObject("/HomeMain/StartScreen/own");
    await game.tapObject(`${OWN_LIST}/Share`);
    await game.tapObject(`${OWN_LIST}/world/bunch/1/Cell0`);
    await own.waitForNotice(`MY ${id} offered as the download twinsight-level-${id}.png`);
    const exported = await game.page.evaluate(() => {
        const d = window.twinsight.own.downloads[0];
        return d && {name: d.name, bytes: Array.from(d.bytes)};
    });
    assert.ok(exported, "nothing offered to download");
    assert.strictEqual(exported.name, `twinsight-level-${id}.png`);
    assert.ok(!("/GameScreen/Game/mainBG/BG1" in await game.tree()), "the tap to share played it");

    // IMPORT: the tap opens the level-file input; the file comes back as the same bytes.
    const sharedFile = require("path").join(folder, exported.name);
    require("fs").writeFileSync(sharedFile, Buffer.from(exported.bytes));
    await own.chooseBy(`${OWN_LIST}/Import`, sharedFile);
    await own.waitForNotice(`${exported.name} kept as MY ${id + 1}`);
    const imported = await game.page.evaluate(() => window.twinsight.own.imported);
    assert.strictEqual(imported, id + 1);
    await game.tapObject(`${OWN_LIST}/Share`);
    await game.tapObject(`${OWN_LIST}/world/bunch/1/Cell1`);
    await own.waitForNotice(`MY ${imported} offered as the download twinsight-level-${imported}.png`);
    const again = await game.page.evaluate(() => Array.from(window.twinsight.own.downloads[1].bytes));
    assert.ok(Buffer.from(again).equals(Buffer.from(exported.bytes)), "the round trip changed it");

    // Bad photos: one line each on MY PICTURES, nothing made or kept, the game going on, and a
    // photo too large never decoded.
    const png = require("fs").readFileSync(chelsea);
    const badPhotos = [
        ["not a picture", Buffer.from("just some text\n"), "notes.png", /picture/],
        ["cut short", png.subarray(0, 200), "cut.png", /cannot be read/],
        ["40,000 x 40,000", pngHeaderOnly(40000, 40000), "huge.png", /40000/],
        ["30,000 x 30,000", pngHeaderOnly(30000, 30000), "large.png", /30000/],
        ["1 x 1", pngHeaderOnly(1, 1), "dot.png", /1 x 1|small/],
    ];
    for (const [what, bytes, name, expected] of badPhotos) {
        const s = await own.make(bytes, name);
        assert.strictEqual(s.stage, "idle", `${what}: ${JSON.stringify(s)}`);
        assert.ok(expected.test(s.line) && !s.line.includes("\n"), `${what}: "${s.line}"`);
        assert.deepStrictEqual(s.kept, [id, imported], `${what}: the kept levels changed`);
        if (/,/.test(what)) {
            const last = await game.page.evaluate(() => window.twinsight.own.last);
            assert.ok(last.decodedMs === undefined, `${what}: it was decoded`);
        }
    }
    // A picture that carries no level is no level file: one line on MY PICTURES.
    await game.page.evaluate(() => { delete window.twinsight.own.imported; });
    await own.chooseBy(`${OWN_LIST}/Import`, chelsea);
    await game.waitFor("the import", () => window.twinsight.own.imported !== undefined);
    assert.strictEqual(await game.page.evaluate(() => window.twinsight.own.imported), 0);
    const refused = await own.waitForNotice("chelsea.png was not imported: ");
    assert.ok(/is not a level to play/.test(refused) && !refused.includes("\n"), refused);
    assert.deepStrictEqual((await own.state()).kept, [id, imported]);
    game.checkNoErrors();
}

async function ownKill(game, server) {
    const os = require("os"), fs = require("fs"), path = require("path");
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "own-kill-profile-"));
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "own-kill-"));
    const photos = ["chelsea.png", "coffee.png", "astronaut.png", "motorcycle_left.png",
                    "astronaut.png"];
    // The moments of the kill: at once after KEEP (before the page saves), when its save
    // begins, 40 ms in (while IndexedDB takes the level's file), and 400 ms in (saved by then).
    const kills = [null, 0, 40, 400];
    let browser = null;
    const restart = async () => {
        if (browser)
            browser.process().kill("SIGKILL");
        browser = await puppeteer.launch({
            executablePath: process.env.TWINSIGHT_CHROMIUM || "/usr/bin/chromium",
            headless: "new", userDataDir: profile,
            args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
        });
        const page = await browser.newPage();
        await page.setViewport(PHONE);
        const g = new Game(page);
        await g.open(server.url);
        return g;
    };
    try {
        let g = await restart();
        let own = new OwnPictures(g, folder);
        assert.strictEqual((await own.make(path.join(PHOTOS, photos[0]))).stage, "made");
        let kept = [await g.page.evaluate(() => window.twinsight.own.keep())];
        await g.waitFor("the store to be saved", () => window.twinsight.store.idle(), 3000);
        for (let k = 0; k < kills.length; k++) {
            const s = await own.make(path.join(PHOTOS, photos[k + 1]));
            assert.strictEqual(s.stage, "made", s.line);
            const saving = await g.page.evaluate(() => window.twinsight.own.keep());
            if (kills[k] !== null)
                await g.page.evaluate((after) => new Promise((resolve) => {
                    const wait = () => window.twinsight.store.syncing
                        ? setTimeout(resolve, after) : setTimeout(wait, 0);
                    wait();
                }), kills[k]);
            g = await restart();
            own = new OwnPictures(g, folder);
            const now = (await own.state()).kept;
            const expected = now.includes(saving) ? [...kept, saving] : kept;
            assert.deepStrictEqual(now, expected, `kill ${k + 1}: kept ${now}, not ${kept} (+${saving})`);
            console.log(`e2e.js own-kill: kill ${k + 1}: level ${saving} ` +
                        (now.includes(saving) ? "saved whole" : "not saved"));
            kept = now;
        }
        for (const id of kept)
            assert.ok(await g.page.evaluate((i) => window.twinsight.own.play(i), id),
                      `level ${id} cannot be played`);
        g.checkNoErrors();
    } finally {
        if (browser)
            await browser.close();
    }
}

// The debug log names what a tap hit: it reaches the console only when the address asks for it.
async function debugLog(game, server) {
    const said = [];
    game.page.on("console", (m) => said.push(m.text()));
    for (const asked of [false, true]) {
        if (asked)
            await game.open(server.url + "?log=1");
        await game.startLevelOne();
        const before = said.length;
        const [bx, by, bw, bh] = await game.rect("/GameScreen/Game/mainBG/BG1");
        await game.tap(bx + bw * 0.35, by + bh * 0.08); // The sky: the upper picture itself.
        await game.waitFor("the tap", () => Object.keys(window.twinsight.tree()).filter(
            (p) => /\/LifeNumber\/Life\d$/.test(p)).length < 5, 5000);
        await sleep(300);
        const named = said.slice(before).filter((line) => line === "BG1");
        assert.strictEqual(named.length, asked ? 1 : 0,
                           `${asked ? "with" : "without"} ?log=1: ${said.slice(before)}`);
    }
    game.checkNoErrors();
}

// Quick taps on the upper picture from PLAY on, while its pictures download slowly: no tap is
// judged before they are on screen, nor in their first 0.3 s there; later ones are.
async function quickTaps(game, server) {
    server.slow = LEVEL_ONE_PICTURES;
    server.slowMs = 1000;
    // Where the game screen puts the upper picture on this screen, from a visit of its own.
    const context = await game.page.browser().createBrowserContext();
    const probe = new Game(await context.newPage());
    await probe.page.setViewport(PHONE);
    await probe.open(server.url);
    await probe.startLevelOne();
    const [bx, by, bw, bh] = await probe.rect("/GameScreen/Game/mainBG/BG1");
    await context.close();
    const at = [bx + bw * 0.35, by + bh * 0.08]; // The sky: no difference there.

    await game.tapObject("/HomeMain/StartScreen/play");
    // Each tap: ms after PLAY, whether the pictures were on screen just before it (once the
    // download's cover has come and gone) and the lives then. They came between the last tap
    // that did not see them and the first that did.
    const taps = [];
    const start = Date.now();
    let coverCame = false;
    while (taps.filter((t) => t.shown).length < 6 && Date.now() - start < 20000) {
        const [covered, lives] = await game.page.evaluate(() => [
            window.twinsight.stats().covered,
            Object.keys(window.twinsight.tree()).filter((p) => /\/LifeNumber\/Life\d$/.test(p))
                .length]);
        coverCame = coverCame || covered;
        taps.push({at: Date.now() - start, shown: coverCame && !covered, lives});
        await game.page.touchscreen.touchStart(...at);
        await sleep(30);
        await game.page.touchscreen.touchEnd();
        await sleep(70);
    }
    await sleep(500);
    const lost = 5 - await game.lives();
    console.log(`e2e.js quick-taps: ${JSON.stringify(taps)}; ${lost} lives lost`);
    const first = taps.findIndex((t) => t.shown);
    assert.ok(first >= 0, "the pictures never came");
    assert.ok(first >= 3, "the pictures came too soon for the test");
    // Taps surely before the pictures' first 0.3 s on screen had ended (a frame to spare) cost
    // nothing: the lives read before the next tap are whole. Those surely after it count.
    const early = taps.filter((t) => t.at - taps[first - 1].at < 250).length;
    assert.ok(early < taps.length, "no tap after the early ones");
    assert.strictEqual(taps[early].lives, 5,
                       "taps on pictures not yet shown, or in their first 0.3 s on screen, were judged");
    const late = taps.filter((t) => t.at - taps[first].at > 400).length;
    assert.ok(lost >= Math.min(late, 5), "taps past the level's opening were not judged");
    game.checkNoErrors();
}

const CASES = {road, pinch, "wrong-tap": wrongTap, "no-store": noStore, "quit-tab": quitTab,
               "quit-app": quitApp, "back-leaves": backLeaves, "blocked-level": blockedLevel, offline,
               lens, "quick-taps": quickTaps, log: debugLog, "reduced-motion": reducedMotion,
               "own-picture": ownPicture, "own-kill": ownKill};

async function main() {
    const [site, name] = process.argv.slice(2);
    if (!site || !CASES[name]) {
        console.error(`usage: e2e.js SITE CASE (CASE: ${Object.keys(CASES).join(", ")})`);
        process.exit(2);
    }
    const server = await serve(site);
    const browser = await launch();
    let status = 0;
    try {
        const page = await browser.newPage();
        await page.setViewport(PHONE);
        if (name === "no-store")
            await page.evaluateOnNewDocument(refuseIndexedDb);
        if (name === "quit-app")
            await page.evaluateOnNewDocument(standalone);
        if (name === "reduced-motion")
            await page.emulateMediaFeatures([{name: "prefers-reduced-motion", value: "reduce"}]);
        if (name === "back-leaves") // A page to go back to.
            await page.goto(server.url + "manifest.webmanifest");
        const game = new Game(page);
        await game.open(server.url);
        await CASES[name](game, server);
        console.log(`e2e.js ${name}: passed`);
    } catch (error) {
        status = 1;
        console.error(`e2e.js ${name}: FAILED: ${error.message}`);
        try {
            const pages = await browser.pages();
            const shot = `e2e-${name}-failure.png`;
            await pages[pages.length - 1].screenshot({path: shot});
            console.error(`e2e.js: the screen is in ${shot}`);
        } catch (_) {}
    } finally {
        await browser.close();
        await server.close();
    }
    process.exit(status);
}

main();
