/** The Guardian hub's feedback form. */
export const FEEDBACK_HREF = "/guardian?section=feedback";

export const FEEDBACK_SOURCE_TTL_MS = 60_000;

let remembered: { path: string; at: number } | null = null;

/** The page a feedback report was started from, kept in memory for the feedback form to take. */
export function rememberFeedbackSource(path: string, now: number = Date.now()): void {
  if (path.trim() === "") return;
  remembered = { path, at: now };
}

/** The remembered page, once, while fresh. */
export function takeFeedbackSource(now: number = Date.now()): string | undefined {
  const taken = remembered;
  remembered = null;
  if (!taken || now < taken.at || now - taken.at > FEEDBACK_SOURCE_TTL_MS) return undefined;
  return taken.path;
}
