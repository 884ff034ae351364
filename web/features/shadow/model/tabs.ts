export const SPECIMEN_TABS = ["now", "shadow", "trends", "journal", "about"] as const;
export type SpecimenTab = (typeof SPECIMEN_TABS)[number];
export const DEFAULT_SPECIMEN_TAB: SpecimenTab = "now";

/** The tabs a specimen's page offers; "Trends" only for a plant with a telemetry source. */
export function buildSpecimenTabs({ hasTelemetry }: { hasTelemetry: boolean }): SpecimenTab[] {
  return SPECIMEN_TABS.filter((tab) => tab !== "trends" || hasTelemetry);
}

/** The tab named by the address, when the page offers it; else the default. */
export function specimenTabOf(param: string | null, tabs: readonly SpecimenTab[]): SpecimenTab {
  return tabs.find((tab) => tab === param) ?? DEFAULT_SPECIMEN_TAB;
}
