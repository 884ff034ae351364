import type { Dictionary } from "../../core/i18n/dictionary";

export default {
  dataError: {
    eyebrow: "Couldn't reach the cloud",
    hint: "Showing cached data if any is available.",
    retry: "Try again",
    retrying: "Trying again…",
  },
} satisfies Dictionary;
