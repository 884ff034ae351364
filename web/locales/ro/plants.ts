import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/plants";

export default {
  relative: {
    today: "azi",
    tomorrow: "mâine",
    yesterday: "ieri",
    inDays: "peste {n} z",
    daysAgo: "acum {n} z",
  },
  careActions: {
    hydrated: "Udată",
    nourished: "Fertilizată",
    progressPhoto: "Fotografie de progres",
    rotated: "Rotită",
    misted: "Pulverizată",
    repotted: "Transplantată",
    pruned: "Tunsă",
    diagnosis: "Diagnostic",
  },
  alerts: {
    heatwave: "Avertizare de caniculă",
    frost: "Avertizare de îngheț",
  },
  units: {
    centimetre: "cm",
    litre: "l",
    notSpecified: "Nespecificat",
  },
} satisfies Translation<typeof english>;
