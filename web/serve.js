// Serves the web build on this machine only: node web/serve.js DIR [PORT] (0 or none: a free
// port). Prints "serving DIR at http://127.0.0.1:PORT/" once it listens. GET and HEAD of the
// files under DIR, nothing outside it, WebAssembly as application/wasm, never cached by the
// browser itself (the page's service worker keeps its own copy for playing offline).
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

function serve(root, port, onListening) {
  root = fs.realpathSync(root);
  const server = http.createServer((req, res) => {
    const fail = (code, text) => {
      res.writeHead(code, {"Content-Type": "text/plain; charset=utf-8"});
      res.end(text + "\n");
    };
    if (req.method !== "GET" && req.method !== "HEAD") return fail(405, "only GET and HEAD");
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch {
      return fail(400, "bad path");
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, path.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep)) return fail(404, "not found");
    fs.realpath(file, (err, real) => {
      if (err || !real.startsWith(root + path.sep)) return fail(404, "not found");
      fs.stat(real, (statErr, st) => {
        if (statErr || !st.isFile()) return fail(404, "not found");
        res.writeHead(200, {
          "Content-Type": TYPES[path.extname(real)] || "application/octet-stream",
          "Content-Length": st.size,
          "Cache-Control": "no-cache",
        });
        if (req.method === "HEAD") return res.end();
        fs.createReadStream(real).pipe(res);
      });
    });
  });
  server.listen(port, "127.0.0.1", () => onListening(server, `http://127.0.0.1:${server.address().port}/`));
  return server;
}

if (require.main === module) {
  const [dir, port = "0"] = process.argv.slice(2);
  if (!dir || !/^\d{1,5}$/.test(port)) {
    console.error("usage: node web/serve.js DIR [PORT]");
    process.exit(2);
  }
  const server = serve(dir, Number(port), (_, address) => console.log(`serving ${dir} at ${address}`));
  server.on("error", (err) => {
    console.error(`serve: ${err.message}`);
    process.exit(1);
  });
  for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => server.close(() => process.exit(0)));
}

module.exports = {serve};
