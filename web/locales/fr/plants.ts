import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/plants";

export default {
  relative: {
    today: "aujourd’hui",
    tomorrow: "demain",
    yesterday: "hier",
    inDays: "dans {n} j",
    daysAgo: "il y a {n} j",
  },
  careActions: {
    hydrated: "Arrosée",
    nourished: "Fertilisée",
    progressPhoto: "Photo de suivi",
    rotated: "Tournée",
    misted: "Brumisée",
    repotted: "Rempotée",
    pruned: "Taillée",
    diagnosis: "Diagnostic",
  },
  alerts: {
    heatwave: "Alerte canicule",
    frost: "Alerte gel",
  },
  units: {
    centimetre: "cm",
    litre: "l",
    notSpecified: "Non précisé",
  },
} satisfies Translation<typeof english>;
