import { useState } from "react";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { exportArchive } from "../export-archive";
import { SettingRow, SettingsGroup } from "./settings-ui";
import { useAccountText } from "./use-account-text";

export function ExportGroup() {
  const text = useAccountText();
  const toast = useOutcomeToast();
  const [running, setRunning] = useState(false);

  async function run() {
    setRunning(true);
    try {
      await exportArchive();
      toast.show({ tone: "success", title: text("privacy.data.ready") });
    } catch (failure) {
      console.error("[data-export]", failure);
      toast.show({ tone: "destructive", title: text("privacy.data.failed") });
    } finally {
      setRunning(false);
    }
  }

  return (
    <SettingsGroup title={text("privacy.data.title")}>
      <SettingRow label={text("privacy.data.export")} hint={text("privacy.data.exportHint")}>
        <button type="button" className="button" disabled={running} onClick={() => void run()}>
          {running ? text("privacy.data.preparing") : text("privacy.data.download")}
        </button>
      </SettingRow>
    </SettingsGroup>
  );
}
