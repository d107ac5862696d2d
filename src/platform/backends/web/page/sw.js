// Keeps every file of the site that the page fetched, so the next visit loads from here: the
// program, the interface art, the thumbnails and each level's pictures once it was played. The
// page and the program are fetched at installation, since the first visit asked for them before
// this worker ran. make_site.py writes the site's version and the list of those files in; a new
// version starts a new cache and drops the old one.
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
