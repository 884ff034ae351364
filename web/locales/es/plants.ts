import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/plants";

export default {
  relative: {
    today: "hoy",
    tomorrow: "mañana",
    yesterday: "ayer",
    inDays: "en {n} d",
    daysAgo: "hace {n} d",
  },
  careActions: {
    hydrated: "Regada",
    nourished: "Abonada",
    progressPhoto: "Foto de progreso",
    rotated: "Girada",
    misted: "Pulverizada",
    repotted: "Trasplantada",
    pruned: "Podada",
    diagnosis: "Diagnóstico",
  },
  alerts: {
    heatwave: "Aviso de ola de calor",
    frost: "Aviso de helada",
  },
  units: {
    centimetre: "cm",
    litre: "l",
    notSpecified: "Sin especificar",
  },
} satisfies Translation<typeof english>;
