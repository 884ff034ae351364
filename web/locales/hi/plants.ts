import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/plants";

export default {
  relative: {
    today: "आज",
    tomorrow: "कल",
    yesterday: "बीता कल",
    inDays: "{n} दिन में",
    daysAgo: "{n} दिन पहले",
  },
  careActions: {
    hydrated: "पानी दिया",
    nourished: "खाद दी",
    progressPhoto: "प्रगति फ़ोटो",
    rotated: "घुमाया",
    misted: "फुहार दी",
    repotted: "गमला बदला",
    pruned: "छँटाई की",
    diagnosis: "जाँच",
  },
  alerts: {
    heatwave: "लू की चेतावनी",
    frost: "पाले की चेतावनी",
  },
  units: {
    centimetre: "सेमी",
    litre: "ली",
    notSpecified: "निर्दिष्ट नहीं",
  },
} satisfies Translation<typeof english>;
