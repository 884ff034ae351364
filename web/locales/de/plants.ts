import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/plants";

export default {
  relative: {
    today: "heute",
    tomorrow: "morgen",
    yesterday: "gestern",
    inDays: "in {n} T.",
    daysAgo: "vor {n} T.",
  },
  careActions: {
    hydrated: "Gegossen",
    nourished: "Gedüngt",
    progressPhoto: "Fortschrittsfoto",
    rotated: "Gedreht",
    misted: "Besprüht",
    repotted: "Umgetopft",
    pruned: "Geschnitten",
    diagnosis: "Diagnose",
  },
  alerts: {
    heatwave: "Hitzewarnung",
    frost: "Frostwarnung",
  },
  units: {
    centimetre: "cm",
    litre: "l",
    notSpecified: "Nicht angegeben",
  },
} satisfies Translation<typeof english>;
