// The page's side of the game, run before the program (emcc --pre-js): it lays out the asset
// tree and the store's folder before main(), then serves the program's calls (web_library.js).
//
// Loading: site.json (written at build time) lists every asset file. Data files (scenes, sprite
// settings) come inline and are written into the asset tree; pictures and sounds are written as
// stand-ins (a picture's PNG header, which is all the engine reads of it) and fetched when they
// are drawn or played. The interface art (one pack) is fetched and decoded before the start
// screen, beside the program, which compiles as it streams in; the thumbnails come in one pack
// of the size the level list draws when it first does; a level's pictures when the level opens,
// with a progress bar; sounds once the start screen is whole. The offline worker (sw.js),
// registered then, keeps the site for the next visit.
//
// The store: /data is kept in IndexedDB (IDBFS). It is read before main(); the program flushes
// the store file at the end of a frame and calls written(), and the folder is saved at most once
// a second, and at once when the page is hidden or closed. Where IndexedDB cannot be used the
// page says so once and the game plays on without saving.
var TW = (Module["twinsight"] = (function () {
    "use strict";
    var tw = {};
    var ASSET_ROOT = "/assets/";
    var DATA_DIR = "/data";
    var SYNC_SECONDS = 1; // The store is saved at most this often, seconds.
    var PROGRESS_DELAY_MS = 150; // A level picture that takes longer shows the progress bar.
    var NOTICE_MS = 10000; // How long the store's notice stays over the game.
    // DejaVu Sans: line height per em, and the ascent, both as fractions of the em.
    var LINE_PER_EM = 1.164;
    var ASCENT_PER_EM = 0.928;

    tw.files = {}; // Asset path ("bg/7.png") -> its entry in site.json.
    // Resolves when the first complete frame is shown.
    var startScreenShown = (function () {
        var resolve;
        var p = new Promise(function (r) { resolve = r; });
        p.resolve = resolve;
        return p;
    })();
    tw.decoded = {}; // Asset path -> promise of an ImageBitmap fetched ahead.
    tw.canvas = document.getElementById("canvas");
    tw.startScreenMs = null; // When the first complete frame was shown, ms since navigation.
    tw.vibrations = 0;
    tw.openedUrls = [];

    function element(id) {
        return document.getElementById(id);
    }

    // --- downloads ---------------------------------------------------------------------------

    // The bytes of `url` as a Blob; `onProgress(received, total)` follows the download.
    function fetchBlob(url, onProgress) {
        return fetch(url).then(function (response) {
            if (!response.ok)
                throw new Error(url + ": " + response.status + " " + response.statusText);
            if (!onProgress || !response.body || !response.body.getReader)
                return response.blob();
            var total = Number(response.headers.get("Content-Length")) || 0;
            var reader = response.body.getReader();
            var parts = [];
            var received = 0;
            function pump() {
                return reader.read().then(function (step) {
                    if (step.done)
                        return new Blob(parts, {type: response.headers.get("Content-Type") || ""});
                    parts.push(step.value);
                    received += step.value.length;
                    onProgress(received, total);
                    return pump();
                });
            }
            return pump();
        });
    }

    // Packed files (site.json's "packs"): each pack is fetched once, when the first of its files
    // is wanted, and its files are cut out of it. A pack that failed is fetched again next time.
    var packs = {};
    function packedBlob(entry, onProgress) {
        if (!packs[entry.pack]) {
            var pack = tw.site.packs[entry.pack];
            packs[entry.pack] = fetchBlob(pack.url, onProgress);
            packs[entry.pack].catch(function () { delete packs[entry.pack]; });
        }
        return packs[entry.pack].then(function (blob) {
            var type = /\.webp$/.test(entry.url) ? "image/webp" : "image/png";
            return blob.slice(entry.offset, entry.offset + entry.length, type);
        });
    }
    function entryBlob(entry, onProgress) {
        return entry.pack ? packedBlob(entry, onProgress) : fetchBlob(entry.url, onProgress);
    }

    function decode(blob) {
        return createImageBitmap(blob, {premultiplyAlpha: "premultiply",
                                        colorSpaceConversion: "none"});
    }

    // The level pictures being fetched, for the progress bar.
    var progress = {active: {}, shown: false, timer: null};
    function showProgress() {
        var received = 0, total = 0, any = false;
        for (var url in progress.active) {
            any = true;
            received += progress.active[url].received;
            total += progress.active[url].total;
        }
        var bar = element("picture-progress");
        if (!any) {
            clearTimeout(progress.timer);
            progress.timer = null;
            bar.hidden = true;
            return;
        }
        if (!bar.hidden || progress.timer === null) {
            if (bar.hidden)
                progress.timer = setTimeout(function () {
                    progress.timer = null;
                    if (Object.keys(progress.active).length)
                        element("picture-progress").hidden = false;
                }, PROGRESS_DELAY_MS);
        }
        var share = total > 0 ? Math.min(1, received / total) : 0;
        element("picture-progress-bar").style.width = Math.round(share * 100) + "%";
    }

    function relative(path) {
        return path.indexOf(ASSET_ROOT) === 0 ? path.substring(ASSET_ROOT.length) : path;
    }

    tw.picture = function (path, level) {
        if (tw.decoded[path]) {
            var ahead = tw.decoded[path];
            delete tw.decoded[path]; // A texture holds it from now on.
            return ahead;
        }
        var entry = tw.files[path];
        if (!entry || !entry.url)
            return path.indexOf(ASSET_ROOT) !== 0 && path.charAt(0) === "/"
                ? storedPicture(path) : Promise.reject(new Error("not part of the site"));
        var onProgress = null;
        if (level) {
            progress.active[entry.url] = {received: 0, total: entry.bytes || 0};
            onProgress = function (received, total) {
                var p = progress.active[entry.url];
                if (p) {
                    p.received = received;
                    p.total = total || p.total;
                }
                showProgress();
            };
            showProgress();
        }
        var done = function () {
            if (level) {
                delete progress.active[entry.url];
                showProgress();
            }
        };
        return entryBlob(entry, onProgress).then(decode).then(function (bitmap) {
            done();
            return bitmap;
        }, function (error) {
            done();
            throw error;
        });
    };

    // A level's pictures at any size, and its differences, which the worker keeps offline.
    var LEVEL_PICTURE = /^((half|quarter)\/)?(bg|obj)\//;
    tw.loadTexture = function (gl, textures, texture, path, level) {
        var asset = relative(path);
        tw.picture(asset, level).then(function (bitmap) {
            if (LEVEL_PICTURE.test(asset) && !tw.files[asset].pack)
                keepOffline([tw.files[asset].url]);
            var t = textures[texture];
            if (t) { // Not dropped meanwhile.
                gl.bindTexture(gl.TEXTURE_2D, t);
                gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
                gl.generateMipmap(gl.TEXTURE_2D);
                gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR_MIPMAP_LINEAR);
                gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
                gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
                gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
                Module["_tw_texture_ready"](texture, bitmap.width, bitmap.height);
            }
            if (bitmap.close)
                bitmap.close();
        }).catch(function (error) {
            console.warn("twinsight: picture " + path + " cannot be shown (" +
                         (error && error.message ? error.message : error) + ")");
            Module["_tw_texture_failed"](texture);
            // The texture stays the picture's while something draws it, so a retry that
            // succeeds fills it and the renderer draws it again.
            failedPictures[asset] = function () {
                if (!textures[texture])
                    return;
                Module["_tw_texture_retried"](texture);
                tw.loadTexture(gl, textures, texture, path, level);
            };
        });
    };

    // --- text ----------------------------------------------------------------------------------

    var textCanvas = document.createElement("canvas");
    var text2d = textCanvas.getContext("2d");

    function fontOf(lineHeight, bold) {
        return (bold ? "bold " : "") + (lineHeight / LINE_PER_EM).toFixed(2) +
               "px TwinsightSans, 'DejaVu Sans', sans-serif";
    }

    // Lines of at most `width` pixels, broken at spaces (a word longer than that keeps a line of
    // its own) and at every line break.
    function wrap(ctx, text, width) {
        var lines = [];
        text.split("\n").forEach(function (paragraph) {
            var words = paragraph.split(" ");
            var line = "";
            words.forEach(function (word) {
                var candidate = line ? line + " " + word : word;
                if (line && ctx.measureText(candidate).width > width) {
                    lines.push(line);
                    line = word;
                } else {
                    line = candidate;
                }
            });
            lines.push(line);
        });
        return lines;
    }

    tw.label = function (gl, texture, text, lineHeight, bold, wrapWidth, alignment) {
        text2d.font = fontOf(lineHeight, bold);
        var lines = wrap(text2d, text, wrapWidth);
        var widths = lines.map(function (l) { return text2d.measureText(l).width; });
        var width = Math.ceil(Math.max.apply(null, widths));
        var height = Math.ceil(lines.length * lineHeight);
        if (!texture || width <= 0 || height <= 0)
            return {width: 0, height: 0};
        textCanvas.width = width;
        textCanvas.height = height;
        text2d.font = fontOf(lineHeight, bold); // A resized canvas forgets it.
        text2d.fillStyle = "#fff";
        text2d.textBaseline = "alphabetic";
        var ascent = lineHeight / LINE_PER_EM * ASCENT_PER_EM;
        lines.forEach(function (line, k) {
            var x = alignment === 1 ? (width - widths[k]) / 2 : alignment === 2 ? width - widths[k] : 0;
            text2d.fillText(line, x, k * lineHeight + ascent);
        });
        gl.bindTexture(gl.TEXTURE_2D, texture);
        gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, textCanvas);
        gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
        return {width: width, height: height};
    };

    // --- sound -------------------------------------------------------------------------------

    tw.audio = (function () {
        var a = {context: null, buffers: {}, voices: {}, paused: false};
        var Context = window.AudioContext || window.webkitAudioContext;
        function context() {
            if (!a.context && Context)
                a.context = new Context();
            return a.context;
        }
        // Browsers start sound only after a touch, click or key.
        function unlock() {
            var c = context();
            if (c && c.state === "suspended" && !a.paused)
                c.resume();
        }
        ["pointerdown", "touchend", "keydown", "click"].forEach(function (kind) {
            document.addEventListener(kind, unlock, {capture: true, passive: true});
        });
        function decoded(url) {
            return fetch(url).then(function (r) {
                if (!r.ok)
                    throw new Error(url + ": " + r.status);
                return r.arrayBuffer();
            }).then(function (bytes) {
                return new Promise(function (resolve, reject) {
                    context().decodeAudioData(bytes, resolve, reject);
                });
            });
        }
        // A sound in the web's encoding (the music as Vorbis), else in its own WAV file. Sounds
        // are fetched once the start screen is whole: the music would share the first visit's
        // network with the pictures of the start screen, and be heard no sooner.
        function buffer(path) {
            if (!a.buffers[path]) {
                var entry = tw.files[path];
                a.buffers[path] = !entry || !entry.url
                    ? Promise.reject(new Error("not part of the site"))
                    : startScreenShown.then(function () {
                          return decoded(entry.url);
                      }).catch(function (error) {
                          if (!entry.fallback)
                              throw error;
                          return decoded(entry.fallback);
                      });
                a.buffers[path].catch(function (error) {
                    console.warn("twinsight: sound " + path + " cannot be played (" + error + ")");
                });
            }
            return a.buffers[path];
        }
        a.play = function (voice, path, loop, volume) {
            var c = context();
            if (!c)
                return;
            var v = {gain: c.createGain(), source: null, stopped: false};
            v.gain.gain.value = volume;
            v.gain.connect(c.destination);
            a.voices[voice] = v;
            buffer(relative(path)).then(function (b) {
                if (v.stopped)
                    return;
                v.source = c.createBufferSource();
                v.source.buffer = b;
                v.source.loop = loop;
                v.source.connect(v.gain);
                v.source.onended = function () {
                    if (a.voices[voice] === v)
                        delete a.voices[voice];
                };
                v.source.start();
                Module["_tw_audio_length"](voice, b.duration);
            }, function () {});
        };
        a.stop = function (voice) {
            var v = a.voices[voice];
            if (!v)
                return;
            v.stopped = true;
            if (v.source)
                v.source.stop();
            v.gain.disconnect();
            delete a.voices[voice];
        };
        a.volume = function (voice, volume) {
            var v = a.voices[voice];
            if (v)
                v.gain.gain.value = volume;
        };
        a.pause = function (paused) {
            a.paused = paused;
            var c = a.context;
            if (!c)
                return;
            if (paused)
                c.suspend();
            else
                c.resume();
        };
        return a;
    })();

    // --- device ------------------------------------------------------------------------------

    tw.vibrate = function (milliseconds) {
        tw.vibrations++;
        if (navigator.vibrate)
            navigator.vibrate(milliseconds);
    };
    tw.openUrl = function (url) {
        tw.openedUrls.push(url);
        window.open(url, "_blank", "noopener");
    };
    var wakeLock = null;
    tw.keepScreenOn = function (on) {
        if (!on) {
            if (wakeLock)
                wakeLock.release();
            wakeLock = null;
        } else if (!wakeLock && navigator.wakeLock) {
            navigator.wakeLock.request("screen").then(function (lock) {
                wakeLock = lock;
            }, function () {});
        }
    };

    // --- the store ---------------------------------------------------------------------------

    tw.store = (function () {
        var s = {usable: false, dirty: false, syncing: false, timer: null, last: -Infinity,
                 saves: 0, told: false};
        s.failed = function (why) {
            s.usable = false;
            if (s.told)
                return;
            s.told = true;
            var notice = element("notice");
            // In the player's words; the technical reason goes to the console.
            console.warn("twinsight: the store cannot be kept (" + why + ")");
            notice.textContent = "Your progress cannot be saved in this window (a private " +
                                 "window, or the device's storage is full). The game plays on.";
            notice.hidden = false;
            setTimeout(function () { notice.hidden = true; }, NOTICE_MS);
        };
        function run() {
            s.timer = null;
            if (!s.dirty || !s.usable)
                return;
            if (s.syncing)
                return; // The one running starts the next when it ends.
            s.dirty = false;
            s.syncing = true;
            FS.syncfs(false, function (error) {
                s.syncing = false;
                s.last = performance.now();
                if (error) {
                    s.failed("the browser refused to store it");
                    return;
                }
                s.saves++;
                if (s.dirty)
                    schedule();
            });
        }
        function schedule() {
            if (s.timer !== null || s.syncing)
                return;
            var wait = Math.max(0, s.last + SYNC_SECONDS * 1000 - performance.now());
            s.timer = setTimeout(run, wait);
        }
        s.written = function () {
            if (!s.usable)
                return;
            s.dirty = true;
            schedule();
        };
        s.syncNow = function () {
            if (s.timer !== null) {
                clearTimeout(s.timer);
                s.timer = null;
            }
            run();
        };
        // True when every write the program made is in IndexedDB.
        s.idle = function () {
            return !s.dirty && !s.syncing && s.timer === null;
        };
        s.mount = function () {
            return new Promise(function (resolve) {
                try {
                    FS.mkdir(DATA_DIR);
                    if (!window.indexedDB)
                        throw new Error("no IndexedDB here");
                    FS.mount(IDBFS, {}, DATA_DIR);
                } catch (error) {
                    s.failed(String(error && error.message ? error.message : error));
                    resolve();
                    return;
                }
                FS.syncfs(true, function (error) {
                    if (error)
                        s.failed("it cannot be read: " + (error.message || error));
                    else
                        s.usable = true;
                    resolve();
                });
            });
        };
        return s;
    })();
    window.addEventListener("pagehide", function () {
        if (Module["_tw_page_hidden"] && runtimeInitialized)
            Module["_tw_page_hidden"]();
        tw.store.syncNow();
    });

    // --- the back gesture --------------------------------------------------------------------

    // One entry of our own in the history: the browser's back takes it away, which is the back
    // key. The end of each frame puts it back, unless the game says the next back leaves it
    // (its exit dialog is showing): then that back is the browser's own and leaves the page, in
    // a tab and in an installed app alike. A reload keeps the entry it had.
    function ownEntry() {
        return !!(history.state && history.state.twinsight);
    }
    tw.backLeaves = function (leaves) {
        if (!leaves && !ownEntry() && !tw.quitted)
            history.pushState({twinsight: true}, "");
    };
    window.addEventListener("popstate", function () {
        if (!runtimeInitialized)
            return;
        if (!element("unavailable").hidden)
            tw.giveUpLevel(); // The retry screen's BACK.
        else if (Module["_tw_back"])
            Module["_tw_back"]();
    });

    // --- quitting ----------------------------------------------------------------------------

    // An installed app (its own window) closes; a tab cannot close itself, so it says goodbye
    // with a way back into the game. The store was saved before this is called.
    tw.quitted = false;
    tw.standalone = function () {
        return ["standalone", "fullscreen", "minimal-ui"].some(function (mode) {
            return window.matchMedia && window.matchMedia("(display-mode: " + mode + ")").matches;
        });
    };
    tw.quit = function () {
        tw.quitted = true;
        tw.audio.pause(true);
        if (tw.standalone())
            window.close();
        element("goodbye").hidden = false; // Where the window stays open after all.
    };
    element("play-again").addEventListener("click", function () {
        location.reload();
    });

    // --- a level's pictures ------------------------------------------------------------------

    // The program covers the game while a level's pictures are on their way, and shows the
    // retry screen while one of them failed. Path -> a retry, for each failed picture.
    var failedPictures = {};
    tw.levelUnavailable = function (shown) {
        element("unavailable").hidden = !shown;
    };
    function retryLevel() {
        var retries = failedPictures;
        failedPictures = {};
        Object.keys(retries).forEach(function (path) { retries[path](); });
    }
    tw.giveUpLevel = function () {
        failedPictures = {};
        Module["_tw_leave_level"]();
    };
    element("retry").addEventListener("click", retryLevel);
    element("give-up").addEventListener("click", tw.giveUpLevel);

    // --- levels of your own -------------------------------------------------------------------

    // Photos come through the page's file input (a phone offers its camera and gallery there):
    // the program judges the file's header first, so that a photo too large to decode is never
    // decoded; the browser then decodes it upright (its EXIF orientation applied) and the page
    // scales it down to what the level's picture is cut from, keeping its shape, before the
    // program makes a level of its pixels. Level files go out as downloads and come in through
    // a second file input.
    var PHOTO_HEADER_BYTES = 1 << 20; // A JPEG's size can follow 64 KiB segments of EXIF data.
    var PICTURE_WIDTH = 1440, PICTURE_HEIGHT = 1400; // The level's picture, pixels.
    tw.own = {downloads: [], photos: 0};

    // Calls `use(pointer, length)` with `bytes` copied into the program's memory.
    function withBytes(bytes, use) {
        var pointer = Module["_malloc"](Math.max(1, bytes.length));
        try {
            HEAPU8.set(bytes, pointer);
            return use(pointer, bytes.length);
        } finally {
            Module["_free"](pointer);
        }
    }
    function withText(text, use) {
        return withBytes(new TextEncoder().encode(text + "\0"), use);
    }
    function refusal(line) {
        var error = new Error(line);
        error.refusal = true;
        return error;
    }

    // The photo's pixels, upright, at the least size from which the maker still cuts the full
    // picture (it crops to the picture's shape and scales to its size): no larger, as the maker
    // would scale it down anyway, and never enlarged.
    function photoPixels(bitmap) {
        var scale = Math.min(1, Math.max(PICTURE_WIDTH / bitmap.width,
                                         PICTURE_HEIGHT / bitmap.height));
        var width = Math.max(1, Math.ceil(bitmap.width * scale));
        var height = Math.max(1, Math.ceil(bitmap.height * scale));
        var canvas = document.createElement("canvas");
        canvas.width = width;
        canvas.height = height;
        var ctx = canvas.getContext("2d", {willReadFrequently: true});
        ctx.imageSmoothingEnabled = true;
        ctx.imageSmoothingQuality = "high";
        ctx.drawImage(bitmap, 0, 0, width, height);
        return {width: width, height: height, rgba: ctx.getImageData(0, 0, width, height).data};
    }

    // The objects the maker's "add" edits lend: a few built-in levels' pictures, decoded here,
    // and their difference sprites, whose PNG files the program reads itself (their pixels
    // must match the picture's exactly), fetched once, a level at a time. Without them (no
    // network) levels are made without added objects, and they are fetched with the next photo.
    var objectsLoaded = null;
    function loadObjects() {
        if (!objectsLoaded) {
            var sources = JSON.parse(UTF8ToString(Module["_tw_object_sources"]()));
            objectsLoaded = sources.reduce(function (chain, source) {
                return chain.then(function () { return lendObjects(source); });
            }, Promise.resolve()).catch(function (error) {
                console.warn("twinsight: the built-in objects cannot be fetched (" + error +
                             "); this level is made without them");
                objectsLoaded = null;
            });
        }
        return objectsLoaded;
    }
    function lendObjects(source) {
        var picture = tw.files[source.picture];
        if (!picture || !picture.url)
            return Promise.resolve();
        var sprites = source.sprites.map(function (path) {
            var entry = tw.files[path];
            return entry && entry.url ? entryBlob(entry).then(function (blob) {
                return blob.arrayBuffer();
            }) : Promise.resolve(null);
        });
        var decoded = entryBlob(picture).then(function (blob) {
            return createImageBitmap(blob, {colorSpaceConversion: "none"});
        });
        return Promise.all([decoded].concat(sprites)).then(function (parts) {
            var bitmap = parts[0];
            var canvas = document.createElement("canvas");
            canvas.width = bitmap.width;
            canvas.height = bitmap.height;
            var ctx = canvas.getContext("2d", {willReadFrequently: true});
            ctx.drawImage(bitmap, 0, 0);
            if (bitmap.close)
                bitmap.close();
            withBytes(ctx.getImageData(0, 0, canvas.width, canvas.height).data, function (p) {
                Module["_tw_object_picture"](source.level, p, canvas.width, canvas.height);
            });
            parts.slice(1).forEach(function (bytes, k) {
                if (bytes)
                    withBytes(new Uint8Array(bytes), function (p, n) {
                        Module["_tw_object_sprite"](source.level, k, p, n);
                    });
            });
        });
    }

    function photoChosen(file) {
        var name = file.name || "the photo";
        var started = performance.now();
        tw.own.last = {name: name, started: started};
        var objects = loadObjects();
        return file.slice(0, PHOTO_HEADER_BYTES).arrayBuffer().then(function (head) {
            var why = withBytes(new Uint8Array(head), function (pointer, length) {
                return UTF8ToString(Module["_tw_photo_header"](pointer, length));
            });
            if (why)
                throw refusal(name + ": " + why);
            var bitmap = createImageBitmap(file, {imageOrientation: "from-image"}).catch(function () {
                throw refusal(name + ": it cannot be read as a picture (damaged, or of a kind " +
                              "this browser does not decode)");
            });
            return Promise.all([bitmap, objects]).then(function (both) { return both[0]; });
        }).then(function (bitmap) {
            var photo = photoPixels(bitmap);
            if (bitmap.close)
                bitmap.close();
            tw.own.last.decodedMs = performance.now() - started;
            tw.own.last.size = [photo.width, photo.height];
            withText(name, function (namePointer) {
                withBytes(photo.rgba, function (pointer) {
                    Module["_tw_photo_picked"](pointer, photo.width, photo.height, namePointer);
                });
            });
        }).catch(function (error) {
            var line = error && error.refusal ? error.message
                                              : name + ": it cannot be read (" + error + ")";
            withText(line, function (pointer) { Module["_tw_photo_refused"](pointer); });
        }).then(function () {
            tw.own.photos++; // Handed to the program, made or refused.
        });
    }

    function levelFileChosen(file) {
        var limit = Module["_tw_level_file_limit"]();
        if (file.size > limit) {
            withText(file.name + " was not imported: it is larger than " +
                     Math.round(limit / 1048576) + " MB",
                     function (pointer) { Module["_tw_level_file_refused"](pointer); });
            tw.own.imported = 0;
            return Promise.resolve(0);
        }
        return file.arrayBuffer().then(function (bytes) {
            var id = withText(file.name, function (name) {
                return withBytes(new Uint8Array(bytes), function (pointer, length) {
                    return Module["_tw_level_file_picked"](pointer, length, name);
                });
            });
            tw.own.imported = id;
            return id;
        }, function (error) {
            withText(file.name + " was not imported: it cannot be read (" + error + ")",
                     function (pointer) { Module["_tw_level_file_refused"](pointer); });
            tw.own.imported = 0;
            return 0;
        });
    }

    // Each input is emptied after a choice, so that choosing the same file again is a change.
    function fileInput(id, chosen) {
        var input = element(id);
        input.addEventListener("change", function () {
            var file = input.files && input.files[0];
            input.value = "";
            if (file)
                chosen(file);
        });
        return input;
    }
    var photoInput = fileInput("photo-input", photoChosen);
    var levelInput = fileInput("level-input", levelFileChosen);
    tw.own.pickPhoto = function () { photoInput.click(); };
    tw.own.pickLevelFile = function () { levelInput.click(); };

    tw.own.offerDownload = function (name, bytes) {
        tw.own.downloads.push({name: name, bytes: bytes});
        var url = URL.createObjectURL(new Blob([bytes], {type: "image/png"}));
        var link = document.createElement("a");
        link.href = url;
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    };

    tw.showLine = function (line) {
        console.warn("twinsight: " + line);
        var notice = element("notice");
        notice.textContent = line;
        notice.hidden = false;
        clearTimeout(tw.showLine.timer);
        tw.showLine.timer = setTimeout(function () { notice.hidden = true; }, NOTICE_MS);
    };

    // A picture the program laid out in its own folders (a level of your own), not the site's.
    function storedPicture(path) {
        try {
            return decode(new Blob([FS.readFile(path)], {type: "image/png"}));
        } catch (error) {
            return Promise.reject(new Error("not part of the site, nor stored"));
        }
    }

    // --- start-up ----------------------------------------------------------------------------

    // The loading bar follows the bytes of the two large downloads the start screen waits for,
    // the program and the interface art, from their first byte (their sizes are in the page),
    // and then the decoding of the art: 90 % for the bytes, 10 % for the decoding.
    var sizes = (function () {
        var meta = document.querySelector('meta[name="twinsight-bytes"]');
        var parts = meta ? meta.content.split(" ").map(Number) : [];
        return {program: parts[0] || 0, art: parts[1] || 0};
    })();
    var received = {program: 0, art: 0};
    var decodedShare = 0;
    function showLoading() {
        var total = sizes.program + sizes.art;
        var bytes = total > 0 ? Math.min(1, (received.program + received.art) / total) : 0;
        var share = 0.9 * bytes + 0.1 * decodedShare;
        element("loading-bar").style.width = Math.round(share * 100) + "%";
    }
    function loadingBytes(part, count) {
        received[part] = Math.min(count, sizes[part] || count);
        showLoading();
    }

    // The program, compiled while it streams in, its bytes counted for the loading bar.
    Module["instantiateWasm"] = function (imports, receive) {
        fetch("twinsight.wasm", {credentials: "same-origin"}).then(function (response) {
            if (!response.ok)
                throw new Error("twinsight.wasm: " + response.status);
            if (!WebAssembly.instantiateStreaming || !response.body || !window.ReadableStream)
                return response.arrayBuffer().then(function (bytes) {
                    loadingBytes("program", bytes.byteLength);
                    return WebAssembly.instantiate(bytes, imports);
                });
            var count = 0;
            var reader = response.body.getReader();
            var counted = new ReadableStream({
                pull: function (controller) {
                    return reader.read().then(function (step) {
                        if (step.done) {
                            controller.close();
                            return;
                        }
                        count += step.value.length;
                        loadingBytes("program", count);
                        controller.enqueue(step.value);
                    });
                },
            });
            return WebAssembly.instantiateStreaming(
                new Response(counted, {headers: {"Content-Type": "application/wasm"}}), imports);
        }).then(function (result) {
            receive(result.instance, result.module);
        }).catch(function (error) {
            tw.fail("The game cannot be loaded: " + error);
        });
        return {}; // The exports come through receive().
    };

    function layOut(site) {
        FS.mkdirTree(ASSET_ROOT);
        site.files.forEach(function (entry) {
            tw.files[entry.path] = entry;
            var file = ASSET_ROOT + entry.path;
            FS.mkdirTree(file.substring(0, file.lastIndexOf("/")));
            if (entry.data !== undefined)
                FS.writeFile(file, entry.data);
            else if (entry.width)
                FS.writeFile(file, pngHeader(entry.width, entry.height));
            else
                FS.writeFile(file, new Uint8Array(0));
        });
    }

    // A PNG signature and IHDR chunk of the given size: what the engine reads of a picture.
    function pngHeader(width, height) {
        var bytes = new Uint8Array(33);
        bytes.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52]);
        var view = new DataView(bytes.buffer);
        view.setUint32(16, width);
        view.setUint32(20, height);
        bytes.set([8, 6, 0, 0, 0], 24); // 8 bits, RGBA; the CRC is not read.
        return bytes;
    }

    // The pictures the start screen and the level list need, fetched and decoded ahead.
    function prefetch(site) {
        var wanted = site.files.filter(function (entry) {
            return entry.url && entry.width && site.ahead.some(function (folder) {
                return entry.path.indexOf(folder) === 0;
            });
        });
        var onProgress = function (count) {
            loadingBytes("art", count);
        };
        var done = 0;
        return Promise.all(wanted.map(function (entry) {
            var p = entryBlob(entry, onProgress).then(decode);
            tw.decoded[entry.path] = p;
            return p.then(function () {
                decodedShare = ++done / wanted.length;
                showLoading();
            }, function () {});
        }));
    }

    function loadFont(site) {
        if (!site.font || !window.FontFace)
            return Promise.resolve();
        var face = new FontFace("TwinsightSans", "url(" + site.font + ")");
        return face.load().then(function (loaded) {
            document.fonts.add(loaded);
        }, function (error) {
            console.warn("twinsight: the font cannot be loaded (" + error + "); a system font serves");
        });
    }

    tw.frameShown = function (complete) {
        if (!complete || tw.startScreenMs !== null)
            return;
        tw.startScreenMs = performance.now(); // Since the page began to load.
        startScreenShown.resolve();
        element("loading").hidden = true;
        registerWorker();
    };

    tw.fail = function (why) {
        var box = element("loading-text");
        box.textContent = why;
        element("loading").classList.add("failed");
    };

    Module["preRun"] = Module["preRun"] || [];
    Module["preRun"].push(function () {
        addRunDependency("twinsight-site");
        fetch("site.json").then(function (r) {
            if (!r.ok)
                throw new Error("site.json: " + r.status);
            return r.json();
        }).then(function (site) {
            tw.site = site;
            layOut(site);
            return Promise.all([tw.store.mount(), loadFont(site), prefetch(site)]);
        }).then(function () {
            removeRunDependency("twinsight-site");
        }).catch(function (error) {
            tw.fail("The game cannot be loaded: " + error);
        });
    });
    Module["printErr"] = function (text) {
        console.warn(text);
    };
    Module["onAbort"] = function (what) {
        tw.fail("The game stopped: " + what);
    };

    // The offline cache's worker keeps what is fetched through it; the page names each level
    // picture it fetched to it, which also keeps those fetched before it took over.
    var offline = "serviceWorker" in navigator && location.protocol !== "file:";
    function keepOffline(urls) {
        if (offline)
            navigator.serviceWorker.ready.then(function (registration) {
                if (registration.active)
                    registration.active.postMessage({keep: urls});
            });
    }
    // Registered once the start screen is up, so that its installation (which fetches what it
    // keeps, mostly from the browser's cache by then) does not compete with the first visit.
    function registerWorker() {
        if (offline)
            navigator.serviceWorker.register("sw.js").catch(function (error) {
                console.warn("twinsight: no offline copy (" + error + ")");
            });
    }

    // Test and measurement hooks: what the screen shows, the store, the frame statistics.
    function json(call) {
        return JSON.parse(UTF8ToString(call()));
    }
    tw.tree = function () { return json(Module["_tw_tree"]); };
    tw.prefs = function () { return json(Module["_tw_prefs"]); };
    tw.stats = function () { return json(Module["_tw_stats"]); };
    tw.resetStats = function () { Module["_tw_reset_stats"](); };
    tw.drawEveryFrame = function (on) { Module["_tw_draw_every_frame"](on ? 1 : 0); };
    tw.ready = function () { return runtimeInitialized && tw.startScreenMs !== null; };
    tw.own.state = function () { return json(Module["_tw_own_state"]); };
    tw.own.keep = function () { return Module["_tw_own_keep"](); };
    tw.own.play = function (id) { return Module["_tw_own_play"](id) === 1; };
    tw.own.memoryBytes = function () { return HEAPU8.length; }; // The program's, which only grows.
    window.twinsight = tw;
    return tw;
})());
