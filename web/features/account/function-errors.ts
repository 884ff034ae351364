/** The HTTP status a function call failed with, when the failure carries its response. */
export function failureStatus(failure: unknown): number | undefined {
  const context = (failure as { context?: unknown } | null)?.context;
  return context instanceof Response ? context.status : undefined;
}

/** The function's own `error` text, from its reply body when it sent one. */
export async function failureText(failure: unknown): Promise<string | undefined> {
  const context = (failure as { context?: unknown } | null)?.context;
  if (!(context instanceof Response)) return undefined;
  try {
    const body: unknown = await context.clone().json();
    const text = (body as { error?: unknown } | null)?.error;
    return typeof text === "string" ? text : undefined;
  } catch {
    return undefined;
  }
}
