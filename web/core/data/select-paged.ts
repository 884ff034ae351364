/** The backend answers at most this many rows per request. */
export const POSTGREST_MAX_ROWS = 1000;

/** Runs the query for rows `first` to `last`, both included; table reads resolve this shape. */
export type RangeReader<Row> = (
  first: number,
  last: number,
) => PromiseLike<{ data: readonly Row[] | null; error: unknown }>;

export interface PagedOptions<Row> {
  maxRows: number;
  pageSize?: number;
  /** Says when the rows so far are enough, for reads ordered so that the rest is not needed. */
  isComplete?: (rows: readonly Row[]) => boolean;
}

/** Reads a long result in consecutive ranges, up to `maxRows` rows. */
export async function selectPaged<Row>(
  readRange: RangeReader<Row>,
  { maxRows, pageSize = POSTGREST_MAX_ROWS, isComplete }: PagedOptions<Row>,
): Promise<Row[]> {
  if (!(pageSize >= 1)) throw new RangeError(`selectPaged: page size ${pageSize} reads nothing`);
  const rows: Row[] = [];
  while (rows.length < maxRows) {
    const first = rows.length;
    const asked = Math.min(pageSize, maxRows - first);
    const { data, error } = await readRange(first, first + asked - 1);
    if (error) throw error;
    const page = data ?? [];
    rows.push(...page);
    if (page.length < asked || isComplete?.(rows)) break;
  }
  return rows;
}
