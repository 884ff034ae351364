export const FEEDBACK_CATEGORIES = ["bug_report", "feature_request", "general", "other"] as const;
export type FeedbackCategory = (typeof FEEDBACK_CATEGORIES)[number];
export const DEFAULT_FEEDBACK_CATEGORY: FeedbackCategory = "bug_report";

export const SUBJECT_MIN = 5;
export const SUBJECT_MAX = 100;
export const DESCRIPTION_MIN = 10;
export const DESCRIPTION_MAX = 2000;
export const MAX_IMAGES = 3;

export type FeedbackError =
  | "subject-too-short"
  | "subject-too-long"
  | "description-too-short"
  | "description-too-long"
  | "too-many-images";

export interface FeedbackInput {
  subject: string;
  description: string;
  images: readonly string[];
}

export interface FeedbackValidation {
  ok: boolean;
  subject?: FeedbackError;
  description?: FeedbackError;
  images?: FeedbackError;
}

export function validateFeedback({
  subject,
  description,
  images,
}: FeedbackInput): FeedbackValidation {
  const title = subject.trim().length;
  const body = description.trim().length;
  const result: FeedbackValidation = { ok: true };
  if (title < SUBJECT_MIN) result.subject = "subject-too-short";
  else if (title > SUBJECT_MAX) result.subject = "subject-too-long";
  if (body < DESCRIPTION_MIN) result.description = "description-too-short";
  else if (body > DESCRIPTION_MAX) result.description = "description-too-long";
  if (images.length > MAX_IMAGES) result.images = "too-many-images";
  result.ok = !result.subject && !result.description && !result.images;
  return result;
}

export type FeedbackStatus = "in_progress" | "resolved" | "closed" | "received";

export function feedbackStatus(value: unknown): FeedbackStatus {
  return value === "in_progress" || value === "resolved" || value === "closed" ? value : "received";
}

export interface BrowserInfo {
  route: string | null;
  appVersion: string | null;
  platform: string | null;
  platformVersion: string | null;
  viewport: { width: number; height: number } | null;
  theme: string | null;
  locale: string | null;
  userAgent: string | null;
}

export interface BrowserFacts {
  route: string;
  appVersion: string;
  platformVersion?: string | null;
  width: number;
  height: number;
  theme: string;
  locale: string;
  userAgent: string;
}

const known = (value: string | null | undefined) => (value && value.trim() ? value : null);

/** The diagnostics a report carries, so it can be reproduced without asking. */
export function browserInfoOf(facts: BrowserFacts): BrowserInfo {
  const width = Math.round(facts.width);
  const height = Math.round(facts.height);
  return {
    route: known(facts.route),
    appVersion: known(facts.appVersion),
    platform: "web",
    platformVersion: known(facts.platformVersion),
    viewport: width > 0 && height > 0 ? { width, height } : null,
    theme: known(facts.theme),
    locale: known(facts.locale),
    userAgent: known(facts.userAgent),
  };
}

/** The page a report concerns: where "Report a problem" was chosen, else where the form is. */
export function resolveFeedbackSource(remembered: string | undefined, currentPath: string): string {
  return known(remembered) ?? known(currentPath) ?? "unknown";
}
