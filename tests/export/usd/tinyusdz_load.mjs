// Loads a USD file with tinyusdz (its browser build, run in Node) and prints what it found as JSON.
// Usage: node tinyusdz_load.mjs <tinyusdz package folder> <file>
process.type = "renderer";
globalThis.window = globalThis;
const fs = await import("node:fs");
const path = await import("node:path");
const [dir, file] = process.argv.slice(2);
const mod = await import(path.join(dir, "tinyusdz.js"));
const Module = await mod.default({ wasmBinary: fs.readFileSync(path.join(dir, "tinyusdz.wasm")) });
const loader = new Module.TinyUSDZLoaderNative();
const ok = loader.loadFromBinary(new Uint8Array(fs.readFileSync(file)), path.basename(file));
const out = { ok, error: ok ? "" : String(loader.error()), meshes: [] };
if (ok) {
    for (let i = 0; i < loader.numMeshes(); ++i) {
        const m = loader.getMesh(i);
        out.meshes.push({ path: String(m.absPath), points: m.points ? m.points.length / 3 : 0,
                          materialId: m.materialId });
    }
}
console.log(JSON.stringify(out));
