import { describe, expect, test } from "vitest";
import { fileKey, insideFolder, relativePath } from "./paths.ts";

const SHOP = "C:\\code\\shop";
const LINUX = "/home/ada/shop";

describe("the file that a path names", () => {
  // Codex joins each name that is not whole to its folder, resolves "." and "..", and lets the system take the rest:
  // Windows opens each of these as the first.
  test.each<[string, string, string[]]>([
    [
      SHOP,
      "a.txt",
      [
        "./a.txt",
        ".//a.txt",
        "x/../a.txt",
        "src//../a.txt",
        "../shop/a.txt",
        "../../../../../code/shop/a.txt",
        "C:\\code\\shop\\a.txt",
        "C:/code/shop//a.txt",
        "c:\\CODE\\Shop\\.\\a.txt",
        "\\code\\shop\\a.txt",
        "/code/shop/a.txt",
        "A.TXT",
        ".\\A.TXT",
        "a.txt.",
        "a.txt. .",
        "a.txt::$DATA",
        "a.txt:notes",
      ],
    ],
    [SHOP, "src/a.txt", ["src\\a.txt", "src./a.txt", "./src/./a.txt", "SRC/A.txt", "C:\\code\\shop\\src\\a.txt"]],
    // Windows compares names in upper case, in which "ı" is "I".
    [SHOP, "ı.txt", ["I.txt", "i.txt"]],
    [
      SHOP,
      "\\\\server\\share\\a.txt",
      ["//server/share//x/../a.txt", "//SERVER/Share/a.txt", "\\\\server\\share\\..\\a.txt"],
    ],
    [LINUX, "a.txt", [".//a.txt", "/home/ada/shop//a.txt", "../shop/a.txt", "/../home/ada/shop/a.txt"]],
    ["", "a.txt", ["./a.txt", "x/../a.txt"]],
  ])("in %s is %s, also as each of these", (folder, file, names) => {
    const key = fileKey(file, folder);
    expect(key).not.toBeNull();
    expect(names.filter((name) => fileKey(name, folder) !== key)).toEqual([]);
  });

  test.each<[string, string, string]>([
    [SHOP, "a.txt", "b.txt"],
    [SHOP, "a.txt", "src/a.txt"],
    [SHOP, "a.txt", "a.txt.bak"],
    [SHOP, "a.txt", "../a.txt"],
    [SHOP, "a.txt", "../shopping/a.txt"],
    [SHOP, "a.txt", "C:\\code\\a.txt"],
    [SHOP, "a.txt", "D:\\code\\shop\\a.txt"],
    [SHOP, "a.txt", "\\\\server\\share\\code\\shop\\a.txt"],
    [SHOP, "\\\\server\\share\\a.txt", "\\\\server\\other\\a.txt"],
    [LINUX, "a.txt", "/a.txt"],
    ["", "a.txt", "../a.txt"],
  ])("in %s is another for %s than for %s", (folder, one, other) => {
    expect(fileKey(one, folder)).not.toBe(fileKey(other, folder));
  });

  // Each starts where its text does not tell: in a drive's own current folder, or on a device.
  test.each([
    "D:a.txt",
    "C:a.txt",
    "\\\\?\\C:\\code\\shop\\a.txt",
    "//./pipe/a",
    "\\??\\C:\\a.txt",
    "\\\\server",
    "//server/",
  ])("is not known for %s", (name) => {
    expect(fileKey(name, SHOP)).toBeNull();
  });

  test("is not known for any name in a folder that is not known itself", () => {
    expect(fileKey("a.txt", "D:shop")).toBeNull();
  });
});

describe("a path", () => {
  test.each<[string, string, boolean]>([
    [SHOP, "a.txt", true],
    [SHOP, ".//a.txt", true],
    [SHOP, "x/../a.txt", true],
    [SHOP, "../shop/a.txt", true],
    [SHOP, "C:/Code/SHOP/src/a.txt", true],
    [SHOP, "\\code\\shop\\a.txt", true],
    [SHOP, "C:\\code\\shop", true],
    [SHOP, "../a.txt", false],
    [SHOP, "src/../../a.txt", false],
    [SHOP, "../shopping/a.txt", false],
    [SHOP, "../../../../../a.txt", false],
    [SHOP, "C:\\code\\shopping\\a.txt", false],
    [SHOP, "D:\\code\\shop\\a.txt", false],
    [SHOP, "\\\\server\\share\\code\\shop\\a.txt", false],
    [SHOP, "\\a.txt", false],
    [SHOP, "D:a.txt", false],
    [SHOP, "\\\\?\\C:\\code\\shop\\a.txt", false],
    [SHOP, "~/a.txt", false],
    // Windows keeps the space at the end of a folder that is not the path's last part: this is another folder.
    [SHOP, "C:\\code\\shop \\a.txt", false],
    // Letters that only one case joins may be two to Windows.
    [SHOP, "C:\\code\\ſhop\\a.txt", false],
    ["C:\\kit", "C:\\\u212Ait\\a.txt", false],
    [LINUX, "../shop/a.txt", true],
    [LINUX, "/home/ada/shop2/a.txt", false],
    ["", "a.txt", true],
    ["", "x/../a.txt", true],
    ["", "../a.txt", false],
    ["", "/a.txt", false],
    ["", "C:\\a.txt", false],
    ["/", "a.txt", true],
    ["/", "/etc/hosts", false],
  ])("in %s, %s, is inside: %s", (folder, path, inside) => {
    expect(insideFolder(path, folder)).toBe(inside);
  });

  test("is shortened only inside the folder", () => {
    expect(relativePath("c:\\Code\\shop\\src\\a.ts", "C:/code/shop")).toBe("src/a.ts");
    expect(relativePath("C:\\code\\shopping\\a.ts", "C:/code/shop")).toBe("C:\\code\\shopping\\a.ts");
    expect(relativePath("/etc/hosts", "")).toBe("/etc/hosts");
  });
});
