import { describe, expect, it } from "vitest";
import { selectPaged, type PagedOptions } from "@core/data/select-paged";

/** A table of `total` numbered rows that answers ranges as the backend does, capped at 1000. */
function table(total: number, failAtRange?: number) {
  const ranges: [number, number][] = [];
  const read = async (first: number, last: number) => {
    ranges.push([first, last]);
    if (ranges.length === failAtRange)
      return { data: null, error: { code: "57014", message: "canceling statement" } };
    const end = Math.min(last + 1, total, first + 1000);
    return {
      data: Array.from({ length: Math.max(0, end - first) }, (_, at) => first + at),
      error: null,
    };
  };
  return { read, ranges };
}

describe("selectPaged", () => {
  it.each<[string, number, PagedOptions<number>, [number, number][], number]>([
    ["one short page", 10, { maxRows: 5000 }, [[0, 999]], 10],
    ["nothing", 0, { maxRows: 5000 }, [[0, 999]], 0],
    [
      "exactly one full page, then an empty one",
      1000,
      { maxRows: 5000 },
      [
        [0, 999],
        [1000, 1999],
      ],
      1000,
    ],
    [
      "three pages, the last short",
      2500,
      { maxRows: 5000 },
      [
        [0, 999],
        [1000, 1999],
        [2000, 2999],
      ],
      2500,
    ],
    [
      "stops at maxRows inside a page",
      2500,
      { maxRows: 1500 },
      [
        [0, 999],
        [1000, 1499],
      ],
      1500,
    ],
    [
      "a smaller page size",
      7,
      { maxRows: 100, pageSize: 3 },
      [
        [0, 2],
        [3, 5],
        [6, 8],
      ],
      7,
    ],
    [
      "a page size above the backend's cap ends early",
      5000,
      { maxRows: 3000, pageSize: 2000 },
      [[0, 1999]],
      1000,
    ],
    ["no rows wanted", 50, { maxRows: 0 }, [], 0],
    [
      "stops when the rows say they are complete",
      5000,
      { maxRows: 5000, pageSize: 100, isComplete: (rows) => rows.length >= 250 },
      [
        [0, 99],
        [100, 199],
        [200, 299],
      ],
      300,
    ],
  ])("%s", async (_, total, options, ranges, count) => {
    const source = table(total);
    const rows = await selectPaged(source.read, options);
    expect(source.ranges).toEqual(ranges);
    expect(rows).toHaveLength(count);
    expect(rows.every((row, at) => row === at)).toBe(true);
  });

  it("throws the backend's error unchanged", async () => {
    const source = table(5000, 2);
    await expect(selectPaged(source.read, { maxRows: 5000 })).rejects.toEqual({
      code: "57014",
      message: "canceling statement",
    });
    expect(source.ranges).toHaveLength(2);
  });

  it("refuses a page size that would never advance", async () => {
    await expect(selectPaged(table(10).read, { maxRows: 10, pageSize: 0 })).rejects.toThrow(
      RangeError,
    );
  });
});
