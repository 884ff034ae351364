import { describe, expect, it } from "vitest";
import { selectByIds } from "@core/data/select-by-ids";

const ids = (count: number) => Array.from({ length: count }, (_, at) => `id-${at}`);

describe("selectByIds", () => {
  it.each<[string, number, number[]]>([
    ["no ids asks nothing", 0, []],
    ["a short list in one request", 7, [7]],
    ["exactly one full list", 100, [100]],
    ["a large collection in lists of a hundred", 250, [100, 100, 50]],
  ])("%s", async (_, count, expectedSizes) => {
    const asked: string[][] = [];
    const rows = await selectByIds(ids(count), async (chunk) => {
      asked.push(chunk);
      return chunk.map((id) => ({ id }));
    });
    expect(asked.map((chunk) => chunk.length)).toEqual(expectedSizes);
    // Every id once, in order, whatever order the answers arrive in.
    expect(rows.map((row) => row.id)).toEqual(ids(count));
  });

  it("keeps the lists' order when a later list answers first", async () => {
    const rows = await selectByIds(
      ids(3),
      async ([id]) => {
        await new Promise((resolve) => setTimeout(resolve, id === "id-0" ? 20 : 0));
        return [id];
      },
      1,
    );
    expect(rows).toEqual(["id-0", "id-1", "id-2"]);
  });

  it("fails as a whole when one list fails", async () => {
    const failing = selectByIds(ids(300), async (chunk) => {
      if (chunk[0] === "id-100") throw Object.assign(new Error("timeout"), { code: "57014" });
      return chunk;
    });
    await expect(failing).rejects.toMatchObject({ code: "57014" });
  });
});
