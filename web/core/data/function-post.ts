import { SUPABASE_ANON_KEY, SUPABASE_URL } from "@core/config/settings";

/**
 * A direct POST to one of the backend's functions with the user's token, for calls whose reply the
 * client library would not hand over whole (a file, or an error body with its status and code).
 */
export function postFunction(
  name: string,
  accessToken: string,
  body: Record<string, unknown>,
  fetcher: typeof fetch = fetch,
): Promise<Response> {
  return fetcher(`${SUPABASE_URL}/functions/v1/${name}`, {
    method: "POST",
    headers: {
      "Content-Type": "application/json",
      Authorization: `Bearer ${accessToken}`,
      apikey: SUPABASE_ANON_KEY,
    },
    body: JSON.stringify(body),
  });
}

/** The reply's JSON object, or an empty one when it sent none. */
export async function replyBody(reply: Response): Promise<Record<string, unknown>> {
  try {
    const body: unknown = await reply.json();
    return typeof body === "object" && body !== null && !Array.isArray(body)
      ? (body as Record<string, unknown>)
      : {};
  } catch {
    return {};
  }
}
