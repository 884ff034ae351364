import { describe, expect, it } from "vitest";
import { parseManifest } from "@features/desktop/manifest";
import { pickUpdate } from "@features/desktop/pick-update";

const HOST = "downloads.fernholt.test";
const linux = (version: unknown, url = `https://${HOST}/fernholt-${String(version)}.deb`) => ({
  version,
  artifacts: [{ platform: "linux", url, bytes: 73_400_000 }],
});

describe("parseManifest", () => {
  it.each<[string, unknown, unknown]>([
    ["no releases array", { releases: {} }, []],
    ["not an object", [linux("5.1.630")], []],
    ["null", null, []],
    [
      "a kept release, its version untrimmed and foreign fields dropped",
      { releases: [{ ...linux(" 5.1.630 "), notes: "x" }] },
      [
        {
          version: " 5.1.630 ",
          artifacts: [
            { platform: "linux", url: `https://${HOST}/fernholt- 5.1.630 .deb`, bytes: 73_400_000 },
          ],
        },
      ],
    ],
    ["a version with a leading v", { releases: [linux("v5.1.630")] }, []],
    ["a version of four parts", { releases: [linux("5.1.630.2")] }, []],
    ["a version that is a number", { releases: [linux(5)] }, []],
    ["artifacts that are not a list", { releases: [{ version: "5.1.630", artifacts: {} }] }, []],
    [
      "an unknown platform",
      {
        releases: [
          { version: "5.1.630", artifacts: [{ platform: "Linux", url: `https://${HOST}/a` }] },
        ],
      },
      [],
    ],
    ["another host", { releases: [linux("5.1.630", "https://elsewhere.test/a.deb")] }, []],
    ["plain http", { releases: [linux("5.1.630", `http://${HOST}/a.deb`)] }, []],
    ["credentials", { releases: [linux("5.1.630", `https://user:pw@${HOST}/a.deb`)] }, []],
    ["a user name alone", { releases: [linux("5.1.630", `https://user@${HOST}/a.deb`)] }, []],
    ["a relative address", { releases: [linux("5.1.630", "/a.deb")] }, []],
  ])("%s", (_, json, expected) => {
    expect(parseManifest(json, HOST)).toEqual(expected);
  });

  it("accepts the host in capitals and turns a missing size into 0", () => {
    const json = {
      releases: [
        {
          version: "5.1.630",
          artifacts: [
            { platform: "linux", url: `https://DOWNLOADS.Fernholt.test/a.deb`, bytes: "73" },
            { platform: "macos", url: "ftp://x/a.dmg" },
          ],
        },
      ],
    };
    expect(parseManifest(json, HOST)).toEqual([
      {
        version: "5.1.630",
        artifacts: [{ platform: "linux", url: "https://DOWNLOADS.Fernholt.test/a.deb", bytes: 0 }],
      },
    ]);
  });
});

describe("pickUpdate", () => {
  const release = (version: string, platform: string, url = `https://${HOST}/${version}`) => ({
    version,
    artifacts: [{ platform, url, bytes: 1 }],
  });

  it.each<[string, unknown[], string | null, string | null]>([
    [
      "the newest build for this platform, not a newer one for another",
      [release("5.1.630", "linux"), release("5.2.0", "windows")],
      "5.1.629",
      "5.1.630",
    ],
    ["only the installed version", [release("5.1.629", "linux")], "5.1.629", null],
    ["an older release", [release("5.1.600", "linux")], "5.1.629", null],
    [
      "numbers compared as numbers",
      [release("5.9.12", "linux"), release("5.10.0", "linux")],
      "5.9.12",
      "5.10.0",
    ],
    ["an unparsable installed version", [release("5.1.630", "linux")], "dev", null],
    ["no installed version", [release("5.1.630", "linux")], null, null],
    ["no build for the platform", [release("5.2.0", "macos")], "5.1.629", null],
  ])("%s", (_, manifest, installed, expected) => {
    const offer = pickUpdate(parseManifest({ releases: manifest }, HOST), installed, "linux");
    expect(offer?.version ?? null).toBe(expected);
  });

  it("keeps the first listed among equal versions, and the platform's first artefact", () => {
    const manifest = {
      releases: [
        {
          version: "5.2.0",
          artifacts: [
            { platform: "linux", url: `https://${HOST}/first.deb`, bytes: 2_600_000 },
            { platform: "linux", url: `https://${HOST}/second.deb`, bytes: 1 },
          ],
        },
        { version: " 5.2.0", artifacts: [{ platform: "linux", url: `https://${HOST}/third.deb` }] },
      ],
    };
    expect(pickUpdate(parseManifest(manifest, HOST), "5.1.629", "linux")).toEqual({
      version: "5.2.0",
      url: `https://${HOST}/first.deb`,
      bytes: 2_600_000,
    });
  });
});
