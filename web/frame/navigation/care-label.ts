import { fillPlaceholder } from "@core/i18n/fill-template";

/** "Care, 3 due" when care is due, so the count is spoken with the entry; else the label alone. */
export function careLabelWithCount(label: string, count: number, template: string): string {
  return count > 0 ? `${label}, ${fillPlaceholder(template, "count", count)}` : label;
}
