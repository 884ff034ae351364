import { useState } from "react";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { MAX_IMAGES } from "../feedback";
import { pickAndUploadFeedbackImage } from "../upload-image";
import { useAccountText } from "./use-account-text";

export interface Screenshot {
  path: string;
  /** A local preview of what was sent: stored screenshots are not readable back. */
  preview: string;
}

export function FeedbackScreenshots({
  shots,
  onChange,
  onUploading,
}: {
  shots: readonly Screenshot[];
  onChange(shots: Screenshot[]): void;
  onUploading(uploading: boolean): void;
}) {
  const text = useAccountText();
  const toast = useOutcomeToast();
  const [uploading, setUploading] = useState(false);
  const full = shots.length >= MAX_IMAGES;

  async function attach() {
    if (full) return;
    setUploading(true);
    onUploading(true);
    try {
      const outcome = await pickAndUploadFeedbackImage();
      if (outcome.status === "ok") {
        onChange([...shots, { path: outcome.value, preview: outcome.preview }]);
      } else if (outcome.status === "error") {
        toast.show({
          tone: "destructive",
          title: outcome.tooLarge ? text("feedback.tooLarge") : text("feedback.uploadFailed"),
        });
      }
    } finally {
      setUploading(false);
      onUploading(false);
    }
  }

  return (
    <div className="feedback-shots">
      <p className="setting-row__label">{text("feedback.screenshots")}</p>
      <p className="settings-hint">
        {full ? text("feedback.screenshotsFull") : text("feedback.screenshotsHint")}
      </p>
      {shots.length > 0 && (
        <ul className="feedback-thumbs">
          {shots.map((shot, at) => (
            <li key={shot.path}>
              <img src={shot.preview} alt="" />
              <button
                type="button"
                className="icon-button"
                aria-label={text("feedback.remove", { n: at + 1 })}
                onClick={() => onChange(shots.filter((other) => other !== shot))}
              >
                ×
              </button>
            </li>
          ))}
        </ul>
      )}
      {!full && (
        <button type="button" className="button" disabled={uploading} onClick={() => void attach()}>
          {uploading ? text("feedback.uploading") : text("feedback.attach")}
        </button>
      )}
    </div>
  );
}
