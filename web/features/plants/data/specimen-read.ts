import { qk } from "@core/data/query-keys";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useQuery } from "@core/data/use-query";
import { projectSpecimen, type Specimen, type SpecimenRow } from "../model/specimen";

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

/** Whether the text can be a specimen id at all; anything else is never sent to the backend. */
export const isSpecimenId = (id: string | null | undefined): id is string =>
  typeof id === "string" && UUID.test(id);

/** There is no specimen of that id the signed-in user may see. */
export class SpecimenNotFoundError extends Error {
  readonly code = "PGRST116";
  constructor() {
    super("Specimen not found");
    this.name = "SpecimenNotFoundError";
  }
}

// The backend's words for "no such row" and "that is no id".
const NOT_FOUND_CODES = new Set(["PGRST116", "22P02"]);

/** Whether a failed specimen read means the specimen is not there, rather than unreachable. */
export function isSpecimenNotFound(failure: unknown): boolean {
  if (failure instanceof SpecimenNotFoundError) return true;
  const code = (failure as { code?: unknown } | null)?.code;
  return typeof code === "string" && NOT_FOUND_CODES.has(code);
}

export async function fetchSpecimen(id: string, client?: AppSupabaseClient): Promise<Specimen> {
  if (!isSpecimenId(id)) throw new SpecimenNotFoundError();
  const backend = client ?? (await loadSupabaseClient());
  const { data, error } = await backend
    .from("specimen_shadow_v5")
    .select("*")
    .eq("id", id)
    .maybeSingle();
  if (error) throw error;
  if (!data) throw new SpecimenNotFoundError();
  return projectSpecimen(data as SpecimenRow);
}

/**
 * One specimen. A missing or malformed id fails with an error that `isSpecimenNotFound`
 * recognises, at once and without a retry; any other failure is a load error.
 */
export function useSpecimen(id: string | null | undefined) {
  return useQuery<Specimen, Error>({
    queryKey: qk.specimen(id),
    queryFn: () => fetchSpecimen(id as string),
    enabled: Boolean(id),
    retry: (failures, failure) => !isSpecimenNotFound(failure) && failures < 1,
  });
}
