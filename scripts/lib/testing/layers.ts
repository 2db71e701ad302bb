// Checks that includes point down the layers: a module of app/ includes only itself, base/ and the modules that its
// CMakeLists.txt names under USES (and theirs in turn); hook/ includes only itself and base/, and base/ only itself.

import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";

const SOURCE = /\.(cpp|hpp)$/;
const INCLUDE = /^\s*#\s*include\s+"([^"]+)"/gm;

/** The modules of app/ and what each may use directly, as its CMakeLists.txt says. */
function modulesOf(root: string): Map<string, string[]> {
  const modules = new Map<string, string[]>();
  for (const entry of readdirSync(join(root, "app"), { withFileTypes: true })) {
    if (!entry.isDirectory()) continue;
    const cmake = readFileSync(join(root, "app", entry.name, "CMakeLists.txt"), "utf8");
    const uses = /\bUSES\s+([^)]*?)\s*(?:LINKS|\))/.exec(cmake)?.[1] ?? "";
    modules.set(entry.name, uses.split(/\s+/).filter(Boolean));
  }
  return modules;
}

function reachable(module: string, modules: Map<string, string[]>, seen = new Set<string>()): Set<string> {
  for (const used of modules.get(module) ?? []) {
    if (seen.has(used)) continue;
    seen.add(used);
    reachable(used, modules, seen);
  }
  return seen;
}

function sources(folder: string): string[] {
  return readdirSync(folder, { recursive: true, encoding: "utf8" })
    .filter((name) => SOURCE.test(name))
    .map((name) => join(folder, name));
}

/** The includes that point the wrong way, as "file: include". */
export function wrongIncludes(root: string): string[] {
  const modules = modulesOf(root);
  const allowed = new Map<string, Set<string>>([
    ["base", new Set(["base"])],
    ["hook", new Set(["hook", "base"])],
  ]);
  for (const module of modules.keys()) {
    allowed.set(
      `app/${module}`,
      new Set([`app/${module}`, "base", ...[...reachable(module, modules)].map((m) => `app/${m}`)]),
    );
  }

  const wrong: string[] = [];
  for (const [owner, may] of allowed) {
    for (const file of sources(join(root, owner))) {
      for (const [, include = ""] of readFileSync(file, "utf8").matchAll(INCLUDE)) {
        const parts = include.split("/");
        const target = parts[0] === "app" ? parts.slice(0, 2).join("/") : (parts[0] ?? "");
        if ((target.startsWith("app/") || target === "base" || target === "hook") && !may.has(target)) {
          wrong.push(`${relative(root, file)}: ${include}`);
        }
      }
    }
  }
  return wrong;
}
