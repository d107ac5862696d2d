// Runs before a test program's WebAssembly is loaded under node. This emscripten fetches the
// .wasm file with fetch() wherever fetch exists, and node 18 and later have one that cannot read
// a file path; the bytes are read from the file beside the program instead.
if (typeof process === "object" && typeof require === "function") {
    Module["wasmBinary"] = require("fs").readFileSync(__filename.replace(/\.js$/, ".wasm"));
}
