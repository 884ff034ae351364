import { Sprout } from "lucide-react";

export function BrandMark({ compact = false }: { compact?: boolean }) {
  return (
    <span className="brand-mark">
      <Sprout aria-hidden="true" className="brand-mark__icon" />
      {!compact && <span className="brand-mark__name">Fernholt</span>}
    </span>
  );
}
