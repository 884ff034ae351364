import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/plants";

export default {
  relative: {
    today: "今日",
    tomorrow: "明日",
    yesterday: "昨日",
    inDays: "{n}日後",
    daysAgo: "{n}日前",
  },
  careActions: {
    hydrated: "水やり済み",
    nourished: "施肥済み",
    progressPhoto: "成長記録写真",
    rotated: "向きを変えた",
    misted: "葉水済み",
    repotted: "植え替え済み",
    pruned: "剪定済み",
    diagnosis: "診断",
  },
  alerts: {
    heatwave: "熱波警報",
    frost: "霜警報",
  },
  units: {
    centimetre: "cm",
    litre: "L",
    notSpecified: "未指定",
  },
} satisfies Translation<typeof english>;
