interface ChipLabelProps {
  /** "{label}, {count}": how the chip is read out. */
  spoken: string;
  label: string;
  count: number;
}

/**
 * A chip's name and count as seen, with the words between them kept for screen readers only,
 * so what is heard contains what is shown.
 */
export function ChipLabel({ spoken, label, count }: ChipLabelProps) {
  return spoken.split(/(\{label\}|\{count\})/).map((part, index) => {
    if (part === "{label}") return <span key={index}>{label}</span>;
    if (part === "{count}")
      return (
        <span key={index} className="sanctuary-chip__count">
          {count}
        </span>
      );
    return part ? (
      <span key={index} className="visually-hidden">
        {part}
      </span>
    ) : null;
  });
}
