import { useState } from "react";
import { useLocation } from "react-router";
import { Select } from "@core/controls";
import { useAuth } from "@features/auth";
import { APP_VERSION } from "@core/config/settings";
import { useTheme } from "@core/theme/use-theme";
import { takeFeedbackSource } from "../feedback-source";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { useReveal } from "@core/layout/use-reveal";
import {
  browserInfoOf,
  DEFAULT_FEEDBACK_CATEGORY,
  DESCRIPTION_MAX,
  FEEDBACK_CATEGORIES,
  resolveFeedbackSource,
  SUBJECT_MAX,
  validateFeedback,
  type BrowserInfo,
  type FeedbackCategory,
} from "../feedback";
import { useSubmitFeedback } from "../use-feedback";
import { CountedField } from "./feedback-fields";
import { FeedbackHistory } from "./feedback-history";
import { FeedbackScreenshots, type Screenshot } from "./feedback-screenshots";
import { SettingsGroup } from "./settings-ui";
import { useAccountText } from "./use-account-text";

function useBrowserInfo(source: string): BrowserInfo {
  const { preference } = useTheme();
  return browserInfoOf({
    route: source,
    appVersion: APP_VERSION,
    width: window.innerWidth,
    height: window.innerHeight,
    theme: preference,
    locale: navigator.language,
    userAgent: navigator.userAgent,
  });
}

function Diagnostics({ info }: { info: BrowserInfo }) {
  const text = useAccountText();
  const unknown = text("feedback.unknown");
  const platform = [info.platform, info.platformVersion].filter(Boolean).join(" ");
  const rows: [string, string | null][] = [
    ["screen", info.route],
    ["appVersion", info.appVersion],
    ["platform", platform || null],
    ["display", info.viewport && `${info.viewport.width} × ${info.viewport.height}`],
    ["theme", info.theme],
    ["language", info.locale],
    ["device", info.userAgent],
  ];
  return (
    <SettingsGroup title={text("feedback.diagnostics")}>
      <dl className="feedback-diagnostics">
        {rows.map(([key, value]) => (
          <div key={key}>
            <dt>{text(`feedback.rows.${key}`)}</dt>
            <dd>{value ?? unknown}</dd>
          </div>
        ))}
      </dl>
    </SettingsGroup>
  );
}

export function FeedbackSection() {
  const text = useAccountText();
  const toast = useOutcomeToast();
  const { user } = useAuth();
  const { pathname, search } = useLocation();
  // Taken once: a later visit to the form starts from wherever that visit began.
  const [source] = useState(() =>
    resolveFeedbackSource(takeFeedbackSource(), `${pathname}${search}`),
  );
  const info = useBrowserInfo(source);
  const submit = useSubmitFeedback();
  const [category, setCategory] = useState<FeedbackCategory>(DEFAULT_FEEDBACK_CATEGORY);
  const [subject, setSubject] = useState("");
  const [description, setDescription] = useState("");
  const [shots, setShots] = useState<Screenshot[]>([]);
  const [uploading, setUploading] = useState(false);
  const [attempted, setAttempted] = useState(false);
  const [sent, setSent] = useState(false);
  const sentNotice = useReveal<HTMLDivElement>(sent);
  const validation = validateFeedback({ subject, description, images: shots.map((s) => s.path) });

  function reset() {
    setCategory(DEFAULT_FEEDBACK_CATEGORY);
    setSubject("");
    setDescription("");
    setShots([]);
    setAttempted(false);
    setSent(false);
  }

  function send() {
    setAttempted(true);
    if (!validation.ok) return;
    submit.mutate(
      {
        sourcePage: source,
        category,
        subject,
        description,
        imagePaths: shots.map((shot) => shot.path),
        browserInfo: info,
      },
      {
        onSuccess: () => setSent(true),
        onError: () => toast.show({ tone: "destructive", title: text("feedback.failed") }),
      },
    );
  }

  if (sent)
    return (
      <div className="settings-section">
        <div ref={sentNotice} className="feedback-sent" role="status">
          <h3>{text("feedback.sent")}</h3>
          <p>{text("feedback.thanks", { email: user?.email ?? "" })}</p>
          <button type="button" className="button" onClick={reset}>
            {text("feedback.another")}
          </button>
        </div>
        <FeedbackHistory />
      </div>
    );

  return (
    <div className="settings-section">
      <form
        className="feedback-form"
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          send();
        }}
      >
        <label htmlFor="feedback-category">{text("feedback.category")}</label>
        <Select
          id="feedback-category"
          value={category}
          onChange={(event) => setCategory(event.target.value as FeedbackCategory)}
        >
          {FEEDBACK_CATEGORIES.map((value) => (
            <option key={value} value={value}>
              {text(`feedback.categories.${value}`)}
            </option>
          ))}
        </Select>
        <CountedField
          label={text("feedback.subject")}
          placeholder={text("feedback.subjectPlaceholder")}
          value={subject}
          max={SUBJECT_MAX}
          error={
            attempted && validation.subject
              ? text(`feedback.errors.${validation.subject}`)
              : undefined
          }
          onValue={setSubject}
        />
        <CountedField
          label={text("feedback.description")}
          hint={text("feedback.descriptionHint")}
          value={description}
          max={DESCRIPTION_MAX}
          multiline
          error={
            attempted && validation.description
              ? text(`feedback.errors.${validation.description}`)
              : undefined
          }
          onValue={setDescription}
        />
        <FeedbackScreenshots shots={shots} onChange={setShots} onUploading={setUploading} />
        <Diagnostics info={info} />
        <button
          type="submit"
          className="button button--primary"
          disabled={uploading || submit.isPending}
        >
          {submit.isPending ? text("feedback.sending") : text("feedback.send")}
        </button>
      </form>
      <FeedbackHistory />
    </div>
  );
}
