/**
 * The most ids one request names. A list of ids travels in the address, and a hundred UUIDs keep
 * it near 4 KB, well within what the hosted service's gateway and proxies take.
 */
export const IDS_PER_REQUEST = 100;

/** The value a table read resolves to; the query builders are thenables of this shape. */
export type ReadAnswer<Row> = PromiseLike<{ data: readonly Row[] | null; error: unknown }>;

/** The rows of one answer, or its error thrown. */
export async function rowsOf<Row>(answer: ReadAnswer<Row>): Promise<Row[]> {
  const { data, error } = await answer;
  if (error) throw error;
  return [...(data ?? [])];
}

/**
 * The rows of a read over many ids, asked for in lists of at most `idsPerRequest` ids at once
 * and joined in the order of the lists. `readChunk` must read all of its ids' rows (a read whose
 * rows can pass one answer's cap pages itself with `selectPaged`).
 */
export async function selectByIds<Row>(
  ids: readonly string[],
  readChunk: (chunk: string[]) => Promise<Row[]>,
  idsPerRequest: number = IDS_PER_REQUEST,
): Promise<Row[]> {
  if (!(idsPerRequest >= 1)) throw new RangeError(`selectByIds: ${idsPerRequest} ids per request`);
  const chunks: string[][] = [];
  for (let at = 0; at < ids.length; at += idsPerRequest)
    chunks.push(ids.slice(at, at + idsPerRequest));
  const answers = await Promise.all(chunks.map(readChunk));
  return answers.flat();
}
