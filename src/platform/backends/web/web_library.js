// The browser backend's JavaScript half: what web_bridge.h declares. Each function hands its
// work to the page's object Module.twinsight (page/loader.js), which owns the downloads, the
// pictures, the text, the sound and the store's saving; this file only passes values across.
mergeInto(LibraryManager.library, {
    tw_texture_load__deps: ["$GL"],
    tw_texture_load: function (texture, path, level) {
        Module.twinsight.loadTexture(GLctx, GL.textures, texture, UTF8ToString(path), !!level);
    },
    tw_text_label__deps: ["$GL"],
    tw_text_label: function (texture, text, lineHeight, bold, wrapWidth, alignment, size) {
        var made = Module.twinsight.label(GLctx, GL.textures[texture], UTF8ToString(text),
                                          lineHeight, !!bold, wrapWidth, alignment);
        HEAP32[size >> 2] = made.width;
        HEAP32[(size >> 2) + 1] = made.height;
    },
    tw_audio_play: function (voice, path, loop, volume) {
        Module.twinsight.audio.play(voice, UTF8ToString(path), !!loop, volume);
    },
    tw_audio_stop: function (voice) {
        Module.twinsight.audio.stop(voice);
    },
    tw_audio_volume: function (voice, volume) {
        Module.twinsight.audio.volume(voice, volume);
    },
    tw_audio_pause: function (paused) {
        Module.twinsight.audio.pause(!!paused);
    },
    tw_vibrate: function (milliseconds) {
        Module.twinsight.vibrate(milliseconds);
    },
    tw_open_url: function (url) {
        Module.twinsight.openUrl(UTF8ToString(url));
    },
    tw_keep_screen_on: function (on) {
        Module.twinsight.keepScreenOn(!!on);
    },
    tw_prefers_reduced_motion: function () {
        return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches
            ? 1 : 0;
    },
    tw_store_usable: function () {
        return Module.twinsight.store.usable ? 1 : 0;
    },
    tw_store_written: function () {
        Module.twinsight.store.written();
    },
    tw_store_sync_now: function () {
        Module.twinsight.store.syncNow();
    },
    tw_store_failed: function (why) {
        Module.twinsight.store.failed(UTF8ToString(why));
    },
    tw_log_requested: function () {
        return new URLSearchParams(location.search).get("log") === "1" ? 1 : 0;
    },
    tw_coarse_pointer: function () {
        return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0;
    },
    tw_device_pixel_ratio: function () {
        return window.devicePixelRatio || 1;
    },
    tw_canvas_rect: function (rect) {
        var r = Module.twinsight.canvas.getBoundingClientRect();
        HEAPF64[rect >> 3] = r.left;
        HEAPF64[(rect >> 3) + 1] = r.top;
        HEAPF64[(rect >> 3) + 2] = r.width;
        HEAPF64[(rect >> 3) + 3] = r.height;
    },
    tw_frame_complete: function (complete) {
        Module.twinsight.frameShown(!!complete);
    },
    tw_back_leaves: function (leaves) {
        Module.twinsight.backLeaves(!!leaves);
    },
    tw_level_unavailable: function (shown) {
        Module.twinsight.levelUnavailable(!!shown);
    },
    tw_pick_photo: function () {
        Module.twinsight.own.pickPhoto();
    },
    tw_pick_level_file: function () {
        Module.twinsight.own.pickLevelFile();
    },
    tw_offer_download: function (name, bytes, size) {
        Module.twinsight.own.offerDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
    },
    tw_show_line: function (line) {
        Module.twinsight.showLine(UTF8ToString(line));
    },
    tw_quit: function () {
        Module.twinsight.quit();
    },
});
