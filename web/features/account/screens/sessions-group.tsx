import { useState } from "react";
import { isLoadFailure } from "@core/data/load-failure";
import { useOutcomeToast } from "@core/toasts/toast-context";
import {
  deviceLabel,
  lastActivity,
  maskAddress,
  sessionActivityTime,
  visibleSessions,
  type AccountSession,
} from "../sessions";
import { useAccountSessions, useRevokeOtherSessions, useRevokeSession } from "../use-sessions";
import { LoadLine, SettingsGroup } from "./settings-ui";
import { useAccountText, type AccountText } from "./use-account-text";

function activityText(text: AccountText, at: string | null): string {
  const activity = lastActivity(at, Date.now());
  if (!activity) return "";
  if (activity.unit === "now") return text("privacy.sessions.justNow");
  const key = { minutes: "minutesAgo", hours: "hoursAgo", days: "daysAgo" }[activity.unit];
  return text(`privacy.sessions.${key}`, { n: activity.count });
}

export function SessionsGroup() {
  const text = useAccountText();
  const toast = useOutcomeToast();
  const sessions = useAccountSessions();
  const revoke = useRevokeSession();
  const revokeOthers = useRevokeOtherSessions();
  const [expanded, setExpanded] = useState(false);
  const [removed, setRemoved] = useState<ReadonlySet<string>>(new Set());
  const list = (sessions.data ?? []).filter((session) => !removed.has(session.id));
  const shown = visibleSessions(list, expanded);
  const otherCount = list.filter((session) => !session.current).length;

  function revokeOne(id: string) {
    revoke.mutate(id, {
      onSuccess: () => {
        setRemoved((known) => new Set(known).add(id));
        toast.show({ tone: "success", title: text("privacy.sessions.revoked") });
      },
      onError: () =>
        toast.show({ tone: "destructive", title: text("privacy.sessions.revokeFailed") }),
    });
  }

  function revokeAllOthers() {
    revokeOthers.mutate(undefined, {
      onSuccess: () => {
        toast.show({ tone: "success", title: text("privacy.sessions.revoked") });
        setRemoved(new Set());
        void sessions.refetch();
      },
      onError: () =>
        toast.show({ tone: "destructive", title: text("privacy.sessions.revokeFailed") }),
    });
  }

  const row = (session: AccountSession) => {
    const details = [
      maskAddress(session.ip),
      activityText(text, sessionActivityTime(session)),
    ].filter((part) => part !== "");
    const busy = revoke.isPending && revoke.variables === session.id;
    return (
      <li key={session.id} className="session-row">
        <div className="setting-row__text">
          <span className="setting-row__label">{deviceLabel(session.user_agent)}</span>
          {details.length > 0 && <span className="settings-hint">{details.join(" · ")}</span>}
        </div>
        {session.current ? (
          <span className="pill pill--ok">{text("privacy.sessions.current")}</span>
        ) : (
          <button
            type="button"
            className="button"
            disabled={revoke.isPending}
            onClick={() => revokeOne(session.id)}
          >
            {busy ? text("privacy.sessions.revoking") : text("privacy.sessions.revoke")}
          </button>
        )}
      </li>
    );
  };

  return (
    <SettingsGroup title={text("privacy.sessions.title")} hint={text("privacy.sessions.hint")}>
      {sessions.data === undefined ? (
        <LoadLine
          loading
          failed={isLoadFailure(sessions)}
          loadingText={text("privacy.sessions.loading")}
          failedText={text("privacy.sessions.loadFailed")}
          onRetry={() => void sessions.refetch()}
        />
      ) : list.length === 0 ? (
        <p className="settings-hint">{text("privacy.sessions.none")}</p>
      ) : (
        <>
          <ul className="session-list" aria-label={text("privacy.sessions.title")}>
            {shown.current && row(shown.current)}
            {shown.others.map(row)}
          </ul>
          {otherCount === 0 && <p className="settings-hint">{text("privacy.sessions.none")}</p>}
          {otherCount > 5 && (
            <button
              type="button"
              className="button button--quiet"
              onClick={() => setExpanded(!expanded)}
            >
              {expanded
                ? text("privacy.sessions.showFewer")
                : text("privacy.sessions.showAll", { n: list.length })}
            </button>
          )}
          {otherCount > 0 && (
            <button
              type="button"
              className="button"
              disabled={revokeOthers.isPending}
              onClick={revokeAllOthers}
            >
              {text("privacy.sessions.revokeOthers")}
            </button>
          )}
        </>
      )}
    </SettingsGroup>
  );
}
