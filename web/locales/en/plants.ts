import type { Dictionary } from "@core/i18n/dictionary";

export default {
  relative: {
    today: "today",
    tomorrow: "tomorrow",
    yesterday: "yesterday",
    inDays: "in {n}d",
    daysAgo: "{n}d ago",
  },
  careActions: {
    hydrated: "Hydrated",
    nourished: "Nourished",
    progressPhoto: "Progress photo",
    rotated: "Rotated",
    misted: "Misted",
    repotted: "Repotted",
    pruned: "Pruned",
    diagnosis: "Diagnosis",
  },
  alerts: {
    heatwave: "Heatwave warning",
    frost: "Frost warning",
  },
  units: {
    centimetre: "cm",
    litre: "L",
    notSpecified: "Not specified",
  },
} satisfies Dictionary;
