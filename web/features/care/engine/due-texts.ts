// A task's due text: how far its date lies from today, in the words the caller passes.
import { fillPlaceholder } from "@core/i18n/fill-template";
import type { CareAction } from "./actions";
import { calendarDaysFrom, instantOf, type CareDay } from "./dates";
import type { CareWords } from "./words";

function dueTextOfDays(days: number, action: CareAction, words: CareWords["due"]): string {
  if (days < 0) {
    const template =
      action === "watering" || action === "fertilizing" ? words.overdueUrgent : words.daysAgo;
    return fillPlaceholder(template, "days", -days);
  }
  if (days === 0) return action === "photo" ? words.photoToday : words.today;
  return fillPlaceholder(words.inDays, "days", days);
}

// A long list repeats a few due texts ("Due in 3d") many times; each is filled once per words.
type DueTexts = Record<CareAction, Map<number, string>>;
const dueTextsByWords = new WeakMap<CareWords["due"], DueTexts>();

export function dueTextOfMs(
  ms: number,
  action: CareAction,
  day: CareDay,
  words: CareWords["due"],
): string {
  if (Number.isNaN(ms)) return words.pending;
  const days = calendarDaysFrom(day, ms);
  let texts = dueTextsByWords.get(words);
  if (!texts) {
    texts = {
      watering: new Map(),
      fertilizing: new Map(),
      photo: new Map(),
      rotate: new Map(),
      mist: new Map(),
    };
    dueTextsByWords.set(words, texts);
  }
  let text = texts[action].get(days);
  if (text === undefined) {
    text = dueTextOfDays(days, action, words);
    texts[action].set(days, text);
  }
  return text;
}

/** The due text of a task. */
export function dueMeta(
  dueIso: string | null,
  action: CareAction,
  day: CareDay,
  words: CareWords["due"],
): string {
  if (dueIso === null) return action === "photo" ? words.photoCheck : words.pending;
  return dueTextOfMs(instantOf(dueIso), action, day, words);
}
