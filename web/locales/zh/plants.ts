import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/plants";

export default {
  relative: {
    today: "今天",
    tomorrow: "明天",
    yesterday: "昨天",
    inDays: "{n} 天后",
    daysAgo: "{n} 天前",
  },
  careActions: {
    hydrated: "已浇水",
    nourished: "已施肥",
    progressPhoto: "成长照片",
    rotated: "已转盆",
    misted: "已喷雾",
    repotted: "已换盆",
    pruned: "已修剪",
    diagnosis: "诊断",
  },
  alerts: {
    heatwave: "高温预警",
    frost: "霜冻预警",
  },
  units: {
    centimetre: "厘米",
    litre: "升",
    notSpecified: "未指定",
  },
} satisfies Translation<typeof english>;
