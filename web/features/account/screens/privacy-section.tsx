import { DangerZone } from "./danger-zone";
import { ExportGroup } from "./export-group";
import { SessionsGroup } from "./sessions-group";

export function PrivacySection() {
  return (
    <div className="settings-section">
      <SessionsGroup />
      <ExportGroup />
      <DangerZone />
    </div>
  );
}
