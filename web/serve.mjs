// Serves the browser build's folder on 127.0.0.1, as any static host would; with `threads`
// it also sends the cross-origin isolation headers that a pthreads build needs.
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, sep } from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".mjs": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
};

export function serve(root, { port = 0, threads = false } = {}) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    let size = -1;
    try {
      if (file.startsWith(normalize(root) + sep)) size = statSync(file).isFile() ? statSync(file).size : -1;
    } catch {}
    if (size < 0) {
      res.writeHead(404).end("not found\n");
      return;
    }
    const headers = {
      "Content-Type": kTypes[extname(file)] ?? "application/octet-stream",
      "Content-Length": size,
      "Cache-Control": "no-cache",
    };
    if (threads) {
      headers["Cross-Origin-Opener-Policy"] = "same-origin";
      headers["Cross-Origin-Embedder-Policy"] = "require-corp";
    }
    res.writeHead(200, headers);
    createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

// node web/serve.mjs FOLDER [PORT] [--threads]: serves until stopped.
if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2).filter((a) => !a.startsWith("--"));
  const threads = process.argv.includes("--threads");
  const server = await serve(root, { port: Number(port ?? 0), threads });
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
