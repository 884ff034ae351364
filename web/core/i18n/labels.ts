import { getDict } from "./english";

const ENGLISH_ACTIONS = getDict("plants").careActions;
const ENGLISH_ALERTS = getDict("plants").alerts;

export type CareActionWords = Readonly<Record<keyof typeof ENGLISH_ACTIONS, string>>;
export type AlertWords = Readonly<Record<keyof typeof ENGLISH_ALERTS, string>>;

// Care logs and the engine spell the same action differently.
const ACTION_WORD: Readonly<Record<string, keyof CareActionWords>> = {
  water: "hydrated",
  watering: "hydrated",
  fertilize: "nourished",
  fertilizing: "nourished",
  photo: "progressPhoto",
  rotate: "rotated",
  rotation: "rotated",
  mist: "misted",
  repot: "repotted",
  repotting: "repotted",
  prune: "pruned",
  pruning: "pruned",
  diagnostic: "diagnosis",
};

function capitalise(text: string): string {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

export function titleCase(text: string): string {
  return text
    .split(/[\s_]+/)
    .filter((word) => word.length > 0)
    .map((word) => word.charAt(0).toUpperCase() + word.slice(1).toLowerCase())
    .join(" ");
}

export function labelForAction(action: string, words: CareActionWords = ENGLISH_ACTIONS): string {
  const word = Object.hasOwn(ACTION_WORD, action) ? ACTION_WORD[action] : undefined;
  return word ? words[word] : capitalise(action);
}

export function journalAlertLabel(type: string, words: AlertWords = ENGLISH_ALERTS): string {
  if (type === "heatwave" || type === "frost") return words[type];
  return capitalise(type).replaceAll("_", " ");
}
