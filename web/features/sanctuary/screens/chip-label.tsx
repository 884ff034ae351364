import { fillTemplate } from "@core/i18n/fill-template";

interface ChipLabelProps {
  /** "{label}, {count}": how the chip is read out. */
  spoken: string;
  label: string;
  count: number;
}

/** The name a chip is read out by, with its label and count as seen. */
export function chipName({ spoken, label, count }: ChipLabelProps): string {
  return fillTemplate(spoken, { label, count });
}

/** What a chip shows; the space keeps the shown words inside the name it is read out by. */
export function ChipLabel({ label, count }: Omit<ChipLabelProps, "spoken">) {
  return (
    <>
      <span>{label}</span> <span className="sanctuary-chip__count">{count}</span>
    </>
  );
}
