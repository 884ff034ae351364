import { loadSupabaseClient } from "@core/data/supabase-client";
import { failureStatus, failureText } from "./function-errors";
import { encodeJpegBase64, type ImageFit } from "./image-encode";
import { pickImage } from "./image-picker";

export type UploadOutcome =
  /** `preview` is what was sent, as an address an image element can show. */
  | { status: "ok"; value: string; preview: string }
  | { status: "cancelled" }
  | { status: "error"; message: string; tooLarge?: boolean };

export interface ImageUpload {
  /** The edge function that stores the image. */
  fn: string;
  /** Where log lines start, to find them among others. */
  logTag: string;
  maxBytes: number;
  tooLargeMessage: string;
  fit: ImageFit;
  quality: number;
  /** The reply member that carries what was stored. */
  replyField: "url" | "path";
}

async function upload(file: File, kind: ImageUpload): Promise<UploadOutcome> {
  if (file.size > kind.maxBytes)
    return { status: "error", message: kind.tooLargeMessage, tooLarge: true };
  const imageBase64 = await encodeJpegBase64(file, kind.fit, kind.quality);
  const client = await loadSupabaseClient();
  const { data, error } = await client.functions.invoke(kind.fn, { body: { imageBase64 } });
  if (error) {
    const message =
      (await failureText(error)) ?? (error instanceof Error ? error.message : String(error));
    return { status: "error", message, tooLarge: failureStatus(error) === 413 };
  }
  const reply = (data ?? {}) as Record<string, unknown>;
  const stored = reply[kind.replyField];
  if (reply.success && typeof stored === "string" && stored !== "")
    return { status: "ok", value: stored, preview: `data:image/jpeg;base64,${imageBase64}` };
  const message = typeof reply.error === "string" ? reply.error : "Malformed response from server";
  return { status: "error", message };
}

/** Picks one image and stores it through the function; a closed chooser is no failure. */
export async function pickAndUploadImage(kind: ImageUpload): Promise<UploadOutcome> {
  const picked = await pickImage();
  if (picked.status === "cancelled") return picked;
  let outcome: UploadOutcome;
  try {
    outcome = await upload(picked.file, kind);
  } catch (failure) {
    outcome = {
      status: "error",
      message: failure instanceof Error ? failure.message : String(failure),
    };
  }
  if (outcome.status === "error") console.error(`${kind.logTag} ${outcome.message}`);
  return outcome;
}

export const AVATAR_UPLOAD: ImageUpload = {
  fn: "attach-avatar",
  logTag: "[avatar-upload]",
  maxBytes: 15_728_640,
  tooLargeMessage: "Image too large; please pick one under 15MB.",
  fit: { kind: "square", side: 512 },
  quality: 0.8,
  replyField: "url",
};

export const FEEDBACK_IMAGE_UPLOAD: ImageUpload = {
  fn: "attach-feedback-image",
  logTag: "[feedback-image]",
  maxBytes: 20_971_520,
  tooLargeMessage: "Image too large; please pick one under 20MB.",
  fit: { kind: "longest", max: 1600 },
  quality: 0.85,
  replyField: "path",
};

export const pickAndUploadAvatar = () => pickAndUploadImage(AVATAR_UPLOAD);
export const pickAndUploadFeedbackImage = () => pickAndUploadImage(FEEDBACK_IMAGE_UPLOAD);
