import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/plants";

export default {
  relative: {
    today: "اليوم",
    tomorrow: "غدًا",
    yesterday: "أمس",
    inDays: "بعد {n} يوم",
    daysAgo: "قبل {n} يوم",
  },
  careActions: {
    hydrated: "سُقيت",
    nourished: "سُمّدت",
    progressPhoto: "صورة متابعة",
    rotated: "أُديرت",
    misted: "رُشّت",
    repotted: "نُقلت إلى أصيص جديد",
    pruned: "قُلّمت",
    diagnosis: "تشخيص",
  },
  alerts: {
    heatwave: "تحذير من موجة حر",
    frost: "تحذير من الصقيع",
  },
  units: {
    centimetre: "سم",
    litre: "لتر",
    notSpecified: "غير محدد",
  },
} satisfies Translation<typeof english>;
