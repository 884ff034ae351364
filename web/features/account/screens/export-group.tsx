import { useState } from "react";
import { loadSupabaseClient } from "@features/auth";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { archiveFileName, fetchDataExportArchive, saveArchive } from "../export-archive";
import { SettingRow, SettingsGroup } from "./settings-ui";
import { useAccountText } from "./use-account-text";

const PRODUCT_NAME = "Fernholt";

async function exportArchive(): Promise<void> {
  const client = await loadSupabaseClient();
  const { data } = await client.auth.getSession();
  const token = data.session?.access_token;
  if (!token) throw new Error("Not authenticated");
  const archive = await fetchDataExportArchive(token);
  saveArchive(archive, archiveFileName(PRODUCT_NAME, new Date()));
}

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
