import { postFunction, replyBody } from "@core/data/function-post";

/** The backend refused a photo: its words, the status, and its machine code when it sent one. */
export class AddSpecimenPhotoError extends Error {
  readonly status: number;
  readonly code: string | null;
  constructor(message: string, status: number, code: string | null) {
    super(message);
    this.name = "AddSpecimenPhotoError";
    this.status = status;
    this.code = code;
  }
}

export interface AddSpecimenPhotoInput {
  plantId: string;
  imageBase64: string;
  thumbBase64: string;
  caption?: string | null;
  /** False keeps the current cover; by default the new photo becomes it. */
  setCover?: boolean;
}

export interface DeletedSpecimenPhoto {
  coverUrl: string | null;
  storageRemoved: boolean;
  photoLogRemoved: string | null;
}

const textOr = (value: unknown, fallback: string) =>
  typeof value === "string" && value !== "" ? value : fallback;

/** Stores a photo through the backend; the result is its address. */
export async function attachSpecimenPhoto(
  accessToken: string,
  input: AddSpecimenPhotoInput,
  fetcher: typeof fetch = fetch,
): Promise<string> {
  const body: Record<string, unknown> = {
    plantId: input.plantId,
    imageBase64: input.imageBase64,
    thumbBase64: input.thumbBase64,
    caption: input.caption ?? null,
  };
  if (input.setCover === false) body.setCover = false;
  const reply = await postFunction("attach-specimen-photo", accessToken, body, fetcher);
  const answer = await replyBody(reply);
  if (!reply.ok)
    throw new AddSpecimenPhotoError(
      textOr(answer.error, `Failed to save photo (${reply.status})`),
      reply.status,
      typeof answer.code === "string" ? answer.code : null,
    );
  if (!answer.success || typeof answer.url !== "string" || answer.url === "")
    throw new Error("Malformed response from attach-specimen-photo");
  return answer.url;
}

/** Removes a photo, its file and its care-log entry through the backend. */
export async function deleteSpecimenPhoto(
  accessToken: string,
  imageId: string,
  fetcher: typeof fetch = fetch,
): Promise<DeletedSpecimenPhoto> {
  const reply = await postFunction("delete-specimen-photo", accessToken, { imageId }, fetcher);
  const answer = await replyBody(reply);
  if (!reply.ok) throw new Error(textOr(answer.error, `Failed to delete photo (${reply.status})`));
  if (!answer.success) throw new Error("Malformed response from delete-specimen-photo");
  return {
    coverUrl:
      typeof answer.coverUrl === "string" && answer.coverUrl !== "" ? answer.coverUrl : null,
    storageRemoved: answer.storageRemoved === true,
    photoLogRemoved:
      typeof answer.photoLogRemoved === "string" && answer.photoLogRemoved !== ""
        ? answer.photoLogRemoved
        : null,
  };
}
