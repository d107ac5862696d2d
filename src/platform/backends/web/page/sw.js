// Keeps the site for the next visit, online or not. Installation fetches all that the start
// screen and the level list need (the page, the program, the data, the interface art, the
// thumbnails, the tutorial, the sounds, the font): the first visit fetched them before this
// worker ran, so they come from the browser's cache then. Every other file joins the cache when
// it is fetched through the worker, and the page names the level pictures it fetched before the
// worker took over ("keep" messages). make_site.py writes the site's version and the list in; a
// new version starts a new cache and drops the old one.
var CACHE = "twinsight-@VERSION@";
var PRECACHE = ["@PRECACHE@"];

self.addEventListener("install", function (event) {
    event.waitUntil(caches.open(CACHE).then(function (cache) {
        return cache.addAll(PRECACHE);
    }).then(function () {
        return self.skipWaiting();
    }));
});

self.addEventListener("activate", function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) {
            return name.indexOf("twinsight-") === 0 && name !== CACHE;
        }).map(function (name) {
            return caches.delete(name);
        }));
    }).then(function () {
        return self.clients.claim();
    }));
});

self.addEventListener("fetch", function (event) {
    var request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
        return;
    event.respondWith(caches.open(CACHE).then(function (cache) {
        return cache.match(request).then(function (hit) {
            return hit || fetch(request).then(function (response) {
                if (response.ok && response.status === 200)
                    cache.put(request, response.clone());
                return response;
            });
        });
    }));
});

self.addEventListener("message", function (event) {
    var urls = event.data && event.data.keep;
    if (!Array.isArray(urls))
        return;
    event.waitUntil(caches.open(CACHE).then(function (cache) {
        return Promise.all(urls.map(function (url) {
            var request = new Request(url);
            if (new URL(request.url).origin !== self.location.origin)
                return null;
            return cache.match(request).then(function (hit) {
                return hit || cache.add(request);
            }).catch(function () {}); // Kept next time it is fetched.
        }));
    }));
});
