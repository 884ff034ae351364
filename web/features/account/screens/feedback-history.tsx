import { isLoadFailure } from "@core/data/load-failure";
import { useFeedbackHistory } from "../use-feedback";
import { SettingsGroup } from "./settings-ui";
import { useAccountText } from "./use-account-text";

const shortDate = new Intl.DateTimeFormat(undefined, { dateStyle: "medium" });

function localDate(at: string): string {
  const time = Date.parse(at);
  return Number.isNaN(time) ? "" : shortDate.format(time);
}

export function FeedbackHistory() {
  const text = useAccountText();
  const history = useFeedbackHistory();
  if (isLoadFailure(history))
    return (
      <SettingsGroup title={text("feedback.history")}>
        <div className="settings-load" role="alert">
          <p>{text("feedback.historyFailed")}</p>
          <button type="button" className="button" onClick={() => void history.refetch()}>
            {text("common.retry")}
          </button>
        </div>
      </SettingsGroup>
    );
  const reports = history.data ?? [];
  if (reports.length === 0) return null;
  return (
    <SettingsGroup title={text("feedback.history")}>
      <ul className="feedback-history">
        {reports.map((report) => (
          <li key={report.id} className="setting-row">
            <div className="setting-row__text">
              <span className="setting-row__label">{report.subject}</span>
              <span className="settings-hint">{localDate(report.createdAt)}</span>
            </div>
            <span className="pill">{text(`feedback.status.${report.status}`)}</span>
          </li>
        ))}
      </ul>
    </SettingsGroup>
  );
}
